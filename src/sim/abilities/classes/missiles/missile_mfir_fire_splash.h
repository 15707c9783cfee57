#pragma once
// "Mfir" (below "B-Mi"): the fire orb's shot: it lands the attack's hit, then splashes its amount
// over its radius around where it came down, hurting what its target flags allow for the player
// that fired it.
//
// "MIlp" (below "BfMi"): the purge orb's shot: it lands the hit, then takes the magic buffs off
// the unit it hit and, unless the unit died, slows it for the missile's buff time by the two purge
// values (a fresh "Bprg" in place of one it had).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class MissileMfir : public AgentClass<MissileMfir, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfir");
    static constexpr const char* kClassName = "Mfir";
    // The splash's damage kind and attack type.
    static constexpr std::uint32_t kSplashKind = 0x100;
    static constexpr std::int32_t kSplashAttackType = 5;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("playerIndex", self.playerIndex);
        v("targetFlags", self.targetFlags);
        v("splashAmount", self.splashAmount);
        v("splashRadius", self.splashRadius);
    }

    void MissileArrive() override;

    std::int32_t playerIndex = -1;
    std::uint32_t targetFlags = 0;
    RealMember splashAmount;
    RealMember splashRadius;
};

class MissileMIlp : public AgentClass<MissileMIlp, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MIlp");
    static constexpr const char* kClassName = "MIlp";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("moveSteps", self.moveSteps);
        v("attackSteps", self.attackSteps);
    }

    void MissileArrive() override;

    RealMember moveSteps;
    RealMember attackSteps;
};

}  // namespace tessera
