// "rsig": the unit's sight, ramped over a few seconds.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

// Starts a gradual change on the unit and returns, so the full new sight is not yet in place when
// the call ends.
class UpgradeEffectSight final : public AgentClass<UpgradeEffectSight, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rsig");
    static constexpr const char* kClassName = "rsig";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectSight::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                          const std::int32_t toLevel) {
    // The ramp is given the difference between the levels, not the sight to end at; its length is
    // not chosen here.
    GetUnitServices().StartUnitValueRamp(unit, GetValueChange(fromLevel, toLevel));
}

TESSERA_BIND_CLASS(UpgradeEffectSight, "rsig")

}  // namespace tessera
