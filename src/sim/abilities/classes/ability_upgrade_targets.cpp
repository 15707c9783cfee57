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
    // What upgrades add to a weapon's damage is its bonus, kept apart from the type's base damage
    // so that a change of type (which loads the weapons anew) does not double it.
    void AddAttackBaseDamage(Agent& attack, const std::int32_t amount, const std::uint32_t weapons) override {
        AttackAbility* const ability = AsAttackAbility(attack);
        if (ability == nullptr) return;
        for (std::int32_t w = 0; w < AttackAbility::kWeapons; ++w) {
            if ((weapons & (1u << w)) != 0) ability->damageBonus[w] += amount;
        }
    }
    void AttackAddRateDelta(Agent& attack, const Real amount) override {
        if (AttackAbility* const ability = AsAttackAbility(attack)) ability->AttackAddRateDelta(amount);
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
