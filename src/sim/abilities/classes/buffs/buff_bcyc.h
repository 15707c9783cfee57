#pragma once
// "Bcyc" (below "buff").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/core/effect_objects.h"

namespace tessera {

class BuffBcyc : public AgentClass<BuffBcyc, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcyc");
    static constexpr const char* kClassName = "Bcyc";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // The buff's state, both effects (each its link index and serial, or -1, -1), then
    // cycloneTimer.
    // An effect whose stored handle names no effect object comes back empty.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.effectA);
        v(self.effectB);
        v(self.cycloneTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("cycloneHandle", self.cycloneHandle);
        v("cycloneValueA", self.cycloneValueA);
        v("cycloneValueB", self.cycloneValueB);
        v("cycloneValueC", self.cycloneValueC);
    }

    AgentHandleField cycloneHandle;
    RealMember cycloneValueA;
    RealMember cycloneValueB;
    RealMember cycloneValueC;
    EffectRef effectA;
    EffectRef effectB;
    TimerMember cycloneTimer;
};

}  // namespace tessera
