/*
 * Tells a unit's own handler and its listeners about changes to the unit, and adjusts its life and
 * mana maximums. A notification is built as an event on the stack and delivered before the call
 * returns; leaving and returning to play also put a record on the game's queue first. The alert
 * goes wider, to listening units nearby and then to listening computer players. A change of
 * maximum life ends by sending its own notification.
 */
#include "sim/units/events/unit_notifications.h"

#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_raise.h"
#include "object/agent_event.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

// An event of another class gives null through the failed cast, so callers must expect null.
Unit* ReportedUnit(const platform::objects::Event& event) {
    const auto* const report = dynamic_cast<const AgentEvent*>(&event);
    return report != nullptr ? AsUnit(report->partner) : nullptr;
}

// Reads the subject, where ReportedUnit reads the partner, so the two cannot stand in for each
// other.
Unit* AlertedUnit(const platform::objects::Event& event) {
    const auto* const alert = dynamic_cast<const AgentEvent*>(&event);
    return alert != nullptr ? AsUnit(alert->subject) : nullptr;
}

namespace {

// An agent's receive-event operation: its own handler, then the listeners it keeps for the code
// (an agent's own handler does not hand events on).
void ReceiveEvent(Agent& agent, AgentEvent& event) {
    agent.DeliverEvent(event);
    agent.NotifyListeners(event.code, event);
}

// The alert reaches only the agents that listen for it.
void ReceiveAlert(Agent& agent, AgentEvent& alert) {
    // Without a listener for the alert the agent's own handler is skipped too, not just the
    // listener list.
    if (agent.HasListeners(kEventUnitAlert)) ReceiveEvent(agent, alert);
}

}  // namespace

// A null listener is ignored both when adding and when removing. Removal names the code, so the
// listener's other subscriptions are not asked to go.
void ListenForUnitNotification(Unit& unit, const std::uint32_t code, Agent* listener, const bool on) {
    if (listener == nullptr) return;
    if (on) {
        unit.AddListener(code, 0, listener);
    } else {
        unit.RemoveListener(code, listener);
    }
}

void ListenForUnitLeavesPlay(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventUnitLeavesPlay, listener, on);
}
void ListenForUnitTypeChange(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventUnitTypeChange, listener, on);
}
void ListenForWidgetGone(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventWidgetGone, listener, on);
}
void ListenForUnitReturnsToPlay(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventUnitReturnsToPlay, listener, on);
}
void ListenForUnitMaxLifeChange(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventUnitMaxLifeChange, listener, on);
}

void SendUnitNotification(Unit& unit, const std::uint32_t code) {
    // The event is a local and ends with this call, so a receiver must not keep its address.
    AgentEvent event(code, &unit);
    ReceiveEvent(unit, event);
}

void NotifyUnitLeavesPlay(Unit& unit) {
    // The local player object's notice is the view side's: a record on the game's queue.
    AppendGameEvent(UnitLeftPlay{unit.Handle()});
    SendUnitNotification(unit, kEventUnitLeavesPlay);
}

void NotifyWidgetGone(Unit& unit) {
    SendUnitNotification(unit, kEventWidgetGone);
}

void NotifyUnitReturnsToPlay(Unit& unit) {
    // The record holds the handle, not the unit's address, because it is read later, when the
    // queue is drained. It is queued before the listeners run, so it precedes records they raise.
    AppendGameEvent(UnitReturnedToPlay{unit.Handle()});
    SendUnitNotification(unit, kEventUnitReturnsToPlay);
}

void FireUnitMaxLifeChange(Unit& unit) {
    SendUnitNotification(unit, kEventUnitMaxLifeChange);
}

void FireUnitAlert(Unit& unit) {
    AgentEvent event(kEventUnitAlert, &unit);
    // The units around, the alerted unit among them.
    const SearchWord options[] = {
        kWidgetWithinRadiusOfRef,
        SearchReal(kUnitAlertRadius),
        SearchPointer(unit.GetPositionRef()),
        kWidgetOfClass,
        kUnitCode,
        kWidgetEndOfOptions,
    };
    // One event object serves every receiver. It travels as an untyped context pointer, so the
    // cast in the callback must match what is passed here.
    FindWidgets(
        [](Widget& widget, void* context) -> std::int32_t {
            ReceiveAlert(widget, *static_cast<AgentEvent*>(context));
            return 1;
        },
        &event, options);
    // The computer players, wherever they are. They are no widgets, which the widget search
    // passes over, so their class is walked here, in the same handle order.
    ForEachAgentOfType(
        kComputerPlayerAgentCode,
        [](Agent* agent, void* context) -> int {
            ReceiveAlert(*agent, *static_cast<AgentEvent*>(context));
            return 1;
        },
        &event, false);
}

// Unlike AdjustUnitMaxLife, this keeps the fraction of delta and sends no notification.
void AdjustUnitMaxMana(Unit& unit, const Real delta) {
    unit.mana.SetMaximum(unit.mana.GetMaximum() + delta);
}

Real GetUnitBaseMaxLife(const Unit& unit) {
    return GetUnitTypeBaseLife(static_cast<TypeCode>(unit.typeRecord));
}

// Only the whole part of delta counts, and mode decides what happens to current life. Mode 1 keeps
// the ratio, mode 2 moves life along both ways, mode 3 does so only on growth, and any other mode
// changes the maximum alone. Only an exact zero returns early: 0.5 changes nothing by its whole
// part, yet still notifies.
void AdjustUnitMaxLife(Unit& unit, const Real delta, const std::int32_t mode) {
    if (delta == Real(0)) return;
    const Real whole = RealIntegerPart(delta);
    const Real maximum = unit.GetLifeMaximum();
    switch (mode) {
        case 1: {
            // The ratio is taken before the maximum changes. With life 50 of 100 and delta 25.9,
            // the maximum becomes 125 and life 62, the whole part of 62.5. A zero maximum counts
            // as ratio 0, which ends at life 1.
            const Real ratio = maximum == Real(0) ? Real(0) : unit.GetLife() / maximum;
            unit.SetLifeMaximum(maximum + whole);
            const Real life = RealIntegerPart(ratio * unit.GetLifeMaximum());
            unit.SetLife(life > Real(1) ? life : Real(1));
            break;
        }
        case 2:
            if (whole >= Real(0)) {
                unit.SetLifeMaximum(maximum + whole);
                unit.AddLife(whole);
            } else {
                // Life goes down before the maximum here, while growth raises the maximum first,
                // so life need not pass the maximum in between. Life 10 with a change of -30 stops
                // at 1, so the adjustment does not kill.
                const Real life = unit.GetLife() + whole;
                unit.SetLife(life > Real(1) ? life : Real(1));
                unit.SetLifeMaximum(maximum + whole);
            }
            break;
        case 3:
            unit.SetLifeMaximum(maximum + whole);
            if (whole >= Real(0)) unit.AddLife(whole);
            break;
        default:
            unit.SetLifeMaximum(maximum + whole);
            break;
    }
    // Sent last, so listeners read the new maximum and life together.
    FireUnitMaxLifeChange(unit);
}

}  // namespace tessera
