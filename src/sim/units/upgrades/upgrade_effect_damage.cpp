// "ratx": the attack's base damage of the weapons the attack selects for value changes.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Looks up the unit's attack, asks it which weapons a value change applies to, then adds a whole
// number to the damage of those weapons.
class UpgradeEffectDamage final : public AgentClass<UpgradeEffectDamage, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ratx");
    static constexpr const char* kClassName = "ratx";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectDamage::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                           const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    if (attack == nullptr) return;
    UpgradeTargetValues& values = GetUpgradeTargetValues();
    // The mask comes from this very attack and not from a fixed kBothWeapons, so it has to be read
    // after the null check.
    const std::uint32_t weapons = values.AttackWeaponFlags(*attack, 1, 1, 0, 0);
    // The change is made an integer on each call, so two changes of 0.5 cannot add up to 1.
    values.AddAttackDamageBonus(*attack, RealToInt32(GetValueChange(fromLevel, toLevel)), weapons);
}

TESSERA_BIND_CLASS(UpgradeEffectDamage, "ratx")

}  // namespace tessera
