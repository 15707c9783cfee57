#pragma once
// "Ambt" (below "AAat"): spends its owner's mana to restore a target unit's missing mana and life;
// units also walk up to it to be served (the smart order), and the owner's own regeneration stops
// while it works.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class Unit;

class AbilityAmbt : public AgentClass<AbilityAmbt, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ambt");
    static constexpr const char* kClassName = "Ambt";
    static constexpr AbilityAnswers<5> kAnswers = {0xD00BE, 0xD00BF, 0, 0xD00BD, 0};
    // The cast order the status query compares with, and the status it answers for it.
    static constexpr std::uint32_t kCastOrderId = kAnswers[3];
    static constexpr std::int32_t kStatusCastOrder = 12;

    static constexpr std::uint32_t kAutocastOnOrderId = kAnswers[0];
    static constexpr std::uint32_t kAutocastOffOrderId = kAnswers[1];
    // A unit's default order on a target (a right click) is served as the cast when it may be.
    static constexpr std::uint32_t kDefaultTargetOrder = 0xD0003;
    static constexpr std::int32_t kStatusNotThisOrder = 170;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    // Meant for units of its side: it may restore its owner too.
    bool AutocastIsBeneficial() const override { return true; }
    bool IsAutocastTargetAcceptable(Unit& unit) override { return IsFreeAutocastTarget(unit); }
    // The default order on a unit answers as the cast on it would.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    std::int32_t OrderPriority(OrderId orderId) const override;

    // kStatusCastOrder for the class's cast order, else 0.
    std::int32_t GetOrderStatus(std::uint32_t orderId) const {
        return orderId == kCastOrderId ? kStatusCastOrder : 0;
    }
    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }

    // The refusals of a target: no mana to give (167), an image (147), nothing missing (25).
    static constexpr std::int32_t kStatusNoMana = 167;
    static constexpr std::int32_t kStatusImage = 147;
    static constexpr std::int32_t kStatusNothingMissing = 25;
    static constexpr std::uint32_t kUnitFlagImage = 0x40000000;
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The cast target gets back what the owner's mana can buy of its missing mana (at dataA a
    // point) and of its missing life (at dataB a point); the owner pays the larger of the two.
    void SpellEffect() override;
    void AmbtReplenish(Unit& target);

    // AAat's state, then manaEffect as its link index and serial, manaTimer, then watchRef.
    // An effect whose stored handle names no effect object comes back empty.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.manaEffect);
        v(self.manaTimer);
        v(self.watchRef);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("manaHandle", self.manaHandle);
        v("manaValue", self.manaValue);
    }

    AgentHandleField manaHandle;
    RealMember manaValue;
    TypedRef<EffectObject::kTypeCode> manaEffect;
    TimerMember manaTimer;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

}  // namespace tessera
