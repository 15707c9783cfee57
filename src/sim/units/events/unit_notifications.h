#pragma once
// The notifications a unit sends to whoever subscribed on it (abilities that keep it as target,
// computer players that watch it, the unit itself), the area alert to the listeners around it,
// and the change of its maximum life, which always ends with its notification. Each is an event
// whose data is the unit, handed to the unit's receive-event operation and then to its listeners
// of the code, synchronously: a listener that calls back sees the state after the change.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

namespace platform::objects {
class Event;
}
class Agent;
class Unit;

inline constexpr std::uint32_t kEventUnitLeavesPlay = 0xD01A0;
inline constexpr std::uint32_t kEventUnitTypeChange = 0xD01A1;
inline constexpr std::uint32_t kEventWidgetGone = 0xD01A4;
inline constexpr std::uint32_t kEventUnitAlert = 0xD01A5;
inline constexpr std::uint32_t kEventUnitReturnsToPlay = 0xD01A7;
inline constexpr std::uint32_t kEventUnitMaxLifeChange = 0xD01A8;
// The class of the computer players' agents, which hear every area alert they listen for.
inline constexpr TypeCode kComputerPlayerAgentCode = CodeFromString("AI-C");
// The area alert reaches the listening units within this distance (the boundary counts).
inline constexpr Real kUnitAlertRadius = 1100.0f;

// The unit an agent event reports as its partner (a range or area listener's unit); null for any
// other event or partner.
Unit* ReportedUnit(const platform::objects::Event& event);
// The unit a 0xD01A5 alert is about: the alert names it as its subject, not as a partner.
Unit* AlertedUnit(const platform::objects::Event& event);

// Subscriptions: on adds the listener for the code, off removes it.
void ListenForUnitLeavesPlay(Unit& unit, Agent* listener, bool on);
void ListenForUnitTypeChange(Unit& unit, Agent* listener, bool on);
void ListenForWidgetGone(Unit& unit, Agent* listener, bool on);
void ListenForUnitReturnsToPlay(Unit& unit, Agent* listener, bool on);
void ListenForUnitMaxLifeChange(Unit& unit, Agent* listener, bool on);

// Sending.
// Adds (on) or removes the listener of a unit's notification code; nothing for a null listener.
void ListenForUnitNotification(Unit& unit, std::uint32_t code, Agent* listener, bool on);
void SendUnitNotification(Unit& unit, std::uint32_t code);
void NotifyUnitLeavesPlay(Unit& unit);
void NotifyWidgetGone(Unit& unit);
void NotifyUnitReturnsToPlay(Unit& unit);
void FireUnitMaxLifeChange(Unit& unit);
// To every unit within kUnitAlertRadius of the unit (the unit itself included) that listens for
// 0xD01A5, in the widget search's order, then to every computer player agent that listens for it,
// in handle order. The event reaches each one's own handler and its listeners.
void FireUnitAlert(Unit& unit);

// Changes the maximum life by delta, made whole (toward zero), by mode: 1 keeps the ratio of life
// to the maximum (life at least 1), 2 moves life with the maximum (a loss never below 1), 3
// raises life with a rise of the maximum only, any other changes the maximum only. A delta of 0
// does nothing; any other ends with FireUnitMaxLifeChange.
void AdjustUnitMaxLife(Unit& unit, Real delta, std::int32_t mode);
// The unit's maximum life without bonuses: its type's base life.
Real GetUnitBaseMaxLife(const Unit& unit);
// Changes the maximum mana by delta; no notification.
void AdjustUnitMaxMana(Unit& unit, Real delta);

}  // namespace tessera
