#include "sim/abilities/classes/construction/ability_aunp_upgrade_in_progress.h"

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_events.h"
#include "sim/units/core/unit_notifications.h"
#include "sim/units/core/unit_type_cache.h"
#include "sim/units/core/unit_type_change.h"

namespace tessera {
namespace {

Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

}  // namespace

void AbilityAUnP::BeginUpgrade(Unit& unit, const TypeCode newType) {
    const auto from = static_cast<TypeCode>(unit.typeRecord);
    oldType = from;
    if (Player* const player = PlayerOf(unit.ownerIndex)) {
        player->AddResource(kStatGold, -GetUnitTypeGoldCost(newType));
        player->AddResource(kStatLumber, -GetUnitTypeLumberCost(newType));
    }
    const Real oldArmor = unit.armor.Value();
    ChangeUnitType(unit, newType, 0, false, false);
    // The old armor holds until the upgrade is done.
    AddUnitArmor(unit, oldArmor - unit.armor.Value());
    AttachAbilityToOwner(unit);
    unit.unitFlags |= kUnitFlagUpgrading;
    BeginJob(unit, static_cast<Real>(GetUnitTypeBuildTime(newType)));
    PostUpgradeStartedEvent(unit, newType);
}

void AbilityAUnP::EndUpgrade(Unit& unit) {
    StopProgress();
    unit.unitFlags &= ~kUnitFlagUpgrading;
    // The unit's other abilities were held while the upgrade ran; they come back with its end.
    ReleaseHeldAbilities(unit);
    RemoveAbility(unit, this);
}

void AbilityAUnP::CompleteConstruction() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr || (unit->unitFlags & kUnitFlagUpgrading) == 0) return;
    const auto type = static_cast<TypeCode>(unit->typeRecord);
    const auto from = static_cast<TypeCode>(oldType);
    AddUnitArmor(*unit, GetUnitTypeArmor(type) - GetUnitTypeArmor(from));
    AdjustUnitMaxLife(*unit, GetUnitTypeBaseLife(type) - GetUnitTypeBaseLife(from), 2);
    PostUpgradeFinishedEvent(*unit, from);
    EndUpgrade(*unit);
}

void AbilityAUnP::CancelConstruction() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr || (unit->unitFlags & kUnitFlagUpgrading) == 0) return;
    const auto type = static_cast<TypeCode>(unit->typeRecord);
    const Real share = GetGameConstReal(kRefundSection, kRefundKey);
    if (Player* const player = PlayerOf(unit->ownerIndex)) {
        player->AddResource(kStatGold, RefundedAmount(GetUnitTypeGoldCost(type), share));
        player->AddResource(kStatLumber, RefundedAmount(GetUnitTypeLumberCost(type), share));
    }
    // The armor held back goes with the type it was held for.
    const Real heldArmor = unit->armor.Value();
    ChangeUnitType(*unit, static_cast<TypeCode>(oldType), 0, false, false);
    AddUnitArmor(*unit, heldArmor - unit->armor.Value());
    PostUpgradeCancelledEvent(*unit, static_cast<TypeCode>(unit->typeRecord));
    EndUpgrade(*unit);
}

OrderCheckStatus AbilityAUnP::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    const Unit* const unit = OwnerUnitOfAbility();
    if (orderId != kCancelOrder || unit == nullptr || unit->ownerIndex != player ||
        (unit->unitFlags & kUnitFlagUpgrading) == 0)
        return order_status::kNobody;
    return order_status::kAccepted;
}

TESSERA_BIND_CLASS(AbilityAUnP, "AUnP")

}  // namespace tessera
