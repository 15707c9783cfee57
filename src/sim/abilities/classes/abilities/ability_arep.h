/*
 * Declares the data "Arep" adds to AAat and the order in which a visitor walks it. OwnState passes
 * bare values, OwnFields passes each value with its name, and the visitor decides what is done
 * with them. Self is a template parameter, so one list serves const and mutable objects alike.
 */
#pragma once
// "Arep" (below "AAat"): its field block has 62 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/abilities/ability_aaat.h"

namespace tessera {

class AbilityArep : public AgentClass<AbilityArep, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arep");
    static constexpr const char* kClassName = "Arep";

    // AAat's state, then repTimerA to repTimerD, then thresholdRef as index and serial.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        // The visiting order is the layout of the state: swapping two timers here would exchange
        // their places in it.
        v(self.repTimerA);
        v(self.repTimerB);
        v(self.repTimerC);
        v(self.repTimerD);
        v(self.thresholdRef);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        // The name goes along with the value, so renaming a member does not by itself change the
        // name the visitor gets.
        v("repHandle", self.repHandle);
        v("repValueA", self.repValueA);
        v("repValueB", self.repValueB);
        v("repValueC", self.repValueC);
    }

    AgentHandleField repHandle;
    RealMember repValueA;
    RealMember repValueB;
    RealMember repValueC;
    TimerMember repTimerA;
    TimerMember repTimerB;
    TimerMember repTimerC;
    TimerMember repTimerD;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;
};

}  // namespace tessera
