#pragma once
// "Aslo" (below "AAat") and "Bslo" (below "BSPD"): the slow, cast by hand or by itself on an
// enemy that is fighting a unit; it lowers the target's movement and attack rate for a time (a
// hero's own duration) and a second cast renews it in place.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class Unit;

class BuffBslo : public AgentClass<BuffBslo, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bslo");
    static constexpr const char* kClassName = "Bslo";
};

class AbilityAslo : public AgentClass<AbilityAslo, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aslo");
    static constexpr const char* kClassName = "Aslo";
    static constexpr std::uint32_t kCastOrderId = 0xD006C;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD006D;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD006B;
    // Set: the autocast takes units that cannot move as well.
    static constexpr std::uint32_t kFlagAnyMover = 0x2;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }

    void SpellEffect() override;
    // The slow on the unit, or the renewal of the one it carries.
    void SlowUnit(Unit& target);
    // A free target that can move, with a usable attack aimed at a unit of a player the
    // caster's owner is at war with, and not slowed yet.
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

}  // namespace tessera
