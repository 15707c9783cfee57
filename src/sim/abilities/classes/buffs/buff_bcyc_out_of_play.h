#pragma once
// "Bcyc" (below "buff"): the buff of "Acyc": it holds its unit out of play (lifted up, out of
// reach, its abilities unusable) until it ends, then puts the unit back.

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
    // landingTimer.
    // An effect whose stored handle names no effect object comes back empty.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.groundEffect);
        v(self.bodyEffect);
        v(self.landingTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
        v("startX", self.startX);
        v("startY", self.startY);
        v("landingRemainder", self.landingRemainder);
    }

    // The caster.
    AgentHandleField source;
    // Where the target stood when it was struck.
    RealMember startX;
    RealMember startY;
    // What the landing timer had left when the buff was paused.
    RealMember landingRemainder;
    // The effect at the start point and the one that shows the target lifted.
    EffectRef groundEffect;
    EffectRef bodyEffect;
    // Fires (0xD01C1) shortly before the buff ends.
    TimerMember landingTimer;
};

}  // namespace tessera
