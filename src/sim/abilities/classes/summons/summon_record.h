#pragma once
// What a summon with impact makes and how it lands, read afresh from a summoning ability's data
// row for one level at every summon.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class AbilityDataRow;

struct SummonRecord {
    std::uint32_t targetFlags = 0;
    Real impactRadius = 0;
    Real impactDamage = 0;
    // Seconds the summoned unit lives; 0 for a summon that stays.
    Real lifeTime = 0;
    Real impactDelay = 0;
    TypeCode unitType = 0;
    Real stunTime = 0;
    Real heroStunTime = 0;
    // Kept with the buff and saved; nothing reads them.
    std::array<Real, 3> keptValues{110.0f, 100.0f, 1000.0f};
};

// The record of level index `level` (0 to 2): the area, dataA (damage), dataB (life), dataC
// (delay), the text of dataD (the unit type), duration and heroDuration (the stuns) and the
// row's target words.
SummonRecord ReadSummonRecord(const AbilityDataRow& row, std::int32_t level);

}  // namespace tessera
