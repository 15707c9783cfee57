#pragma once
// "XOcl" (below "B-Ro").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

// Timed world objects with two timers of their own; the timers are not part of the saved state.
class TimedObjectXOcl : public AgentClass<TimedObjectXOcl, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XOcl");
    static constexpr const char* kClassName = "XOcl";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleC", self.handleC);
        v("handleD", self.handleD);
    }

    TimerMember timerA;
    TimerMember timerB;
    AgentHandleField handleC;
    AgentHandleField handleD;
};

}  // namespace tessera
