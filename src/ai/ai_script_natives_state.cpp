// The computer players' natives of their state: the flag bits the script sets, the unit a callback
// is about and the hero skill to choose, the targets the script, the defence and the enemy scan
// keep, whether a unit takes orders and whether any relic stands.

#include <array>

#include "ai/ai_found_units.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_script_natives.h"
#include "ai/ai_threats.h"
#include "ai/ai_unit_facts.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

// The race number of the relics' units.
constexpr std::int32_t kRelicsRace = 8;

// Only the given bit changes: true ORs it in, false masks it out, and the other bits of aiFlags
// stay as they were. With no computer player running, the argument is not even read.
void SetFlag(ScriptNativeCall& call, const std::uint32_t bit) {
    if (AIPlayer* const ai = NativeComputerPlayer())
        ai->aiFlags = call.Boolean(0) ? ai->aiFlags | bit : ai->aiFlags & ~bit;
}

// The bit is a template argument because the table at the end holds plain function addresses: each
// instantiation is a body of its own, with no room needed for an extra parameter.
template <std::uint32_t Bit>
void SetFlagBit(ScriptNativeCall& call) {
    SetFlag(call, Bit);
}

// These flags go through the player's SetMirroredFlag instead of a direct write to aiFlags, so
// their natives cannot use SetFlagBit as the others do.
void SetMirrored(const std::uint32_t flag, const bool on) {
    if (AIPlayer* const ai = NativeComputerPlayer()) ai->SetMirroredFlag(flag, on);
}

void SetFlagBit9(ScriptNativeCall& call) {
    SetMirrored(AIPlayer::kFlagMirroredAs20, call.Boolean(0));
}

// Bit 14 has one native to set it and one to clear it, neither reading an argument, while bit 9
// has a single native that takes a boolean.
void SetFlagBit14(ScriptNativeCall& /*call*/) {
    SetMirrored(AIPlayer::kFlagMirroredAs40, true);
}

void ClearFlagBit14(ScriptNativeCall& /*call*/) {
    SetMirrored(AIPlayer::kFlagMirroredAs40, false);
}

// AIThread::CallFunction fills this handle just before it calls the routine and clears it straight
// after, so the natives built on it answer 0 when asked outside such a call.
Unit* CallbackUnit() {
    const AIPlayer* const ai = NativeComputerPlayer();
    return ai != nullptr ? ResolveAs<Unit>(ai->callbackUnit) : nullptr;
}

void CallbackUnitType(ScriptNativeCall& call) {
    const Unit* const unit = CallbackUnit();
    call.ReturnInteger(unit != nullptr ? static_cast<std::int32_t>(UnitTypeOf(*unit)) : 0);
}

// The number of the skill choice to make: the hero's level and 2, less its unspent points.
void CallbackHeroSkillNumber(ScriptNativeCall& call) {
    const Unit* const unit = CallbackUnit();
    const AbilityAHer* const hero = unit != nullptr ? ResolveAs<AbilityAHer>(unit->heroAbility) : nullptr;
    // At heroLevel 3 with 2 unspent points the answer is 3 + 2 - 2 = 3; once one of them is spent
    // it is 4, so each point spent moves on to the next choice.
    call.ReturnInteger(hero != nullptr ? hero->heroLevel + 2 - hero->skillPoints : 0);
}

void SetHeroSkillChooser(ScriptNativeCall& call) {
    if (AIPlayer* const ai = NativeComputerPlayer()) ai->heroSkillChooser = call.Word(0);
}

void SetSharedTarget(ScriptNativeCall& call) {
    if (AIPlayer* const ai = NativeComputerPlayer()) ai->ShareTarget(ComputerArgumentUnit(call, 0));
}

// The member pointer lets one body serve several handle fields. The handle is resolved anew on
// each call, so no Unit pointer is kept between calls.
void ReturnLiveUnit(ScriptNativeCall& call, AgentHandleField AIPlayer::*field) {
    const AIPlayer* const ai = NativeComputerPlayer();
    ReturnComputerUnit(call, ai != nullptr ? ResolveAs<Unit>(ai->*field) : nullptr);
}

void ScriptTarget(ScriptNativeCall& call) {
    ReturnLiveUnit(call, &AIPlayer::scriptTarget);
}

void WeakEnemyHall(ScriptNativeCall& call) {
    ReturnLiveUnit(call, &AIPlayer::weakEnemyHall);
}

void EnemyExpansionHall(ScriptNativeCall& call) {
    // Unlike the two natives above, this one reads no kept handle: the player looks for the hall
    // during the call, which is why the pointer is not const.
    AIPlayer* const ai = NativeComputerPlayer();
    ReturnComputerUnit(call, ai != nullptr ? ai->FindEnemyExpansion() : nullptr);
}

// The nearest enemy base while it lives, else the nearest enemy unit.
void EnemyScanResult(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    if (ai == nullptr) return call.ReturnWord(0);
    const Unit* const base = ResolveAs<Unit>(ai->nearestEnemyBase);
    // The base is resolved first and hides the unit as long as it resolves. This does not look at
    // enemyScanRunning, so a script that wants the outcome of a finished scan has to ask
    // AIEnemyScanRunning first.
    ReturnComputerUnit(call, base != nullptr ? base : ResolveAs<Unit>(ai->nearestEnemyUnit));
}

void StartEnemyScan(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const ai = NativeComputerPlayer()) ai->StartEnemyScan();
}

void EnemyScanRunning(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    call.ReturnBoolean(ai != nullptr && ai->enemyScanRunning != 0);
}

void HasDefenseTarget(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    // The handle must still resolve to a unit; a target that was set but is gone counts as none.
    call.ReturnBoolean(ai != nullptr && ResolveAs<Unit>(ai->defenseTarget) != nullptr);
}

void UnitTakesOrders(ScriptNativeCall& call) {
    // The argument is looked up only for a running computer player; with no player or no unit the
    // answer is false.
    const Unit* const unit = NativeComputerPlayer() != nullptr ? ComputerArgumentUnit(call, 0) : nullptr;
    call.ReturnBoolean(unit != nullptr && unit->RefusesOrders() == 0);
}

// Whether a unit of the relics (race 8: mines, markets, towers and the like) stands anywhere.
void AnyUnitMatches(ScriptNativeCall& call) {
    if (NativeComputerPlayer() == nullptr) return call.ReturnBoolean(false);
    // The options are a flat list of words, a key followed by its value, closed by the end marker,
    // which must stay last. No owner is named, so the relics of any player count.
    const SearchWord options[] = {kSearchRaceIs, SearchInt(kRelicsRace), kSearchEndOfOptions};
    call.ReturnBoolean(!FoundUnits(options).empty());
}

void UnitThreatened(ScriptNativeCall& call) {
    Unit* const unit = NativeComputerPlayer() != nullptr ? ComputerArgumentUnit(call, 0) : nullptr;
    // StructureThreatens takes a reference, so the null test has to come first.
    call.ReturnBoolean(unit != nullptr && StructureThreatens(*unit));
}

// Bodies are matched to declarations by name, so the order here is free. The number in a flag's
// name is its bit position: bit 7 is 0x80, bit 11 is 0x800. The array size must follow the list: a
// surplus entry does not compile, while a missing one would leave an empty entry at the end.
constexpr std::array<ScriptNativeBodyEntry, 28> kBodies = {{
    {"AIStartEnemyScan", &StartEnemyScan},
    {"AIAnyUnitMatches", &AnyUnitMatches},
    {"AIUnitThreatened", &UnitThreatened},
    {"AICallbackUnitType", &CallbackUnitType},
    {"AICallbackHeroSkillNumber", &CallbackHeroSkillNumber},
    {"AISetHeroSkillChooser", &SetHeroSkillChooser},
    {"AISetFlagBit2", &SetFlagBit<0x4>},
    {"AISetSharedTarget", &SetSharedTarget},
    {"AIScriptTarget", &ScriptTarget},
    {"AISetFlagBit7", &SetFlagBit<0x80>},
    {"AISetFlagBit8", &SetFlagBit<AIPlayer::kFlagRegroupToAttack>},
    {"AIHasDefenseTarget", &HasDefenseTarget},
    {"AIEnemyScanRunning", &EnemyScanRunning},
    {"AIWeakEnemyHall", &WeakEnemyHall},
    {"AIEnemyExpansionHall", &EnemyExpansionHall},
    {"AIEnemyScanResult", &EnemyScanResult},
    {"AIUnitTakesOrders", &UnitTakesOrders},
    {"AIClearFlagBit14", &ClearFlagBit14},
    {"AISetFlagBit14", &SetFlagBit14},
    {"AISetFlagBit9", &SetFlagBit9},
    {"AISetFlagBit3", &SetFlagBit<AIPlayer::kFlagHeroesStepBack>},
    {"AISetFlagBit12", &SetFlagBit<AIPlayer::kFlagWoundedCountInPlace>},
    {"AISetFlagBit11", &SetFlagBit<0x800>},
    {"AISetFlagBit10", &SetFlagBit<0x400>},
    {"AISetFlagBit4", &SetFlagBit<AIPlayer::kFlagUnitsStepBack>},
    {"AISetFlagBit5", &SetFlagBit<0x20>},
    {"AISetFlagBit6", &SetFlagBit<AIPlayer::kFlagKeepGroupsWhileHarvesting>},
    {"AISetFlagBit13", &SetFlagBit<AIPlayer::kFlagAttackWeakHall>},
}};

}  // namespace

// The span points into a constant table of static lifetime, so callers may keep it.
std::span<const ScriptNativeBodyEntry> StateNativeBodies() {
    return kBodies;
}

}  // namespace tessera
