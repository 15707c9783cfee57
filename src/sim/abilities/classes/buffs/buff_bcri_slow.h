#pragma once
// "Bcri" (below "BSPD"): the slowing buff of "Acri": it lowers its unit's movement and attack rates
// and takes a fraction of each weapon's base damage off.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBcri : public AgentClass<BuffBcri, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcri");
    static constexpr const char* kClassName = "Bcri";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    static constexpr std::uint32_t kRefreshEvent = 0xD01C1;
    // The reduction is worked out again this long after the attach: an attack the unit gained
    // meanwhile is covered.
    static constexpr Real kRefreshDelay = 0.1f;

    // Slowed by both rate fractions for the time, then the weapons' reduction by the damage
    // fraction.
    void BcriApply(Unit& target, Real time, Real moveFraction, Real rateFraction, Real fraction);
    // Gives back what was taken before, then takes off, from weapon i, the integer part of its base
    // damage x fraction + 0.5 (nothing while the unit's abilities are locked).
    void ReduceWeapons(Real fraction);
    // What was taken off goes back to the weapons.
    void GiveBackWeapons();
    void DeliverEvent(platform::objects::Event& event) override;
    void RemoveBuff() override;
    // The taken-off amounts, negated, as the weapons' bonuses (the second record's under a lock).
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    // The buff's state, damageFraction, takenOff (count, then that many words), refreshTimer's
    // record. takenOff with the counted-array load: a count above 2 fails the stream.
    using StateBase = Buff;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.damageFraction);
        v(self.takenOff);
        v(self.refreshTimer);
    }

    RealMember damageFraction;
    // What each weapon's damage lost.
    CountedArray<std::uint32_t, 2> takenOff;
    TimerMember refreshTimer;
};

}  // namespace tessera
