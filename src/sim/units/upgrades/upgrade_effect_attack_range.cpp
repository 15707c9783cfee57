// "ratr": the range of both weapons of the attack.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Passes the difference between two upgrade levels on to the unit's attack ability through the
// shared target values; the class adds no fields, so nothing is remembered here from one call to
// the next.
class UpgradeEffectAttackRange final : public AgentClass<UpgradeEffectAttackRange, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ratr");
    static constexpr const char* kClassName = "ratr";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectAttackRange::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    // A unit without an attack ability keeps its state, as the next line dereferences the pointer.
    if (attack == nullptr) return;
    // The amount stays a Real, and one call covers both weapons.
    GetUpgradeTargetValues().AddAttackRange(*attack, GetValueChange(fromLevel, toLevel), kBothWeapons);
}

TESSERA_BIND_CLASS(UpgradeEffectAttackRange, "ratr")

}  // namespace tessera
