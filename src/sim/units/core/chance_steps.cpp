/*
 * Looks up chance steps, tests an object's class against a fixed list and keeps flag bits on a
 * unit's computer-player record. The record functions resolve the unit's stored handle on each
 * call and go on only if it leads to a live game agent. The mark functions work for any unit with
 * such a record, while the two permission questions consult it only for a computer-controlled
 * unit.
 */
#include "sim/units/core/chance_steps.h"

#include <array>

#include "base/real_math.h"
#include "base/type_code.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// Entry i belongs to 5 * i percent and is a numerator over 10000: entry 10, for 50 percent, is
// 2562. The length is kChanceSteps, which the clamp in ChanceStep relies on.
constexpr std::array<std::int32_t, kChanceSteps> kChanceStepNumerators = {
    0,    38,   147,  320,  547,  819,  1126, 1461, 1815, 2184,  2562,
    2953, 3333, 3781, 4203, 4607, 5000, 5799, 6666, 7706, 10000,
};

constexpr std::array<TypeCode, 13> kEffectClasses = {
    CodeFromString("AOcr"), CodeFromString("AIDB"), CodeFromString("Afrb"), CodeFromString("ANre"),
    CodeFromString("AIva"), CodeFromString("Bapl"), CodeFromString("BEah"), CodeFromString("BUav"),
    CodeFromString("BUfa"), CodeFromString("BNin"), CodeFromString("Blsh"), CodeFromString("Bpoi"),
    CodeFromString("Bstt"),
};

constexpr std::uint32_t kAIRecordMark = 0x10;
constexpr std::uint32_t kAIRecordAllowsA = 0x20;
constexpr std::uint32_t kAIRecordForbidsB = 0x40;

// The class test must come before the cast, since the link may hold any agent and only a game
// agent has the flag word.
GameAgent* AIRecord(const Unit& unit) {
    Agent* const record = GetUnitAIRecord(unit);
    if (record == nullptr || !IsA(record->GetTypeCode(), GameAgent::kTypeCode)) return nullptr;
    return static_cast<GameAgent*>(record);
}

// The record of a computer-controlled unit, else null.
const GameAgent* ComputerRecord(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagComputerControlled) != 0 ? AIRecord(unit) : nullptr;
}

}  // namespace

Real ChanceStep(const Real percent) {
    // A fifth of the percentage plus a half, cut to a whole number, picks the nearest step: 52
    // gives 10.9 and so entry 10, 2.5 gives 1.
    std::int32_t i = RealToInt32(percent * Real(0.2f) + Real(0.5f));
    // Both clamps keep the index inside the table: 250 percent would give entry 50 and is brought
    // back to 20.
    if (i < 0) i = 0;
    if (i > kChanceSteps - 1) i = kChanceSteps - 1;
    return Real(kChanceStepNumerators[i]) / Real(10000);
}

bool IsInEffectClassList(const Agent& object) {
    const TypeCode code = object.GetTypeCode();
    for (const TypeCode effect : kEffectClasses) {
        if (IsA(code, effect)) return true;
    }
    return false;
}

void SetUnitAIRecord(Unit& unit, const Agent* record) {
    SetToLiveAgent(unit.aiRecord, record);
}

Agent* GetUnitAIRecord(const Unit& unit) {
    return ResolveHandle(unit.aiRecord.Handle());
}

void MarkUnitAIRecord(const Unit& unit) {
    // Only the mark bit changes; the permission bits in the same word stay as they are.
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
    // A null record also stands for a unit that is not computer-controlled, even when it has a
    // record linked.
    return record == nullptr || (record->Flags() & kAIRecordAllowsA) != 0;
}

bool UnitAIAllowsB(const Unit& unit) {
    const GameAgent* const record = ComputerRecord(unit);
    // The sense is the reverse of A: a record whose flag word is 0 refuses A but allows B.
    return record == nullptr || (record->Flags() & kAIRecordForbidsB) == 0;
}

}  // namespace tessera
