#include "sim/abilities/classes/ability_upgrade_targets.h"

#include <cstdint>

#include "base/shared_constants.h"
#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"
#include "sim/abilities/classes/dwelling/ability_awha_tree_dweller.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"
#include "sim/abilities/classes/raise/ability_arai_raise_skeletons.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/abilities/classes/thorns/ability_aspi_thorns.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {
namespace {

AbilityAmov* AsMoveAbility(Agent& agent) {
    return IsA(agent.GetTypeCode(), AbilityAmov::kTypeCode) ? static_cast<AbilityAmov*>(&agent) : nullptr;
}

AttackAbility* AsAttackAbility(Agent& agent) {
    return IsA(agent.GetTypeCode(), AttackAbility::kTypeCode) ? static_cast<AttackAbility*>(&agent) : nullptr;
}

AuraAbility* AsAura(Agent& agent) {
    return IsA(agent.GetTypeCode(), AuraAbility::kTypeCode) ? static_cast<AuraAbility*>(&agent) : nullptr;
}

AbilityAroo* AsRooting(Agent& agent) {
    return IsA(agent.GetTypeCode(), AbilityAroo::kTypeCode) ? static_cast<AbilityAroo*>(&agent) : nullptr;
}

// The carrying classes of the harvest family hold the capacities; the family's base holds none.
AbilityAhrr* AsCarryingHarvest(Agent& agent) {
    return IsA(agent.GetTypeCode(), AbilityAhrr::kTypeCode) ? static_cast<AbilityAhrr*>(&agent) : nullptr;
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
    // The speed the owner's type gives, not the base as upgrades and bonuses left it: a share of
    // the present base would make a rise and the fall back leave the unit slower than before.
    Real GetMoveSpeedShareBase(Agent& move) override {
        const Unit* const owner =
            AsMoveAbility(move) != nullptr ? dynamic_cast<Unit*>(GetOwnerAgent(&move)) : nullptr;
        return owner != nullptr ? GetUnitTypeMoveSpeed(static_cast<TypeCode>(owner->typeRecord)) : kRealZero;
    }
    // The raise's extra time: the spell's duration bonus, which every skeleton it raises lives
    // longer by.
    void AddExtraDuration(Agent& ability, const Real amount) override {
        if (auto* const raise = dynamic_cast<AbilityArai*>(&ability))
            raise->durationBonus.SetValue(raise->durationBonus.Value() + amount);
    }
    void AddThornsValue(Agent& thorns, const Real amount) override {
        if (auto* const ability = dynamic_cast<AbilityAspi*>(&thorns)) ability->AddThornsValue(amount);
    }
    void AddMoveSpeedBase(Agent& move, const Real delta) override {
        if (AbilityAmov* const ability = AsMoveAbility(move)) ability->AddMoveSpeedBase(delta);
    }
    void AddAuraBonusValue(Agent& aura, const Real amount) override {
        if (AuraAbility* const ability = AsAura(aura)) ability->AuraAddAmount(amount);
    }
    void AddLumberCapacity(Agent& harvest, const std::int32_t amount) override {
        if (AbilityAhrr* const ability = AsCarryingHarvest(harvest)) ability->AddLumberCapacity(amount);
        // A dweller's lumber is what each of its credits brings.
        if (IsA(harvest.GetTypeCode(), AbilityAwha::kTypeCode))
            static_cast<AbilityAwha&>(harvest).AddDwellAmount(amount);
    }
    void AddGoldCapacity(Agent& harvest, const std::int32_t amount) override {
        if (AbilityAhrr* const ability = AsCarryingHarvest(harvest)) ability->AddGoldCapacity(amount);
    }
    // The load an entangled mine's deliveries take.
    void AddMineLinkValue(Agent& mineLink, const std::int32_t amount) override {
        if (IsA(mineLink.GetTypeCode(), AbilityAegm::kTypeCode))
            static_cast<AbilityAegm&>(mineLink).AddLoadSize(amount);
    }
    void SetRootedWeaponMask(Agent& root, const std::int32_t mask) override {
        if (AbilityAroo* const ability = AsRooting(root))
            ability->SetRootedWeaponMask(static_cast<std::uint32_t>(mask));
    }
    void SetUprootedWeaponMask(Agent& root, const std::int32_t mask) override {
        if (AbilityAroo* const ability = AsRooting(root))
            ability->SetUprootedWeaponMask(static_cast<std::uint32_t>(mask));
    }
};

}  // namespace

UpgradeTargetValues& GetAbilityUpgradeTargets() {
    static AbilityUpgradeTargets targets;
    return targets;
}

}  // namespace tessera
