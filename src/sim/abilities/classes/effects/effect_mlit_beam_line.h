#pragma once
// "Mlit" (below "B-Ro"): the beam of "Alit": a line between two end points that follow their units
// every frame until the beam ends.

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

inline constexpr TypeCode kTimedChainObjectCode = CodeFromString("Mlit");

class TimedChainObject : public AgentClass<TimedChainObject, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = kTimedChainObjectCode;
    static constexpr const char* kClassName = "Mlit";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reservedHandle", self.reservedHandle);
    }

    // Not saved: a loaded object's timer stays as it was made (idle).
    TimerMember timer;
    // Saved and loaded; nothing sets or reads it.
    AgentHandleField reservedHandle;
};

}  // namespace tessera
