#include "sim/abilities/autouse/mana_items.h"

#include "game/game.h"
#include "sim/abilities/autouse/computer_unit_facts.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/items/ability_aima_item_mana.h"
#include "sim/abilities/classes/items/ability_aimr_item_area_mana.h"
#include "sim/abilities/classes/items/ability_aira_item_area_restore.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

// What a restore must leave free of the maximum not to count as wasted.
constexpr Real kManaMargin = 50;

// The items tried, in this order, each by its class exactly.
constexpr TypeCode kManaItems[] = {AbilityAIma::kTypeCode, AbilityAImr::kTypeCode, AbilityAIre::kTypeCode,
                                   AbilityAIra::kTypeCode};

bool WantsAnItem(const AbilityAAsp& spell, const Unit& owner) {
    const auto* const restore =
        dynamic_cast<const AbilityAIma*>(FindAbility(owner, AbilityAIma::kTypeCode, true, false, true, true));
    if (restore != nullptr &&
        owner.mana.GetValue() + restore->amount.Value() + kManaMargin <= owner.mana.GetMaximum())
        return true;
    return !spell.AbilityHasPool(true);
}

// The first mana item's cast order, given now; false when the unit has none.
bool UseFirstManaItem(Unit& owner) {
    for (const TypeCode code : kManaItems) {
        auto* const item = dynamic_cast<AbilityAAsp*>(FindAbility(owner, code, false, false, true, true));
        if (item == nullptr) continue;
        if (Order* const order = CreateOrder(item->GetCastOrderId(), owner.ownerIndex))
            ExecuteOrderInstantly(owner, order);
        return true;
    }
    return false;
}

}  // namespace

bool UseManaItemsBeforeCast(AbilityAAsp& spell) {
    bool used = false;
    // Each use must raise the mana: an item that gives nothing (cooling down, used up) ends the
    // round rather than being ordered again and again.
    for (Real before = -1;;) {
        if (IsGameSettingSet(kSettingNoEnergyCost) || spell.LevelCost() == 0) return used;
        Unit* const owner = spell.OwnerUnitOfAbility();
        if (owner == nullptr || !IsComputerControlled(*owner)) return used;
        const Real mana = owner->mana.GetValue();
        if (used && mana <= before) return used;
        if (!WantsAnItem(spell, *owner) || !UseFirstManaItem(*owner)) return used;
        used = true;
        before = mana;
    }
}

bool UseManaItemsBeforeCastOrder(Unit& caster, const std::uint32_t castOrderId) {
    AbilityAAsp* spell = nullptr;
    ForEachAbility(caster, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        auto* const candidate = dynamic_cast<AbilityAAsp*>(&agent);
        if (candidate != nullptr && (candidate->flags & AbilityAAsp::kFlagItemSpell) == 0 &&
            candidate->GetCastOrderId() == castOrderId)
            spell = candidate;
        return spell == nullptr;
    });
    return spell != nullptr && UseManaItemsBeforeCast(*spell);
}

}  // namespace tessera
