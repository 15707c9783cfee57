// "raud": the bonus of the unit's aura (any ability of the aura class or one derived from it).

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

class UpgradeEffectAuraBonus final : public AgentClass<UpgradeEffectAuraBonus, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("raud");
    static constexpr const char* kClassName = "raud";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectAuraBonus::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                              const std::int32_t toLevel) {
    Agent* const aura = GetUnitServices().FindDerivedAbility(unit, kAuraAbilityCode);
    if (aura != nullptr)
        GetUpgradeTargetValues().AddAuraBonusValue(*aura, GetValueChange(fromLevel, toLevel));
}

TESSERA_BIND_CLASS(UpgradeEffectAuraBonus, "raud")

}  // namespace tessera
