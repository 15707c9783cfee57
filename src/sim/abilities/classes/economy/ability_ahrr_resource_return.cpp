/*
 * Carries a worker's load from the harvest site to a depot and turns it into stock for its player.
 * CarryAdd fills the load, a return order builds a task stack that walks the worker to a depot,
 * and the task at the bottom of that walk comes back as an event that ends in Deposit. The amount
 * in carried and the lumber bit in flags describe the load together, so both must be read before
 * either changes. The load stays on the worker until Deposit runs, so a trip that fails loses
 * nothing. Depots may vanish or start refusing on the way, which is why the target is checked
 * again on arrival.
 */
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"

#include <algorithm>
#include <limits>

#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_texts.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// Sets the animation the worker already has once more, so that a load tag just added or removed
// shows at once.
void RefreshLoadAnimation(Unit& worker) {
    SetUnitMainAnimation(worker, GetUnitMainAnimTag(worker), 0, false);
}

// The worker's order on the goal, aimed at where the goal stands.
TargetOrder* TargetOrderOn(const Unit& worker, const OrderId orderId, Widget& goal) {
    OrderTargetArgs args;
    args.target = &goal;
    if (const MovingPointRef* const place = goal.PositionPoint()) {
        const Vector3 at = place->GetPosition();
        args.x = at.x;
        args.y = at.y;
    }
    return CreateTargetOrder(orderId, worker.ownerIndex, args);
}

// Null when the task is null or has no target, when the target's handle no longer resolves, or
// when the target is not a unit. OnDepotReached treats all of these as a lost depot.
Unit* TaskTargetUnit(const Agent* task) {
    const auto* const aimed = dynamic_cast<const TargetTask*>(task);
    return aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
}

}  // namespace

// A capacity of 0 means the worker cannot gather that kind at all, and a bonus must not change
// that: with a delta of 2, 10 becomes 12 but 0 stays 0.
void AbilityAhrr::AddGoldCapacity(const std::int32_t delta) {
    if (goldCapacity != 0) goldCapacity += delta;
}

void AbilityAhrr::AddLumberCapacity(const std::int32_t delta) {
    if (lumberCapacity != 0) lumberCapacity += delta;
}

// The load is capped at the capacity of its kind and the excess is lost: with 8 carried, a
// capacity of 10 and an amount of 5, the load becomes 10 and the answer is 1. An amount of 0
// answers 0 even when the load is already full.
std::int32_t AbilityAhrr::CarryAdd(const std::int32_t amount, const bool isLumber) {
    if (amount == 0) return 0;
    // This has to come before flags changes below, because Deposit reads the old kind from there
    // to know which animation tag to remove.
    if (carried > 0 && CarriesLumber() != isLumber) Deposit(false);
    Unit* const worker = OwnerUnitOfAbility();
    // The tag goes on only when a load begins, so that the single removal in Deposit matches it. A
    // load dropped just above counts as a new beginning.
    if (carried == 0 && worker != nullptr) {
        AddUnitAnimTag(*worker, isLumber ? kLumberLoadTag : kGoldLoadTag);
        RefreshLoadAnimation(*worker);
        RefreshOwnerCommandCard();
    }
    const std::int32_t capacity = isLumber ? lumberCapacity : goldCapacity;
    // The sum is taken in 64 bits: a large amount cannot wrap the load round.
    carried = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(carried) + amount, capacity));
    flags = isLumber ? flags | kFlagCarriesLumber : flags & ~kFlagCarriesLumber;
    return carried >= capacity ? 1 : 0;
}

// Both kinds of emptying end here: handing over at a depot, and dropping the load without credit.
// In either case the load is 0 afterwards, even when no player was found to credit.
void AbilityAhrr::Deposit(const bool credit) {
    if (carried == 0) return;
    const bool lumber = CarriesLumber();
    Unit* const worker = OwnerUnitOfAbility();
    if (worker != nullptr) {
        RemoveUnitAnimTag(*worker, lumber ? kLumberLoadTag : kGoldLoadTag);
        RefreshLoadAnimation(*worker);
    }
    Game* const game = GetGame();
    Player* const player =
        credit && worker != nullptr && game != nullptr ? game->GetPlayer(worker->ownerIndex) : nullptr;
    if (player != nullptr && carried > 0) {
        const std::uint32_t stat = lumber ? kStatLumber : kStatGold;
        // The stock is compared before and after because AddResource may let in less than it was
        // given. Stats count in tenths, so a rise from 9950 to 10000 is shown as 5.
        const std::int32_t before = player->Stat(stat);
        player->AddResource(stat, lumber && OwnerHarvestsSparingly() ? 1 : carried);
        // What the stock's cap let in, in whole units.
        const std::int32_t credited = (player->Stat(stat) - before) / 10;
        if (credited > 0)
            AppendGameEvent(ResourceTextDue{worker->Handle(), worker->ownerIndex, credited, lumber});
    }
    carried = 0;
    RefreshOwnerCommandCard();
}

bool AbilityAhrr::OwnerHarvestsSparingly() const {
    const Unit* const worker = OwnerUnitOfAbility();
    return worker != nullptr && GetComputerPlayers().HarvestsSparingly(worker->ownerIndex);
}

// Each step of the trip relies on this one test: choosing a depot, accepting an order and handing
// over. An empty load is refused everywhere, so the searches below find nothing for a worker that
// carries nothing.
std::int32_t AbilityAhrr::CheckDepositTarget(const Agent* depot) const {
    const auto* const unit = dynamic_cast<const Unit*>(depot);
    const Unit* const worker = OwnerUnitOfAbility();
    if (carried == 0 || unit == nullptr || worker == nullptr || unit->IsDead()) return kStatusRefused;
    if (unit->ownerIndex != worker->ownerIndex) return kStatusRefused;
    // A depot still being built holds its marker with its other abilities: it takes loads once it
    // stands.
    if ((unit->unitFlags & kUnitFlagUnderConstruction) != 0) return kStatusRefused;
    const bool takes = CarriesLumber() ? DepotTakesLumber(*unit) : DepotTakesGold(*unit);
    return takes ? 0 : kStatusRefused;
}

Unit* AbilityAhrr::FindNearestDepot(const bool useLast) {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || worker->ownerIndex == kNoPlayer) return nullptr;
    // The remembered depot wins without any comparison of distance, as long as it still takes the
    // load. The search below runs only when it is gone or refuses.
    if (useLast) {
        auto* const last = dynamic_cast<Unit*>(ResolveHandle(lastDepot.Handle()));
        if (last != nullptr && CheckDepositTarget(last) == 0) return last;
    }
    Unit* best = nullptr;
    Real bestDistance = std::numeric_limits<Real>::max();
    // The search goes over the depot markers rather than over units, and each marker leads to the
    // unit that holds it.
    for (Ability* const marker : CollectAgentsOfType<Ability>(kResourceDepotCode, true)) {
        Unit* const depot = marker->OwnerUnitOfAbility();
        if (depot == nullptr || CheckDepositTarget(depot) != 0) continue;
        const Real distance = WorldDistance(*worker, *depot);
        if (!IsNearerCandidate(*depot, distance, best, bestDistance)) continue;
        best = depot;
        bestDistance = distance;
    }
    // Only a search with useLast writes the result back, and finding none clears the memory.
    // Without useLast, lastDepot stays as it was.
    if (useLast) {
        if (best != nullptr) {
            lastDepot.Set(GetAgentLink(best), 0);
        } else {
            lastDepot.Set(nullptr, 0);
        }
    }
    return best;
}

// Null has two meanings here: the load was handed over, or no other depot takes it. A caller can
// tell them apart by carried, which is 0 only after the deposit.
Unit* AbilityAhrr::DepotReached(Agent* depot) {
    if (depot == nullptr || CheckDepositTarget(depot) != 0) {
        lastDepot.Set(nullptr, 0);
        return FindNearestDepot(false);
    }
    approachTries = 0;
    Deposit(true);
    return nullptr;
}

void AbilityAhrr::OrderWorkerTo(Unit& worker, const OrderId orderId, Widget& goal) {
    QueueUnitOrder(worker, TargetOrderOn(worker, orderId, goal), true, true);
    // The new order's tasks have run as far as they could: the stack this task stood on is gone.
    worker.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
}

// Serves two separate needs. A worker that knows its site forgets its old depot so that the next
// search can pick the new one, and a worker standing idle with a load it could not bring home is
// sent off.
void AbilityAhrr::OnDepotAvailable(const Unit& depot) {
    const bool takesGold = DepotTakesGold(depot);
    const bool takesLumber = DepotTakesLumber(depot);
    if (!lastDepot.IsEmpty()) {
        const bool siteIsTree = (flags & kFlagSiteIsTree) != 0;
        const bool knowsSite = !harvestSite.IsEmpty();
        if (knowsSite && ((takesGold && !siteIsTree) || (takesLumber && siteIsTree)))
            lastDepot.Set(nullptr, 0);
    }
    Unit* const worker = OwnerUnitOfAbility();
    // All of these must hold: the worker was marked as waiting, has no current order, carries a
    // load this depot takes, and stands within the notice radius.
    if ((flags & kFlagWaitsForDepot) == 0 || worker == nullptr || !worker->currentOrder.IsEmpty()) return;
    if (carried <= 0 || !(CarriesLumber() ? takesLumber : takesGold)) return;
    if (WorldDistance(*worker, depot) > kDepotNoticeRadius) return;
    // Cleared before the order goes out, so that a second depot coming into use does not send the
    // same worker again.
    flags &= ~kFlagWaitsForDepot;
    QueueUnitOrder(*worker, CreateOrder(kOrderReturn, worker->ownerIndex), true, true);
}

// Static, because the caller knows only the unit; the worker's own ability is looked up here, and
// a worker without one is left alone.
void AbilityAhrr::NotifyWorkerOfDepot(Unit& worker, const Unit& depot, const bool checkQueue) {
    const bool takesGold = DepotTakesGold(depot);
    const bool takesLumber = DepotTakesLumber(depot);
    if (!takesGold && !takesLumber) return;
    if (checkQueue ? HasQueuedOrder(worker, false) != 0 : !worker.currentOrder.IsEmpty()) return;
    auto* const self = dynamic_cast<AbilityAhrr*>(FindAbility(worker, kTypeCode, true, false, true, false));
    if (self == nullptr) return;
    const bool returns = self->carried > 0 && (self->CarriesLumber() ? takesLumber : takesGold);
    // The return-only order is used because its kind 1 ends the trip at the deposit. The work
    // beside the new depot is chosen below, and the worker should not be sent back to its old site
    // instead.
    if (returns) QueueUnitOrder(worker, CreateOrder(kOrderReturnOnly, worker.ownerIndex), true, true);
    Widget* work = nullptr;
    // Gold goes first: when the depot takes gold and the worker can gather it, only a mine is
    // looked for, and no tree is tried if there is none.
    if (takesGold && self->CanGatherGold()) {
        work = self->FindNearestMine(kDepotNoticeRadius);
    } else if (takesLumber && self->CanGatherLumber()) {
        work = dynamic_cast<Widget*>(self->FindTreeNear(worker, kDepotNoticeRadius, nullptr));
    }
    if (work == nullptr) return;
    if (returns) {
        // Home first with the load, then to the work.
        IssueUnitOrderNow(worker, TargetOrderOn(worker, kOrderHarvest, *work));
        return;
    }
    // With no load to bring home, the worker drops whatever orders it still has, such as a current
    // one that checkQueue let pass.
    ClearUnitOrders(worker);
    OrderWorkerTo(worker, kOrderHarvest, *work);
}

// Tasks form a stack, so they are pushed in reverse: the trip start runs first, then the walk,
// then the depot task, then the trip end. The kind travels in the code of the depot task, 0xD0186
// for kind 0 and 0xD0187 for kind 1.
void AbilityAhrr::StartReturnTrip(Unit& depot, const std::int32_t kind) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    MarkBusy();
    PushTripEnd(*worker, false);
    CreateUnitTargetTask(*worker, kTaskDepotReached + static_cast<std::uint32_t>(kind), &depot, kRealZero);
    CreateUnitTargetTask(*worker, move_plan::kTrackListenWalk, &depot, kRealZero);
    PushTripStart(*worker);
}

// The depot named by the order is not tested here; OnDepotReached does that on arrival and turns
// to another if it refuses.
void AbilityAhrr::ReturnResources(const Order& order, const std::int32_t kind) {
    if (carried > 0) {
        const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
        auto* goal = aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
        if (goal == nullptr) goal = FindNearestDepot(false);
        if (goal != nullptr) {
            StartReturnTrip(*goal, kind);
            return;
        }
    }
    // Reached with no load or with no depot for it. Kind 1 ends here, and so does a worker with
    // gold, which has no use for the mine until it is rid of its load.
    if (kind != 0 || CarriesGold()) return;
    if (auto* const mine = dynamic_cast<Unit*>(HarvestSite()); mine != nullptr && CheckGoldTarget(mine) == 0)
        HarvestGoldAt(*mine, false);
}

// A tree as the site answers null here, so after a deposit this class sends workers back to mines
// only; an override can supply other sites.
Agent* AbilityAhrr::NextWorkSite() {
    auto* const mine = dynamic_cast<Unit*>(HarvestSite());
    return mine != nullptr && (flags & kFlagSiteIsTree) == 0 ? mine : nullptr;
}

// Runs each time the depot task comes to the top of the stack, with three outcomes: the depot is
// lost and another is chosen, the worker is not there yet and walks again, or the load is handed
// over.
void AbilityAhrr::OnDepotReached(Agent* task, const std::int32_t kind) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    const std::uint32_t reachedTask = kTaskDepotReached + static_cast<std::uint32_t>(kind);
    Unit* const depot = TaskTargetUnit(task);
    if (depot == nullptr || CheckDepositTarget(depot) != 0) {
        lastDepot.Set(nullptr, 0);
        Unit* const next = FindNearestDepot(false);
        if (next == nullptr) return;
        approachTries = 0;
        // The task on top still aims at the lost depot, so it is replaced by one of the same kind
        // aimed at the next. In the branch below the depot is still good, so its task stays and
        // runs again after the new walk.
        PopUnitTask(*worker);
        CreateUnitTargetTask(*worker, reachedTask, next, kRealZero);
        CreateUnitTargetTask(*worker, move_plan::kTrackListenWalk, next, kRealZero);
        CreateUnitTask(*worker, kTaskMineCollision);
        CreateUnitAnimTask(*worker, 5);
        RunNewTopTask(*worker);
        MarkBusy();
        return;
    }
    if (!StandsAt(*depot)) {
        if (!UnitCanMove(*worker, false, false)) return;
        // A depot the worker never reaches: it keeps its load once the waits are spent.
        if (waitCount >= kMostWaits) return;
        CreateUnitTargetTask(*worker, move_plan::kTrackListenWalk, depot, kRealZero);
        // Every second failed approach counts a wait, pushed above the walk so that it runs before
        // it. Counted from zero, failures 2, 4 and so on up to 58 give 29 waits of 4 seconds.
        // Failure 60 brings the count to 30 and adds one last walk without a wait, and failure 61
        // ends the trip.
        if (++approachTries >= kApproachesPerWait) {
            approachTries = 0;
            if (++waitCount < kMostWaits) CreateUnitTask(*worker, kTaskWait);
        }
        CreateUnitAnimTask(*worker, 5);
        RunNewTopTask(*worker);
        MarkBusy();
        return;
    }
    approachTries = 0;
    waitCount = 0;
    worker->position.Halt();
    Deposit(true);
    // The worker goes back to work only for kind 0, when it can move and when no queued order is
    // waiting, since resuming would put a new order ahead of the player's.
    if (kind != 0 || !UnitCanMove(*worker, false, false) || HasQueuedOrder(*worker, false) != 0) return;
    auto* const site = dynamic_cast<Widget*>(NextWorkSite());
    if (site != nullptr && OrderAvailability(kOrderHarvest) == 0)
        OrderWorkerTo(*worker, kOrderResumeHarvest, *site);
}

void AbilityAhrr::OnWait() {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    flags |= kFlagWaiting;
    // Keeps the wait task on top of the stack until the timer's event pops it; the walk lies
    // beneath it.
    worker->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    waitTimer.Start(kWaitSeconds, kWaitEndEvent, this, false, false);
}

bool AbilityAhrr::UsesOrder(const OrderId orderId) const {
    return orderId == kOrderReturn || orderId == kOrderReturnOnly || AbilityAhrb::UsesOrder(orderId);
}

void AbilityAhrr::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId == kOrderSmart) {
        const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
        auto* const depot =
            aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
        if (depot != nullptr && CheckDepositTarget(depot) == 0) {
            // The player picked this depot by hand, so the remembered one no longer counts.
            lastDepot.Set(nullptr, 0);
            StartReturnTrip(*depot, 0);
            return;
        }
    }
    if (orderId == kOrderReturn || orderId == kOrderReturnOnly) {
        ReturnResources(order, orderId == kOrderReturn ? 0 : 1);
        return;
    }
    AbilityAhrb::DeliverOrder(orderId, order);
}

void AbilityAhrr::DeliverEvent(platform::objects::Event& event) {
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    // Null when the event carries no subject; TaskTargetUnit accepts that.
    Agent* const task = ran != nullptr ? ran->subject : nullptr;
    switch (event.code) {
        case kTaskDepotReached:
        case kTaskDepotReached + 1:
            OnDepotReached(task, static_cast<std::int32_t>(event.code - kTaskDepotReached));
            return;
        case kTaskWait:
            OnWait();
            return;
        case kWaitEndEvent: {
            flags &= ~kFlagWaiting;
            Unit* const worker = OwnerUnitOfAbility();
            if (worker == nullptr) return;
            // Takes off the finished wait, then runs what lies beneath it, which is the next walk
            // to the depot.
            if (TopUnitTask(*worker) != nullptr) PopUnitTask(*worker);
            RunUnitTasks(*worker);
            return;
        }
        default:
            AbilityAhrb::DeliverEvent(event);
    }
}

void AbilityAhrr::ListenOnOwner(Unit& owner, const bool on) {
    AbilityAhrb::ListenOnOwner(owner, on);
    // Must name the task codes that DeliverEvent handles. The wait's end is not among them,
    // because the timer is started with this ability as its receiver.
    ListenForCodes(owner, {kTaskDepotReached, kTaskDepotReached + 1, kTaskWait}, on);
}

std::int32_t AbilityAhrr::OrderAvailability(const std::uint32_t orderId) const {
    // An empty worker may still be given this order if it knows a site, because ReturnResources
    // then sends it back to work. The return-only order has nothing to do without a load.
    if (orderId == kOrderReturn) return carried > 0 || !harvestSite.IsEmpty() ? 0 : kStatusRefused;
    if (orderId == kOrderReturnOnly) return carried > 0 ? 0 : kStatusRefused;
    return AbilityAhrb::OrderAvailability(orderId);
}

std::int32_t AbilityAhrr::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (orderId == kOrderReturn || orderId == kOrderReturnOnly) return kStatusRefused;
    return AbilityAhrb::CheckPointOrderForm(orderId, x, y);
}

std::int32_t AbilityAhrr::CheckTargetOrderForm(const std::uint32_t orderId, Agent* target) {
    if (orderId == kOrderSmart || orderId == kOrderReturn || orderId == kOrderReturnOnly) {
        const std::int32_t status = CheckDepositTarget(target);
        // A smart order on something that is no depot for this load may still mean something to
        // the base class, such as a site to harvest. The two return orders end with the refusal.
        if (status != kStatusRefused || orderId != kOrderSmart) return status;
    }
    return AbilityAhrb::CheckTargetOrderForm(orderId, target);
}

// The timer must go together with the flag: its event pops whatever task is on top, which by then
// could belong to another order.
void AbilityAhrr::StopHarvesting() {
    if ((flags & kFlagWaiting) != 0) {
        flags &= ~kFlagWaiting;
        waitTimer.Cancel();
    }
}

void AbilityAhrr::OnRemoval() {
    waitTimer.Cancel();
    AbilityAhrb::OnRemoval();
}

void AbilityAhrr::ResumeGathering() {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    Agent* const site = HarvestSite();
    // Without a site the worker is stopped rather than left with its old order.
    if (site == nullptr) {
        IssueStopOrder(*worker, true);
        return;
    }
    OrderTargetArgs args;
    args.target = site;
    if (Order* const order = CreateTargetOrder(kOrderResumeHarvest, worker->ownerIndex, args))
        QueueUnitOrder(*worker, order, true, true);
}

TESSERA_BIND_CLASS(AbilityAhrr, "Ahrr")

}  // namespace tessera
