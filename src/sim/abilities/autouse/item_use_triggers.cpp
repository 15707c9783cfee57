#include "sim/abilities/autouse/item_use_triggers.h"

#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/healing/item_heals.h"
#include "sim/abilities/classes/items/ability_aipm_item_invulnerability.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr Real kAmountSlack = 0.001f;
// The stone skin waits for a hit that finds its carrier this low.
constexpr Real kNearlyDead = 100;
// The carrier is already out of harm's way (its hide count is raised).
constexpr std::uint32_t kStatusHidden = 0x8;

bool MissingAtLeast(const Unit& owner, const Real amount) {
    return owner.GetLifeMaximum() - owner.GetLife() >= amount - kAmountSlack;
}

bool EnemySource(const Unit& owner, const Unit* const source) {
    return source != nullptr && !IsUnitAllyOf(owner, *source);
}

}  // namespace

bool ItemUseWanted(const Ability& item, const Unit& owner, const Unit* const source) {
    const TypeCode code = item.GetTypeCode();
    if (code == AbilityAIhe::kTypeCode)
        return MissingAtLeast(owner, static_cast<const AbilityAIhe&>(item).healAmount.Value());
    if (code == AbilityAIre::kTypeCode)
        return MissingAtLeast(owner, static_cast<const AbilityAIre&>(item).lifeAmount.Value());
    if (code == AbilityAIpm::kTypeCode)
        return (owner.statusWord & kStatusHidden) == 0 && !(owner.GetLife() > kNearlyDead) &&
               EnemySource(owner, source);
    return false;
}

bool ItemUseHeardAttacker(Ability& item, Unit& owner, Unit* const attacker, const Unit& victim) {
    const TypeCode code = item.GetTypeCode();
    // All three are item spells (below "AAsm").
    if (code != AbilityAIhe::kTypeCode && code != AbilityAIre::kTypeCode && code != AbilityAIpm::kTypeCode)
        return false;
    auto& spell = static_cast<AbilityAAsp&>(item);
    if (&victim != &owner || spell.AbilityCanCastNow() != 0) return true;
    if (!ItemUseWanted(item, owner, attacker)) return true;
    if (Order* const use = CreateOrder(spell.GetCastOrderId(), owner.ownerIndex))
        ExecuteOrderInstantly(owner, use);
    return true;
}

}  // namespace tessera
