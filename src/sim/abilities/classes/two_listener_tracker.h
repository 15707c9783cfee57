#pragma once
// "Xdis" (below "+Epr").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/value_tracker.h"

namespace tessera {

inline constexpr TypeCode kTwoListenerTrackerCode = CodeFromString("Xdis");

class TwoListenerTracker : public AgentClass<TwoListenerTracker, ValueTracker> {
  public:
    static constexpr TypeCode kTypeCode = kTwoListenerTrackerCode;
    static constexpr const char* kClassName = "Xdis";

    // The tracker's state, then listenerRef2.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.listenerRef2);
    }

    platform::objects::RefPtr<ListenerRef> listenerRef2;
};

}  // namespace tessera
