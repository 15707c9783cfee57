// "rroo": the root ability's mask of the weapons it uses while rooted, set to the change of
// the value as an integer.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

class UpgradeEffectRootedWeapons final : public AgentClass<UpgradeEffectRootedWeapons, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rroo");
    static constexpr const char* kClassName = "rroo";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectRootedWeapons::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                  const std::int32_t toLevel) {
    Agent* const ability = GetUnitServices().FindAbility(unit, kRootAbilityCode);
    if (ability != nullptr)
        GetUpgradeTargetValues().SetRootedWeaponMask(*ability,
                                                     RealToInt32(GetValueChange(fromLevel, toLevel)));
}

TESSERA_BIND_CLASS(UpgradeEffectRootedWeapons, "rroo")

}  // namespace tessera
