#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "object/object_handle.h"

namespace tessera {

class Agent;
class ClassInfo;
class HandleObject;
class HandleSlots;
struct TimerNode;

inline constexpr TypeCode kCategoryAgentLink = CodeFromString("+agl");
inline constexpr TypeCode kCategoryClassInfo = CodeFromString("^adf");
inline constexpr TypeCode kCategoryWorldEngine = CodeFromString("ipse");

// Creates one agent of a class; may return null.
using AgentCreateFunction = Agent* (*)();
// Destroys an agent made by the create function of its class.
using AgentDestroyFunction = void (*)(Agent* agent);

// What object creation is asked to make. Agents use category "+agl" and engine words (-1, -1);
// class infos use category "^adf" and (-2, -1); -2 as the first engine word places the object's
// handle in the second array of the handle table.
struct CreateRequest {
    TypeCode category = 0;
    TypeCode classCode = 0;
    std::int32_t word = 0;
    ClassInfo* classInfo = nullptr;
    AgentCreateFunction create = nullptr;
    std::int32_t words[4] = {0, 0, 0, 0};
    std::int32_t engineWord1 = -1;
    std::int32_t engineWord2 = -1;
};

// What the engine reports about one of its objects to the object that carries an agent.
struct EngineNotification {
    TypeCode kind = 0;
    std::int32_t value = 0;          // the event value the watcher was registered with
    HandleObject* source = nullptr;  // the notifying engine object
    // The object the report is about (a body that came into or left a watched range), if any.
    HandleObject* subject = nullptr;
};

// An object the world engine creates and tracks: it owns an entry of the handle table while it
// lives, may hang under an owner, and is listed in its class's ClassInfo.
class HandleObject {
  public:
    explicit HandleObject(TypeCode category) : category(category) {}
    virtual ~HandleObject();
    HandleObject(const HandleObject&) = delete;
    HandleObject& operator=(const HandleObject&) = delete;

    // Relays from the engine; the agent link passes them on to its agent.
    virtual void OnEngineNotification(TypeCode /*kind*/, const EngineNotification& /*record*/) {}
    virtual void OnAttached(std::int32_t /*value*/) {}
    virtual void OnTimer(std::uint32_t /*value*/) {}
    // Gives the object back to whatever made it (the agent link returns to its pool).
    virtual void Destroy() { delete this; }

    bool HasAttachedLinks() const { return firstChild != nullptr; }

    bool IsDead() const { return dead_ != 0; }
    void SetDead(bool dead);
    // For an agent link, the agent it carries (the link holds one reference); null otherwise.
    Agent* CarriedAgent() const { return agent_; }

    TypeCode category;
    TypeCode classCode = 0;
    std::int32_t index = -1;
    std::int32_t serial = -1;

    // Intrusive links of the class list (ClassInfo) and of the owner's attachment list.
    HandleObject* nextInClass = nullptr;
    HandleObject* prevInClass = nullptr;
    ClassInfo* classInfo = nullptr;
    HandleObject* owner = nullptr;
    HandleObject* firstChild = nullptr;
    HandleObject* lastChild = nullptr;
    HandleObject* nextSibling = nullptr;
    HandleObject* prevSibling = nullptr;

    // Set while the engine releases the object, so a second release of it does nothing.
    bool releasing = false;

  protected:
    void SetCarriedAgent(Agent* agent);

  private:
    friend class HandleSlots;
    // Handle resolution reads the entry alone: whatever it mirrors changes only through here.
    void UpdateHandleEntry() const;

    std::int32_t dead_ = 0;
    Agent* agent_ = nullptr;
    // The slots holding this object's entry while it has one.
    HandleSlots* slots_ = nullptr;
};

// The engine object (category "^adf") that lists one class's live links in creation order.
class ClassInfo : public HandleObject {
  public:
    ClassInfo() : HandleObject(kCategoryClassInfo) { classCode = kCategoryClassInfo; }

    HandleObject* First() const { return first_; }
    std::int32_t Count() const { return count_; }
    void Append(HandleObject& object);
    void Remove(HandleObject& object);

    // The handles of the listed objects in handle order, dead ones included. Whole-class visits
    // run several times a step, so the walk over the list and the sort are made again only after
    // the list or the handle of a listed object changed. A list handed out never changes: a visit
    // keeps it while its callbacks make or remove objects (the order made meanwhile goes into a
    // list of its own), so no visit copies it.
    std::shared_ptr<const std::vector<ObjectHandle>> HandleOrder();
    // A listed object was given another handle.
    void ForgetHandleOrder() { orderKnown_ = false; }

  private:
    HandleObject* first_ = nullptr;
    HandleObject* last_ = nullptr;
    std::int32_t count_ = 0;
    std::shared_ptr<std::vector<ObjectHandle>> order_;
    bool orderKnown_ = false;
};

}  // namespace tessera
