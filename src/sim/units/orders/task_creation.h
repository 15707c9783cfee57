#pragma once
// The task creators: each makes a task of its class through the registry, hangs it under its
// unit, clears nextInOwnerList, sets the event code and the class's parameters, then pushes it on
// the unit's task stack. The task is held by its link. Each answers null (and pushes nothing)
// when the registry gives no object.
//
// A unit here is any agent with a task stack top `taskTop` (the unit's field), so the creators
// take the game's Unit and a test's stand-in alike.

#include <concepts>
#include <cstdint>

#include "base/real.h"
#include "object/agent.h"
#include "object/classes/value_members.h"
#include "sim/units/orders/task.h"

namespace tessera {

template <typename U>
concept TaskStackOwner = std::derived_from<U, Agent> && requires(U& unit) {
    { unit.taskTop } -> std::same_as<AgentHandleField&>;
};

// The task's nextInOwnerList takes the previous top (none when it no longer resolves); the top
// takes the task's handle (none for a task without a live link).
void PushTaskOnStack(AgentHandleField& taskTop, Task& task);

template <TaskStackOwner U>
void PushUnitTask(U& unit, Task& task) {
    PushTaskOnStack(unit.taskTop, task);
}

// A task of the class hung under the unit with nextInOwnerList cleared and the event code set,
// not yet pushed; null when the registry gives none or the code is no task class of T.
Task* CreateTaskObject(TypeCode code, Agent& unit, EventCode eventCode);

namespace task_creation_detail {
template <typename T, TaskStackOwner U, typename Fill>
T* CreateAndPush(U& unit, EventCode eventCode, Fill fill) {
    Task* const created = CreateTaskObject(T::kTypeCode, unit, eventCode);
    if (created == nullptr) return nullptr;
    T* const task = static_cast<T*>(created);
    fill(*task);
    PushUnitTask(unit, *task);
    return task;
}
void SetTaskTarget(AgentHandleField& field, const Agent* target);
}  // namespace task_creation_detail

template <TaskStackOwner U>
Task* CreateUnitTask(U& unit, EventCode eventCode) {
    return task_creation_detail::CreateAndPush<Task>(unit, eventCode, [](Task&) {});
}

template <TaskStackOwner U>
ParamTask* CreateUnitParamTask(U& unit, EventCode eventCode, std::uint32_t param) {
    return task_creation_detail::CreateAndPush<ParamTask>(unit, eventCode,
                                                          [&](ParamTask& t) { t.param = param; });
}

template <TaskStackOwner U>
OrderIdTask* CreateUnitOrderIdTask(U& unit, EventCode eventCode, OrderId orderId) {
    return task_creation_detail::CreateAndPush<OrderIdTask>(unit, eventCode,
                                                            [&](OrderIdTask& t) { t.param = orderId; });
}

// Goto: event 0xD0161, the order id to carry out and a copy of the target record.
template <TaskStackOwner U>
GotoTask* CreateUnitGotoTask(U& unit, OrderId orderId, const OrderTarget& record) {
    return task_creation_detail::CreateAndPush<GotoTask>(unit, GotoTask::kEventCode, [&](GotoTask& t) {
        t.param = orderId;
        t.targetRecord = record;
    });
}

// Animation: event 0xD0162 and the animation kind.
template <TaskStackOwner U>
AnimTask* CreateUnitAnimTask(U& unit, std::uint32_t animationKind) {
    return task_creation_detail::CreateAndPush<AnimTask>(unit, AnimTask::kEventCode,
                                                         [&](AnimTask& t) { t.param = animationKind; });
}

template <TaskStackOwner U>
RealTask* CreateUnitRealTask(U& unit, EventCode eventCode, Real value) {
    return task_creation_detail::CreateAndPush<RealTask>(unit, eventCode,
                                                         [&](RealTask& t) { t.value.SetValue(value); });
}

template <TaskStackOwner U>
PointTask* CreateUnitPointTask(U& unit, EventCode eventCode, Real x, Real y, Real z,
                               HandleRef* heldRef = nullptr) {
    return task_creation_detail::CreateAndPush<PointTask>(unit, eventCode, [&](PointTask& t) {
        t.x.SetValue(x);
        t.y.SetValue(y);
        t.z.SetValue(z);
        t.heldRef.Reset(heldRef);
    });
}

template <TaskStackOwner U>
TwoPointTask* CreateUnitTwoPointTask(U& unit, EventCode eventCode, Real x, Real y, Real z, Real x2, Real y2,
                                     HandleRef* heldRef = nullptr) {
    return task_creation_detail::CreateAndPush<TwoPointTask>(unit, eventCode, [&](TwoPointTask& t) {
        t.x.SetValue(x);
        t.y.SetValue(y);
        t.z.SetValue(z);
        t.x2.SetValue(x2);
        t.y2.SetValue(y2);
        t.heldRef.Reset(heldRef);
    });
}

template <TaskStackOwner U>
PointTargetTask* CreateUnitPointTargetTask(U& unit, EventCode eventCode, Real x, Real y, Real z,
                                           const Agent* target, HandleRef* heldRef = nullptr,
                                           HandleRef* heldRef2 = nullptr) {
    return task_creation_detail::CreateAndPush<PointTargetTask>(unit, eventCode, [&](PointTargetTask& t) {
        t.x.SetValue(x);
        t.y.SetValue(y);
        t.z.SetValue(z);
        task_creation_detail::SetTaskTarget(t.target, target);
        t.heldRef.Reset(heldRef);
        t.heldRef2.Reset(heldRef2);
    });
}

template <TaskStackOwner U>
TargetTask* CreateUnitTargetTask(U& unit, EventCode eventCode, const Agent* target, Real value,
                                 HandleRef* heldRef = nullptr) {
    return task_creation_detail::CreateAndPush<TargetTask>(unit, eventCode, [&](TargetTask& t) {
        task_creation_detail::SetTaskTarget(t.target, target);
        t.value.SetValue(value);
        t.heldRef.Reset(heldRef);
    });
}

template <TaskStackOwner U>
TwoTargetTask* CreateUnitTwoTargetTask(U& unit, EventCode eventCode, const Agent* target,
                                       const Agent* target2, Real value, HandleRef* heldRef = nullptr) {
    return task_creation_detail::CreateAndPush<TwoTargetTask>(unit, eventCode, [&](TwoTargetTask& t) {
        task_creation_detail::SetTaskTarget(t.target, target);
        task_creation_detail::SetTaskTarget(t.target2, target2);
        t.value.SetValue(value);
        t.heldRef.Reset(heldRef);
    });
}

}  // namespace tessera
