// "rats": the rate of the attack.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Changes one rate on the attack ability as a whole: the call takes no weapon mask, unlike the
// range and damage effects, which say which weapons they mean.
class UpgradeEffectAttackRate final : public AgentClass<UpgradeEffectAttackRate, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rats");
    static constexpr const char* kClassName = "rats";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectAttackRate::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                               const std::int32_t toLevel) {
    // The result can be null, and the effect then does nothing.
    Agent* const attack = UnitAttackAbility(unit);
    if (attack == nullptr) return;
    // Hands over a difference and not a new total, so a repeated call for the same level step
    // would count it twice.
    GetUpgradeTargetValues().AttackAddRateDelta(*attack, GetValueChange(fromLevel, toLevel));
}

TESSERA_BIND_CLASS(UpgradeEffectAttackRate, "rats")

}  // namespace tessera
