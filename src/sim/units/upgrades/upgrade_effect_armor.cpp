// "rarm": the unit's armor, by the armor its type gains per level; the effect's own values are not used.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

class UpgradeEffectArmor final : public AgentClass<UpgradeEffectArmor, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rarm");
    static constexpr const char* kClassName = "rarm";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectArmor::ApplyLevelChange(Unit& unit, const std::int32_t fromLevel,
                                          const std::int32_t toLevel) {
    AddUnitArmor(unit, GetUnitTypeArmorUpgradeBonus(unit.typeRecord) *
                           static_cast<Real>(LevelSteps(fromLevel, toLevel)));
}

TESSERA_BIND_CLASS(UpgradeEffectArmor, "rarm")

}  // namespace tessera
