#pragma once
// "AEim" (below "AAsp"): switched on by its first order and off by its second. On, it keeps a
// draining area "BEim" on its owner: the units around the owner take the level's first value every
// interval while the owner's mana runs down by the second value a second. When the buff ends by
// itself (the mana ran out) the ability switches itself off, once, without removing the buff again.
// A computer player's unit switches it on under fire and off after a quiet spell: each hit arms
// the quiet timer, whose end gives the off order.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAEim : public AgentClass<AbilityAEim, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEim");
    static constexpr const char* kClassName = "AEim";
    static constexpr std::uint32_t kOnOrderId = 0xD00D1;
    static constexpr std::uint32_t kOffOrderId = 0xD00D2;
    // Switched on: the family's second-order flag, so that the on order is refused while on and
    // the off order while off.
    static constexpr std::uint32_t kFlagOn = kAbilityFlagAutocast;
    // The buff went away by itself: switching off has nothing to remove.
    static constexpr std::uint32_t kFlagBuffEnded = 0x8000;
    static constexpr std::uint32_t kEventQuiet = 0xD01BF;
    static constexpr Real kQuietSpell = 5.0f;

    std::uint32_t GetOrderId() const override { return kOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kOffOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    std::uint32_t GetSecondTargetKinds() const override { return kTargetMaskNone; }
    bool SwitchedOn() const { return (flags & kFlagOn) != 0; }

    // The on order casts (its cost paid at once); the off order switches off.
    void DeliverOrder(OrderId orderId, Order& order) override;
    void SpellEffect() override;
    // Off: the buff goes unless it ended by itself.
    void SwitchOff();
    void OnAbilityRemoved(const Agent& ability) override;
    // A removed ability takes its buff with it.
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // The quiet timer of the computer's use: (re)armed by each hit, running while it keeps it on.
    void ArmQuietTimer();
    bool QuietTimerArmed() const { return quietTimer.IsScheduled(); }

    // The draining area on the owner, from the current level; its handle is kept.
    void AEimCreateBuff();
    void AEimRemoveBuff();

    // AAsp's items, then buffHandle.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buffHandle", self.buffHandle);
    }
    // AAsp's state, then quietTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.quietTimer);
    }

    AgentHandleField buffHandle;
    TimerMember quietTimer;
};

}  // namespace tessera
