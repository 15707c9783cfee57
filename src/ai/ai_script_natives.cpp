/*
 * Scripts reach these functions through a table of names, which is joined once with the economy
 * and state tables into a single list. A call finds its computer player through the running
 * thread, and what it changes lives in that thread, the player or its attack and defense captains.
 * Objects cross the border as handle numbers, so reading a unit or player argument and answering
 * with one both need a current Game. Several natives are thin wrappers that only fix a flag, such
 * as gold or attack, for a shared helper.
 */
#include "ai/ai_script_natives.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_player.h"
#include "ai/ai_thread.h"
#include "game/game.h"
#include "game/script_handle_table.h"
#include "script/script_native_call.h"
#include "script/script_thread.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// The argument word is a handle number, looked up in the game's table for the wanted kind alone.
// Without a game a default object comes back, which the callers test with IsNone.
ScriptObject ArgumentObject(const ScriptNativeCall& call, const std::uint32_t index,
                            const ScriptObjectKind kind) {
    Game* const game = GetGame();
    return game != nullptr ? game->Scripts().Handles().ObjectOfKind(call.Word(index), kind) : ScriptObject{};
}

void SleepFor(ScriptNativeCall& call) {
    AIPlayer* const player = NativeComputerPlayer();
    AIThread* const thread = player != nullptr ? player->RunningThread() : nullptr;
    if (thread == nullptr) return;
    const Real time = call.RealValue(0);
    // The time goes to two places: the computer player's own thread record and the script thread
    // that is asked to pause. Both get the same value, so a change to one belongs in the other
    // too.
    thread->sleepTime.SetValue(time);
    call.Thread().RequestSleep(time);
}

// A zero word names nothing to run and starts no thread.
void NewThread(ScriptNativeCall& call) {
    if (AIPlayer* const player = NativeComputerPlayer(); player != nullptr && call.Word(0) != 0)
        player->StartThread(call.Word(0));
}

// The answer without a player is -1 because 0 is a valid player index.
void OwnPlayerIndex(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    call.ReturnInteger(player != nullptr ? player->playerIndex : -1);
}

void CommandCount(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    call.ReturnInteger(player != nullptr ? player->commandCount : 0);
}

// The stack is last in, first out: the natives read the newest pair.
bool HasCommand(const AIPlayer* const player) {
    // The upper bound counts as much as the lower one: the readers use commandCount - 1 as an
    // index, and this keeps it between 0 and kCommandSlots - 1. With three commands the newest
    // pair is at index 2.
    return player != nullptr && player->commandCount > 0 && player->commandCount <= AIPlayer::kCommandSlots;
}

// An empty stack answers -1; without a computer player the answer is 0, as every native's.
void NewestCommand(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    if (player == nullptr) return call.ReturnInteger(0);
    call.ReturnInteger(HasCommand(player) ? player->commands[player->commandCount - 1] : -1);
}

// Reads the same index as NewestCommand, so the two answers belong to one pair. Neither read
// removes it: a script takes both halves first and drops the pair afterwards.
void NewestCommandData(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    if (player == nullptr) return call.ReturnInteger(0);
    call.ReturnInteger(HasCommand(player) ? player->commandData[player->commandCount - 1] : -1);
}

// Only the count goes down. The values stay in their slots but the two reads no longer reach them,
// and on an empty stack nothing happens, so the count cannot go below 0 here.
void DropNewestCommand(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer(); HasCommand(player)) --player->commandCount;
}

void SetGuardRefillLevel(ScriptNativeCall& call) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->guardRefillLimit = call.Integer(0);
}

// The type code travels as a plain word and is only cast; it is no handle, so the handle table is
// not asked.
void AddGuardPost(ScriptNativeCall& call) {
    if (AIPlayer* const player = NativeComputerPlayer())
        player->AddGuardPost(static_cast<TypeCode>(call.Word(0)), call.RealValue(1), call.RealValue(2));
}

void RefillGuardPosts(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->RefillGuardPosts();
}

void ReturnGuards(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->ReturnGuards();
}

void ChooseMainTown(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->ChooseMainTown();
}

void PlaceCaptains(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->PlaceCaptains();
}

void CurrentTown(ScriptNativeCall& call) {
    AIPlayer* const player = NativeComputerPlayer();
    call.ReturnInteger(player != nullptr ? player->CurrentTownIndex() : 0);
}

void BeginHarvestRound(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->BeginHarvestCycle();
}

// Argument 1 must be above 0 or nobody is assigned. Argument 0 is passed on as it stands.
void Harvest(ScriptNativeCall& call, const bool gold) {
    AIPlayer* const player = NativeComputerPlayer();
    if (player != nullptr && call.Integer(1) > 0)
        player->AssignHarvesters(call.Integer(0), call.Integer(1), gold);
}

void HarvestGold(ScriptNativeCall& call) {
    Harvest(call, true);
}

void HarvestLumber(ScriptNativeCall& call) {
    Harvest(call, false);
}

// Asks count times for one unit of the type; false at the first refusal. A request can be
// granted without anything made (a hero the player has), so a script's count is bounded: a count
// of millions would hold the game in this one call.
constexpr std::int32_t kMostRequestsAtOnce = 100;

void BuildCount(ScriptNativeCall& call) {
    AIPlayer* const player = NativeComputerPlayer();
    bool all = player != nullptr;
    // A count of 250 is cut to 100 requests, and the answer then speaks for those 100 only. A
    // count of 0 or less skips the loop and answers true when there is a player.
    const std::int32_t count = std::min(call.Integer(0), kMostRequestsAtOnce);
    // The flag all starts false without a player, so the loop condition is also what keeps a null
    // player from being used.
    for (std::int32_t i = 0; all && i < count; ++i)
        all = player->PlaceBuilding(static_cast<TypeCode>(call.Word(1)), nullptr, call.Integer(2));
    call.ReturnBoolean(all);
}

// Null has two causes, no running computer player or a player without an attack captain. Callers
// that treat them alike need just this one test.
AICaptain* AttackCaptainOfCaller() {
    const AIPlayer* const player = NativeComputerPlayer();
    return player != nullptr ? player->AttackCaptain() : nullptr;
}

// The player of the index as a handle. The map script's body of this native needs the map's
// script running; a computer player's script runs without one.
void PlayerOf(ScriptNativeCall& call) {
    constexpr std::int32_t kLastPlayer = 15;
    Game* const game = GetGame();
    const std::int32_t index = call.Integer(0);
    // The range is checked before the index is cast to unsigned; otherwise -1 would become the
    // number 4294967295. Indices 0 to 15 pass.
    if (game == nullptr || index < 0 || index > kLastPlayer) return call.ReturnWord(0);
    call.ReturnWord(game->Scripts().Handles().ObjectToScriptHandle(
        ScriptObject::Numbered(ScriptObjectKind::kPlayer, static_cast<std::uint32_t>(index))));
}

// The sweep against a player the handle names: for a captain that is ready when asked to be.
void Sweep(ScriptNativeCall& call, const bool requireReady, const bool rankPlayerFirst,
           const bool ownedOnly) {
    AICaptain* const captain = AttackCaptainOfCaller();
    const std::int32_t player = ComputerArgumentPlayer(call, 0);
    // The player argument may be -1 for a handle that names no player, which ends the call with 0
    // like a missing captain does. The ready bit is looked at only when requireReady is set.
    if (captain == nullptr || player < 0 ||
        (requireReady && (captain->captainFlags & AICaptain::kFlagReady) == 0))
        return call.ReturnInteger(0);
    captain->StartSweep(player, rankPlayerFirst, ownedOnly);
    // The 1 says that the sweep was handed to the captain; what StartSweep found is not part of
    // the answer.
    call.ReturnInteger(1);
}

void SweepFor(ScriptNativeCall& call) {
    Sweep(call, false, false, false);
}

// Differs from SweepFor only in ownedOnly. Neither looks at the ready bit.
void SweepForOwn(ScriptNativeCall& call) {
    Sweep(call, false, false, true);
}

// The player's hall and structures come first; with a nonzero value only a group marked ready
// sets out.
void SweepAgainst(ScriptNativeCall& call) {
    Sweep(call, call.Integer(1) != 0, true, false);
}

void SetCaptainGoals(ScriptNativeCall& call) {
    AIPlayer* const player = NativeComputerPlayer();
    if (player == nullptr) return;
    // The value is a bit mask: 1 moves the attack captain's goal, 2 the defense captain's, 3 both
    // to the same point. A value of 4 has neither bit and changes nothing.
    const std::int32_t which = call.Integer(0);
    if (AICaptain* const attack = player->AttackCaptain(); attack != nullptr && (which & 1) != 0)
        attack->SetGoal(call.RealValue(1), call.RealValue(2));
    if (AICaptain* const defense = player->DefenseCaptain(); defense != nullptr && (which & 2) != 0)
        defense->SetGoal(call.RealValue(1), call.RealValue(2));
}

void TeleportCaptain(ScriptNativeCall& call) {
    if (AICaptain* const captain = AttackCaptainOfCaller())
        captain->Teleport(call.RealValue(0), call.RealValue(1));
}

// No attack order is given here: the whole effect is that the captain's targets are cleared.
void CaptainAttackNow(ScriptNativeCall& /*call*/) {
    if (AICaptain* const captain = AttackCaptainOfCaller()) captain->ClearTargets();
}

// The attack group heads for an allied shop that sells the flying transport.
void CaptainAttackCreeps(ScriptNativeCall& /*call*/) {
    if (AICaptain* const captain = AttackCaptainOfCaller())
        captain->UseTransportShop(AICaptain::kDefaultRadius);
}

void CaptainAttackPoint(ScriptNativeCall& call) {
    if (AICaptain* const captain = AttackCaptainOfCaller())
        captain->AttackPoint(call.RealValue(0), call.RealValue(1));
}

void CaptainRetreat(ScriptNativeCall& /*call*/) {
    if (AICaptain* const captain = AttackCaptainOfCaller()) captain->ReturnHome();
}

void CaptainAtTarget(ScriptNativeCall& call) {
    const AICaptain* const captain = AttackCaptainOfCaller();
    call.ReturnBoolean(captain != nullptr && captain->IsAtTarget());
}

void CaptainAtHome(ScriptNativeCall& call) {
    const AICaptain* const captain = AttackCaptainOfCaller();
    call.ReturnBoolean(captain != nullptr && captain->IsAtHome());
}

void CaptainFlag(ScriptNativeCall& call, const std::uint32_t bit) {
    const AICaptain* const captain = AttackCaptainOfCaller();
    call.ReturnBoolean(captain != nullptr && (captain->captainFlags & bit) != 0);
}

// The same bit that AICaptainSetFlag sets and that AISweepAgainst can demand before it sets out.
void CaptainFlag1(ScriptNativeCall& call) {
    CaptainFlag(call, AICaptain::kFlagReady);
}

void CaptainFlag2(ScriptNativeCall& call) {
    CaptainFlag(call, AICaptain::kFlagGoStraight);
}

// A computer player without its captain has no one in the group.
void CaptainIsEmpty(ScriptNativeCall& call) {
    // The player is asked for first because a null captain alone does not tell the two cases
    // apart: no player answers false, a player without a captain answers true.
    if (NativeComputerPlayer() == nullptr) return call.ReturnBoolean(false);
    const AICaptain* const captain = AttackCaptainOfCaller();
    call.ReturnBoolean(captain == nullptr || captain->memberCount == 0);
}

void CaptainMemberCount(ScriptNativeCall& call) {
    const AICaptain* const captain = AttackCaptainOfCaller();
    call.ReturnInteger(captain != nullptr ? captain->memberCount : 0);
}

// AICaptainStrength and AICaptainStrengthA share the body that passes true; AICaptainStrengthB
// passes false.
void Strength(ScriptNativeCall& call, const bool combined) {
    const AICaptain* const captain = AttackCaptainOfCaller();
    call.ReturnInteger(captain != nullptr ? captain->Strength(combined) : 0);
}

void CaptainStrength(ScriptNativeCall& call) {
    Strength(call, true);
}

void CaptainStrengthB(ScriptNativeCall& call) {
    Strength(call, false);
}

// Argument 0 picks the captain, true for attack and false for defense. One live target of the two
// is enough, and a reference whose target is gone does not count even while the field still holds
// it.
void CaptainInCombat(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    const AICaptain* const captain = player == nullptr ? nullptr
                                     : call.Boolean(0) ? player->AttackCaptain()
                                                       : player->DefenseCaptain();
    call.ReturnBoolean(captain != nullptr &&
                       (IsLive(captain->attackTarget) || IsLive(captain->secondTarget)));
}

// Only the attack captain is tested for null. The defense captain is handed over as it comes, so
// TransferWoundedMembers has to cope with a player that has none; TransferRanged follows the same
// pattern.
void TransferWounded(ScriptNativeCall& /*call*/) {
    const AIPlayer* const player = NativeComputerPlayer();
    if (AICaptain* const captain = player != nullptr ? player->AttackCaptain() : nullptr)
        captain->TransferWoundedMembers(player->DefenseCaptain());
}

void TransferRanged(ScriptNativeCall& /*call*/) {
    const AIPlayer* const player = NativeComputerPlayer();
    if (AICaptain* const captain = player != nullptr ? player->AttackCaptain() : nullptr)
        captain->TransferRangedMembers(player->DefenseCaptain());
}

void CaptainSetFlag(ScriptNativeCall& /*call*/) {
    if (AICaptain* const captain = AttackCaptainOfCaller()) captain->captainFlags |= AICaptain::kFlagReady;
}

// Argument 0 is passed as an integer and argument 1 as a type code. The answer 0 covers a missing
// player, a missing captain and a refused assignment alike, so a script cannot tell them apart.
void AddToGroup(ScriptNativeCall& call, const bool attack) {
    AIPlayer* const player = NativeComputerPlayer();
    AICaptain* const captain = player == nullptr ? nullptr
                               : attack          ? player->AttackCaptain()
                                                 : player->DefenseCaptain();
    if (captain == nullptr) return call.ReturnInteger(0);
    call.ReturnInteger(
        player->AssignToCaptain(*captain, call.Integer(0), static_cast<TypeCode>(call.Word(1))) ? 1 : 0);
}

void AddToAttackGroup(ScriptNativeCall& call) {
    AddToGroup(call, true);
}

void AddToDefenseGroup(ScriptNativeCall& call) {
    AddToGroup(call, false);
}

void SetApproachPoint(ScriptNativeCall& call) {
    if (AICaptain* const captain = AttackCaptainOfCaller())
        captain->SetApproachPoint(call.RealValue(0), call.RealValue(1));
}

// A handle that is 0, stale or no unit gives null, and the captain is still called with it, so
// AttackUnit has to accept null.
void CaptainAttackUnit(ScriptNativeCall& call) {
    if (AICaptain* const captain = AttackCaptainOfCaller())
        captain->AttackUnit(ComputerArgumentUnit(call, 0));
}

// Reads whole numbers and calls AttackPointInt, where CaptainAttackPoint reads reals and calls
// AttackPoint. The argument types in the script declaration have to match the reader used here.
void CaptainGoToIntegers(ScriptNativeCall& call) {
    if (AICaptain* const captain = AttackCaptainOfCaller())
        captain->AttackPointInt(call.Integer(0), call.Integer(1));
}

void SetCaptainsFlag(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    if (player == nullptr) return;
    // Both captains get the same setting, and a missing one is skipped so that the other still
    // receives it. Only bit 0x800 changes: flags of 0x805 become 0x005 with false, and 0x005
    // becomes 0x805 with true.
    for (AICaptain* const captain : {player->AttackCaptain(), player->DefenseCaptain()}) {
        if (captain == nullptr) continue;
        captain->captainFlags =
            call.Boolean(0) ? captain->captainFlags | 0x800u : captain->captainFlags & ~0x800u;
    }
}

// ChooseNeutralCamp takes the captain by reference, so it is called only when there is one. No
// captain and no camp both end as handle 0.
void ChooseCamp(ScriptNativeCall& call) {
    const AICaptain* const captain = AttackCaptainOfCaller();
    ReturnComputerUnit(call, captain != nullptr ? ChooseNeutralCamp(*captain, call.Integer(0),
                                                                    call.Integer(1), call.Boolean(2))
                                                : nullptr);
}

// Scripts bind by the string, not by the function name, so renaming a function is harmless while
// renaming a string breaks the scripts that use it. The size is written out: one entry too many
// does not compile, one too few leaves an empty entry at the end, so change the number together
// with the list.
constexpr std::array<ScriptNativeBodyEntry, 48> kBodies = {{
    {"PlayerOf", &PlayerOf},
    {"AISleepFor", &SleepFor},
    {"AINewThread", &NewThread},
    {"AIOwnPlayerIndex", &OwnPlayerIndex},
    {"AICommandCount", &CommandCount},
    {"AINewestCommand", &NewestCommand},
    {"AINewestCommandData", &NewestCommandData},
    {"AIDropNewestCommand", &DropNewestCommand},
    {"AISetGuardRefillLevel", &SetGuardRefillLevel},
    {"AIAddGuardPost", &AddGuardPost},
    {"AIRefillGuardPosts", &RefillGuardPosts},
    {"AIReturnGuards", &ReturnGuards},
    {"AIChooseMainTown", &ChooseMainTown},
    {"AIPlaceCaptains", &PlaceCaptains},
    {"AICurrentTown", &CurrentTown},
    {"AIBeginHarvestRound", &BeginHarvestRound},
    {"AIHarvestGold", &HarvestGold},
    {"AIHarvestLumber", &HarvestLumber},
    {"AIBuildCount", &BuildCount},
    {"AISetCaptainGoals", &SetCaptainGoals},
    {"AITeleportCaptain", &TeleportCaptain},
    {"AICaptainAttackNow", &CaptainAttackNow},
    {"AICaptainAttackCreeps", &CaptainAttackCreeps},
    {"AISweepFor", &SweepFor},
    {"AISweepForOwn", &SweepForOwn},
    {"AISweepAgainst", &SweepAgainst},
    {"AICaptainAttackPoint", &CaptainAttackPoint},
    {"AICaptainRetreat", &CaptainRetreat},
    {"AICaptainAtTarget", &CaptainAtTarget},
    {"AICaptainFlag2", &CaptainFlag2},
    {"AICaptainFlag1", &CaptainFlag1},
    {"AICaptainIsEmpty", &CaptainIsEmpty},
    {"AICaptainMemberCount", &CaptainMemberCount},
    {"AICaptainStrength", &CaptainStrength},
    {"AICaptainStrengthA", &CaptainStrength},
    {"AICaptainStrengthB", &CaptainStrengthB},
    {"AICaptainInCombat", &CaptainInCombat},
    {"AICaptainAtHome", &CaptainAtHome},
    {"AITransferWounded", &TransferWounded},
    {"AITransferRanged", &TransferRanged},
    {"AICaptainSetFlag", &CaptainSetFlag},
    {"AIAddToAttackGroup", &AddToAttackGroup},
    {"AIAddToDefenseGroup", &AddToDefenseGroup},
    {"AIChooseCamp", &ChooseCamp},
    {"AISetApproachPoint", &SetApproachPoint},
    {"AICaptainAttackUnit", &CaptainAttackUnit},
    {"AICaptainGoToIntegers", &CaptainGoToIntegers},
    {"AISetCaptainsFlag", &SetCaptainsFlag},
}};

}  // namespace

std::span<const ScriptNativeBodyEntry> ComputerNativeBodies() {
    // The joined list is built on the first call and never changed afterwards, so the returned
    // span stays valid while the program runs. A local vector would leave the span pointing at
    // freed memory.
    static const std::vector<ScriptNativeBodyEntry> all = [] {
        std::vector<ScriptNativeBodyEntry> bodies(kBodies.begin(), kBodies.end());
        for (const std::span<const ScriptNativeBodyEntry> more : {EconomyNativeBodies(), StateNativeBodies()})
            bodies.insert(bodies.end(), more.begin(), more.end());
        return bodies;
    }();
    return all;
}

// Two filters in a row: the handle must name an agent, then ResolveAs must find a Unit behind it.
Unit* ComputerArgumentUnit(const ScriptNativeCall& call, const std::uint32_t index) {
    const ScriptObject object = ArgumentObject(call, index, ScriptObjectKind::kAgent);
    return object.IsNone() ? nullptr : ResolveAs<Unit>(object.agent);
}

// A player object is numbered and carries its index as the id, as PlayerOf creates it, so nothing
// has to be resolved. The -1 keeps "none" apart from player 0.
std::int32_t ComputerArgumentPlayer(const ScriptNativeCall& call, const std::uint32_t index) {
    const ScriptObject object = ArgumentObject(call, index, ScriptObjectKind::kPlayer);
    return object.IsNone() ? -1 : static_cast<std::int32_t>(object.id);
}

// The table is given the unit's handle, not its address. Null is accepted, so callers can pass the
// result of a search straight in.
void ReturnComputerUnit(ScriptNativeCall& call, const Unit* const unit) {
    Game* const game = GetGame();
    if (game == nullptr || unit == nullptr) return call.ReturnWord(0);
    call.ReturnWord(game->Scripts().Handles().ObjectToScriptHandle(ScriptObject::Agent(unit->Handle())));
}

// The player is looked up anew in each native and not kept, since the next call may come from
// another computer player's thread.
AIPlayer* NativeComputerPlayer() {
    const AIThread* const thread = CurrentAIThread();
    return thread != nullptr ? thread->Owner() : nullptr;
}

}  // namespace tessera
