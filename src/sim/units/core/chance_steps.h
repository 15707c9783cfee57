#pragma once
// Small unit-side services of chance-based abilities and the computer player: the chance-step
// table that turns a nominal chance in percent into a per-try value, the probe of a fixed list of
// effect classes, and the unit's access to the marks of its per-unit computer-player record.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;
class Unit;

inline constexpr std::int32_t kChanceSteps = 21;

// The per-try value of a chance in percent, by steps of 5 (halves up): 5 gives 0.0038, 50 gives
// 0.2562, 100 and above 1, below 0 gives 0.
Real ChanceStep(Real percent);
// True when the object's class is, or derives from, one of the effect classes of the list.
bool IsInEffectClassList(const Agent& object);

// The unit's computer-player record: kept by its live link, none for null.
void SetUnitAIRecord(Unit& unit, const Agent* record);
Agent* GetUnitAIRecord(const Unit& unit);
// Mark bit 0x10 of the record's flag word; without a record they do nothing and answer false.
void MarkUnitAIRecord(const Unit& unit);
void UnmarkUnitAIRecord(const Unit& unit);
bool IsUnitAIRecordMarked(const Unit& unit);
// For a computer-controlled unit with a record, bit 0x20 set (A) or bit 0x40 clear (B) of the
// record's flag word; true otherwise.
bool UnitAIAllowsA(const Unit& unit);
bool UnitAIAllowsB(const Unit& unit);

}  // namespace tessera
