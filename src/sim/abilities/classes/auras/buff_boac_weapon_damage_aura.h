#pragma once
// "BOac" (below "BAUR"): the buff of the damage aura "AOac": each weapon of its unit that the buff
// allows deals more damage, the aura's amount times the weapon's average damage (at least 1).
// "Bakb" and "BEar" are built on it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class AttackAbility;

class BuffBOac : public AgentClass<BuffBOac, BuffBAUR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOac");
    static constexpr const char* kClassName = "BOac";
    static constexpr std::int32_t kWeapons = 2;
    // Flag bits: melee weapons, and missile weapons, take the bonus.
    static constexpr std::uint32_t kFlagMelee = 0x100;
    static constexpr std::uint32_t kFlagMissile = 0x200;

    // The aura buff's attach, which weapon kinds it raises, and the unit's change of type.
    void WeaponAuraAttach(Unit& source, Unit& target, bool melee, bool missile);
    // Each allowed weapon loses its old bonus and takes the new one; the amount is kept.
    void ApplyChangedAmount(Real amount) override;
    // Every bonus comes off again, then the buff's normal removal.
    void RemoveBuff() override;
    // A change of type removes the buff; the aura gives a fresh one at its next tick.
    void DeliverEvent(platform::objects::Event& event) override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    // The buff's state, then the weapon count and the bonus of each weapon. A stored count above
    // two fails the load.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.weaponBonus);
    }

    // The bonus this buff computed for weapon 0 and weapon 1; 0 for a weapon it does not raise.
    CountedArray<std::int32_t, kWeapons> weaponBonus;

  private:
    bool RaisesWeapon(const AttackAbility& attack, std::int32_t w) const;
    // Adds (sign 1) or takes off (-1) the stored bonuses, unless the unit's abilities are locked.
    void ChangeWeaponDamage(std::int32_t sign);
};

}  // namespace tessera
