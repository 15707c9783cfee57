// "rrai": the extra duration of the unit's ability that raises it.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Finds one particular ability on the unit by its code and adds the Real difference between the
// two levels to it; a unit that lacks the ability is passed over.
class UpgradeEffectExtraDuration final : public AgentClass<UpgradeEffectExtraDuration, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rrai");
    static constexpr const char* kClassName = "rrai";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectExtraDuration::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                  const std::int32_t toLevel) {
    // This uses FindAbility, not the FindDerivedAbility that the aura and harvest effects use.
    Agent* const ability = GetUnitServices().FindAbility(unit, kExtraDurationAbilityCode);
    // The check has to stay, because the ability is passed on by reference.
    if (ability != nullptr)
        GetUpgradeTargetValues().AddExtraDuration(*ability, GetValueChange(fromLevel, toLevel));
}

TESSERA_BIND_CLASS(UpgradeEffectExtraDuration, "rrai")

}  // namespace tessera
