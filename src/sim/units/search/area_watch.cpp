/*
 * Runs a timed watch around a point with one timer and one engine listener. InitAreaWatch places
 * the body and stores the values, StartWatch arms the listener, and DeliverEvent then attaches and
 * detaches units as the engine reports them. A unit is attached only if OnUnitEnter accepts it,
 * and both ending and freezing send the attached units through OnUnitLeave first.
 */
#include "sim/units/search/area_watch.h"

#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

namespace {}  // namespace

void AreaWatchEffect::InitAreaWatch(const Real& x, const Real& y, const Real& newDuration,
                                    const Real& newListenValue, const Real& newRadius,
                                    const Real& startDelay) {
    point = {x, y, 0};
    // A body is made only when there is none, so a second call moves the existing one.
    if (position.ResolveBody() == nullptr) {
        TypeRegistry* const registry = GetTypeRegistry();
        if (registry != nullptr && registry->Engine() != nullptr)
            position.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(this), false));
    }
    position.SetPosition({x, y});
    listenValue.SetValue(newListenValue);
    radius.SetValue(newRadius);
    duration.SetValue(newDuration);
    // With a delay of zero or less the watch starts inside this call, so the position, radius and
    // duration must already be set above.
    if (startDelay > Real(0)) {
        startTimer.Start(startDelay, kEventAreaWatchStart, this, false, false);
    } else {
        StartWatch();
    }
}

void AreaWatchEffect::StartWatch() {
    // The start timer has done its work by now and is reused for the end: a duration of 2 ends the
    // watch 2.1 after this point.
    startTimer.Start(duration.Value() + kAreaWatchEndDelay, kEventAreaWatchEnd, this, false, false);
    if (watch) watch->UnregisterAll();
    const Real range = radius.Value();
    position.CreatePositionListenerRef(watch, static_cast<std::int32_t>(kEventAreaWatchEnter), nullptr, this,
                                       range, 0);
}

void AreaWatchEffect::LeaveAll() {
    if (!watch) return;
    // The agents are gathered into a list first, because the loop detaches them from the listener
    // they come from.
    std::vector<TypedRef<CodeFromString("+aga")>> agents;
    watch->CollectAgents(agents);
    for (TypedRef<CodeFromString("+aga")>& held : agents) {
        Unit* const unit = AsUnit(held.Get());
        if (unit == nullptr) continue;
        watch->DetachFrom(unit->position, this);
        OnUnitLeave(*unit);
    }
}

void AreaWatchEffect::EndAreaWatch() {
    startTimer.Cancel();
    // The units must leave while the listener still exists, since LeaveAll finds them through it
    // and does nothing once it is null.
    LeaveAll();
    if (watch) watch->UnregisterAll();
    watch = nullptr;
}

void AreaWatchEffect::FreezeAreaWatch() {
    if (!watch) return;
    LeaveAll();
    watch->SetFlagOn();
}

void AreaWatchEffect::DeliverEvent(platform::objects::Event& event) {
    // The engine names the unit of a report as the event's partner.
    Unit* const unit = ReportedUnit(event);
    switch (event.code) {
        case kEventAreaWatchStart:
            StartWatch();
            return;
        case kEventAreaWatchEnter:
            // The order of the tests matters: a unit already held is not put to OnUnitEnter again.
            if (unit != nullptr && watch && !watch->ContainsRef(&unit->position) && OnUnitEnter(*unit))
                watch->AttachTo(unit->position, static_cast<std::int32_t>(kEventAreaWatchLeave), this);
            return;
        case kEventAreaWatchLeave:
            if (unit == nullptr) return;
            if (watch) watch->DetachFrom(unit->position, this);
            OnUnitLeave(*unit);
            return;
        case kEventAreaWatchEnd:
            EndAreaWatch();
            // Removal comes last, so that OnUnitLeave still runs on a live effect.
            RemoveAgent(this);
            return;
        default:
            PointEffect::DeliverEvent(event);
    }
}

}  // namespace tessera
