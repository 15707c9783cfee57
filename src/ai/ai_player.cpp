/*
 * Creates computer players, runs their scripts and keeps a roster that finds each one by player
 * index. CreateAIPlayer initialises and enrols a player; the free functions at the end then look
 * it up through ComputerPlayerOf and do nothing when none is found. StartScript compiles one
 * script whose single context is shared by the threads in the slots. Timer and unit events arrive
 * in DeliverEvent, which passes them on to work defined elsewhere in the class. Loading enrols a
 * player again, and ReleaseState lets go of its script and timers before removal.
 */
#include "ai/ai_player.h"

#include <array>

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_saved_blob.h"
#include "ai/ai_script.h"
#include "ai/ai_thread.h"
#include "ai/ai_work_clock.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "script/script_context.h"
#include "script/script_program.h"
#include "script/script_thread.h"
#include "sim/units/core/unit.h"

namespace tessera {

TESSERA_BIND_CLASS(AIPlayer, "AI-1")

namespace {

constexpr std::int32_t kRosterSize = 16;

// Built on first use. The handle {-1, -1} marks an empty place, and holding handles instead of
// pointers means each lookup has to resolve the agent anew.
std::array<ObjectHandle, kRosterSize>& Roster() {
    static std::array<ObjectHandle, kRosterSize> roster = [] {
        std::array<ObjectHandle, kRosterSize> empty;
        empty.fill(ObjectHandle{-1, -1});
        return empty;
    }();
    return roster;
}

// A later player with the same index replaces the earlier one. An index outside 0 to 15 is passed
// over silently, so ComputerPlayerOf cannot find that player.
void Enrol(AIPlayer& player) {
    if (player.playerIndex < 0 || player.playerIndex >= kRosterSize) return;
    Roster()[static_cast<std::size_t>(player.playerIndex)] = player.Handle();
}

}  // namespace

// --- the script ---

AIPlayerScript::AIPlayerScript() = default;
AIPlayerScript::~AIPlayerScript() = default;

// Writes exactly two blobs, the name and then the running copy, in the order Load reads them. The
// second is empty when there is no context or when saving it failed.
void AIPlayerScript::Save(platform::objects::MemoryStream& stream) const {
    WriteSavedBlob(stream, std::vector<std::uint8_t>(scriptName.begin(), scriptName.end()));
    std::vector<std::uint8_t> copy;
    if (context != nullptr) {
        platform::objects::MemoryStream saved;
        if (context->Save(saved)) copy.assign(saved.Data(), saved.Data() + saved.Length());
    }
    WriteSavedBlob(stream, copy);
}

// Both blobs are read before any member changes, so a failed read leaves the script as it was.
void AIPlayerScript::Load(platform::objects::MemoryStream& stream) {
    std::vector<std::uint8_t> name;
    std::vector<std::uint8_t> copy;
    if (!ReadSavedBlob(stream, name) || !ReadSavedBlob(stream, copy)) return;
    scriptName.assign(name.begin(), name.end());
    program.reset();
    context.reset();
    if (scriptName.empty()) return;
    program = CompileComputerScript(scriptName.c_str());
    if (copy.empty()) return;
    // A running copy that does not fit the script as it compiles now cannot go on.
    platform::objects::MemoryStream in(copy.data(), static_cast<std::uint32_t>(copy.size()));
    // The context was reset above, so a script that no longer compiles ends in the same error
    // branch as a copy that does not fit.
    if (program != nullptr) context = ScriptContext::Load(program, in);
    if (context == nullptr) {
        platform::support::DebugLog(
            platform::support::LogLevel::kError,
            "saved game: the computer player's script %s does not fit its saved state", scriptName.c_str());
        stream.MarkFailed();
        return;
    }
}

// --- the player ---

void AIPlayer::Init(const std::int32_t index) {
    pointX.SetValue(kRealZero);
    pointY.SetValue(kRealZero);
    playerIndex = index;
    script.program.reset();
    script.context.reset();
    enemyScanRunning = 0;
    nearestEnemyBase.Clear();
    nearestEnemyUnit.Clear();
    // The neutral hostile player starts with no flag set.
    aiFlags = index != ai_names::kNeutralHostilePlayer ? ai_names::kStartFlags : 0u;
    guardRefillLimit = 3;
    pauseCount = 0;
    commandCount = 0;
    // The last of the eight slots, so the search for the next tree, which starts after it and
    // wraps, begins at slot 0.
    nextTreeSlot = 7;
    currentTownCache = -1;
    for (std::int32_t slot = 0; slot < kTownSlots; ++slot) townIndex[slot] = -1;
    for (std::int32_t slot = 0; slot < kTreeSlots; ++slot) {
        treeSlot[slot].Clear();
        treeDistance[slot].SetValue(kRealZero);
    }
    for (std::int32_t slot = 0; slot < kThreadSlots; ++slot) threads[slot].Clear();
    // Only these two timers start here; their events come back through DeliverEvent.
    updateTimer.Start(2.0f, ai_names::kEventUpdate, this, true, false);
    slowTimer.Start(10.0f, ai_names::kEventSlowUpdate, this, true, false);
}

void AIPlayer::StartScript(const char* const scriptName) {
    // A failed compile leaves the program null, so a later call may try again; once one has
    // compiled, further calls do nothing.
    if (script.program != nullptr || scriptName == nullptr) return;
    script.scriptName = scriptName;
    script.program = CompileComputerScript(scriptName);
    if (script.program == nullptr) return;
    script.context = ScriptContext::Make(script.program);
    if (script.context == nullptr) return;
    StartThread(0);
}

AIThread* AIPlayer::ThreadInSlot(const std::int32_t slot) const {
    if (slot < 0 || slot >= kThreadSlots) return nullptr;
    return ResolveAs<AIThread>(threads[slot]);
}

void AIPlayer::StartThread(const std::uint32_t function) {
    if (script.context == nullptr) return;
    std::int32_t free = -1;
    for (std::int32_t slot = 0; slot < kThreadSlots && free < 0; ++slot) {
        const AIThread* const thread = ThreadInSlot(slot);
        // A handle that no longer resolves counts as free, just like an ended thread. With slots 0
        // and 1 live and slot 2 ended, slot 2 is taken.
        if (thread == nullptr || thread->HasEnded()) free = slot;
    }
    if (free < 0) return;
    // An ended thread leaves the world when its slot is taken again, never during its own run.
    if (AIThread* const ended = ThreadInSlot(free); ended != nullptr && !ended->IsRunningNow())
        RemoveAgent(ended);
    Agent* const made = CreateAgent(AIThread::kTypeCode);
    if (made == nullptr) {
        threads[free].Clear();
        return;
    }
    AIThread* const thread = static_cast<AIThread*>(made);
    SetToLiveAgent(threads[free], thread);
    thread->Begin(free, *this, script.context->MakeThread(), function);
}

// Answers 0 to 11 for a kept command. With 12 already held it answers 12 and changes nothing.
std::int32_t AIPlayer::PushCommand(const std::int32_t command, const std::int32_t data) {
    if (commandCount < 0 || commandCount >= kCommandSlots) return kCommandSlots;
    const std::int32_t before = commandCount;
    commands[before] = command;
    commandData[before] = data;
    commandCount = before + 1;
    return before;
}

void AIPlayer::SetPaused(const bool pause) {
    // Pauses are counted: after two pauses, one resume leaves the count at 1 and the player still
    // paused.
    pauseCount += pause ? 1 : -1;
}

AICaptain* AIPlayer::AttackCaptain() const {
    return ResolveAs<AICaptain>(attackCaptain);
}

AICaptain* AIPlayer::DefenseCaptain() const {
    return ResolveAs<AICaptain>(defenseCaptain);
}

void AIPlayer::DeliverEvent(platform::objects::Event& event) {
    const AIWorkSpan work;
    switch (event.code) {
        // These three events are handled alike, and only when the subject really is a unit, which
        // makes the static casts below valid.
        case ai_names::kEventUnitLeftPlay:
        case ai_names::kEventUnitOwnerChanged:
        case ai_names::kEventUnitGone: {
            const auto* const about = dynamic_cast<const AgentEvent*>(&event);
            if (about != nullptr && about->subject != nullptr &&
                IsA(about->subject->GetTypeCode(), kUnitCode)) {
                CancelPendingOrdersOf(*static_cast<Unit*>(about->subject));
                RemoveUnit(*static_cast<Unit*>(about->subject));
            }
            return;
        }
        case ai_names::kEventUpdate:
            PeriodicUpdate();
            return;
        // Despite its name, this event issues the delayed ability orders and runs no script
        // thread.
        case ai_names::kEventThreadRun:
            IssuePendingOrders();
            return;
        case ai_names::kEventSlowUpdate:
            CountStrength();
            return;
        case ai_names::kEventEnemyScanStep:
            EnemyScanStep();
            return;
        default:
            return;
    }
}

void AIPlayer::LoadFields(platform::objects::MemoryStream& stream) {
    AgentClass<AIPlayer, GameAgent>::LoadFields(stream);
    // Enrolling needs the playerIndex just read, so a failed stream must not reach it.
    if (!stream.Failed()) Enrol(*this);
}

void AIPlayer::ReleaseState() {
    pendingOrders.entries.clear();
    enemyCandidates.entries.clear();
    script.context.reset();
    script.program.reset();
    for (TimerMember* const timer :
         {&updateTimer, &pendingOrderTimer, &enemyScanTimer, &slowTimer, &buildRetryTimer, &currentTownTimer})
        timer->Cancel();
}

// --- by player index ---

AIPlayer* CreateAIPlayer(const std::int32_t playerIndex) {
    Agent* const made = CreateAgent(AIPlayer::kTypeCode);
    if (made == nullptr) return nullptr;
    AIPlayer* const player = static_cast<AIPlayer*>(made);
    player->Init(playerIndex);
    // Must follow Init: before it playerIndex is still 0, and the player would take place 0
    // whatever its index.
    Enrol(*player);
    return player;
}

AIPlayer* ComputerPlayerOf(const std::int32_t playerIndex) {
    if (playerIndex < 0 || playerIndex >= kRosterSize) return nullptr;
    AIPlayer* const player = ResolveAs<AIPlayer>(Roster()[static_cast<std::size_t>(playerIndex)]);
    // The index is compared again, so a player whose playerIndex no longer matches its place is
    // not returned.
    return player != nullptr && player->playerIndex == playerIndex ? player : nullptr;
}

bool AnyComputerPlayer() {
    for (std::int32_t index = 0; index < kRosterSize; ++index)
        if (ComputerPlayerOf(index) != nullptr) return true;
    return false;
}

void ClearComputerPlayerRoster() {
    // Only the handles are forgotten; the players themselves are not removed.
    Roster().fill(ObjectHandle{-1, -1});
}

void StartAIScriptForPlayer(const std::int32_t playerIndex, const char* const scriptName) {
    if (AIPlayer* const player = ComputerPlayerOf(playerIndex)) player->StartScript(scriptName);
}

void SetAIPaused(const std::int32_t playerIndex, const bool pause) {
    if (AIPlayer* const player = ComputerPlayerOf(playerIndex)) player->SetPaused(pause);
}

std::int32_t AIPlayerPushCommand(const std::int32_t playerIndex, const std::int32_t command,
                                 const std::int32_t data) {
    AIPlayer* const player = ComputerPlayerOf(playerIndex);
    // The 0 for a missing player is also the answer to a first push, so callers cannot tell the
    // two apart.
    return player != nullptr ? player->PushCommand(command, data) : 0;
}

}  // namespace tessera
