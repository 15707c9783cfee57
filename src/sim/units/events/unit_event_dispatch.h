#pragma once
// How a unit reacts to the events sent to it: the task codes its task stack runs, the events of
// its own timers and listeners, and the few orders it carries out itself, through one dispatch
// table; and the pause, hold and suspension of a unit.
//
// Pause (unit flag 0x200000) and suspension (0x100000) are independent: a held unit runs the hold
// order 0xD0005, whose tasks suspend it at 0xD0145 until the last hold is released; pausing a
// suspended unit also pauses its abilities, and so does suspending a paused unit. The hold counter
// counts nested holds; a pause is one of them.
//
// A task event carries its task, and an order the unit gives itself carries the order, as the
// subject of an AgentEvent.

#include <cstdint>

#include "game/computer_players.h"

namespace tessera {

namespace platform::objects {
class Event;
}
class Agent;
class Order;
class Unit;

namespace unit_code {
inline constexpr std::uint32_t kStandardTasks = 0xD0004;
inline constexpr std::uint32_t kHoldOrder = 0xD0005;
inline constexpr std::uint32_t kComputerOrder = kComputerOrderFirst;
inline constexpr std::uint32_t kComputerOrderB = kComputerOrderSecond;
inline constexpr std::uint32_t kStandingTask = 0xD0144;
inline constexpr std::uint32_t kEnterSuspend = 0xD0145;
inline constexpr std::uint32_t kLeaveSuspend = 0xD0146;
inline constexpr std::uint32_t kProvoke = 0xD0147;
inline constexpr std::uint32_t kMarkBusy = 0xD0148;
inline constexpr std::uint32_t kStandingTaskB = 0xD014A;
inline constexpr std::uint32_t kClearBusy = 0xD014C;
inline constexpr std::uint32_t kStandingTaskC = 0xD014E;
inline constexpr std::uint32_t kStandingTaskD = 0xD0178;
inline constexpr std::uint32_t kAnimationTask = 0xD0162;
inline constexpr std::uint32_t kTaskTimer = 0xD019D;
inline constexpr std::uint32_t kHelpTimer = 0xD01B3;
}  // namespace unit_code

// Unit flags of the dispatch.
inline constexpr std::uint32_t kUnitFlagHelpCalled = 0x40;
inline constexpr std::uint32_t kUnitFlagSuspended = 0x100000;
inline constexpr std::uint32_t kUnitFlagPaused = 0x200000;
// The agent flag the busy tasks set and clear.
inline constexpr std::uint32_t kAgentFlagBusy = 0x200;

// 1 when the event's code is one of the table's (it is handled), 0 otherwise (nothing changes).
int DispatchUnitEvent(Unit& unit, platform::objects::Event& event);
// For orders 0xD0004 to 0xD0006 and 0xD000E the unit sends itself an event of the order's id
// carrying the order; other orders are left alone. Always 0.
int HandleOrderWithoutAbility(Unit& unit, Order& order);
// The standing tasks 0xD0148, 0xD014A, 0xD0178, 0xD0144 and an animation task of kind 0.
void PushUnitDefaultTasks(Unit& unit);

// A second pause changes nothing, an unpause of a unit that is not paused neither.
void PauseUnit(Unit& unit);
void UnpauseUnit(Unit& unit);
// The first hold of a unit that is not suspended gives it the hold order (aimed at the target,
// which may be null); of a suspended one it stops the task timer. The last release lets the
// waiting suspend task finish 0.01 second later.
void HoldUnit(Unit& unit, Agent* target);
void ReleaseHold(Unit& unit);
// A hold towards a source (the stun buffs): counted with the other holds, so the hold order's
// tasks keep the unit standing. The first hold of a unit that is not suspended gives it the hold
// order aimed at the source in place of its orders; of a suspended one it stops the task timer.
// The last release stops a unit that is still suspended, which ends its wait.
void CompelUnit(Unit& unit, Unit& source);
void ReleaseCompel(Unit& unit);
// The end of a suspension when the unit's orders are cleared.
void EndSuspension(Unit& unit);

// The unit's life regeneration (agent flag 0x40 on or off), then brought up to date: while the
// unit takes orders, the flag is on and agent flag 0x80 is off, its life changes at its
// regeneration rate; otherwise it stays.
void StartLifeRegeneration(Unit& unit);
void StopLifeRegeneration(Unit& unit);
void UpdateLifeRegeneration(Unit& unit);

}  // namespace tessera
