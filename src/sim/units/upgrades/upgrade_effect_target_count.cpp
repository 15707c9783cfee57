// "ratc": the number of targets each weapon's launch hits, for both weapons.

#include <cstdint>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {

// Adds a whole number of targets to the attack ability, the same for both weapons, without asking
// the attack which weapons it selects for value changes.
class UpgradeEffectTargetCount final : public AgentClass<UpgradeEffectTargetCount, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ratc");
    static constexpr const char* kClassName = "ratc";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectTargetCount::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                                const std::int32_t toLevel) {
    Agent* const attack = UnitAttackAbility(unit);
    // Units without an attack are left as they are.
    if (attack == nullptr) return;
    // The difference is converted, not the total, so two changes of 0.5 cannot make one more
    // target.
    GetUpgradeTargetValues().AddAttackTargetCount(*attack, RealToInt32(GetValueChange(fromLevel, toLevel)),
                                                  kBothWeapons);
}

TESSERA_BIND_CLASS(UpgradeEffectTargetCount, "ratc")

}  // namespace tessera
