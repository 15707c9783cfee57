// The game clock of the session: slices, catch-up, time multiplier, game speed, pause and the
// sync checksum.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/message_log.h"
#include "game/game_random.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "object/agent.h"
#include "object/handle_table.h"

namespace tessera {

namespace {

// Milliseconds to the seconds that the time events carry.
constexpr float kMsToSeconds = 0.001f;
// The speed value of a game speed: its steps per slice over the steps of real time.
constexpr float kSpeedValueScale = 0.2f;
// The rate of displayed movement while no game runs (or a watched one is frozen), and in play.
constexpr float kIdleSimulationRate = 0.0f;
constexpr float kRunningSimulationRate = 1.0f;

// The step duration, built once as the quotient of 5 and 1000.
const Real& StepDuration() {
    // Both numbers become Real before the division, since an integer quotient of 5 and 1000 would
    // be 0.
    static const Real duration = static_cast<Real>(kStepMs) / static_cast<Real>(1000);
    return duration;
}

// The synchronized random streams of the context (entry 3), or null.
const GameRandom* ContextRandom() {
    // The dynamic_cast also gives null for an entry of another type, so callers need one null test
    // for both cases.
    return dynamic_cast<const GameRandom*>(GetContextEntry(kContextGameRandom));
}

// A missing session and an index other than 0 or 1 both give null, which the pause functions below
// test before they touch the record.
ConnectionRecord* RecordOf(int record) {
    NetSession* const session = GetNetSession();
    return session && (record == 0 || record == 1) ? &session->Record(record) : nullptr;
}

// The handle table's used count and its second counter (the next serial).
void HandleCounts(std::uint32_t& used, std::uint32_t& second) {
    // Zeroed first, so that without a handle table the hashes below still get defined values.
    used = 0;
    second = 0;
    if (const HandleTable* const table = CurrentHandleTable()) {
        // The shared objects only: a window's own effects must not set peers apart.
        used = static_cast<std::uint32_t>(table->Slots().InUseCount(0));
        second = table->Slots().NextSerial();
    }
}

}  // namespace

// --- Update ---

void NetSession::DispatchClockEvent(std::uint32_t code, Real value) {
    // deliveryPhase_ is 3 while these time events are delivered, 1 while the steps of a slice are,
    // and goes back to 0 after both.
    ClockEvent event(code, value);
    deliveryPhase_ = 3;
    Record(kGameRecord).Dispatcher().Dispatch(event);
    deliveryPhase_ = 0;
}

// Update calls this while the game is held. The two waits are counted apart, and each counter
// stops at its limit. Giving up empties ackList or clears waitFlag, the very conditions that
// Update tests, so a later update lets the clock run again.
void NetSession::HoldOnPeers(ConnectionRecord& record, std::uint32_t elapsedMs) {
    if (!record.ackList.empty()) {
        record.ackHeldMs = std::min(record.ackHeldMs + elapsedMs, net_limits::kAckTimeoutMs);
        if (record.ackHeldMs >= net_limits::kAckTimeoutMs) {
            LogMessageF(5, "network session: acknowledgements not answered in %u ms, given up",
                        net_limits::kAckTimeoutMs);
            // The list is emptied before the notice goes out, so a handler that looks at the
            // record finds no acknowledgement outstanding.
            record.ackList.clear();
            record.ackHeldMs = 0;
            SessionNotice acknowledged(session_event::kAcknowledged, record.Index());
            Deliver(record, acknowledged);
        }
    }
    if (record.waitFlag) {
        record.waitHeldMs = std::min(record.waitHeldMs + elapsedMs, net_limits::kWaitTimeoutMs);
        if (record.waitHeldMs >= net_limits::kWaitTimeoutMs) {
            LogMessageF(5, "network session: the host's wait did not end in %u ms, given up",
                        net_limits::kWaitTimeoutMs);
            record.waitFlag = false;
            record.waitHeldMs = 0;
        }
    }
}

// A slice needs two budgets of kSliceMs: collectedMs_, the local time that has passed, and
// turnCredit, the time that the received turns allow. Local time without credit waits in
// collectedMs_, which keeps this machine from running ahead of the turns. stepsFired is added to
// and not reset, so the caller must start it at zero.
std::uint32_t NetSession::RunSlices(std::uint32_t& stepsFired) {
    ConnectionRecord& game = Record(kGameRecord);
    // The real time spent here is measured just for a multiplier above 1; at normal speed the two
    // budgets are the limit.
    const bool bounded = timeMultiplier_ > 1;
    const std::uint32_t startMs = bounded ? NetTimeNow() : 0;
    std::uint32_t slices = 0;
    while (collectedMs_ >= kSliceMs) {
        if (ReachedRecordedEnd()) {
            collectedMs_ = 0;
            return slices;
        }
        // Turns still in the queue are handled here, while the slice waits for them. The credit is
        // tested again after a pump that returns false, so the run ends when there is neither a
        // message nor enough credit; collectedMs_ is kept for the next update.
        while (game.turnCredit < kSliceMs) {
            if (!PumpMessages() && game.turnCredit < kSliceMs) return slices;
        }
        // Both budgets are paid before the state is looked at, so a paused game uses up its turns
        // without stepping.
        game.turnCredit -= kSliceMs;
        collectedMs_ -= kSliceMs;
        ++slices;
        // The state is read after the pump, as a handled message may have changed it. A requested
        // pause still gets its whole slice.
        if (game.State() == kRecordRunning || game.State() == kRecordPauseRequested) {
            ClockEvent step(session_event::kSimulationStep, StepDuration());
            deliveryPhase_ = 1;
            for (std::uint32_t n = 0; n < kStepsPerSlice[gameSpeed_]; ++n) {
                // The game time moves before the dispatch, so a step handler sees the time that
                // includes its own step, while cyclicStep_ still has the value from before it.
                gameTimeMs_ += kStepMs;
                game.Dispatcher().Dispatch(step);
                cyclicStep_ += kStepMs;
                // A value equal to the limit stays; the first one above it wraps and keeps its
                // excess.
                if (cyclicStep_ > kCyclicStepLimit) cyclicStep_ -= kCyclicStepLimit;
                ++stepsFired;
            }
            deliveryPhase_ = 0;
            // The pause takes effect after the slice in which it was asked for.
            if (game.State() == kRecordPauseRequested) game.SetState(kRecordPaused);
        }
        // A watched game keeps its time while paused.
        if (game.State() == kRecordPaused && active_ == kReplayRecord) collectedMs_ += kSliceMs;
        // Tested after a slice, so at least one slice is finished however slow it was. The rest of
        // the backlog is dropped; kept, it would make the next update start late again. The
        // unsigned difference stays right when the clock wraps.
        if (bounded && NetTimeNow() - startMs > kFastForwardBoundMs) {
            collectedMs_ = 0;
            break;
        }
    }
    return slices;
}

void NetSession::DeliverOnlineEvents() {
    // The events go to the handlers of record 0, whichever record is active.
    NetOnlineConnection* const online = provider_ ? provider_->OnlineConnection() : nullptr;
    if (online == nullptr) return;
    for (OnlineEvent& taken : online->TakeEvents()) {
        OnlineSessionEvent event(std::move(taken));
        Deliver(Record(0), event);
        // A screen that reset the provider drops what its connection still said.
        if (!provider_ || provider_->OnlineConnection() != online) return;
    }
}

// Messages and online events are handled before the clock, so the slices work with the newest
// state and credit. Below kRecordRunning nothing of the clock is touched. The paused states lie
// above it, so a paused game still takes its time and spends its turns; the order of those
// enumerators matters here.
int NetSession::Update(std::uint32_t nowMs) {
    if (provider_) provider_->Update(nowMs);
    DeliverOnlineEvents();
    SendReplayChunk();
    ProcessPending(false);
    ConnectionRecord& game = Record(kGameRecord);
    if (game.State() < kRecordRunning) return 1;
    FlushCommands();
    // Unsigned subtraction gives the right distance even when the millisecond count wraps between
    // two updates.
    std::uint32_t elapsed = nowMs - lastUpdateMs_;
    lastUpdateMs_ = nowMs;
    // There is no earlier reading to measure from yet, so the first update of a running game
    // counts as 0 ms.
    if (firstUpdate_) {
        elapsed = 0;
        firstUpdate_ = false;
    }
    // Holding and catch-up concern the game being played; a watched one takes the elapsed time as
    // it is.
    if (active_ == kGameRecord) {
        const bool held = !game.ackList.empty() || game.waitFlag;
        // A turn in the queue, or the message that a player left, lifts the hold, so the clock can
        // move on to it.
        const bool released = queue_.CountOf(session_id::kTurn, false) != 0 ||
                              queue_.CountOf(session_id::kPlayerLeft, false) != 0;
        if (held && !released) {
            HoldOnPeers(game, elapsed);
            catchUpFactor_ = 0.0f;
            // Zero keeps this wait out of collectedMs_ and also suppresses kRealTimeElapsed below.
            elapsed = 0;
        } else if (smoothedTurnMs_ == 0) {
            catchUpFactor_ = 1.0f;
        } else {
            const auto a = static_cast<std::int32_t>(smoothedTurnMs_);
            // Measures how far the turn time in hand is from one and a half turns, in turns. With
            // a = 100, 300 queued, 20 collected, 50 credit and 30 elapsed it is (300 - 150 - 20 +
            // 50 - 30) / 100 = 1, so index 4. The casts to signed matter, as a shortage makes the
            // sum negative. Division cuts toward zero, so less than one turn either way stays at
            // index 3.
            const std::int32_t t =
                (static_cast<std::int32_t>(queuedTurnMs_) - (3 * a) / 2 -
                 static_cast<std::int32_t>(collectedMs_) + static_cast<std::int32_t>(game.turnCredit) -
                 static_cast<std::int32_t>(elapsed)) /
                a;
            const std::int32_t index = std::clamp(t + 3, 0, 6);
            catchUpFactor_ = kCatchUpFactors[static_cast<std::size_t>(index)];
            // The scaled time is also what kRealTimeElapsed reports; the time multiplier is not
            // part of that event.
            elapsed = static_cast<std::uint32_t>(static_cast<float>(elapsed) * catchUpFactor_);
        }
    }
    if (!clockFrozen_) {
        // Summed in 64 bits because the product can pass 32: 8 times 600,000,000 ms is 4.8
        // billion. The cap is applied before the value is narrowed.
        const std::uint64_t collected =
            std::uint64_t{collectedMs_} + std::uint64_t{timeMultiplier_} * elapsed;
        collectedMs_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(collected, kMaxCollectedMs));
    }
    collectedMs_ = std::min(collectedMs_, kMaxCollectedMs);
    std::uint32_t steps = 0;
    RunSlices(steps);
    // One event covers the steps of this update: 16 steps of 5 ms are sent as 0.08 seconds.
    if (steps != 0)
        DispatchClockEvent(session_event::kGameTimeAdvanced,
                           static_cast<float>(steps * kStepMs) * kMsToSeconds);
    if (elapsed != 0)
        DispatchClockEvent(session_event::kRealTimeElapsed, static_cast<float>(elapsed) * kMsToSeconds);
    return 1;
}

// --- checksum ---

void NetSession::ComputeSyncChecksum() {
    const GameContext* const context = GetGameContext();
    const std::uint32_t contextHash = context ? GameContext::Checksum(*context) : 0;
    const std::uint32_t c = RotateLeft3(contextHash ^ static_cast<std::uint32_t>(kBuildNumber));
    // deepCheck swaps the cheap game time for a walk over the live objects, so the peers must
    // agree on this setting for their values to match.
    const std::uint32_t v = Record(kGameRecord).deepCheck ? NetCountLiveObjects() : gameTimeMs_;
    std::uint32_t n = 0;
    std::uint32_t m = 0;
    HandleCounts(n, m);
    const GameRandom* const random = ContextRandom();
    const std::uint32_t s = random ? HashStreamState(random->Stream(0)) : 0;
    syncChecksum_ = RotateLeft3(RotateLeft3(RotateLeft3(RotateLeft3(c ^ v) ^ n) ^ m) ^ s);
    std::vector<SyncCheck::Mismatch> mismatches;
    // The own value is filed under the current turn, and the turns found to differ from a peer's
    // come back in mismatches.
    syncCheck_.RecordOwn(turnCounter_, syncChecksum_, mismatches);
    for (const SyncCheck::Mismatch& mismatch : mismatches) {
        desyncs_.push_back({mismatch.turn, mismatch.ours, mismatch.theirs, mismatch.slot});
    }
    ReportDesyncs();
}

void NetComputeSyncChecksum() {
    if (NetSession* const session = GetNetSession()) session->ComputeSyncChecksum();
}

std::uint32_t NetGetSyncChecksum() {
    const NetSession* const session = GetNetSession();
    return session ? session->SyncChecksum() : 0;
}

// The result is the sum of the field counts of the live agents, not the number of objects: two
// agents with 10 and 12 fields give 22. Free slots and entries without a live agent add nothing.
std::uint32_t NetCountLiveObjects() {
    const HandleTable* const table = CurrentHandleTable();
    if (table == nullptr) return 0;
    std::uint32_t sum = 0;
    const HandleSlots& slots = table->Slots();
    // The first array only: the second holds what this machine alone shows.
    for (std::size_t i = 0; i < slots.Size(0); ++i) {
        const HandleEntry* const entry = slots.Find(static_cast<std::int32_t>(i));
        if (entry && entry->state == HandleEntry::kInUse && entry->liveAgent) {
            sum += static_cast<std::uint32_t>(entry->liveAgent->CountFields(0));
        }
    }
    return sum;
}

std::uint32_t NetComputeStateDigest() {
    const GameContext* const context = GetGameContext();
    std::uint32_t digest = context ? GameContext::Checksum(*context) : 0;
    std::uint32_t used = 0;
    std::uint32_t second = 0;
    HandleCounts(used, second);
    // A count is used as the seed of a fresh stream and the hash of that stream is added, so
    // counts that differ by one change the digest by more than one.
    for (const std::uint32_t seed : {NetCountLiveObjects(), used, second}) {
        RandomStream stream;
        stream.Seed(seed);
        digest += HashStreamState(stream);
    }
    if (const GameRandom* const random = ContextRandom()) digest += HashStreamState(random->Stream(0));
    return digest;
}

// Writes ten fields: the build number, the two handle counts, the field sum and six context
// checksums. The separator precedes a field, so the text starts with one. A missing context or
// entry shows as 0, and snprintf cuts the text to size and terminates it.
void NetFormatStateReport(char* text, std::size_t size, const char* separator) {
    if (text == nullptr || size == 0) return;
    const char* const sep = separator != nullptr ? separator : "";
    std::uint32_t used = 0;
    std::uint32_t second = 0;
    HandleCounts(used, second);
    std::uint32_t entries[6] = {};
    if (const GameContext* const context = GetGameContext()) {
        for (std::uint32_t i = 0; i < 6; ++i) {
            if (const ContextEntry* const entry = context->singletons.Get(i)) entries[i] = entry->Checksum();
        }
    }
    std::snprintf(text, size, "%s%d%s%u%s%u%s%u%s%u%s%u%s%u%s%u%s%u%s%u", sep, kBuildNumber, sep, used, sep, second,
                  sep, NetCountLiveObjects(), sep, entries[0], sep, entries[1], sep, entries[2], sep, entries[3], sep,
                  entries[4], sep, entries[5]);
}

// --- time multiplier, freeze and speed ---

void NetSetTimeMultiplier(std::int32_t value) {
    if (NetSession* const session = GetNetSession()) session->SetTimeMultiplier(value);
}

// Clamped to at least 1, so 0 or -3 becomes 1 and 20 becomes the maximum. While the clock is
// frozen the call is ignored, and the multiplier from before the freeze applies again afterwards.
void NetSession::SetTimeMultiplier(const std::int32_t value) {
    if (clockFrozen_) return;
    timeMultiplier_ = static_cast<std::uint32_t>(std::clamp<std::int32_t>(value, 1, kMaxTimeMultiplier));
}

std::uint32_t NetGetTimeMultiplier() {
    const NetSession* const session = GetNetSession();
    // Without a session the answer is 0, which SetTimeMultiplier cannot set.
    return session ? session->TimeMultiplier() : 0;
}

void NetToggleClockFreeze() {
    if (NetSession* const session = GetNetSession()) session->ToggleClockFreeze();
}

bool NetIsClockFrozen() {
    const NetSession* const session = GetNetSession();
    return session && session->IsClockFrozen();
}

bool NetIsObserverFastForward() {
    const NetSession* const session = GetNetSession();
    return session && session->ActiveRecord() == kReplayRecord && session->TimeMultiplier() > 1;
}

// RunSlices indexes kStepsPerSlice with gameSpeed_ unchecked, so the index is limited here. Index
// 7 becomes 2, which means five steps a slice and a speed value of 5 * 0.2 = 1.
void NetSession::SetGameSpeed(std::uint32_t index) {
    gameSpeed_ = std::min<std::uint32_t>(index, kStepsPerSlice.size() - 1);
    speedValue_ = static_cast<float>(kStepsPerSlice[gameSpeed_]) * kSpeedValueScale;
}

void NetSetGameSpeed(std::uint32_t index) {
    if (NetSession* const session = GetNetSession()) session->SetGameSpeed(index);
}

// Without a session movement runs at the normal rate, whereas a session whose game is not running
// gives zero. A requested pause counts as not running, although the steps of its slice may still
// come. Freezing stops the display of a watched game alone.
float NetGetSimulationRate() {
    const NetSession* const session = GetNetSession();
    if (session == nullptr) return kRunningSimulationRate;
    const ConnectionRecord& game = session->Record(kGameRecord);
    if (game.State() != kRecordRunning) return kIdleSimulationRate;
    if (session->ActiveRecord() == kReplayRecord && session->IsClockFrozen()) return kIdleSimulationRate;
    return kRunningSimulationRate;
}

// --- pause ---

bool NetPauseGame(std::uint8_t player, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->IsPaused()) return false;
    SlotEntry* const entry = r->slots.FindReference(player);
    if (entry == nullptr) return false;
    r->SetState(kRecordPauseRequested);
    r->pausingPlayer = player;
    ++entry->pauseCount;
    return true;
}

// True means that nothing stands in the way, even with no such record or no pause; false means
// that a timed pause is running, which has to end by itself.
bool NetResumeGame(int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || !r->IsPaused()) return true;
    if (r->timedPauseMs != 0) return false;
    r->SetState(kRecordRunning);
    r->pausingPlayer = kNoPlayerRef;
    return true;
}

// Returns whether the game was paused before, so false can also mean that the record or the player
// was not found.
bool NetBeginTimedPause(std::uint8_t player, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->slots.FindReference(player) == nullptr) return false;
    // Read before SetState, after which IsPaused would be true in either case. A game that was
    // paused already is not resumed when the timed pause ends.
    const bool wasPaused = r->IsPaused();
    r->SetState(kRecordPauseRequested);
    r->pausingPlayer = player;
    r->timedPauseMs = kTimedPauseMs;
    r->resumeWhenPauseEnds = !wasPaused;
    // Answers left from an earlier timed pause would otherwise count for this one.
    r->slots.ForEach([](SlotEntry& entry) {
        entry.answered = 0;
        entry.answer = 0;
    });
    return wasPaused;
}

// Ends the pause early once the last player has answered. The combined answer is 1 if no answer
// was zero: 1 and 5 give 1, 1 and 0 give 0. A late answer, after the pause has ended, is ignored
// because timedPauseMs is 0 by then.
void NetAckTimedPause(std::uint8_t player, std::uint32_t answer, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->timedPauseMs == 0) return;
    if (SlotEntry* const entry = r->slots.FindReference(player)) {
        entry->answered = 1;
        entry->answer = answer;
    }
    bool everyone = true;
    std::uint32_t all = 1;
    r->slots.ForEach([&](const SlotEntry& entry) {
        everyone = everyone && entry.answered != 0;
        all = all & (entry.answer != 0 ? 1u : 0u);
    });
    if (everyone) NetEndTimedPause(record, all);
}

void NetEndTimedPause(int record, std::uint32_t answer) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr) return;
    // Kept in a local because the flag is cleared before the notice that reports it. The record is
    // in its final state when the handlers run, so one of them may begin a new timed pause.
    const bool resume = r->resumeWhenPauseEnds;
    if (resume) {
        r->SetState(kRecordRunning);
        r->pausingPlayer = kNoPlayerRef;
    }
    r->timedPauseMs = 0;
    r->resumeWhenPauseEnds = false;
    SessionNotice ended(session_event::kTimedPauseEnded, record, answer, resume ? 1u : 0u);
    r->Dispatcher().Dispatch(ended);
}

}  // namespace tessera
