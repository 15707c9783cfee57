#pragma once
// "Mfre" (below "BfMi"): the attack missile that puts the stopping buff "Bfre" on the unit it hits,
// or renews it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class MissileMfre : public AgentClass<MissileMfre, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfre");
    static constexpr const char* kClassName = "Mfre";

    // The attack's hit lands, then its target is stopped.
    void MissileArrive() override;
    // A unit that refuses orders gets nothing; another is held for the missile's buff time.
    void MfreHit(Unit& target);
};

}  // namespace tessera
