// "rasd": the distance of line attacks of both weapons.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Sends the Real difference between two levels to the attack ability for both weapons; line radius
// and line falloff are separate effects, so each can change without the others.
class UpgradeEffectLineDistance final : public AgentClass<UpgradeEffectLineDistance, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rasd");
    static constexpr const char* kClassName = "rasd";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLineDistance::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                 const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    // No attack means nothing to change.
    if (attack == nullptr) return;
    // The mask is fixed here and not asked of the attack, as the falloff effect does.
    GetUpgradeTargetValues().AddAttackLineDistance(*attack, GetValueChange(fromLevel, toLevel), kBothWeapons);
}

TESSERA_BIND_CLASS(UpgradeEffectLineDistance, "rasd")

}  // namespace tessera
