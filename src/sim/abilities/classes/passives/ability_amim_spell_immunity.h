#pragma once
// "Amim" (below "APas"): a passive that keeps other units' spells off its unit for good, after
// stripping the unit of its removable buffs. The dispels and banishings reach the unit only while
// it is bound or an image.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAmim : public AgentClass<AbilityAmim, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amim");
    static constexpr const char* kClassName = "Amim";
    static constexpr std::uint32_t kOrderId = 0xD00B9;
    // The owner states under which the dispels pass: bit 0x4 of its status word, or the unit flag
    // of an image.
    static constexpr std::uint32_t kStatusBound = 0x4;
    static constexpr std::uint32_t kUnitFlagImage = 0x40000000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // kStatusSpellBlocked for a spell it refuses, else 0; nothing is refused by a dead owner or
    // while this passive is disabled or its cost check fails.
    std::int32_t HandleOffer(std::uint32_t code, void* data) override;
};

}  // namespace tessera
