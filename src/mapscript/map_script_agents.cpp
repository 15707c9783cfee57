/*
 * Turns what the simulation tells into event records queued on the game's scripts; no script code
 * runs here, since the script's own step takes the records later. The listener covers unit deaths
 * and region entries, the timer its own expiry, and both drop what they hear when no game with a
 * script is running. Listener and timers are reached by handle, and each handle is resolved and
 * its type code checked before the cast.
 */
#include "mapscript/map_script_agents.h"

#include <algorithm>

#include "base/shared_constants.h"
#include "game/game.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/region_agent.h"
#include "object/type_registry.h"
#include "platform/objects/ref_object.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"

namespace tessera {
namespace {

// Null both without a game and for a game that has no script, so callers need a single test.
GameScripts* RunningScripts() {
    Game* const game = GetGame();
    return game != nullptr && game->Scripts().HasScript() ? &game->Scripts() : nullptr;
}

}  // namespace

TESSERA_BIND_CLASS(MapScriptListener, "+msl")
TESSERA_BIND_CLASS(MapScriptTimer, "+mst")

int MapScriptListener::OnEvent(const std::int32_t /*value*/, platform::objects::Event* const event) {
    GameScripts* const scripts = RunningScripts();
    if (event == nullptr || scripts == nullptr) return 0;
    // Keeps a reference to the listener until the return, so it cannot be destroyed while it
    // handles the event.
    const platform::objects::RefPtr<Agent> hold(this);
    ScriptEventRecord record;
    if (event->code == unit_event::kDeath) {
        // The code alone does not prove the event's class, so a failed cast also ends here with
        // nothing posted.
        const auto* const message = dynamic_cast<const UnitEventMessage*>(event);
        if (message == nullptr || message->unit == nullptr) return 0;
        record.kind = ScriptEventKind::kUnitDies;
        record.unit = message->unit->Handle();
        record.other = message->fields.other;
    } else if (event->code == kEventRegionEnter) {
        const auto* const entered = dynamic_cast<const RegionEvent*>(event);
        if (entered == nullptr || entered->subject == nullptr || entered->region == nullptr) return 0;
        // Only units enter a region for the script.
        if (!IsA(entered->subject->GetTypeCode(), kUnitCode)) return 0;
        record.kind = ScriptEventKind::kUnitEntersRegion;
        record.unit = entered->subject->Handle();
        // The region goes into other because the runner matches region registrations against that
        // field, while deaths are matched against unit.
        record.other = entered->region->Handle();
    } else {
        return 0;
    }
    scripts->PostEvent(record);
    return 0;
}

void MapScriptTimer::Start(const Real seconds, const bool repeats) {
    // Drops a schedule still running, so that the old time cannot expire beside the new one.
    timer.Cancel();
    repeating = repeats ? 1u : 0u;
    period = std::max(seconds, kRealZero);
    // The timer member is told to repeat by itself, so DeliverEvent does not start it again. A
    // period of -2 seconds was raised to 0 above.
    timer.Start(period, kEventExpired, this, repeats, false);
}

void MapScriptTimer::Stop() {
    // Leaves period and repeating as they were; only the schedule ends.
    timer.Cancel();
}

Real MapScriptTimer::Remaining() const {
    return timer.IsScheduled() ? timer.GetRemaining() : kRealZero;
}

void MapScriptTimer::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventExpired) return;
    GameScripts* const scripts = RunningScripts();
    if (scripts == nullptr) return;
    ScriptEventRecord record;
    record.kind = ScriptEventKind::kTimerExpires;
    // The timer's own handle tells the runner which registrations wait for it.
    record.other = Handle();
    scripts->PostEvent(record);
}

MapScriptListener* GameScriptListener(Game& game) {
    GameScripts& scripts = game.Scripts();
    Agent* const known = ResolveHandle(scripts.Listener());
    // A stored handle that resolves to nothing, or to an agent of another type, leads to a new
    // listener whose handle replaces it.
    if (known != nullptr && known->GetTypeCode() == MapScriptListener::kTypeCode)
        return static_cast<MapScriptListener*>(known);
    Agent* const made = CreateAgent(MapScriptListener::kTypeCode);
    if (made == nullptr) return nullptr;
    scripts.SetListener(made->Handle());
    return static_cast<MapScriptListener*>(made);
}

// On false, seconds is left unchanged. A timer that exists but is stopped gives true with 0.
bool ReadScriptTimerRemaining(const ObjectHandle& timer, Real& seconds) {
    Agent* const agent = ResolveHandle(timer);
    if (agent == nullptr || agent->GetTypeCode() != MapScriptTimer::kTypeCode) return false;
    seconds = static_cast<const MapScriptTimer*>(agent)->Remaining();
    return true;
}

}  // namespace tessera
