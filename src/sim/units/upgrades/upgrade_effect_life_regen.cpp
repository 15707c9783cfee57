// "rhpr": the rate of the unit's life regeneration.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

// Keeps the regeneration rate on the unit as a running sum of level differences, then has the
// regeneration brought up to date.
class UpgradeEffectLifeRegen final : public AgentClass<UpgradeEffectLifeRegen, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rhpr");
    static constexpr const char* kClassName = "rhpr";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectLifeRegen::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                              const std::int32_t toLevel) {
    RealMember& rate = unit.LifeRegenRate();
    // Adds to the present rate, so other contributions to it survive: 0.5 with a change of 0.25
    // becomes 0.75.
    rate.SetValue(rate.Value() + GetValueChange(fromLevel, toLevel));
    // This comes after the store, so that the update sees the new rate.
    UpdateLifeRegeneration(unit);
}

TESSERA_BIND_CLASS(UpgradeEffectLifeRegen, "rhpr")

}  // namespace tessera
