#include "sim/units/orders/task_stack.h"

#include "base/message_log.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

constexpr int kWarningLevel = 3;

// The model's playback speed is its time scale; presentation only, so a plain float.
void SetModelSpeed(Unit& unit, float speed) {
    if (unit.model) unit.model->SetTimeScale(speed);
}

void DestroyTask(Task* task) {
    if (task != nullptr) RemoveAgent(task);
}

// The unit's dispatch table handles its own codes; the unit's listeners of the code (normally its
// abilities) handle the rest.
void DeliverToUnit(Unit& unit, EventCode code, Agent* data) {
    UnitTaskEvent event(code, data);
    if (DispatchUnitEvent(unit, event) == 0) unit.NotifyListeners(code, event);
}

}  // namespace

Task* ResolveTask(const AgentHandleField& field) {
    Agent* const agent = ResolveHandle(field.Handle());
    if (agent == nullptr || !IsA(agent->GetTypeCode(), Task::kTypeCode)) return nullptr;
    return static_cast<Task*>(agent);
}

Task* TopUnitTask(const Unit& unit) {
    return ResolveTask(unit.taskTop);
}

void PopUnitTask(Unit& unit) {
    Task* const top = TopUnitTask(unit);
    if (top == nullptr) {
        LogMessageF(kWarningLevel, "units: a task was popped from the empty task stack of unit %d",
                    static_cast<int>(unit.Handle().index));
        return;
    }
    const Task* const below = ResolveTask(top->nextInOwnerList);
    unit.taskTop.Set(below != nullptr ? GetAgentLink(below) : nullptr, unit.taskTop.extra);
    DestroyTask(top);
    StopUnitTaskTimer(unit);
}

void RunUnitTasks(Unit& unit) {
    // A task may remove the unit; it stays alive until the run ends.
    const platform::objects::RefPtr<Agent> keep(&unit);
    // The order that follows an empty stack starts here in turn rather than through a nested run,
    // so that a long queue of orders that push no tasks costs no stack depth.
    for (;;) {
        Task* const top = TopUnitTask(unit);
        if (top == nullptr) {
            AdvanceUnitOrder(unit);
            Order* const next = ResolveOrder(unit.currentOrder);
            if (next == nullptr) return;
            StartUnitOrder(unit, next, false);
            continue;
        }
        unit.unitFlags |= Unit::kFlagTopTaskMayFinish;
        DeliverToUnit(unit, top->eventCode, top);
        if ((unit.unitFlags & Unit::kFlagTopTaskMayFinish) == 0) return;
        if ((unit.unitFlags & Unit::kFlagRunTopTaskAgain) != 0) {
            unit.unitFlags &= ~Unit::kFlagRunTopTaskAgain;
            continue;
        }
        PopUnitTask(unit);
    }
}

void PlayUnitAnimTaskNow(Unit& unit, const std::uint32_t animationKind) {
    // A task made only to be delivered: it never enters the stack.
    if (Task* const shown = CreateTaskObject(AnimTask::kTypeCode, unit, AnimTask::kEventCode)) {
        static_cast<AnimTask*>(shown)->param = animationKind;
        DeliverToUnit(unit, AnimTask::kEventCode, shown);
        DestroyTask(shown);
    }
}

void AbortUnitTasks(Unit& unit) {
    DeliverToUnit(unit, kTaskAbortEvent, nullptr);
    PlayUnitAnimTaskNow(unit, 0);
    Task* task = TopUnitTask(unit);
    if (task == nullptr) return;
    unit.taskTop.Set(nullptr, unit.taskTop.extra);
    for (std::uint32_t step = 0; task != nullptr && step < kMaxListSteps; ++step) {
        Task* const next = ResolveTask(task->nextInOwnerList);
        DestroyTask(task);
        task = next;
    }
    StopUnitTaskTimer(unit);
}

bool UnitHasTaskCode(const Unit& unit, EventCode code) {
    const Task* task = TopUnitTask(unit);
    for (std::uint32_t step = 0; task != nullptr && step < kMaxListSteps; ++step) {
        if (task->eventCode == code) return true;
        task = ResolveTask(task->nextInOwnerList);
    }
    return false;
}

void StartUnitTaskTimer(Unit& unit, Real delay, Real length) {
    StopUnitTaskTimer(unit);
    unit.timerC.Start(delay, kTaskTimerEvent, &unit, false, false);
    if (delay != 0 && length != kNoTaskLength) {
        SetModelSpeed(unit, length / delay);
        unit.flags |= kAgentFlagModelSpeedChanged;
    }
}

void StopUnitTaskTimer(Unit& unit) {
    unit.timerC.Cancel();
    if ((unit.flags & kAgentFlagModelSpeedChanged) != 0) {
        SetModelSpeed(unit, 1.0f);
        unit.flags &= ~kAgentFlagModelSpeedChanged;
    }
}

}  // namespace tessera
