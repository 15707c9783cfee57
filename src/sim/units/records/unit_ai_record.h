#pragma once
// The unit's access to the marks of its per-unit computer-player record.

namespace tessera {

class Agent;
class Unit;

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
