#include "ai/ai_script_natives.h"

#include <algorithm>
#include <array>

#include "ai/ai_player.h"
#include "ai/ai_thread.h"
#include "script/script_native_call.h"
#include "script/script_thread.h"

namespace tessera {
namespace {

void SleepFor(ScriptNativeCall& call) {
    AIPlayer* const player = NativeComputerPlayer();
    AIThread* const thread = player != nullptr ? player->RunningThread() : nullptr;
    if (thread == nullptr) return;
    const Real time = call.RealValue(0);
    thread->sleepTime.SetValue(time);
    call.Thread().RequestSleep(time);
}

void NewThread(ScriptNativeCall& call) {
    if (AIPlayer* const player = NativeComputerPlayer(); player != nullptr && call.Word(0) != 0)
        player->StartThread(call.Word(0));
}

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
    return player != nullptr && player->commandCount > 0 && player->commandCount <= AIPlayer::kCommandSlots;
}

void NewestCommand(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    call.ReturnInteger(HasCommand(player) ? player->commands[player->commandCount - 1] : -1);
}

void NewestCommandData(ScriptNativeCall& call) {
    const AIPlayer* const player = NativeComputerPlayer();
    call.ReturnInteger(HasCommand(player) ? player->commandData[player->commandCount - 1] : -1);
}

void DropNewestCommand(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer(); HasCommand(player)) --player->commandCount;
}

void SetGuardRefillLevel(ScriptNativeCall& call) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->guardRefillLimit = call.Integer(0);
}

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
    call.ReturnInteger(player != nullptr ? player->CurrentTownIndex() : -1);
}

void BeginHarvestRound(ScriptNativeCall& /*call*/) {
    if (AIPlayer* const player = NativeComputerPlayer()) player->BeginHarvestCycle();
}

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
    const std::int32_t count = std::min(call.Integer(0), kMostRequestsAtOnce);
    for (std::int32_t i = 0; all && i < count; ++i)
        all = player->PlaceBuilding(static_cast<TypeCode>(call.Word(1)), nullptr, call.Integer(2));
    call.ReturnBoolean(all);
}

constexpr std::array<ScriptNativeBodyEntry, 18> kBodies = {{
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
}};

}  // namespace

std::span<const ScriptNativeBodyEntry> ComputerNativeBodies() {
    return kBodies;
}

AIPlayer* NativeComputerPlayer() {
    const AIThread* const thread = CurrentAIThread();
    return thread != nullptr ? thread->Owner() : nullptr;
}

}  // namespace tessera
