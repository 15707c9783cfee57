#pragma once
// "Adev" (below "Aloa"): the devour ability: its unit swallows one unit at a time into its hold
// ("Advc"), where the buff "Bdig" digests it while the swallowed unit's player keeps sight of the
// devourer. Its field block has 59 items for the whole object.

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

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Its first data column is the highest level it swallows, not a unit type: it loads any type.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
};

}  // namespace tessera
