#pragma once
// "Adev" (below "Aloa"): the devour ability: its unit swallows one unit at a time into its hold
// ("Advc"), where the buff "Bdig" digests it while the swallowed unit's player keeps sight of the
// devourer. It never swallows a devourer, a unit of race 5, nor one of race 8 above the level of
// its first per-level value; the default order on an ally is no devour. Its field block has 59
// items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"

namespace tessera {

class AbilityAdev : public AgentClass<AbilityAdev, AbilityAloa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adev");
    static constexpr const char* kClassName = "Adev";
    static constexpr std::uint32_t kOrderId = 0xD0088;
    static constexpr std::int32_t kStatusRefusedTarget = 12;
    static constexpr std::int32_t kStatusLevelTooHigh = 48;
    // The race whose units it swallows only up to its level, and the race it never swallows.
    static constexpr std::int32_t kLevelLimitedRace = 8;
    static constexpr std::int32_t kRefusedRace = 5;
    static constexpr std::int32_t kHighestLevelSlot = 1;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Its first data column is the highest level it swallows, not a unit type: it loads any type.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The effect on the ground where the unit stands, then the load.
    void SpellEffect() override;
};

}  // namespace tessera
