#pragma once
// "Mfro" (below "BfMi"): the frost attack missile of "AHca": it puts the slowing buff "Bfro" on the
// unit it hits, or renews it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class MissileMfro : public AgentClass<MissileMfro, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfro");
    static constexpr const char* kClassName = "Mfro";
    // buffFlags: the attacker was under the ability lock when it fired.
    static constexpr std::uint32_t kFlagLockedSource = 0x4;

    // The attack's hit lands, then its target is slowed.
    void MissileArrive() override;
    // A unit that refuses orders gets nothing; another gets the slow for the missile's buff time,
    // with no rate changes from a locked attacker.
    void MfroHit(Unit& target);
};

}  // namespace tessera
