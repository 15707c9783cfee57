/*
 * Runs the map script for one simulation step: it moves the clock, posts events for players who
 * left and times that elapsed, resumes the threads that are due, then takes queued events and
 * starts the triggers that match. Every run draws on one allowance, refilled by StepMapScript.
 * Script code can add or remove threads, triggers and registrations while it runs, so the
 * functions keep ids across a run and look the records up again. The event that natives answer
 * about is held in shared state by nested scopes.
 */
#include "mapscript/map_script_runner.h"

#include <algorithm>
#include <vector>

#include "base/shared_constants.h"
#include "game/game.h"
#include "mapscript/map_script_names.h"
#include "script/script_context.h"
#include "script/script_thread.h"

namespace tessera {
namespace {

namespace names = map_script_names;

struct RunState {
    // What the runs of this step may still take together.
    std::int64_t allowance = names::kStepAllowance;
    // Borrowed from the innermost EventScope; null while no scope stands.
    const ScriptEventRecord* current = nullptr;
};

RunState& State() {
    static RunState state;
    return state;
}

// Gives CurrentScriptEvent something to refer to outside any run.
const ScriptEventRecord kNoEvent{};

// The event the natives answer about while the scope stands; runs nest.
class EventScope {
  public:
    // Keeps the address, not a copy, so the event must outlive the scope.
    explicit EventScope(const ScriptEventRecord& event) : previous_(State().current) {
        State().current = &event;
    }
    // Puts back the outer event rather than null: when an action starts another trigger, the rest
    // of that action must still see its own event.
    ~EventScope() { State().current = previous_; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

  private:
    const ScriptEventRecord* previous_;
};

// Runs the registered thread from where it stands: the trigger's next action when it is idle,
// until it sleeps, runs out of budget or has no action left (then it is let go). The record is
// found again after every run: a run may register threads and move the records.
void RunRegisteredThread(Game& game, const std::uint32_t id) {
    GameScripts& scripts = game.Scripts();
    for (;;) {
        ScriptThreadRecord* record = scripts.FindThread(id);
        // A thread that is already running is further up the call stack and must not be entered
        // again.
        if (record == nullptr || record->thread == nullptr || record->thread->IsRunning()) return;
        if (record->thread->IsIdle()) {
            const ScriptTrigger* const trigger = scripts.FindTrigger(record->trigger);
            if (trigger == nullptr || record->nextAction >= trigger->actions.size()) {
                scripts.RemoveThread(id);
                return;
            }
            // The index moves on before the start is tried, so a routine that cannot start is not
            // tried again. With three actions it goes 0, 1, 2, 3, and at 3 the thread is removed.
            const std::uint32_t routine = trigger->actions[record->nextAction++];
            // An action that no routine stands for is passed over.
            if (!record->thread->Start(routine)) continue;
        }
        // What was started waits for the next step once the step's allowance is spent.
        if (State().allowance <= 0) {
            // Due at once, so the next step's wakeTime test picks it up. The routine is already
            // started and the thread no longer idle, so no action is skipped.
            record->wakeTime = scripts.Clock();
            return;
        }
        ScriptThread* const thread = record->thread.get();
        // Copied because the record may move during the run while the scope still points at the
        // event. The thread pointer stays good, as the record only owns the thread and does not
        // contain it.
        const ScriptEventRecord event = record->event;
        ScriptRunResult result;
        {
            const EventScope scope(event);
            result = thread->Run(ScriptContext::kStepsPerRun);
        }
        // Subtracted after the run, so the allowance can go below zero: with 10 left, a run of 500
        // steps leaves -490. The tests therefore ask for <= 0.
        State().allowance -= result.stepsUsed;
        record = scripts.FindThread(id);
        if (record == nullptr) return;
        if (result.status == ScriptRunStatus::kSleeping) {
            // A negative sleep counts as 0 and wakes in the next step. Any status other than
            // sleeping or out of steps goes round the loop, so the next action follows in the same
            // step.
            record->wakeTime = scripts.Clock() + std::max(static_cast<Real>(result.sleepTime), kRealZero);
            return;
        }
        if (result.status == ScriptRunStatus::kOutOfSteps) {
            record->wakeTime = scripts.Clock() + names::kOutOfStepsDelay;
            return;
        }
    }
}

bool Matches(const ScriptEventRegistration& registration, const ScriptEventRecord& event) {
    if (registration.kind != event.kind) return false;
    switch (event.kind) {
        case ScriptEventKind::kTimeElapsed:
            // A time event belongs to a single registration, so ids are compared; two triggers
            // waiting for the same time each get their own event.
            return registration.id == event.registration;
        case ScriptEventKind::kUnitDies:
            return registration.subject == event.unit;
        case ScriptEventKind::kUnitEntersRegion:
        case ScriptEventKind::kTimerExpires:
            return registration.subject == event.other;
        case ScriptEventKind::kPlayerLeaves:
            return registration.player == event.player;
        case ScriptEventKind::kChatText:
            // Without exactText, a registered "go" matches the message "let's go"; with it, only
            // "go" itself does.
            return registration.player == event.player &&
                   (registration.exactText ? event.text == registration.text
                                           : event.text.find(registration.text) != std::string::npos);
        case ScriptEventKind::kNone:
            break;
    }
    return false;
}

// Every trigger that waits for the event and is on, in the order its event was registered.
void HandleEvent(Game& game, const ScriptEventRecord& event) {
    // Ids are collected before anything runs, because conditions and actions may change the list.
    // A registration added meanwhile does not hear this event.
    std::vector<std::uint32_t> matches;
    for (const ScriptEventRegistration& registration : game.Scripts().Registrations())
        if (Matches(registration, event)) matches.push_back(registration.id);
    for (const std::uint32_t id : matches) {
        const ScriptEventRegistration* const registration = game.Scripts().FindRegistration(id);
        if (registration == nullptr) continue;
        const std::uint32_t trigger = registration->trigger;
        const ScriptTrigger* const found = game.Scripts().FindTrigger(trigger);
        // Checked at its turn, so a trigger that an earlier one has just switched off does not
        // start.
        if (found == nullptr || !found->enabled) continue;
        ScriptEventRecord told = event;
        told.registration = id;
        // A trigger registered twice for the same event is tested and started twice, each time
        // with its own registration id.
        if (TriggerConditionsHold(game, trigger, told)) StartTriggerActions(game, trigger, told);
    }
}

// A player seen playing who is now gone is told once.
void TellPlayersWhoLeft(Game& game) {
    GameScripts& scripts = game.Scripts();
    for (int p = 0; p < kPlayerCount; ++p) {
        const Player* const player = game.GetPlayer(p);
        const auto bit = static_cast<std::uint16_t>(1u << p);
        // Marked before the test below, so that a player who was never seen playing is not
        // reported as having left.
        if (player->IsPlaying()) scripts.MarkPlaying(p);
        if (player->GetPlayingState() != PlayingState::kLeft || (scripts.PlayingPlayers() & bit) == 0 ||
            (scripts.LeftPlayers() & bit) != 0)
            continue;
        scripts.MarkLeft(p);
        ScriptEventRecord event;
        event.kind = ScriptEventKind::kPlayerLeaves;
        event.player = p;
        scripts.PostEvent(event);
    }
}

void TellTimesElapsed(GameScripts& scripts) {
    for (ScriptEventRegistration& registration : scripts.Registrations()) {
        if (registration.kind != ScriptEventKind::kTimeElapsed || registration.fired ||
            registration.time > scripts.Clock())
            continue;
        // Keeps the registration from posting again in later steps. A time of 5 fires in the first
        // step whose clock reaches 5, say when it goes from 4.9 to 5.1.
        registration.fired = true;
        ScriptEventRecord event;
        event.kind = ScriptEventKind::kTimeElapsed;
        event.registration = registration.id;
        scripts.PostEvent(event);
    }
}

}  // namespace

const ScriptEventRecord& CurrentScriptEvent() {
    return State().current != nullptr ? *State().current : kNoEvent;
}

// The conditions are joined by "and" and stop at the first that fails; a trigger without
// conditions holds. A condition that does not finish, because it sleeps or runs out of steps,
// counts as false.
bool TriggerConditionsHold(Game& game, const std::uint32_t trigger, const ScriptEventRecord& event) {
    GameScripts& scripts = game.Scripts();
    const ScriptTrigger* const found = scripts.FindTrigger(trigger);
    if (found == nullptr || scripts.Context() == nullptr) return false;
    // A copy: a condition may add conditions to its own trigger.
    const std::vector<std::uint32_t> conditions = found->conditions;
    const EventScope scope(event);
    for (const std::uint32_t routine : conditions) {
        const ScriptRunResult result = scripts.Context()->CallRoutine(routine);
        State().allowance -= result.stepsUsed;
        if (result.status != ScriptRunStatus::kFinished || result.result == 0) return false;
    }
    return true;
}

bool StartTriggerActions(Game& game, const std::uint32_t trigger, const ScriptEventRecord& event) {
    GameScripts& scripts = game.Scripts();
    ScriptTrigger* const found = scripts.FindTrigger(trigger);
    if (found == nullptr || found->actions.empty() || scripts.Context() == nullptr) return false;
    // Counts starts, not completed runs; a trigger without actions has returned above and is not
    // counted.
    ++found->runs;
    ScriptThreadRecord* const record = scripts.RegisterThread(scripts.Context()->MakeThread());
    if (record == nullptr) return false;
    record->trigger = trigger;
    // The record needs its own copy, since the thread may sleep long after the caller's event is
    // gone.
    record->event = event;
    // Runs at once, up to the first sleep or the end of the budget. The record may be gone
    // afterwards and must not be used again.
    RunRegisteredThread(game, record->id);
    return true;
}

bool StartScriptRoutine(Game& game, const std::uint32_t routine) {
    GameScripts& scripts = game.Scripts();
    if (scripts.Context() == nullptr) return false;
    std::unique_ptr<ScriptThread> thread = scripts.Context()->MakeThread();
    // Started before it is registered, so a routine that cannot start leaves no record behind.
    // True means started, not finished.
    if (thread == nullptr || !thread->Start(routine)) return false;
    ScriptThreadRecord* const record = scripts.RegisterThread(std::move(thread));
    if (record == nullptr) return false;
    RunRegisteredThread(game, record->id);
    return true;
}

void StepMapScript(Game& game, const Real elapsed) {
    GameScripts& scripts = game.Scripts();
    if (!scripts.HasScript()) return;
    // Set afresh, not added to, so neither unused steps nor an overdraft carry over.
    State().allowance = names::kStepAllowance;
    // Comes first, because the elapsed times and the threads' wake times below are compared with
    // the new clock.
    scripts.AdvanceClock(elapsed);
    TellPlayersWhoLeft(game);
    TellTimesElapsed(scripts);
    // The threads whose time came before this step's events start new ones.
    std::vector<std::uint32_t> due;
    for (const std::uint32_t id : scripts.ThreadIds()) {
        const ScriptThreadRecord* const record = scripts.FindThread(id);
        if (record != nullptr && record->wakeTime <= scripts.Clock()) due.push_back(id);
    }
    for (const std::uint32_t id : due) {
        // Threads not reached keep their past wakeTime and are due again in the next step.
        if (State().allowance <= 0) break;
        RunRegisteredThread(game, id);
    }
    // Events posted by the triggers handled here join the same loop until the event limit or the
    // allowance is reached; what remains stays queued for the next step.
    for (std::uint32_t handled = 0;
         scripts.HasPendingEvents() && handled < names::kMaxEventsPerStep && State().allowance > 0; ++handled)
        HandleEvent(game, scripts.TakeEvent());
}

}  // namespace tessera
