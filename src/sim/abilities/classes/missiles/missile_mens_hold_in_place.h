#pragma once
// "Mens" (below "BfMi"): the missile of "Aens": the unit it hits is held in place for a time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class MissileMens : public AgentClass<MissileMens, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mens");
    static constexpr const char* kClassName = "Mens";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("minimumRange", self.minimumRange);
    }

    // The least range the held unit's short-range weapons are raised to.
    RealMember minimumRange;
};

}  // namespace tessera
