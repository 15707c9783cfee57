#pragma once
// Resolving the handles the computer players keep: the live agent of the class, or null (a handle
// that is none, dead, or names an object of another class).

#include "object/agent.h"
#include "object/classes/value_members.h"
#include "object/handle_table.h"
#include "object/type_registry.h"

namespace tessera {

template <typename T>
T* ResolveAs(const ObjectHandle handle) {
    Agent* const agent = ResolveHandle(handle);
    return agent != nullptr && IsA(agent->GetTypeCode(), T::kTypeCode) ? static_cast<T*>(agent) : nullptr;
}

template <typename T>
T* ResolveAs(const AgentHandleField& field) {
    return field.IsEmpty() ? nullptr : ResolveAs<T>(field.Handle());
}

inline bool IsLive(const AgentHandleField& field) {
    return !field.IsEmpty() && ResolveHandle(field.Handle()) != nullptr;
}

}  // namespace tessera
