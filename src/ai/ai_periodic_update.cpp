// What a computer player does on its own every two time units, besides its script: the delayed
// orders age, free workers go back to structures that lost their builder, one worker repairs the
// most damaged unit, the defence forgets a target its captain let go, idle lumber carriers
// take their load home, and the player's own shops buy for it.

#include <functional>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "ai/ai_unit_record.h"
#include "ai/heroes/ai_hero_skills.h"
#include "sim/abilities/autouse/shop_purchases.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/abilities/classes/economy/ability_ahrl_lumber_harvest.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {
namespace {

constexpr OrderId kOrderJob = 0xD0006;
constexpr OrderId kOrderSmart = 0xD0003;
// Ordered somewhere by its computer player's own logic, not working.
constexpr std::int32_t kActivityOrderedAway = 7;
// Damage below this is not worth a repair.
constexpr Real kLeastRepairedDamage = 10.0f;
constexpr Real kMobileRepairReachSquared = 1500.0f * 1500.0f;
constexpr Real kNoDamagedLife = 9999.0f;
constexpr std::uint32_t kFlagRepairAnyDamaged = 0x800;

bool IsVisible(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagHidden) == 0;
}

void IssueJob(Unit& unit, const std::int32_t player) {
    if (Order* const job = CreateOrder(kOrderJob, player)) IssueUnitOrderNow(unit, job);
}

// The target order on the unit, replacing the worker's queue, and its job behind it.
void SendAt(Unit& worker, const OrderId orderId, const Unit& target, const std::int32_t player) {
    OrderTargetArgs args;
    args.target = &target;
    if (Order* const order = CreateTargetOrder(orderId, player, args))
        QueueUnitOrder(worker, order, true, true);
    IssueJob(worker, player);
}

AbilityArep* RepairAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityArep*>(FindAbility(unit, AbilityArep::kTypeCode, true, false, true, false));
}

const AbilityABnP* SiteAbilityOf(const Unit& unit) {
    return dynamic_cast<const AbilityABnP*>(
        FindAbility(unit, AbilityABnP::kTypeCode, true, false, true, false));
}

// A structure put up by a worker whose builder is gone: its site links the build ability of the
// worker on it, and nothing while nobody works on it.
bool LostItsBuilder(const Unit& unit) {
    if (!IsVisible(unit) || !IsUnitInPlay(unit, true) || (unit.unitFlags & kUnitFlagUnderConstruction) == 0)
        return false;
    const AbilityABnP* const site = SiteAbilityOf(unit);
    return site != nullptr && !IsLive(site->builder);
}

// A worker free to go: idle or gathering, not held busy, and not tied to a harvest site.
bool IsFreeToResume(const Unit& unit) {
    const std::int32_t activity = UnitActivityOf(unit);
    const UnitAIRecord* const record = AIRecordOf(unit);
    if (!IsWorkerUnit(unit) || !IsVisible(unit) || record == nullptr || record->IsHeldBusy()) return false;
    if (activity != unit_activity::kIdle && activity != unit_activity::kGatheringGold) return false;
    const auto* const harvest = dynamic_cast<const AbilityAhar*>(HarvestAbilityOf(unit));
    return harvest == nullptr || harvest->HarvestSite() == nullptr;
}

bool MayRepair(const std::int32_t activity) {
    return activity == unit_activity::kIdle || activity == kActivityOrderedAway ||
           activity == unit_activity::kGatheringGold || activity == unit_activity::kGatheringLumber;
}

// An idle lumber worker that carries lumber from a tree it still knows.
bool CarriesLumberHome(const Unit& unit) {
    return IsVisible(unit) && UnitActivityOf(unit) == unit_activity::kIdle && IsOnALumberRound(unit);
}

}  // namespace

void AIPlayer::PeriodicUpdate() {
    // Each update allows one reaction to a sighted enemy.
    aiFlags |= kFlagMaySightEnemy;
    AgePendingOrders();
    ResumeUnfinishedBuildings();
    RepairStep();
    if (ResolveAs<Unit>(defenseTarget) != nullptr && DefenseCaptain() != nullptr && !CaptainHasTarget(false))
        SetTarget(2, nullptr);
    ForEachUnit(*this, [&](Unit& unit) {
        if (!CarriesLumberHome(unit)) return true;
        if (Order* const order = CreateOrder(AbilityAhrr::kOrderReturnOnly, unit.ownerIndex))
            QueueUnitOrder(unit, order, true, true);
        if (const UnitAIRecord* const record = AIRecordOf(unit)) {
            if (IsLive(record->captain) || IsLive(record->guardPost)) {
                IssueJob(unit, unit.ownerIndex);
            } else {
                PlaceNewUnit(unit);
            }
        }
        return true;
    });
    // The units are gathered first: what a shop sells joins the list being walked.
    std::vector<Unit*> units;
    ForEachUnit(*this, [&](Unit& unit) {
        units.push_back(&unit);
        return true;
    });
    for (Unit* const unit : units) AIShopPurchases(*unit);
    LearnSkillsOfHeroes(*this);
}

void AIPlayer::ResumeUnfinishedBuildings() {
    if (IsBuildInProgress()) return;
    ForEachUnit(*this, [&](Unit& structure) {
        if (!LostItsBuilder(structure)) return true;
        ForEachUnit(*this, [&](Unit& worker) {
            if (!IsFreeToResume(worker)) return true;
            SendAt(worker, kOrderSmart, structure, playerIndex);
            return false;
        });
        return true;
    });
}

Unit* AIPlayer::TakeRepairWorker() {
    if (Unit* const kept = ResolveAs<Unit>(repairWorker)) {
        const std::int32_t activity = UnitActivityOf(*kept);
        if (activity == unit_activity::kRepairing) return nullptr;
        if (activity == unit_activity::kIdle || activity == unit_activity::kGatheringGold ||
            activity == unit_activity::kGatheringLumber)
            return kept;
    }
    repairWorker.Clear();
    Unit* taken = nullptr;
    ForEachUnit(*this, [&](Unit& unit) {
        if (IsWorkerUnit(unit) && IsVisible(unit) && RepairAbilityOf(unit) != nullptr &&
            MayRepair(UnitActivityOf(unit)))
            taken = &unit;
        return taken == nullptr;
    });
    if (taken != nullptr) SetToLiveAgent(repairWorker, taken);
    return taken;
}

void AIPlayer::RepairStep() {
    Unit* const kept = ResolveAs<Unit>(repairWorker);
    if (kept != nullptr && UnitActivityOf(*kept) == unit_activity::kRepairing) return;
    Unit* const worker = TakeRepairWorker();
    AbilityArep* const repair = worker != nullptr ? RepairAbilityOf(*worker) : nullptr;
    if (repair == nullptr) return;
    const OrderId orderId = repair->GetOrderId();
    Unit* const winner = ChooseRepairTarget(
        *worker, [&](Unit& unit) { return repair->CheckTargetOrderForm(orderId, &unit) == 0; });
    if (winner != nullptr) SendAt(*worker, orderId, *winner, playerIndex);
}

bool AIPlayer::SendToRepair(Unit& damaged) {
    if (damaged.GetLife() >= damaged.GetLifeMaximum() - kLeastRepairedDamage) return false;
    Unit* const worker = TakeRepairWorker();
    AbilityArep* const repair = worker != nullptr && worker != &damaged ? RepairAbilityOf(*worker) : nullptr;
    if (repair == nullptr) return false;
    const OrderId orderId = repair->GetOrderId();
    if (repair->CheckTargetOrderForm(orderId, &damaged) != 0) return false;
    SendAt(*worker, orderId, damaged, playerIndex);
    return true;
}

Unit* AIPlayer::ChooseRepairTarget(const Unit& worker, const std::function<bool(Unit&)>& accepted) {
    const Vector2 at = UnitPoint(worker);
    Unit* winner = nullptr;
    Real lowest = kNoDamagedLife;
    ForEachUnit(*this, [&](Unit& unit) {
        if (!IsVisible(unit)) return true;
        // A unit of the structure bit only when the script lets every unit be repaired.
        if ((aiFlags & kFlagRepairAnyDamaged) == 0 && IsUnitInPlay(unit, false)) return true;
        if ((unit.unitFlags & (kUnitFlagUnderConstruction | kUnitFlagUpgrading)) ==
            kUnitFlagUnderConstruction)
            return true;
        const Real life = unit.GetLife();
        if (life >= unit.GetLifeMaximum() - kLeastRepairedDamage || !accepted(unit)) return true;
        if (UnitCanMove(unit, false, false) &&
            SquaredDistance(UnitPoint(unit), at) > kMobileRepairReachSquared)
            return true;
        if (life < lowest) {
            lowest = life;
            winner = &unit;
        }
        return true;
    });
    return winner;
}

}  // namespace tessera
