#pragma once
// "Ashm" (below "AAbt"): hides its unit at night while the unit stays idle, and shows it again when
// it acts or day comes.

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

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.shadowTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("idleDelay", self.idleDelay);
        v("nightFadeTime", self.nightFadeTime);
        v("fadeTime", self.fadeTime);
    }

    RealMember idleDelay;
    RealMember nightFadeTime;
    RealMember fadeTime;
    TimerMember shadowTimer;
};

}  // namespace tessera
