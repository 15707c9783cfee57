// "rman": the unit's mana pool, by the value times its type's maximum mana.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

class UpgradeEffectManaPercent final : public AgentClass<UpgradeEffectManaPercent, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rman");
    static constexpr const char* kClassName = "rman";

    // The mana pool changes with its maximum.
    static constexpr std::int32_t kManaWithMaximum = 1;

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectManaPercent::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                const std::int32_t toLevel) {
    const Real amount = GetValueChange(fromLevel, toLevel) * GetUnitTypeMaxMana(unit.typeRecord);
    GetUnitServices().AdjustUnitTimedValue(unit, amount, kManaWithMaximum);
}

TESSERA_BIND_CLASS(UpgradeEffectManaPercent, "rman")

}  // namespace tessera
