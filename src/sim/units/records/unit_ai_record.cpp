/*
 * Keeps a link from a unit to an agent and works on three bits of that agent's flag word. Marks
 * and permission queries reach the agent through AIRecord, which resolves the handle anew on each
 * call, so a record that has gone counts as none. The permission queries also need the unit's
 * computer-controlled flag; the marks ignore it.
 */
#include "sim/units/records/unit_ai_record.h"

#include <cstdint>

#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr std::uint32_t kAIRecordMark = 0x10;
constexpr std::uint32_t kAIRecordAllowsA = 0x20;
// The two permissions have opposite defaults: a flag word of 0 refuses A but allows B.
constexpr std::uint32_t kAIRecordForbidsB = 0x40;

GameAgent* AIRecord(const Unit& unit) {
    Agent* const record = GetUnitAIRecord(unit);
    // The flag word belongs to GameAgent, so the class is checked before the cast; an agent of
    // another class counts as no record.
    if (record == nullptr || !IsA(record->GetTypeCode(), GameAgent::kTypeCode)) return nullptr;
    return static_cast<GameAgent*>(record);
}

// The record of a computer-controlled unit, else null.
const GameAgent* ComputerRecord(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagComputerControlled) != 0 ? AIRecord(unit) : nullptr;
}

}  // namespace

void SetUnitAIRecord(Unit& unit, const Agent* record) {
    SetToLiveAgent(unit.aiRecord, record);
}

Agent* GetUnitAIRecord(const Unit& unit) {
    return ResolveHandle(unit.aiRecord.Handle());
}

void MarkUnitAIRecord(const Unit& unit) {
    if (GameAgent* const record = AIRecord(unit)) record->SetFlags(record->Flags() | kAIRecordMark);
}

void UnmarkUnitAIRecord(const Unit& unit) {
    if (GameAgent* const record = AIRecord(unit)) record->SetFlags(record->Flags() & ~kAIRecordMark);
}

bool IsUnitAIRecordMarked(const Unit& unit) {
    const GameAgent* const record = AIRecord(unit);
    return record != nullptr && (record->Flags() & kAIRecordMark) != 0;
}

bool UnitAIAllowsA(const Unit& unit) {
    const GameAgent* const record = ComputerRecord(unit);
    return record == nullptr || (record->Flags() & kAIRecordAllowsA) != 0;
}

bool UnitAIAllowsB(const Unit& unit) {
    const GameAgent* const record = ComputerRecord(unit);
    return record == nullptr || (record->Flags() & kAIRecordForbidsB) == 0;
}

}  // namespace tessera
