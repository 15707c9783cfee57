// "rasr": the radius of line attacks of both weapons.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Applies the Real difference between two levels to the attack ability, with the same amount for
// both weapons, and leaves the distance and the falloff of the line alone.
class UpgradeEffectLineRadius final : public AgentClass<UpgradeEffectLineRadius, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rasr");
    static constexpr const char* kClassName = "rasr";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLineRadius::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                               const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    // A unit may have no attack ability, and then the level change has no effect on it.
    if (attack == nullptr) return;
    // Adds to the present radius, so each level step must be applied once.
    GetUpgradeTargetValues().AddAttackLineRadius(*attack, GetValueChange(fromLevel, toLevel), kBothWeapons);
}

TESSERA_BIND_CLASS(UpgradeEffectLineRadius, "rasr")

}  // namespace tessera
