#pragma once
// "Mlit" (below "B-Ro"): the beam of "Alit": a line between two end points that follow their units
// every frame until the beam ends. Its hit lands as it starts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/beam_missiles.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

inline constexpr TypeCode kTimedChainObjectCode = CodeFromString("Mlit");

class TimedChainObject : public AgentClass<TimedChainObject, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = kTimedChainObjectCode;
    static constexpr const char* kClassName = "Mlit";
    static constexpr std::uint32_t kEndEvent = 0xD01D3;

    // Takes the record's ends and hit, deals the hit to the target and ends after the lifetime.
    void MlitStart(const BeamLaunchRecord& record, Real lifetime);
    // Cancels the timer and leaves the world (once).
    void MlitEnd();
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reservedHandle", self.reservedHandle);
    }

    // The timer travels with a saved game: a beam saved while it is drawn ends on time after a load.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
    }

    TimerMember timer;
    // Saved and loaded; nothing sets or reads it.
    AgentHandleField reservedHandle;
};

}  // namespace tessera
