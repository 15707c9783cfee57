#pragma once
// "Mens" (below "BfMi"): the missile of "Aens": the unit it hits is held in place for a time. The
// hold's time travels in buffDuration, the fall time in thirdValue.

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

    // The net lands (a hit of nothing), then the unit it reached is held.
    void MissileArrive() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("minimumRange", self.minimumRange);
        v("minimumHeight", self.minimumHeight);
        v("casterPlayer", self.casterPlayer);
    }

    // The least range the held unit's short-range weapons are raised to.
    RealMember minimumRange;
    // The height a held flying unit is brought down to.
    RealMember minimumHeight;
    // The player who sees the held unit.
    std::int32_t casterPlayer = 0;
};

}  // namespace tessera
