#pragma once
// "Arep" (below "AAat"): repair: a worker restores a damaged structure over time while its player
// pays for it piece by piece, and joins or takes over a construction in progress. Its field block
// has 62 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityArep : public AgentClass<AbilityArep, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arep");
    static constexpr const char* kClassName = "Arep";

    // AAat's state, then goldTimer to idleTimer, then thresholdRef as index and serial.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.goldTimer);
        v(self.lumberTimer);
        v(self.checkTimer);
        v(self.idleTimer);
        v(self.thresholdRef);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("repairTarget", self.repairTarget);
        v("constructionTime", self.constructionTime);
        v("constructionGold", self.constructionGold);
        v("constructionLumber", self.constructionLumber);
    }

    // The unit being repaired.
    AgentHandleField repairTarget;
    // The build time, gold and lumber this worker handed to a construction it took over.
    RealMember constructionTime;
    RealMember constructionGold;
    RealMember constructionLumber;
    // The repeating payments (0xD01D0, 0xD01D1) and the check each second (0xD01C1); the fourth
    // timer is only ever cancelled.
    TimerMember goldTimer;
    TimerMember lumberTimer;
    TimerMember checkTimer;
    TimerMember idleTimer;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;
};

}  // namespace tessera
