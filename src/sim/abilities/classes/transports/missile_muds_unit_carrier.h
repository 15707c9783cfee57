#pragma once
// "MUds" (below "+wbu"): the missile that carries one unit of a group fetch ("AUds") from where it
// stood to its spot around the caster. The unit stays hidden while it flies; where the missile
// lands it shows again, its abilities and buffs go on, and it stands at the free spot nearest its
// destination with a stop order.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class MissileMUds : public AgentClass<MissileMUds, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MUds");
    static constexpr const char* kClassName = "MUds";
    // World units a second.
    static constexpr Real kSpeed = 1200.0f;

    // The flight of the unit to (x, y), to be placed on the terrain level there.
    void LaunchCarried(Unit& unit, Real x, Real y, std::int32_t level);
    void MissileArrive() override;
    Unit* CarriedUnit() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reservedValue", self.reservedValue);
        v("carried", self.carried);
        v("destinationX", self.destinationX);
        v("destinationY", self.destinationY);
        v("destinationLevel", self.destinationLevel);
    }

    // Saved and never set.
    RealMember reservedValue;
    AgentHandleField carried;
    RealMember destinationX;
    RealMember destinationY;
    std::int32_t destinationLevel = 0;
};

}  // namespace tessera
