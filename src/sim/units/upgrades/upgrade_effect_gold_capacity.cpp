// "rmin": the gold the unit's harvest ability (or one derived from it) carries.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Finds the unit's harvest ability and raises or lowers its gold load by a whole number; the
// lumber effect uses the same lookup but changes a separate amount.
class UpgradeEffectGoldCapacity final : public AgentClass<UpgradeEffectGoldCapacity, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rmin");
    static constexpr const char* kClassName = "rmin";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectGoldCapacity::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                 const std::int32_t toLevel) {
    // The derived lookup lets one effect serve different kinds of harvest ability.
    Agent* const ability = GetUnitServices().FindDerivedAbility(unit, kHarvestAbilityCode);
    // Units that cannot harvest are skipped. The change is converted to an integer on each call,
    // so steps of 0.5 do not accumulate into 1.
    if (ability != nullptr)
        GetUpgradeTargetValues().AddGoldCapacity(*ability, RealToInt32(GetValueChange(fromLevel, toLevel)));
}

TESSERA_BIND_CLASS(UpgradeEffectGoldCapacity, "rmin")

}  // namespace tessera
