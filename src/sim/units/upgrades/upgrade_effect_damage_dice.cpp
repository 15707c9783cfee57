// "ratd": the number of damage dice of the weapons the attack selects for value changes.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Follows the same path as the base damage effect, from attack to weapon mask to integer change,
// but ends in the dice count, so the two can be applied to one unit independently.
class UpgradeEffectDamageDice final : public AgentClass<UpgradeEffectDamageDice, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ratd");
    static constexpr const char* kClassName = "ratd";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectDamageDice::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                               const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    // Without an attack there is neither a mask to ask for nor dice to change.
    if (attack == nullptr) return;
    UpgradeTargetValues& values = GetUpgradeTargetValues();
    const std::uint32_t weapons = values.AttackWeaponFlags(*attack, 1, 1, 0, 0);
    // Dice are counted in whole numbers, so the difference is converted before it is added, not
    // the resulting total.
    values.AddAttackDice(*attack, RealToInt32(GetValueChange(fromLevel, toLevel)), weapons);
}

TESSERA_BIND_CLASS(UpgradeEffectDamageDice, "ratd")

}  // namespace tessera
