#pragma once
// "Binf" (below "buff"): raises the damage of its unit's weapons by a fraction of their average
// damage and the unit's armor by a fixed amount, for a time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class DumpSink;
class Unit;

class BuffBinf : public AgentClass<BuffBinf, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Binf");
    static constexpr const char* kClassName = "Binf";
    static constexpr std::int32_t kWeapons = 2;
    // The bonuses are computed anew this long after they were taken back for a refresh.
    static constexpr Real kReapplyDelay = 0.1f;
    static constexpr std::uint32_t kReapplyEvent = 0xD01C1;

    void DumpFields(DumpSink& sink) const override;

    // Timed on the unit with the fraction and the armor, whose bonuses it adds at once.
    void BinfAttach(Unit& unit, Real lifetime, Real fraction, Real armor);
    // Each weapon without a special target mask gains the fraction of its average damage (at
    // least 1), the unit the armor; a carrier whose abilities are locked keeps both as they are
    // while the buff records them.
    void BinfApply(Real fraction, Real armor);
    // Takes back what BinfApply added.
    void BinfUnapply();
    // The carrier changed its type: its weapons may be others now, so the bonuses are taken back
    // at once and computed anew a moment later, when the new type is in place.
    void BinfScheduleReapply();
    // A renewal keeps the first bonus amounts.
    void BinfRenew(Real lifetime) { BuffSetExpiry(lifetime, false); }
    void RemoveBuff() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;
    // The buff's state, damageFraction, armorAmount, weaponBonus (its count, then that many
    // words), armorBonus, then reapplyTimer's own record.
    // weaponBonus with the counted-array load: a stored count above 2 fails the stream and
    // leaves weaponBonus and armorBonus as they were.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.damageFraction);
        v(self.armorAmount);
        v(self.weaponBonus);
        v(self.armorBonus);
        v(self.reapplyTimer);
    }

    // The fraction of each weapon's average damage added to it.
    RealMember damageFraction;
    // The armor amount handed over at attach.
    RealMember armorAmount;
    // The bonus actually added to weapon 0 and weapon 1; its count is the weapon count.
    CountedArray<std::int32_t, kWeapons> weaponBonus;
    // The armor actually added.
    RealMember armorBonus;
    TimerMember reapplyTimer;
};

}  // namespace tessera
