// "rmim": takes the buffs off the unit at every level change; the levels and values are not used.

#include <cstdint>

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {

class UpgradeEffectRemoveBuffs final : public AgentClass<UpgradeEffectRemoveBuffs, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rmim");
    static constexpr const char* kClassName = "rmim";

    void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel) override;
};

void UpgradeEffectRemoveBuffs::ApplyLevelChange(Unit& unit, std::int32_t /*fromLevel*/,
                                                std::int32_t /*toLevel*/) {
    GetUnitServices().RemoveAbilitiesMatching(unit, 1, 0, 0, 1, 1);
}

TESSERA_BIND_CLASS(UpgradeEffectRemoveBuffs, "rmim")

}  // namespace tessera
