#include "sim/abilities/classes/ability_upgrade_targets.h"

#include <cstdint>

#include "base/shared_constants.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {
namespace {

AbilityAmov* AsMoveAbility(Agent& agent) {
    return IsA(agent.GetTypeCode(), AbilityAmov::kTypeCode) ? static_cast<AbilityAmov*>(&agent) : nullptr;
}

AttackAbility* AsAttackAbility(Agent& agent) {
    return IsA(agent.GetTypeCode(), AttackAbility::kTypeCode) ? static_cast<AttackAbility*>(&agent) : nullptr;
}

class AbilityUpgradeTargets final : public UpgradeTargetValues {
  public:
    std::uint32_t AttackWeaponFlags(Agent& attack, const std::int32_t melee, const std::int32_t ranged,
                                    const std::int32_t special, const std::int32_t enabledOnly) override {
        const AttackAbility* const ability = AsAttackAbility(attack);
        return ability != nullptr
                   ? ability->AttackWeaponFlags(melee != 0, ranged != 0, special != 0, enabledOnly != 0)
                   : 0;
    }
    // What upgrades add to a weapon's damage is its bonus, kept apart from the type's base damage
    // so that a change of type (which loads the weapons anew) does not double it.
    void AddAttackDamageBonus(Agent& attack, const std::int32_t amount,
                              const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddDamageBonusDelta(amount, weapons);
    }
    // The share of the hit a bouncing or line missile loses on its way.
    void AddAttackLineFalloff(Agent& attack, const Real amount, const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddMissileFactorDelta(amount, weapons);
    }
    void AddAttackDice(Agent& attack, const std::int32_t amount, const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddDiceDelta(amount, weapons);
    }
    void AddAttackRange(Agent& attack, const Real amount, const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddRangeDelta(amount, weapons);
    }
    void AttackAddRateDelta(Agent& attack, const Real amount) override {
        if (AttackAbility* const ability = AsAttackAbility(attack)) ability->AttackAddRateDelta(amount);
    }
    void AddAttackLineDistance(Agent& attack, const Real amount, const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddLineValueADelta(amount, weapons);
    }
    void AddAttackLineRadius(Agent& attack, const Real amount, const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddLineValueBDelta(amount, weapons);
    }
    // The number of units a bouncing missile jumps to.
    void AddAttackTargetCount(Agent& attack, const std::int32_t amount,
                              const std::uint32_t weapons) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackAddMissileValueDelta(amount, weapons);
    }
    void SetAttackWeaponsEnabled(Agent& attack, const std::uint32_t weapons, const bool enable) override {
        if (AttackAbility* const ability = AsAttackAbility(attack))
            ability->AttackSetWeaponsEnabled(weapons, enable);
    }
    Real GetMoveSpeedBase(Agent& move) override {
        const AbilityAmov* const ability = AsMoveAbility(move);
        return ability != nullptr ? ability->baseSpeed.Value() : kRealZero;
    }
    void AddMoveSpeedBase(Agent& move, const Real delta) override {
        if (AbilityAmov* const ability = AsMoveAbility(move)) ability->AddMoveSpeedBase(delta);
    }
};

}  // namespace

UpgradeTargetValues& GetAbilityUpgradeTargets() {
    static AbilityUpgradeTargets targets;
    return targets;
}

}  // namespace tessera
