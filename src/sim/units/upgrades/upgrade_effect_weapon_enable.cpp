// "renw": switches the attack's weapons of the mask that the base value holds: on at any level
// but 0, off at level 0. The step is not used.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

class UpgradeEffectWeaponEnable final : public AgentClass<UpgradeEffectWeaponEnable, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("renw");
    static constexpr const char* kClassName = "renw";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectWeaponEnable::ApplyLevelChange(Unit& unit, std::int32_t /*fromLevel*/,
                                                 const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    if (attack == nullptr) return;
    const auto weapons = static_cast<std::uint32_t>(RealToInt32(base.Value()));
    GetUpgradeTargetValues().SetAttackWeaponsEnabled(*attack, weapons, toLevel != 0);
}

TESSERA_BIND_CLASS(UpgradeEffectWeaponEnable, "renw")

}  // namespace tessera
