// "rmov": the unit's move speed, by the value times the speed its type gives it. The share is not
// of the present base speed: of that, a rise and the fall back would leave base x (1 - v^2).

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

class UpgradeEffectMoveSpeedPercent final : public AgentClass<UpgradeEffectMoveSpeedPercent, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rmov");
    static constexpr const char* kClassName = "rmov";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectMoveSpeedPercent::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                     const std::int32_t toLevel) {
    Agent* const move = UnitMoveAbility(unit);
    if (move == nullptr) return;
    UpgradeTargetValues& values = GetUpgradeTargetValues();
    values.AddMoveSpeedBase(*move, GetValueChange(fromLevel, toLevel) * values.GetMoveSpeedShareBase(*move));
}

TESSERA_BIND_CLASS(UpgradeEffectMoveSpeedPercent, "rmov")

}  // namespace tessera
