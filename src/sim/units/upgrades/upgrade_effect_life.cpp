// "rhpx": the unit's maximum life.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

// Changes the unit itself through the unit services, so there is no ability to look up and no null
// case to handle.
class UpgradeEffectLife final : public AgentClass<UpgradeEffectLife, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rhpx");
    static constexpr const char* kClassName = "rhpx";

    // The mode in which life moves with the maximum.
    static constexpr std::int32_t kMaxLifeMode = 2;

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLife::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                         const std::int32_t toLevel) {
    // The value is a flat amount of life, whereas the percent effect first multiplies it by the
    // base maximum. The mode must go along so that current life follows.
    GetUnitServices().AdjustUnitMaxLife(unit, GetValueChange(fromLevel, toLevel), kMaxLifeMode);
}

TESSERA_BIND_CLASS(UpgradeEffectLife, "rhpx")

}  // namespace tessera
