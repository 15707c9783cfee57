#pragma once
// "Acor" (below "APas"): a passive that rides on its owner's missile attacks. An attack on a
// target its flags allow shows the owner's animation tag 9 while it winds up, and as the weapon's
// missile leaves, a second missile "Mcor" (below "B-Mi") flies after it with the same shot: the
// same hit, art and speed. A target whose abilities answer the offer gets no second missile, and
// the tag then stays until the attack is cancelled. "Bcor" (below "BlDT") is the lingering damage
// buff of the family; it only answers constants.
//
// None of the three has fields of its own beyond its base's.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;
class Widget;
struct DamageInfo;

class AbilityAcor : public AgentClass<AbilityAcor, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acor");
    static constexpr const char* kClassName = "Acor";
    static constexpr std::uint32_t kOrderId = 0xD00AC;
    // The first of the launch tiers: it sees every launch, and never takes one over.
    static constexpr std::int32_t kLaunchTier = 19;
    // The owner's animation tag from the attack's start to its launch.
    static constexpr std::uint32_t kAttackAnimTag = 9;
    // Offered to the target's abilities with this one: an answer keeps the second missile off.
    static constexpr std::uint32_t kOfferedOrderId = 0xD0142;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void OnUnitNotification(Agent* target) override { OnAttackStart(target); }
    void OnUnitAttackStopped(Agent* /*target*/) override { OnAttackCancel(); }
    std::int32_t LaunchTier() const override { return kLaunchTier; }
    // Sends the second missile after a missile launch at a target; the weapon still fires.
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;

    // Adds the tag for an allowed target; 0, or the target check's refusal.
    std::int32_t OnAttackStart(Agent* target);
    void OnAttackCancel();
    // The second missile of the shot at the target that carries the hit.
    void OnAttackLaunch(Agent* target, const DamageInfo& hit);

  private:
    // Neither disabled nor failing its availability check.
    bool Active();
};

class MissileMcor : public AgentClass<MissileMcor, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mcor");
    static constexpr const char* kClassName = "Mcor";
};

class BuffBcor : public AgentClass<BuffBcor, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcor");
    static constexpr const char* kClassName = "Bcor";
    // The flag query, and the kind mask of the buffs that hurt over time.
    static constexpr AbilityAnswers<2> kAnswers = {1, 0x10000};
};

}  // namespace tessera
