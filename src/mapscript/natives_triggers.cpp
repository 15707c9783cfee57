// The natives of triggers: making them, their conditions and actions, the events they wait for
// and what the running trigger's natives answer about its event, the waits, the script's random
// numbers and clock, and the script's timers.

#include <algorithm>
#include <limits>

#include "base/random_stream.h"
#include "base/shared_constants.h"
#include "base/sync_random.h"
#include "game/game.h"
#include "mapscript/map_script_agents.h"
#include "mapscript/map_script_names.h"
#include "mapscript/map_script_natives.h"
#include "mapscript/map_script_runner.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/region_agent.h"
#include "script/script_context.h"
#include "script/script_native_call.h"
#include "script/script_program.h"
#include "script/script_thread.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"

namespace tessera {
namespace {

namespace names = map_script_names;

// Looks up the trigger named by argument 0. Null comes back both for an argument that is none and
// for an id that FindTrigger does not know, so callers need one test. The pointer is to the
// trigger the game's scripts hold, so a change made through it lasts beyond the call.
ScriptTrigger* ArgumentTrigger(const ScriptNativeCall& call) {
    const ScriptObject trigger = ArgumentObject(call, 0, ScriptObjectKind::kTrigger);
    return trigger.IsNone() ? nullptr : NativeGame()->Scripts().FindTrigger(trigger.id);
}

// A routine a trigger may call: one of the program's, without parameters (the script passed a
// callback, so it takes none), giving the result asked for.
bool IsTriggerRoutine(const ScriptNativeCall& call, const std::uint32_t routine, const ScriptTypeId result) {
    const ScriptProgram& program = call.Context().Program();
    // The index comes from the script as a plain word, so the bounds test has to stand before the
    // two reads of program.routines[routine]. The result type is compared exactly: a routine
    // giving an integer passes neither as an action nor as a condition.
    return routine != ScriptProgram::kInitialiserRoutine && routine < program.routines.size() &&
           program.routines[routine].parameters.empty() && program.routines[routine].result == result;
}

void MakeTrigger(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const std::uint32_t id = game != nullptr ? game->Scripts().MakeTrigger() : 0;
    // Id 0 means that no trigger was made, and the script then gets the none object rather than a
    // trigger numbered 0.
    ReturnObject(call, id != 0 ? ScriptObject::Numbered(ScriptObjectKind::kTrigger, id) : ScriptObject{});
}

// Only the flag changes: conditions, actions and registered events stay on the trigger, so
// EnableTrigger has nothing to restore.
void DisableTrigger(ScriptNativeCall& call) {
    if (ScriptTrigger* const trigger = ArgumentTrigger(call)) trigger->enabled = false;
}

void EnableTrigger(ScriptNativeCall& call) {
    if (ScriptTrigger* const trigger = ArgumentTrigger(call)) trigger->enabled = true;
}

// Its actions now, for the event of the run that asks, whatever its conditions.
void RunTrigger(ScriptNativeCall& call) {
    const ScriptObject trigger = ArgumentObject(call, 0, ScriptObjectKind::kTrigger);
    if (!trigger.IsNone()) StartTriggerActions(*NativeGame(), trigger.id, CurrentScriptEvent());
}

// Carries the suffix because the runner's function it calls already has the plain name; scripts
// use the plain one, through kBodies. A trigger that is none answers false without asking the
// runner.
void TriggerConditionsHoldNative(ScriptNativeCall& call) {
    const ScriptObject trigger = ArgumentObject(call, 0, ScriptObjectKind::kTrigger);
    call.ReturnBoolean(!trigger.IsNone() &&
                       TriggerConditionsHold(*NativeGame(), trigger.id, CurrentScriptEvent()));
}

void TriggerAddCondition(ScriptNativeCall& call) {
    ScriptTrigger* const trigger = ArgumentTrigger(call);
    const ScriptObject condition = ArgumentObject(call, 1, ScriptObjectKind::kCondition);
    // A condition's id is the index of its routine, already checked by ConditionOf, so it is
    // stored without a second IsTriggerRoutine. Past kMaxTriggerRoutines the call does nothing,
    // and the script is not told.
    if (trigger != nullptr && !condition.IsNone() && trigger->conditions.size() < kMaxTriggerRoutines)
        trigger->conditions.push_back(condition.id);
}

// Unlike a condition, an action arrives as a bare routine index, so it is checked here and must
// give no result. The list is not searched for the routine first: adding the same one twice stores
// it twice.
void TriggerAddAction(ScriptNativeCall& call) {
    ScriptTrigger* const trigger = ArgumentTrigger(call);
    const std::uint32_t routine = call.Word(1);
    if (trigger != nullptr && IsTriggerRoutine(call, routine, kScriptNothing) &&
        trigger->actions.size() < kMaxTriggerRoutines)
        trigger->actions.push_back(routine);
}

// A condition is the routine that tests it; only a routine that gives a boolean is one.
void ConditionOf(ScriptNativeCall& call) {
    const std::uint32_t routine = call.Word(0);
    if (NativeGame() == nullptr || !IsTriggerRoutine(call, routine, kScriptBoolean))
        return call.ReturnWord(0);
    // Nothing is allocated: the routine's index itself is the object's number, so asking twice for
    // one routine gives the same condition. TriggerAddCondition relies on this when it stores the
    // id as a routine.
    ReturnObject(call, ScriptObject::Numbered(ScriptObjectKind::kCondition, routine));
}

// The event's handle for the script; none when the trigger is gone or the game holds no more.
void Register(ScriptNativeCall& call, ScriptEventRegistration registration) {
    Game* const game = NativeGame();
    const ScriptObject trigger = ArgumentObject(call, 0, ScriptObjectKind::kTrigger);
    if (game == nullptr || trigger.IsNone()) return call.ReturnWord(0);
    registration.trigger = trigger.id;
    const std::uint32_t id = game->Scripts().AddRegistration(std::move(registration));
    ReturnObject(call, id != 0 ? ScriptObject::Numbered(ScriptObjectKind::kEvent, id) : ScriptObject{});
}

// Whether an earlier event of the kind already waits on the subject: the listener hears each
// unit and region once.
bool AlreadyHeard(GameScripts& scripts, const ScriptEventKind kind, const ObjectHandle subject) {
    const auto& all = scripts.Registrations();
    return std::any_of(all.begin(), all.end(), [&](const ScriptEventRegistration& r) {
        return r.kind == kind && r.subject == subject;
    });
}

void TriggerOnTimeElapsed(ScriptNativeCall& call) {
    ScriptEventRegistration registration;
    registration.kind = ScriptEventKind::kTimeElapsed;
    // Stored as a moment on the script clock, not as a delay. At clock 12.5 a wait of 3 gives
    // 15.5, and a wait of -4 counts as 0 and gives 12.5. Without a game the time stays unset,
    // which does no harm because Register then returns 0.
    if (Game* const game = NativeGame())
        registration.time = game->Scripts().Clock() + std::max(call.RealValue(1), kRealZero);
    Register(call, registration);
}

void TriggerOnUnitDies(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    Unit* const unit = ArgumentUnit(call, 1);
    if (game == nullptr || unit == nullptr) return call.ReturnWord(0);
    // This test must come before Register. Once the new registration is in the list it would match
    // itself, and the listener would not be added for the first event on the unit.
    if (!AlreadyHeard(game->Scripts(), ScriptEventKind::kUnitDies, unit->Handle())) {
        MapScriptListener* const listener = GameScriptListener(*game);
        if (listener == nullptr) return call.ReturnWord(0);
        unit->AddListener(unit_event::kDeath, 0, listener);
    }
    ScriptEventRegistration registration;
    registration.kind = ScriptEventKind::kUnitDies;
    registration.subject = unit->Handle();
    Register(call, registration);
}

void TriggerOnUnitEntersRegion(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    // The cast gives null for a missing agent as well as for one that is not a region, so the test
    // below covers both.
    auto* const region = dynamic_cast<RegionAgent*>(ArgumentAgent(call, 1));
    if (game == nullptr || region == nullptr) return call.ReturnWord(0);
    // As for a unit's death, the list is searched before the new registration joins it.
    if (!AlreadyHeard(game->Scripts(), ScriptEventKind::kUnitEntersRegion, region->Handle())) {
        MapScriptListener* const listener = GameScriptListener(*game);
        if (listener == nullptr) return call.ReturnWord(0);
        region->SubscribeEnter(0, listener);
    }
    ScriptEventRegistration registration;
    registration.kind = ScriptEventKind::kUnitEntersRegion;
    registration.subject = region->Handle();
    Register(call, registration);
}

// The type code is compared before the static cast, so an agent of another type gives null instead
// of being read as a timer.
MapScriptTimer* ArgumentTimer(const ScriptNativeCall& call, const std::uint32_t index) {
    Agent* const agent = ArgumentAgent(call, index);
    return agent != nullptr && agent->GetTypeCode() == MapScriptTimer::kTypeCode
               ? static_cast<MapScriptTimer*>(agent)
               : nullptr;
}

// No listener is attached here, unlike for units and regions: the registration with the timer's
// handle as subject is all this native leaves behind.
void TriggerOnTimerExpires(ScriptNativeCall& call) {
    const MapScriptTimer* const timer = ArgumentTimer(call, 1);
    if (timer == nullptr) return call.ReturnWord(0);
    ScriptEventRegistration registration;
    registration.kind = ScriptEventKind::kTimerExpires;
    registration.subject = timer->Handle();
    Register(call, registration);
}

void TriggerOnPlayerLeaves(ScriptNativeCall& call) {
    ScriptEventRegistration registration;
    registration.kind = ScriptEventKind::kPlayerLeaves;
    registration.player = ArgumentPlayerIndex(call, 1);
    // An argument that names no player is refused. It does not stand for all players, as it does
    // in DisplayText.
    if (registration.player < 0) return call.ReturnWord(0);
    Register(call, registration);
}

// (trigger, player, text, exact): the player's chat line is the text, or holds it.
void TriggerOnChatText(ScriptNativeCall& call) {
    ScriptEventRegistration registration;
    registration.kind = ScriptEventKind::kChatText;
    registration.player = ArgumentPlayerIndex(call, 1);
    if (registration.player < 0) return call.ReturnWord(0);
    // The registration outlives this call, so it keeps its own copy of the text.
    registration.text = std::string(call.Text(2));
    registration.exactText = call.Boolean(3);
    Register(call, registration);
}

// --- what a running trigger's natives answer about its event ---

void EventUnit(ScriptNativeCall& call) {
    const ObjectHandle unit = CurrentScriptEvent().unit;
    ReturnObject(call, unit.IsNone() ? ScriptObject{} : ScriptObject::Agent(unit));
}

void EventKiller(ScriptNativeCall& call) {
    const ScriptEventRecord& event = CurrentScriptEvent();
    // The kind is tested too because the field has other uses: for an expired timer the same field
    // holds the timer, which must not be handed out as a killer.
    const bool killed = event.kind == ScriptEventKind::kUnitDies && !event.other.IsNone();
    ReturnObject(call, killed ? ScriptObject::Agent(event.other) : ScriptObject{});
}

// The player who left or chatted; for a unit's event the unit's owner.
void EventPlayer(ScriptNativeCall& call) {
    const ScriptEventRecord& event = CurrentScriptEvent();
    int player = event.player;
    if (player < 0) {
        // The event keeps a handle, not a pointer, so the unit may be gone by now; the answer is
        // then none. The owner is read at the time of the call, so a unit that changed hands since
        // the event gives its present owner.
        const Agent* const agent = ResolveHandle(event.unit);
        if (agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode))
            player = static_cast<const Unit*>(agent)->OwnerPlayerIndex();
    }
    ReturnObject(call, player >= 0 ? ScriptObject::Numbered(ScriptObjectKind::kPlayer,
                                                            static_cast<std::uint32_t>(player))
                                   : ScriptObject{});
}

void EventChatText(ScriptNativeCall& call) {
    call.ReturnText(CurrentScriptEvent().text);
}

void EventTimer(ScriptNativeCall& call) {
    const ScriptEventRecord& event = CurrentScriptEvent();
    ReturnObject(call, event.kind == ScriptEventKind::kTimerExpires ? ScriptObject::Agent(event.other)
                                                                    : ScriptObject{});
}

// --- waits, numbers, time ---

void WaitSeconds(ScriptNativeCall& call) {
    // A negative wait is requested as 0 rather than skipped.
    call.Thread().RequestSleep(std::max(call.RealValue(0), kRealZero));
}

// low to high, both included, from the script's synchronized stream.
void RandomInteger(ScriptNativeCall& call) {
    // Widened to 64 bits because the difference can exceed 32: from -2000000000 to 2000000000 the
    // range is 4000000001.
    const std::int64_t low = call.Integer(0);
    const std::int64_t high = call.Integer(1);
    RandomStream* const stream =
        NativeGame() != nullptr ? GetSyncRandomStream(names::kRandomStream) : nullptr;
    // An empty or reversed range gives low and draws nothing from the stream. As the stream is
    // synchronized, a change to when a number is drawn must be the same on all machines.
    if (stream == nullptr || high <= low) return call.ReturnInteger(static_cast<std::int32_t>(low));
    const std::uint64_t range = static_cast<std::uint64_t>(high - low) + 1;
    // Only the full span of a 32-bit integer gets here with 4294967296 values, one more than the
    // argument of UniformIndex can hold, so that case takes the stream's next number directly. For
    // 3 to 7 the range is 5, and a pick of 4 gives 7.
    const std::uint64_t pick = range > std::numeric_limits<std::uint32_t>::max()
                                   ? stream->Next()
                                   : stream->UniformIndex(static_cast<std::uint32_t>(range));
    call.ReturnInteger(static_cast<std::int32_t>(low + static_cast<std::int64_t>(pick)));
}

void GameTime(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    call.ReturnReal(game != nullptr ? game->Scripts().Clock() : kRealZero);
}

// --- timers ---

void MakeTimer(ScriptNativeCall& call) {
    if (NativeGame() == nullptr) return call.ReturnWord(0);
    // The timer is made but not started; the script does that with StartTimer.
    ReturnAgent(call, CreateAgent(MapScriptTimer::kTypeCode));
}

// (timer, seconds, repeating).
void StartTimer(ScriptNativeCall& call) {
    if (MapScriptTimer* const timer = ArgumentTimer(call, 0))
        timer->Start(call.RealValue(1), call.Boolean(2));
}

void StopTimer(ScriptNativeCall& call) {
    if (MapScriptTimer* const timer = ArgumentTimer(call, 0)) timer->Stop();
}

void TimerRemaining(ScriptNativeCall& call) {
    const MapScriptTimer* const timer = ArgumentTimer(call, 0);
    // An argument that is no timer answers 0, which a script cannot tell from a timer with no time
    // left.
    call.ReturnReal(timer != nullptr ? timer->Remaining() : kRealZero);
}

// (timer, player, title, shown): the countdown window of the timer for the player.
void ShowTimerWindow(ScriptNativeCall& call) {
    const MapScriptTimer* const timer = ArgumentTimer(call, 0);
    const int player = ArgumentPlayerIndex(call, 1);
    if (timer == nullptr || player < 0) return;
    // The window is tied to the timer by handle, not by pointer. Hiding goes the same way as
    // showing, with the last argument false.
    NativeGame()->Scripts().ShowTimerWindow(timer->Handle(), std::string(call.Text(2)), player,
                                            call.Boolean(3));
}

// Pairs the name a script uses with the function that answers it. FilterOf and ConditionOf share
// one body, so a filter is a condition object and TriggerAddCondition takes either.
constexpr ScriptNativeBodyEntry kBodies[] = {
    {"MakeTrigger", MakeTrigger},
    {"DisableTrigger", DisableTrigger},
    {"EnableTrigger", EnableTrigger},
    {"RunTrigger", RunTrigger},
    {"TriggerConditionsHold", TriggerConditionsHoldNative},
    {"TriggerAddCondition", TriggerAddCondition},
    {"TriggerAddAction", TriggerAddAction},
    {"ConditionOf", ConditionOf},
    {"FilterOf", ConditionOf},
    {"TriggerOnTimeElapsed", TriggerOnTimeElapsed},
    {"TriggerOnUnitDies", TriggerOnUnitDies},
    {"TriggerOnUnitEntersRegion", TriggerOnUnitEntersRegion},
    {"TriggerOnTimerExpires", TriggerOnTimerExpires},
    {"TriggerOnPlayerLeaves", TriggerOnPlayerLeaves},
    {"TriggerOnChatText", TriggerOnChatText},
    {"EventUnit", EventUnit},
    {"EventKiller", EventKiller},
    {"EventPlayer", EventPlayer},
    {"EventChatText", EventChatText},
    {"EventTimer", EventTimer},
    {"WaitSeconds", WaitSeconds},
    {"RandomInteger", RandomInteger},
    {"GameTime", GameTime},
    {"MakeTimer", MakeTimer},
    {"StartTimer", StartTimer},
    {"StopTimer", StopTimer},
    {"TimerRemaining", TimerRemaining},
    {"ShowTimerWindow", ShowTimerWindow},
};

}  // namespace

// The span points at a constant table that lasts as long as the program, so the caller may keep
// it.
std::span<const ScriptNativeBodyEntry> TriggerNativeBodies() {
    return kBodies;
}

}  // namespace tessera
