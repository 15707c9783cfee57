// "rent": the number the unit's mine-link ability was given when it was linked to its mine.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Adjusts a number already held by the mine-link ability, so a level change reaches units that
// were linked before it; units without the ability are untouched.
class UpgradeEffectMineLink final : public AgentClass<UpgradeEffectMineLink, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rent");
    static constexpr const char* kClassName = "rent";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectMineLink::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                             const std::int32_t toLevel) {
    // Looked up with FindAbility, not through the derived lookup of the harvest effects.
    Agent* const ability = GetUnitServices().FindAbility(unit, kMineLinkAbilityCode);
    // The pointer may be null. The number is an integer, so the difference is converted on each
    // call.
    if (ability != nullptr)
        GetUpgradeTargetValues().AddMineLinkValue(*ability, RealToInt32(GetValueChange(fromLevel, toLevel)));
}

TESSERA_BIND_CLASS(UpgradeEffectMineLink, "rent")

}  // namespace tessera
