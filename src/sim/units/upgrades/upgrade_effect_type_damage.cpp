// "ratt": the attack's base damage of each weapon, by the damage the unit's type gains per level for it; a
// weapon that gains nothing is left alone, and the effect's own values are not used.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

class UpgradeEffectTypeDamage final : public AgentClass<UpgradeEffectTypeDamage, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ratt");
    static constexpr const char* kClassName = "ratt";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectTypeDamage::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                               const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    if (attack == nullptr) return;
    for (int weapon = 0; weapon < 2; ++weapon) {
        const std::int64_t gain = std::int64_t{GetUnitTypeDamageUpgradeBonus(unit.typeRecord, weapon)} *
                                  LevelSteps(fromLevel, toLevel);
        const auto amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            gain, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        if (amount != 0) GetUpgradeTargetValues().AddAttackDamageBonus(*attack, amount, 1u << weapon);
    }
}

TESSERA_BIND_CLASS(UpgradeEffectTypeDamage, "ratt")

}  // namespace tessera
