#include "sim/abilities/classes/construction/ability_aunp_upgrade_in_progress.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_scale.h"

namespace tessera {
namespace {

Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

}  // namespace

std::int32_t AbilityAUnP::ExtraFood(const TypeCode from, const TypeCode to) {
    return std::max(0, GetUnitTypeStat5Value(to) - GetUnitTypeStat5Value(from));
}

Real AbilityAUnP::TypeModelScale(const TypeCode type) {
    const UnitDataTable* const table = GetUnitDataTable();
    return table != nullptr ? table->GetFloatField(type, UnitDataTable::kModelScaleSlot) : kRealZero;
}

bool AbilityAUnP::ScaleFollowsProgress() const {
    return RealAbs(newScale - oldScale) >= kScaleTolerance;
}

Real AbilityAUnP::ModelScaleNow() const {
    if (!ScaleFollowsProgress()) return newScale;
    const Real total = progressTotal.Value();
    const Real done = total > kRealZero
                          ? std::clamp((total - progressLeft.GetValue()) / total, kRealZero, 1.0f)
                          : kRealZero;
    return oldScale + (newScale - oldScale) * done;
}

bool AbilityAUnP::ModelScaleGrowth(Real& growth) const {
    const Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr || (unit->unitFlags & kUnitFlagUpgrading) == 0 || !ScaleFollowsProgress())
        return false;
    growth = ModelScaleNow() - UnitTypeModelScale(*unit);
    return true;
}

void AbilityAUnP::BeginUpgrade(Unit& unit, const TypeCode newType) {
    const auto from = static_cast<TypeCode>(unit.typeRecord);
    oldType = from;
    if (Player* const player = PlayerOf(unit.ownerIndex)) {
        player->AddResource(kStatGold, -GetUnitTypeGoldCost(newType));
        player->AddResource(kStatLumber, -GetUnitTypeLumberCost(newType));
    }
    oldScale = TypeModelScale(from);
    newScale = TypeModelScale(newType);
    const Real oldArmor = unit.armor.Value();
    // The unit is counted as the new type at once; its food stays as it was (the unit still
    // stands and feeds what it fed) but for the extra food the new type needs, booked now.
    ChangeUnitType(unit, newType, kCreateCountFinished | kChangeKeepSupply, false, false);
    extraFood = ExtraFood(from, newType);
    AddTypeSupply(unit.ownerIndex, kStatSupplyUsed, extraFood);
    // The old armor holds until the upgrade is done.
    AddUnitArmor(unit, oldArmor - unit.armor.Value());
    AttachAbilityToOwner(unit);
    if (Player* const player = PlayerOf(unit.ownerIndex)) player->AddTypeCount1(from);
    unit.unitFlags |= kUnitFlagUpgrading;
    RefreshUnitScale(unit);
    ListenForOwnerChange(unit, *this, true);
    ListenForUnitLeavesPlay(unit, this, true);
    BeginJob(unit, static_cast<Real>(GetUnitTypeBuildTime(newType)));
    PostUpgradeStartedEvent(unit, newType);
}

bool AbilityAUnP::EndOldTypeCount(Unit& unit) {
    if ((unit.unitFlags & kUnitFlagUpgrading) == 0) return false;
    unit.unitFlags &= ~kUnitFlagUpgrading;
    ListenForOwnerChange(unit, *this, false);
    ListenForUnitLeavesPlay(unit, this, false);
    if (Player* const player = PlayerOf(unit.ownerIndex))
        player->RemoveTypeCount1(static_cast<TypeCode>(oldType));
    return true;
}

void AbilityAUnP::EndUpgrade(Unit& unit) {
    StopProgress();
    // The unit's other abilities were held while the upgrade ran; they come back with its end.
    ReleaseHeldAbilities(unit);
    RemoveAbility(unit, this);
    RefreshUnitScale(unit);
}

void AbilityAUnP::CompleteConstruction() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr || !EndOldTypeCount(*unit)) return;
    const auto type = static_cast<TypeCode>(unit->typeRecord);
    const auto from = static_cast<TypeCode>(oldType);
    AddUnitArmor(*unit, GetUnitTypeArmor(type) - GetUnitTypeArmor(from));
    AdjustUnitMaxLife(*unit, GetUnitTypeBaseLife(type) - GetUnitTypeBaseLife(from), 2);
    // The food it provides is the new type's from now on; the food it uses was booked at the
    // start, and its removal takes back the new type's.
    if ((unit->countFlags & kCountSupplyProvided) != 0)
        AddTypeSupply(unit->ownerIndex, kStatSupplyProvided,
                      GetUnitTypeStat4Value(type) - GetUnitTypeStat4Value(from));
    if (extraFood > 0) unit->countFlags |= kCountSupplyUsed;
    extraFood = 0;
    PostUpgradeFinishedEvent(*unit, from);
    EndUpgrade(*unit);
}

void AbilityAUnP::CancelConstruction() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr || !EndOldTypeCount(*unit)) return;
    const auto type = static_cast<TypeCode>(unit->typeRecord);
    // The unit's player now is refunded: after a change of hands the upgrade is the new owner's.
    const Real share = GetGameConstReal(kRefundSection, kRefundKey);
    if (Player* const player = PlayerOf(unit->ownerIndex)) {
        player->AddResource(kStatGold, RefundedAmount(GetUnitTypeGoldCost(type), share));
        player->AddResource(kStatLumber, RefundedAmount(GetUnitTypeLumberCost(type), share));
    }
    AddTypeSupply(unit->ownerIndex, kStatSupplyUsed, -extraFood);
    extraFood = 0;
    // The armor held back goes with the type it was held for.
    const Real heldArmor = unit->armor.Value();
    ChangeUnitType(*unit, static_cast<TypeCode>(oldType), kCreateCountFinished | kChangeKeepSupply, false,
                   false);
    AddUnitArmor(*unit, heldArmor - unit->armor.Value());
    PostUpgradeCancelledEvent(*unit, static_cast<TypeCode>(unit->typeRecord));
    EndUpgrade(*unit);
}

void AbilityAUnP::StopUpgrade(Unit& unit) {
    if (!EndOldTypeCount(unit)) return;
    AddTypeSupply(unit.ownerIndex, kStatSupplyUsed, -extraFood);
    extraFood = 0;
    StopProgress();
    RefreshUnitScale(unit);
}

void AbilityAUnP::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitLeavesPlay) {
        // A unit that dies while it upgrades stops counting as its old type with its death.
        if (Unit* const unit = OwnerUnitOfAbility()) StopUpgrade(*unit);
        return;
    }
    const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event);
    if (event.code != kOwnerChangeEvent || change == nullptr) {
        AbilityAInP::DeliverEvent(event);
        return;
    }
    // The old type counted for the upgrade moves with the unit; the unit's own counts and food
    // have moved with it already, and the extra food booked for the new type with them.
    const auto from = static_cast<TypeCode>(oldType);
    if (Player* const before = PlayerOf(change->oldOwner)) before->RemoveTypeCount1(from);
    if (Player* const after = PlayerOf(change->newOwner)) after->AddTypeCount1(from);
    AddTypeSupply(change->oldOwner, kStatSupplyUsed, -extraFood);
    AddTypeSupply(change->newOwner, kStatSupplyUsed, extraFood);
}

void AbilityAUnP::OnRemoval() {
    if (Unit* const unit = OwnerUnitOfAbility()) StopUpgrade(*unit);
    AbilityAInP::OnRemoval();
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
