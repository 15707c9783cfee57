#pragma once
// "MEmb" (below "B-Ro"): the beam of "AEmb": it takes mana from a unit, deals the same amount as
// damage and shows the number as floating text.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

class TimedObjectMEmb : public AgentClass<TimedObjectMEmb, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MEmb");
    static constexpr const char* kClassName = "MEmb";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reservedHandle", self.reservedHandle);
        v("manaAmount", self.manaAmount);
    }

    TimerMember timerA;
    TimerMember timerB;
    // Saved and loaded; nothing sets or reads it.
    AgentHandleField reservedHandle;
    RealMember manaAmount;
};

}  // namespace tessera
