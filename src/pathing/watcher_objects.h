#pragma once
// The engine's watcher objects: a listener object ("^lis") watches target objects and reports to
// the agent of its owner link with its own index as key; a value watch object ("^mod") holds the
// parameters and the threshold of a watched value. The object model reaches them through handle
// references (object/watcher_ref.h).

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/object_handle.h"
#include "pathing/handle_object.h"

namespace tessera {

class WorldEngine;

inline constexpr TypeCode kCategoryListener = CodeFromString("^lis");
inline constexpr TypeCode kCategoryValueWatch = CodeFromString("^mod");

class ListenerObject final : public HandleObject {
  public:
    static constexpr std::uint32_t kFlagOn = 0x2;

    struct Member {
        ObjectHandle handle;
        std::int32_t word = 0;
    };

    ListenerObject(const WorldEngine& engine, TypeCode kind)
        : HandleObject(kCategoryListener), engine_(&engine) {
        classCode = kind;
    }

    // The object this listener was last linked to, when it still resolves.
    HandleObject* CurrentTarget() const;
    bool Contains(const HandleObject* object) const;
    // Adds the target to the members (once) and makes it the current target.
    void Link(HandleObject& target, std::int32_t word);
    // Empties the target's member entry (index -1 marks it free); clears the current target.
    void Unlink(const HandleObject& target);
    // Reports to the owner link's agent: kind 0x6072746C, value listenerValue, source this.
    void Notify();

    std::uint32_t watchValue = 0;
    std::int32_t listenerValue = 0;
    Real range = 0;  // grid units
    std::uint32_t flags = 0;
    Real parameterA = 0;
    Real parameterB = 0;
    ObjectHandle watchTarget;
    ObjectHandle currentTarget;
    std::vector<Member> members;

  private:
    const WorldEngine* engine_;
};

class ValueWatchObject final : public HandleObject {
  public:
    explicit ValueWatchObject(TypeCode kind) : HandleObject(kCategoryValueWatch) { classCode = kind; }

    Real parameters[3] = {0, 0, 0};
    Real threshold = 0;
    ObjectHandle currentTarget;
};

// A watcher object for a request of the two categories; null for any other.
HandleObject* CreateWatcherObject(WorldEngine& engine, const CreateRequest& request);
// Save hooks of both categories (pathing/engine_save.h); idempotent.
void RegisterWatcherSaveHooks();

}  // namespace tessera
