// "rmnr": the rate of the unit's mana regeneration.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

// Reads the rate from the unit, stores it with the level difference added, and then has the unit
// services refresh the regeneration.
class UpgradeEffectManaRegen final : public AgentClass<UpgradeEffectManaRegen, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rmnr");
    static constexpr const char* kClassName = "rmnr";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectManaRegen::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                              const std::int32_t toLevel) {
    RealMember& rate = unit.ManaRegenRate();
    // Builds on the current rate and does not overwrite it: 1.0 with a change of 0.5 becomes 1.5.
    rate.SetValue(rate.Value() + GetValueChange(fromLevel, toLevel));
    // Needed after the store, since a refresh made earlier would still see the old rate.
    GetUnitServices().UpdateManaRegeneration(unit);
}

TESSERA_BIND_CLASS(UpgradeEffectManaRegen, "rmnr")

}  // namespace tessera
