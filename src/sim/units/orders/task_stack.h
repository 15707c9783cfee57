#pragma once
// A unit's task stack and its runner. Abilities carry an order out by pushing tasks
// (sim/units/orders/task_creation.h); the runner delivers the top task's event code to the unit, whose
// listeners (normally its abilities) do the work. A handler that must wait (a walk, an animation,
// a delay) clears the unit's flag 0x1 and the task stays on top until it is run again; flag 0x2
// asks for the same task once more. When the stack is empty the unit's current order is finished
// and the next one starts (sim/units/orders/order_queue.h).

#include <cstdint>

#include "base/real.h"
#include "object/agent_event.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"

namespace tessera {

class Unit;

// The task timer's event.
inline constexpr EventCode kTaskTimerEvent = unit_code::kTaskTimer;
// Delivered when the running tasks are aborted.
inline constexpr EventCode kTaskAbortEvent = unit_code::kStandingTask;
// Agent flag: the unit's model plays at a speed a task timer gave it.
inline constexpr std::uint32_t kAgentFlagModelSpeedChanged = 0x2000000;
// StartUnitTaskTimer without an animation length.
inline constexpr Real kNoTaskLength = -1.0f;

// The event a task or order reaches its unit with: the code and the task (or order).
using UnitTaskEvent = AgentEvent;

// The task a stack handle names: live and of class "task" (or below); else null.
Task* ResolveTask(const AgentHandleField& field);
Task* TopUnitTask(const Unit& unit);

// Pushing is PushUnitTask (sim/units/orders/task_creation.h).
// Removes the top task and stops the task timer; an empty stack logs a warning.
void PopUnitTask(Unit& unit);
void RunUnitTasks(Unit& unit);
// The unit shows the animation kind at once, as an animation task would, with nothing pushed.
void PlayUnitAnimTaskNow(Unit& unit, std::uint32_t animationKind = 0);
// Delivers 0xD0144, shows animation kind 0 at once and removes every task (stopping the timer).
void AbortUnitTasks(Unit& unit);
bool UnitHasTaskCode(const Unit& unit, EventCode code);

// Starts the task timer (event 0xD019D after delay); with a length and a delay that is not zero,
// the unit's model plays at length / delay meanwhile (its time scale; stopping restores 1).
void StartUnitTaskTimer(Unit& unit, Real delay, Real length = kNoTaskLength);
void StopUnitTaskTimer(Unit& unit);

}  // namespace tessera
