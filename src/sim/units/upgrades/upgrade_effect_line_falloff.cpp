// "radl": the damage loss of line attacks of the weapons the attack selects for value changes.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Changes how line attacks lose damage, for a set of weapons that the attack itself reports; the
// distance and radius effects instead name both weapons outright.
class UpgradeEffectLineFalloff final : public AgentClass<UpgradeEffectLineFalloff, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("radl");
    static constexpr const char* kClassName = "radl";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLineFalloff::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    // This return guards both uses of the attack below, the mask query and the add.
    if (attack == nullptr) return;
    UpgradeTargetValues& values = GetUpgradeTargetValues();
    const std::uint32_t weapons = values.AttackWeaponFlags(*attack, 1, 1, 0, 0);
    // The difference is passed as a Real, without the integer conversion of the damage and dice
    // effects, so fractional changes are kept.
    values.AddAttackLineFalloff(*attack, GetValueChange(fromLevel, toLevel), weapons);
}

TESSERA_BIND_CLASS(UpgradeEffectLineFalloff, "radl")

}  // namespace tessera
