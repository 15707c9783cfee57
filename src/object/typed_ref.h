#pragma once
// Typed references: a counted pointer to an agent that keeps the agent only when it is of the
// reference's class (IsA, cached by the registry). One pointer in size.
//
//   TypedRef<CodeFromString("+q5u")> unit;
//   unit.Assign(agent);           // null unless agent is a kind of "+q5u"
//   unit.FromHandle(index, serial);
//   ability.New();                 // a new agent of the class, held by its link and by the reference
//
// Arrays of typed references are TypedRefArray (object/classes/typed_ref_array.h): resizing
// releases the dropped elements and moving storage keeps each element's reference.

#include <cstdint>
#include <utility>

#include "base/type_code.h"
#include "object/agent.h"
#include "platform/objects/ref_object.h"

namespace tessera {

namespace typed_ref_detail {
bool IsOfClass(const Agent* agent, TypeCode code);
// The agent of the "+agl" link at the handle when the entry is in use with that serial.
Agent* AgentAt(std::int32_t index, std::int32_t serial);
// A new agent of the class with its link (which holds it) and handle; null when the class is not
// registered or gave no agent.
Agent* CreateLinkedAgent(TypeCode code, std::int32_t placement);
}  // namespace typed_ref_detail

// Which array of the handle table a new agent's handle is taken from (the creation request's
// placement word).
enum class HandlePlacement : std::int32_t { kFirstArray = -1, kSecondArray = -2 };

template <TypeCode Code>
class TypedRef {
  public:
    static constexpr TypeCode kCode = Code;

    TypedRef() = default;
    TypedRef(const TypedRef& other) = default;
    TypedRef(TypedRef&& other) noexcept = default;
    TypedRef& operator=(const TypedRef& other) = default;
    TypedRef& operator=(TypedRef&& other) noexcept = default;

    // Keeps the agent only when it is non-null and of the class; a refused agent gains no
    // reference and the reference becomes null. The new reference is taken before the old one is
    // dropped, so assigning an agent that only the old pointee keeps alive is safe.
    TypedRef& Assign(Agent* agent) {
        Agent* const kept = typed_ref_detail::IsOfClass(agent, Code) ? agent : nullptr;
        if (kept != ptr_.Get()) ptr_.Reset(kept);
        return *this;
    }
    // Makes a new agent of the class and keeps it as Assign does; the reference is cleared when
    // nothing could be made (an unregistered class included).
    TypedRef& New(HandlePlacement placement = HandlePlacement::kFirstArray) {
        return Assign(typed_ref_detail::CreateLinkedAgent(Code, static_cast<std::int32_t>(placement)));
    }
    // No class check.
    TypedRef& FromPointer(Agent* agent) {
        ptr_.Reset(agent);
        return *this;
    }
    TypedRef& Copy(const TypedRef& other) {
        ptr_ = other.ptr_;
        return *this;
    }
    // Drops the reference and clears the pointer, so nothing can reach a freed agent through it.
    TypedRef& Release() {
        ptr_.Reset();
        return *this;
    }
    // The agent at the handle when it is of the class; cleared for anything else.
    TypedRef& FromHandle(std::int32_t index, std::int32_t serial) {
        Agent* const agent = typed_ref_detail::AgentAt(index, serial);
        if (agent == nullptr) return Release();
        return Assign(agent);
    }

    Agent* Get() const { return ptr_.Get(); }
    template <typename T>
    T* As() const {
        return static_cast<T*>(ptr_.Get());
    }
    explicit operator bool() const { return ptr_.Get() != nullptr; }
    Agent* operator->() const { return ptr_.Get(); }

  private:
    platform::objects::RefPtr<Agent> ptr_;
};

// A new agent of the class, held only by its link (the caller gets no reference): null when the
// class is not registered, gave no agent, or gave one that is not of the class (that one stays
// registered, held by its link).
Agent* CreateAgentOfClass(TypeCode code);

// Whether the agent named by the handle still has a live, not dead "+agl" link.
bool IsHeldAgentAlive(const Agent* agent);

// a when a is a multiple of b, else a + b - (a mod b); b of 0 answers a.
std::int32_t RoundUpToMultiple(std::int32_t a, std::int32_t b);

// Constant tables of the camera settings.
float CameraDefaultsA(std::uint32_t index);
float CameraDefaultsB(std::uint32_t index);

}  // namespace tessera
