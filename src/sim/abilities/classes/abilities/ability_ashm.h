/*
 * Declares an ability that adds three real values and a timer to its base and presents them to
 * visitors in two groups. The timer goes through OwnState by position, the reals through OwnFields
 * by name.
 */
#pragma once
// "Ashm" (below "AAbt").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAshm : public AgentClass<AbilityAshm, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ashm");
    static constexpr const char* kClassName = "Ashm";
    static constexpr AbilityAnswers<3> kAnswers = {0xD00A3, 0x4000001, 1};

    // Self is deduced, so one member list serves both const and mutable objects.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.shadowTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        // The visitor receives these names as text, so renaming a member does not change its field
        // name.
        v("shadowValueA", self.shadowValueA);
        v("shadowValueB", self.shadowValueB);
        v("shadowValueC", self.shadowValueC);
    }

    RealMember shadowValueA;
    RealMember shadowValueB;
    RealMember shadowValueC;
    TimerMember shadowTimer;
};

}  // namespace tessera
