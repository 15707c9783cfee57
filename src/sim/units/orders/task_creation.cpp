/*
 * Makes blank tasks and links them into a unit's stack. CreateTaskObject leaves the task unlinked,
 * so that its parameters can be filled in before PushTaskOnStack makes it the top.
 */
#include "sim/units/orders/task_creation.h"

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"

namespace tessera {

void PushTaskOnStack(AgentHandleField& taskTop, Task& task) {
    // A top that no longer resolves is no task to go back to.
    const bool topLive = ResolveHandle(taskTop.Handle()) != nullptr;
    // The old top is copied before taskTop is overwritten below; a stale one gives -1 in both
    // halves, which ends the stack at this task.
    task.nextInOwnerList.index = topLive ? taskTop.index : -1;
    task.nextInOwnerList.serial = topLive ? taskTop.serial : -1;
    taskTop.Set(GetAgentLink(&task), taskTop.extra);
}

Task* CreateTaskObject(TypeCode code, Agent& unit, EventCode eventCode) {
    Agent* const agent = CreateAgent(code);
    if (agent == nullptr) return nullptr;
    // The first check covers the cast to Task below, the second the caller's cast to its own
    // class.
    if (!IsA(agent->GetTypeCode(), Task::kTypeCode) || !IsA(agent->GetTypeCode(), code)) {
        RemoveAgent(agent);
        return nullptr;
    }
    Task* const task = static_cast<Task*>(agent);
    task->SetOwnerUnit(&unit, nullptr);
    task->nextInOwnerList.Clear();
    task->eventCode = eventCode;
    return task;
}

namespace task_creation_detail {

void SetTaskTarget(AgentHandleField& field, const Agent* target) {
    field.Set(target != nullptr ? GetAgentLink(target) : nullptr, 0);
}

}  // namespace task_creation_detail

}  // namespace tessera
