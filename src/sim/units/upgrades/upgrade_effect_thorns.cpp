// "rspi": the damage the unit's thorns ability returns per hit.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Adds to the unit's thorns ability the difference between the effect's values at two levels. With
// base 2 and step 1.5, going from level 1 to 3 adds 3, and going back adds -3.
class UpgradeEffectThorns final : public AgentClass<UpgradeEffectThorns, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rspi");
    static constexpr const char* kClassName = "rspi";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectThorns::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                           const std::int32_t toLevel) {
    // The ability is looked up afresh on each change; a unit without it is left as it is.
    Agent* const ability = GetUnitServices().FindAbility(unit, kThornsAbilityCode);
    if (ability != nullptr)
        GetUpgradeTargetValues().AddThornsValue(*ability, GetValueChange(fromLevel, toLevel));
}

TESSERA_BIND_CLASS(UpgradeEffectThorns, "rspi")

}  // namespace tessera
