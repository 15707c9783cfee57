#pragma once
// What a field puts on each unit it counts, one per unit however many fields overlap there:
//   "AEtr" (below "Arel")  the healing: the unit's life regenerates faster by the field's rate
//   "AEsd" (below "abil")  the falling strikes: at a random moment of each period an effect shows
//                          on the unit and, a moment later, the caster strikes it
// overlapCount counts the further fields; the last field to let the unit go removes it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/classes/bonuses/regeneration_bonus.h"

namespace tessera {

class Unit;

class AbilityAEtr : public AgentClass<AbilityAEtr, AbilityArel> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEtr");
    static constexpr const char* kClassName = "AEtr";

    // amount / period; with period 0: 1 for amount 0, else the largest Real of the amount's sign.
    static Real RateOf(Real amount, Real period);
    // Attached to the unit with the rate added to its life's; its removal takes exactly that back.
    void RegenAttach(Unit& unit, Real newRate) { AttachRegeneration(unit, newRate, false); }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("overlapCount", self.overlapCount);
    }

    std::int32_t overlapCount = 0;
};

class AbilityAEsd : public AgentClass<AbilityAEsd, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEsd");
    static constexpr const char* kClassName = "AEsd";
    static constexpr std::uint32_t kDelayEvent = 0xD01BE;
    static constexpr std::uint32_t kCycleEvent = 0xD01C1;
    static constexpr std::uint32_t kImpactEvent = 0xD01C4;
    static constexpr std::uint32_t kStrikeStream = 18;
    static constexpr std::uint32_t kStrikeDamageKind = 256;
    // The moment between the effect and the strike, beyond the cycle's draw.
    static constexpr Real kImpactLag = 0.1f;
    // Structures take the strikes scaled by the game constant below.
    static constexpr const char* kScaleSection = "Misc";
    static constexpr const char* kScaleKey = "FallingStrikeStructureFactor";

    void StrikesAttach(Unit& unit, Unit* source, Real amount, Real strikePeriod, Real delay);
    void DeliverEvent(platform::objects::Event& event) override;
    // Its timers end and it stops.
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("overlapCount", self.overlapCount);
        v("source", self.source);
        v("damage", self.damage);
        v("period", self.period);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.delayTimer);
        v(self.impactTimer);
        v(self.cycleTimer);
    }

    std::int32_t overlapCount = 0;
    AgentHandleField source;
    RealMember damage;
    RealMember period;
    TimerMember delayTimer;
    TimerMember impactTimer;
    TimerMember cycleTimer;

  private:
    void CancelTimers();
};

}  // namespace tessera
