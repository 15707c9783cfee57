/*
 * Runs the gold trip as a stack of tasks on the worker. HarvestGoldAt pushes the tasks, and as
 * they run their codes come back through DeliverEvent to MineReached, LeftMine and
 * GoldTripStepDone, in that order. The three share kFlagInsideMine: the first sets it, the second
 * takes gold only while it is set, and the third clears it. StopHarvesting clears it too when a
 * trip is broken off, and takes the worker out of the mine. What is not about gold goes on to
 * AbilityAhrl.
 */
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"

#include "base/game_constants.h"
#include "game/game.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/economy_names.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

// The cast also gives null for an ability of another class, so callers have to test the result.
AbilityAgld* GoldMineOf(const Unit& unit) {
    return dynamic_cast<AbilityAgld*>(FindAbility(unit, AbilityAgld::kTypeCode, true, false, true, false));
}

void AbilityAhar::ApplyLevelValues(Unit& unit) {
    AbilityAhrl::ApplyLevelValues(unit);
    unit.SetFlags(unit.Flags() | kOwnerFlagMines);
    // The cast drops a fraction: a level value of 10.5 gives a load of 10.
    goldCapacity = static_cast<std::int32_t>(LevelValue(kGoldCapacitySlot));
}

void AbilityAhar::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) owner->SetFlags(owner->Flags() & ~kOwnerFlagMines);
    AbilityAhrl::OnRemoval();
}

// Works for a worker in a shaft and for one still queued, as MineLeave handles both. The flag is
// cleared before the mine is looked up, so a second call does nothing, even if the mine is gone by
// then.
void AbilityAhar::StopHarvesting() {
    AbilityAhrl::StopHarvesting();
    if ((flags & kFlagInsideMine) == 0) return;
    flags &= ~kFlagInsideMine;
    const auto* const site = dynamic_cast<const Unit*>(HarvestSite());
    AbilityAgld* const mine = site != nullptr ? GoldMineOf(*site) : nullptr;
    Unit* const worker = OwnerUnitOfAbility();
    if (mine != nullptr && worker != nullptr) mine->MineLeave(*worker, (flags & kFlagFullChop) != 0);
}

namespace {

// Null when the task has no target or its target no longer exists. DeliverEvent then skips
// entering or leaving, while the trip's last step still runs.
Unit* TaskMine(const Agent* task) {
    const auto* const aimed = dynamic_cast<const TargetTask*>(task);
    return aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
}

}  // namespace

// The tasks go on a stack, so the trip is pushed from its end: what PushTripStart adds last runs
// first.
void AbilityAhar::HarvestGoldAt(Unit& mine, const bool /*resume*/) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    MarkBusy();
    // A worker that still carries something keeps its old site until it really reaches this mine.
    if (carried == 0) SetHarvestSite(&mine, false);
    approachTries = 0;
    PushTripEnd(*worker, true);
    PushMineTasks(*worker, mine);
    PushTripStart(*worker);
}

// The mine must be left before the trip step runs, because GoldTripStepDone clears the flag that
// LeftMine needs. The tasks carry the mine as their target so that TaskMine can find it again when
// they run.
void AbilityAhar::PushMineTasks(Unit& worker, Unit& mine) {
    CreateUnitTargetTask(worker, kTaskGoldTripStep, &mine, kRealZero);
    CreateUnitTargetTask(worker, kTaskLeftMine, &mine, kRealZero);
    CreateUnitTargetTask(worker, kTaskMineReached, &mine, kRealZero);
    CreateUnitTask(worker, kTaskForestCollision);
    CreateUnitTargetTask(worker, move_plan::kListenWalk, &mine, kRealZero);
}

void AbilityAhar::HarvestGoldAtPoint(const OrderTarget& record, const bool /*resume*/) {
    StartTripToRecord(record, true);
}

void AbilityAhar::OnGotoFinished(Agent& widget) {
    auto* const mine = dynamic_cast<Unit*>(&widget);
    // A unit that is no usable mine is handled like any other thing found at the point.
    if (mine == nullptr || CheckGoldTarget(mine) != 0) {
        AbilityAhrl::OnGotoFinished(widget);
        return;
    }
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    if (carried == 0) SetHarvestSite(mine, false);
    // The goto task gives way to the walk to the mine.
    PopUnitTask(*worker);
    PushMineTasks(*worker, *mine);
    CreateUnitAnimTask(*worker, 5);
    RunNewTopTask(*worker);
}

// Checks the mine again, since it may have died or been claimed during the walk. A refusal returns
// without setting kFlagInsideMine, so this arrival yields no gold.
void AbilityAhar::MineReached(Unit& mine) {
    if (CheckGoldTarget(&mine) != 0) return;
    if (CarriesGold()) SetHarvestSite(&mine, false);
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    if (!StandsAt(mine)) {
        // The count goes up before the test: short arrivals one to nine each push another walk,
        // and the tenth gives up. That makes ten walks with the first.
        if (++approachTries >= kMostMineApproaches) return;
        CreateUnitTargetTask(*worker, move_plan::kListenWalk, &mine, kRealZero);
        CreateUnitAnimTask(*worker, 5);
        RunNewTopTask(*worker);
        MarkBusy();
        return;
    }
    approachTries = 0;
    // The site must name this mine before the flag is set, because StopHarvesting finds the mine
    // to leave through the site.
    SetHarvestSite(&mine, false);
    AbilityAgld* const ability = GoldMineOf(mine);
    if (ability == nullptr) return;
    ability->MineEnter(*worker);
    flags |= kFlagInsideMine;
}

// Leaves kFlagInsideMine set, as GoldTripStepDone still reads it to choose the depot.
void AbilityAhar::LeftMine(Unit& mine) {
    AbilityAgld* const ability = GoldMineOf(mine);
    if ((flags & kFlagInsideMine) == 0 || ability == nullptr) return;
    const std::int32_t warning =
        GetGameConstInt(economy_names::kEconomySection, economy_names::kLowGoldWarningKey);
    // Read before the gold is taken, so the warning comes only on the crossing. With a warning
    // level of 100 and loads of 10, going from 105 to 95 reports it and from 95 to 85 does not.
    const bool wasAbove = ability->goldRemaining > warning;
    const std::int32_t taken = ability->MineTakeGold(OwnerHarvestsSparingly() ? 1 : goldCapacity);
    CarryAdd(taken, false);
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || taken <= 0) return;
    std::int32_t message = 0;
    // Tested first, so a load that crosses the warning level and empties the mine reports only the
    // empty mine.
    if (ability->goldRemaining <= 0) {
        message = kMessageMineEmpty;
    } else if (wasAbove && ability->goldRemaining <= warning) {
        message = kMessageMineLow;
    }
    // Every machine records it alike; only the worker's owner's shows it.
    if (message != 0)
        AppendGameEvent(MineGoldMessageDue{mine.Handle(), worker->ownerIndex, message,
                                           GetUnitTypeRace(worker->typeRecord)});
}

Unit* AbilityAhar::GoldTripStepDone() {
    // Kept before the flag is cleared, since the depot search wants to know whether the worker
    // comes from inside.
    const bool wasInside = (flags & kFlagInsideMine) != 0;
    flags &= ~kFlagInsideMine;
    Unit* const worker = OwnerUnitOfAbility();
    // Without a load, or with another order queued, the worker is not sent to a depot and does not
    // wait for one.
    if (carried <= 0 || worker == nullptr || HasQueuedOrder(*worker, false) != 0) return nullptr;
    Unit* const depot = FindNearestDepot(wasInside);
    if (depot == nullptr || CheckTargetOrderForm(kOrderReturn, depot) != 0) {
        flags |= kFlagWaitsForDepot;
        return nullptr;
    }
    OrderWorkerTo(*worker, kOrderReturn, *depot);
    return depot;
}

void AbilityAhar::DeliverEvent(platform::objects::Event& event) {
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    Unit* const mine = ran != nullptr ? TaskMine(ran->subject) : nullptr;
    switch (event.code) {
        case kTaskMineReached:
            if (mine != nullptr) MineReached(*mine);
            return;
        case kTaskLeftMine:
            if (mine != nullptr) LeftMine(*mine);
            return;
        case kTaskGoldTripStep:
            GoldTripStepDone();
            return;
        default:
            AbilityAhrl::DeliverEvent(event);
    }
}

// The codes here must match the cases in DeliverEvent; a code missing here would not be listened
// for on the owner.
void AbilityAhar::ListenOnOwner(Unit& owner, const bool on) {
    AbilityAhrl::ListenOnOwner(owner, on);
    ListenForCodes(owner, {kTaskMineReached, kTaskLeftMine, kTaskGoldTripStep}, on);
}

TESSERA_BIND_CLASS(AbilityAhar, "Ahar")

}  // namespace tessera
