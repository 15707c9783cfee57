#pragma once
// "Xesn" (below "-det"): the sentry in a tree: a detector at the tree that shows the sentry's model
// until the tree leaves play.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/ref_member_numbering.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/units/sight/detector_record.h"

namespace tessera {

class MarkerXesn : public AgentClass<MarkerXesn, DetectorRecord> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Xesn");
    static constexpr const char* kClassName = "Xesn";

    // The detector's state, then followed (its link index and serial, or -1, -1).
    // A stored handle that names no live agent leaves followed empty.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.followed);
    }

    // pathPoint under the next number; both answer that number plus 1.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    TypedRef<kAgentCode> followed;
    PathPointRef pathPoint;
};

}  // namespace tessera
