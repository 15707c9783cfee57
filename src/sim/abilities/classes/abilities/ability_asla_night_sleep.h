#pragma once
// "Asla" (below "abil"): makes a unit of the neutral hostile player sleep at night while nothing
// disturbs it, and wakes it when it is disturbed, its owner changes or a nearby attack wakes it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

// The sleep ability base: puts its owner to sleep for sleepValue and wakes it when disturbed.
class AbilityAsla : public AgentClass<AbilityAsla, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asla");
    static constexpr const char* kClassName = "Asla";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // Wakes the owner unless it cannot react (paused, being changed, busy or shielded).
    void OnDisturbed();
    // Wakes the owner at once.
    void OnWoken();

    // GameAgent's state, sleepTimer's and repeatTimer's records, then sleepers (count, then each
    // effect's link index and serial, or -1, -1).
    // A sleeper whose stored handle names no effect object comes back empty.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.sleepTimer);
        v(self.repeatTimer);
        v(self.sleepers);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sleepValue", self.sleepValue);
    }

    RealMember sleepValue;
    // Runs for sleepValue once the owner falls asleep.
    TimerMember sleepTimer;
    TimerMember repeatTimer;
    // The sleep effects shown on the owner.
    TypedRefArray<EffectObject::kTypeCode> sleepers;
};

}  // namespace tessera
