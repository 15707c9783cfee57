#pragma once
// "+Epr" ValueTracker: follows an engine value for a subject. Its numbering operations take n from
// the agent root and number its value.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kValueTrackerCode = CodeFromString("+Epr");

class ValueTracker : public AgentClass<ValueTracker, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kValueTrackerCode;
    static constexpr const char* kClassName = "ValueTracker";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("subject", self.subject);
    }

    // GameAgent's state, then listenerRef (index and serial, or -1, -1).
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.listenerRef);
    }

    // value, with start zero over the whole finite range.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    LinearValueRef value;
    AgentHandleField subject;
    platform::objects::RefPtr<ListenerRef> listenerRef;
};

}  // namespace tessera
