#pragma once
// "Apoi" (below "APas") and "Aven": a passive that poisons what its owner's attacks strike: each
// hit on an acceptable unit poisons it ("Bpoi", buff_bpoi_poison.h) for the level's duration (a
// hero for its hero duration) at the level's damage per second and slows (the first, second and
// third values). A locked attacker's poison keeps its duration but neither hurts nor slows.
// "Aspo" poisons by missile: a ranged shot at a unit it accepts flies as an "Mspo" that carries the
// hit and the poison ("Bspo"); a melee blow poisons at once.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/poison/buff_bpoi_poison.h"

namespace tessera {

class Unit;

class AbilityApoi : public AgentClass<AbilityApoi, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Apoi");
    static constexpr const char* kClassName = "Apoi";
    static constexpr std::uint32_t kOrderId = 0xD0030;
    static constexpr std::uint32_t kFlagLocked = 0x40000000;
    static constexpr std::int32_t kDamageSlot = 1;
    static constexpr std::int32_t kMoveSlowSlot = 2;
    static constexpr std::int32_t kAttackSlowSlot = 3;
    static constexpr std::int32_t kDurationSlot = 5;
    static constexpr std::int32_t kHeroDurationSlot = 6;
    static constexpr std::int32_t kAttackEffectTier = 17;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    // The attack check: an acceptable unit struck is poisoned. Never takes the hit over.
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;

    // What the poison of this level carries to the target from the attacker.
    PoisonValues PoisonFor(const Unit& target, const Unit& attacker) const;
    void ApplyPoison(Unit& target, Unit& attacker);

  protected:
    // The attack check's tests: a unit the ability's targets allow, the cost check passed.
    bool Accepts(Agent* target);
};

class AbilityAven : public AgentClass<AbilityAven, AbilityApoi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aven");
    static constexpr const char* kClassName = "Aven";
    std::uint32_t GetOrderId() const override { return 0xD0093; }
};

class AbilityAspo : public AgentClass<AbilityAspo, AbilityApoi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aspo");
    static constexpr const char* kClassName = "Aspo";
    // The attack the check accepted; its launch takes the mark.
    static constexpr std::uint32_t kFlagMarked = 0x80;
    // Before the passives that only follow a launch.
    static constexpr std::int32_t kLaunchTier = 20;

    std::uint32_t GetOrderId() const override { return 0xD00C7; }
    // Marks an attack on a unit it accepts; poisons nothing yet.
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;
    std::int32_t LaunchTier() const override { return kLaunchTier; }
    // A marked blow poisons its unit and is dealt as it is; a marked shot flies as an "Mspo".
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
};

}  // namespace tessera
