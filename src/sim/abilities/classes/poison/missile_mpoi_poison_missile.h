#pragma once
// "Mpoi" (below "BfMi") and "Mspo": the attack missile that carries a poison: it lands the
// attack's hit, then poisons the unit it hit ("Bpoi", for "Mspo" "Bspo") with what it carries, or
// renews the poison the unit has. The duration travels as the missile's buff time, the damage per
// second as its launch value; the two slows are its own. A dead target is not poisoned.

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/abilities/classes/poison/buff_bpoi_poison.h"

namespace tessera {

class Unit;
struct AttackShot;
struct DamageInfo;

class MissileMpoi : public AgentClass<MissileMpoi, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mpoi");
    static constexpr const char* kClassName = "Mpoi";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("moveSlow", self.moveSlow);
        v("attackSlow", self.attackSlow);
    }

    void MissileArrive() override;
    // The buff the missile's poison is.
    virtual TypeCode PoisonBuffCode() const { return BuffBpoi::kTypeCode; }
    PoisonValues Carried() const;

    RealMember moveSlow;
    RealMember attackSlow;
};

class MissileMspo : public AgentClass<MissileMspo, MissileMpoi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mspo");
    static constexpr const char* kClassName = "Mspo";

    TypeCode PoisonBuffCode() const override { return BuffBspo::kTypeCode; }
};

// Makes the missile of the code and flies it in the weapon's place with the shot's hit and the
// poison; false when none could be made. `art`, when not empty, is the model it flies.
bool LaunchPoisonMissile(TypeCode code, Unit& source, const AttackShot& shot, const DamageInfo& hit,
                         const PoisonValues& poison, const char* art);

}  // namespace tessera
