// "rmvx": the unit's move speed.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Adds a flat difference to the base speed held by the unit's move ability, while the percent
// effect scales its value by the type's speed first.
class UpgradeEffectMoveSpeed final : public AgentClass<UpgradeEffectMoveSpeed, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rmvx");
    static constexpr const char* kClassName = "rmvx";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectMoveSpeed::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                              const std::int32_t toLevel) {
    Agent* const move = UnitMoveAbility(unit);
    // A unit without a move ability is skipped. Equal steps up and down cancel: 270 + 30 - 30 is
    // 270 again.
    if (move != nullptr) GetUpgradeTargetValues().AddMoveSpeedBase(*move, GetValueChange(fromLevel, toLevel));
}

TESSERA_BIND_CLASS(UpgradeEffectMoveSpeed, "rmvx")

}  // namespace tessera
