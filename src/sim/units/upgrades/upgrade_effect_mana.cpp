// "rmnx": the unit's mana pool.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

// Adds a flat amount of mana through the unit services; the percent effect makes the same final
// call but first scales the value by the type's maximum mana.
class UpgradeEffectMana final : public AgentClass<UpgradeEffectMana, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rmnx");
    static constexpr const char* kClassName = "rmnx";

    // The mana pool changes with its maximum.
    static constexpr std::int32_t kManaWithMaximum = 1;

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectMana::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                         const std::int32_t toLevel) {
    // The last argument selects the pool change in which the maximum takes part. The call works on
    // the unit itself, so no ability is needed.
    GetUnitServices().AdjustUnitTimedValue(unit, GetValueChange(fromLevel, toLevel), kManaWithMaximum);
}

TESSERA_BIND_CLASS(UpgradeEffectMana, "rmnx")

}  // namespace tessera
