#pragma once
// "Aesn" (below "AAsm"): an ability with charges that sends a sentry into a tree (the missile
// "Mesn", then the watching object "Xesn"); it is used up when the charges run out.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAesn : public AgentClass<AbilityAesn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aesn");
    static constexpr const char* kClassName = "Aesn";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00D6, 0x6108008};

    // AAsm's state, then watchRef, then sentinelTimer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
        v(self.sentinelTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sentinelWord", self.sentinelWord);
    }

    std::uint32_t sentinelWord = 0;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    TimerMember sentinelTimer;
};

}  // namespace tessera
