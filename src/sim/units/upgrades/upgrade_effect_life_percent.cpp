// "rhpo": the unit's maximum life, by the value times its maximum life without bonuses.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

class UpgradeEffectLifePercent final : public AgentClass<UpgradeEffectLifePercent, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rhpo");
    static constexpr const char* kClassName = "rhpo";

    // The mode in which life moves with the maximum.
    static constexpr std::int32_t kMaxLifeMode = 2;

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLifePercent::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                const std::int32_t toLevel) {
    UnitServices& services = GetUnitServices();
    services.AdjustUnitMaxLife(unit, GetValueChange(fromLevel, toLevel) * services.GetUnitBaseMaxLife(unit),
                               kMaxLifeMode);
}

TESSERA_BIND_CLASS(UpgradeEffectLifePercent, "rhpo")

}  // namespace tessera
