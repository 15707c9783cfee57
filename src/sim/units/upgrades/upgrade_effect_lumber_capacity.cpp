// "rlum": the lumber the unit's harvest ability (or one derived from it) carries.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Mirrors the gold capacity effect for lumber: the same harvest ability is found, but a different
// amount on it changes, so an upgrade needs both effects to raise both loads.
class UpgradeEffectLumberCapacity final : public AgentClass<UpgradeEffectLumberCapacity, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rlum");
    static constexpr const char* kClassName = "rlum";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLumberCapacity::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                   const std::int32_t toLevel) {
    // Abilities derived from the harvest class are found as well.
    Agent* const ability = GetUnitServices().FindDerivedAbility(unit, kHarvestAbilityCode);
    // A unit with no such ability is skipped. The load is a whole number, so the difference is
    // converted before it is added.
    if (ability != nullptr)
        GetUpgradeTargetValues().AddLumberCapacity(*ability, RealToInt32(GetValueChange(fromLevel, toLevel)));
}

TESSERA_BIND_CLASS(UpgradeEffectLumberCapacity, "rlum")

}  // namespace tessera
