#pragma once
// "BUsl" (below "buff"): the sleep buff of "AUsl": it takes its unit out of action for a time and
// ends early when the unit is damaged.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

struct DamageInfo;

// Sleep: any real hit wakes the owner.
class BuffBUsl : public AgentClass<BuffBUsl, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUsl");
    static constexpr const char* kClassName = "BUsl";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};

    // The buff base's apply with the value, then source names the source's link when that link
    // is live, else (-1, -1); source's extra word is kept either way.
    void ApplyWithSource(Real value, Agent* sourceAgent);
    // A hit of non-zero amount ends the buff's time at once, unless the owner cannot react.
    void OnDamage(const DamageInfo& damage);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    AgentHandleField source;
};

}  // namespace tessera
