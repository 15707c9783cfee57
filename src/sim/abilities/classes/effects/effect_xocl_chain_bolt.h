#pragma once
// "XOcl" (below "B-Ro"): one bolt of the chain spell "AOcl": it draws the bolt, deals its damage
// when it arrives, asks the spell for the next jump and removes its picture a second after launch.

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
        v("caster", self.caster);
        v("nextTarget", self.nextTarget);
    }

    TimerMember hitTimer;
    TimerMember removalTimer;
    AgentHandleField caster;
    AgentHandleField nextTarget;
};

}  // namespace tessera
