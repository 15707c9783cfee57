/*
 * Offers the types a unit can upgrade into as orders, each order id being the type code itself,
 * and starts the chosen one. UsesOrder and CanDoOrder both check the id through IsUpgradeType,
 * which reads the list afresh from the owner's present type. DeliverOrder repeats the CanDoOrder
 * check, then leaves the payment, the food booking and the type change to a new AbilityAUnP.
 */
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"

#include <algorithm>

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/construction/ability_aunp_upgrade_in_progress.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

// The UpgradesTo list of a type's interface record.
constexpr int kUpgradesList = 4;

}  // namespace

std::vector<TypeCode> AbilityAupg::UpgradeTypes() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return {};
    return TypeUI::GetLevelCodes(owner->typeRecord, kUpgradesList, 0);
}

bool AbilityAupg::IsUpgradeType(const TypeCode type) const {
    const std::vector<TypeCode> types = UpgradeTypes();
    // Zero is refused even if the list holds it, so an empty entry never becomes an order.
    return type != 0 && std::find(types.begin(), types.end(), type) != types.end();
}

bool AbilityAupg::UsesOrder(const OrderId orderId) const {
    return IsUpgradeType(orderId);
}

OrderCheckStatus AbilityAupg::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    const Unit* const owner = OwnerUnitOfAbility();
    Game* const game = GetGame();
    const Player* const payer =
        owner != nullptr && game != nullptr ? game->GetPlayer(owner->ownerIndex) : nullptr;
    // A null payer also covers a missing owner, so the owner is read only after that test.
    if (payer == nullptr || owner->ownerIndex != player || !IsUpgradeType(orderId) ||
        (owner->unitFlags & AbilityAUnP::kUnitFlagUpgrading) != 0)
        return order_status::kNobody;
    if (!PlayerMeetsRequirements(*payer, orderId, 0)) return kStatusRequirements;
    // The food the new type needs beyond the unit's own is booked when the upgrade starts.
    const std::int32_t food = AbilityAUnP::ExtraFood(owner->typeRecord, orderId);
    if (food > 0) {
        const std::int32_t after = payer->Stat(kStatSupplyUsed) + food;
        // With 85 used and 6 extra, 91 passes the cap of 90 and this is the answer however much
        // food is provided. With 40 used, 41 provided and 2 extra, 42 fails the next test instead.
        if (after > kFoodCap) return kStatusFoodCap;
        if (after > payer->Stat(kStatSupplyProvided)) return kStatusCannotAfford;
    }
    // The player's gold and lumber are kept in tenths.
    if (payer->Stat(kStatGold) / 10 < GetUnitTypeGoldCost(orderId) ||
        payer->Stat(kStatLumber) / 10 < GetUnitTypeLumberCost(orderId))
        return kStatusCannotAfford;
    return order_status::kAccepted;
}

void AbilityAupg::DeliverOrder(const OrderId orderId, Order& /*order*/) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || CanDoOrder(orderId, owner->ownerIndex) != order_status::kAccepted) return;
    auto* const upgrade = dynamic_cast<AbilityAUnP*>(MakeAbilityOfClass(AbilityAUnP::kTypeCode));
    if (upgrade == nullptr) return;
    // The cost is taken and the type changes here, so the return above leaves the unit and its
    // player untouched.
    upgrade->BeginUpgrade(*owner, orderId);
    AddAbilityAndNotify(*owner, *upgrade);
}

TESSERA_BIND_CLASS(AbilityAupg, "Aupg")

}  // namespace tessera
