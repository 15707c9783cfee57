#pragma once
// "AHav" (below "AAsp"): a spell without a target that transforms its owner for a time (buff
// "BHav"): the model grows, armor, life and damage rise, removable buffs go and other units' spells
// are refused; during the one-second change at each end the owner can use almost none of its
// abilities.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class ScaleEffect;

class AbilityAHav : public AgentClass<AbilityAHav, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHav");
    static constexpr const char* kClassName = "AHav";
    static constexpr AbilityAnswers<3> kAnswers = {0xD0076, 2, 1};
    static constexpr std::uint32_t kCastOrderId = 0xD0076;
    // Set while the owner is in its normal form; while it is set the ability's value is zero.
    static constexpr std::uint32_t kFlagSuppressed = 0x10000;
    static constexpr std::uint32_t kFlagNormalForm = kFlagSuppressed;
    static constexpr std::uint32_t kFlagInTransition = 0x8000;
    static constexpr Real kTransitionSeconds = 1.0f;
    static constexpr Real kGrowth = 0.5f;
    static constexpr std::uint32_t kEventTransitionDone = 0xD01C4;
    // The abilities the owner keeps through a transition, and whether their subclasses count.
    struct KeptAbility {
        TypeCode code;
        bool subclasses;
    };
    static constexpr std::array<KeptAbility, 4> kKeptAbilities = {{{CodeFromString("Apiv"), true},
                                                                   {CodeFromString("Ashm"), false},
                                                                   {CodeFromString("Amim"), false},
                                                                   {CodeFromString("Adet"), false}}};

    // Zero while kFlagSuppressed is set, else one half.
    Real GetAvatarValue() const { return (flags & kFlagSuppressed) != 0 ? kRealZero : 0.5f; }
    std::uint32_t GetOrderId() const override { return kCastOrderId; }
    // Cast without a target.
    std::uint32_t GetOrderTargetKinds() const override { return 0x1; }

    // The base's load, then the scale effect on the owner, the watch on its leaving play and the
    // normal form.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The transition and the buff: armor (dataA), life (dataB) and damage (dataC) for the level's
    // time; the model grows and the spell waits, disabled, for the buff's end.
    void SpellEffect() override;
    // The owner's "BHav" ended: the model shrinks back and the second transition runs.
    void OnAbilityRemoved(const Agent& ability) override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;
    bool InTransition() const { return (flags & kFlagInTransition) != 0; }
    ScaleEffect* Scale() const;
    // The owner's model is as big as the scale effect has grown it.
    bool ModelScaleGrowth(Real& growth) const override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.avatarTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("avatarHandle", self.avatarHandle);
    }

    // The "scal" effect that grows the owner's model.
    AgentHandleField avatarHandle;
    // The transition's second (kEventTransitionDone to the spell).
    TimerMember avatarTimer;

  private:
    void BeginTransition();
    void EndTransition();
    // The listed abilities lose (on) or take back one disable, so that they stay usable through
    // the transition's disable of every ability.
    void KeepListedAbilities(bool on);
};

}  // namespace tessera
