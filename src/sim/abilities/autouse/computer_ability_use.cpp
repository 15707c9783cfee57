/*
 * Hands each attack notice that an ability of a computer-controlled unit hears to the rule for
 * that kind of ability. The ability's class or type code picks the rule, and the first match ends
 * the search, so the order of the tests matters. Abilities without a rule of their own are offered
 * to the item rule and then to the support casts.
 */
#include "sim/abilities/autouse/computer_ability_use.h"

#include "sim/abilities/autouse/computer_unit_facts.h"
#include "sim/abilities/autouse/costly_attacker_rule.h"
#include "sim/abilities/autouse/crowd_reaction_rule.h"
#include "sim/abilities/autouse/destructable_group_rule.h"
#include "sim/abilities/autouse/draining_toggle_rule.h"
#include "sim/abilities/autouse/item_use_triggers.h"
#include "sim/abilities/autouse/player_attacker_cast_rule.h"
#include "sim/abilities/autouse/support_casts.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_adev_devour.h"
#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"
#include "sim/units/combat/attacker_notice_rules.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

class ComputerAbilityUse final : public AttackerNoticeRules {
  public:
    bool HearsFor(const Unit& unit) override { return IsComputerControlled(unit); }
    void AbilityHeardAttacker(UnitOwnedAgent& agent, Agent* const attacker, Unit& victim) override {
        auto* const ability = dynamic_cast<Ability*>(&agent);
        // The owner is the unit that would act, which need not be the victim: a helper's ability
        // also hears of an attack on a friend.
        Unit* const owner = ability != nullptr ? ability->OwnerUnitOfAbility() : nullptr;
        if (owner == nullptr || !IsComputerControlled(*owner) || owner->IsDead()) return;
        if (auto* const toggle = dynamic_cast<AbilityAEim*>(ability)) {
            // A toggle ignores attacks on others, yet still returns below, so it never reaches the
            // item or support rules.
            if (&victim == owner) DrainingToggleHeardHit(*toggle, *owner);
            return;
        }
        // The stomp's class exactly: the classes below it carry rules of their own.
        if (ability->GetTypeCode() == AbilityAHtc::kTypeCode) {
            // The type code test above is what makes the static cast valid. An attacker that is
            // not a unit reaches the rule as null.
            CrowdReactionHeardAttacker(static_cast<AbilityAHtc&>(*ability), *owner,
                                       dynamic_cast<Unit*>(attacker), victim);
            return;
        }
        // Unlike the type code tests, this cast also accepts derived classes.
        if (auto* const trees = dynamic_cast<AbilityAEfn*>(ability)) {
            DestructableGroupHeardAttacker(*trees, *owner, dynamic_cast<Unit*>(attacker), victim);
            return;
        }
        if (auto* const devour = dynamic_cast<AbilityAdev*>(ability)) {
            PlayerAttackerCastHeardAttacker(*devour, *owner, dynamic_cast<Unit*>(attacker), victim);
            return;
        }
        // The stun bolt's class exactly: its variants are cast by rules of their own.
        if (ability->GetTypeCode() == AbilityAHtb::kTypeCode) {
            CostlyAttackerHeardAttacker(static_cast<AbilityAHtb&>(*ability), *owner,
                                        dynamic_cast<Unit*>(attacker));
            return;
        }
        // True means the item rule has dealt with the notice, which keeps the support casts from
        // answering it too.
        if (ItemUseHeardAttacker(*ability, *owner, dynamic_cast<Unit*>(attacker), victim)) return;
        SupportCastHeardAttacker(*ability, *owner, dynamic_cast<Unit*>(attacker), victim);
    }
};

}  // namespace

AttackerNoticeRules& ComputerAbilityUseRules() {
    // Built on the first call and shared by all later ones, so the reference stays valid until the
    // program ends.
    static ComputerAbilityUse rules;
    return rules;
}

}  // namespace tessera
