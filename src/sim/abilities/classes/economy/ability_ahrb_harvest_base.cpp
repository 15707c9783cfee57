/*
 * Holds what gold and lumber gathering share. The check methods say whether a worker may take an
 * order; DeliverOrder then picks the mine, tree or remembered point and hands it to the harvest
 * methods for gold or lumber. The push helpers lay the tasks of a trip on the worker's stack, and
 * DeliverEvent gets their codes back, but only while ListenOnOwner has the ability listening, from
 * OnEnabled to OnDisabled. The ability also keeps its current harvest site and a short memory of
 * targets that could not be reached, each forgotten by its own timer.
 */
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"

#include <limits>

#include "base/real_math.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// A null agent, or one without a link, empties the field instead of keeping the old name.
void NameAgent(AgentHandleField& field, const Agent* agent) {
    const AgentLink* const link = agent != nullptr ? GetAgentLink(agent) : nullptr;
    if (link == nullptr) {
        field.Set(nullptr, 0);
        return;
    }
    field.Set(link, 0);
}

// Null matches nothing, not even an empty field, so callers cannot use this to ask whether a field
// is empty.
bool Names(const AgentHandleField& field, const Agent* agent) {
    return agent != nullptr && !field.IsEmpty() && ResolveHandle(field.Handle()) == agent;
}

}  // namespace

// Measured on the ground from centre to centre; height is left out. Offsets of 3 and 4 give 5.
Real WorldDistance(const Unit& a, const Unit& b) {
    const Vector3 from = a.position.GetPosition();
    const Vector3 to = b.position.GetPosition();
    const Real dx = to.x - from.x;
    const Real dy = to.y - from.y;
    return RealSqrt(dx * dx + dy * dy);
}

// The caller passes its search radius as bestDistance while best is null, so a first candidate
// exactly at the radius still counts. After that a candidate must be strictly nearer, or equally
// near with a lower handle index. The result therefore does not depend on the order in which
// candidates are visited.
bool IsNearerCandidate(const Unit& candidate, const Real distance, const Unit* const best,
                       const Real bestDistance) {
    if (best == nullptr) return distance <= bestDistance;
    if (distance != bestDistance) return distance < bestDistance;
    return candidate.Handle().index < best->Handle().index;
}

void UnreachableTimers::Save(platform::objects::MemoryStream& stream) const {
    // The count goes first so that Load can tell how many timers follow.
    stream.WriteUInt32(kCount);
    for (const TimerMember& timer : timers) timer.Save(stream);
}

void UnreachableTimers::Load(platform::objects::MemoryStream& stream) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    // A count above the array's size would write past its end, so the stream is marked as failed
    // before any timer is read. A smaller count fills the first timers and leaves the others
    // untouched.
    if (count > kCount) {
        stream.MarkFailed();
        return;
    }
    for (std::uint32_t i = 0; i < count && !stream.Failed(); ++i) timers[i].Load(stream);
}

// Chooses a slot in three passes: the one that already names the target, then one whose target no
// longer exists, then the one closest to being forgotten. Each pass runs only if those before it
// found nothing. Naming a target again thus renews its delay and does not take a second slot.
void AbilityAhrb::RememberUnreachable(const Agent* target) {
    std::int32_t slot = -1;
    for (std::int32_t i = 0; i < kMemorySlots && slot < 0; ++i)
        if (Names(unreachableTargets[i], target)) slot = i;
    // Searched from the last slot down. An empty slot and one whose target is gone both count as
    // free.
    for (std::int32_t i = kMemorySlots - 1; i >= 0 && slot < 0; --i)
        if (ResolveHandle(unreachableTargets[i].Handle()) == nullptr) slot = i;
    if (slot < 0) {
        // All slots name living targets here, so the one with the least time left is given up.
        // With 3, 1 and 2 seconds left, the one with 1 second goes; of two equal ones the lower
        // slot does.
        Real least = std::numeric_limits<Real>::max();
        for (std::int32_t i = 0; i < kMemorySlots; ++i) {
            const Real left = unreachableTimers.timers[static_cast<std::size_t>(i)].GetRemaining();
            if (left < least) {
                least = left;
                slot = i;
            }
        }
    }
    NameAgent(unreachableTargets[slot], target);
    TimerMember& timer = unreachableTimers.timers[static_cast<std::size_t>(slot)];
    // The slot's old timer may still be running, and its event would clear the new target too
    // early.
    timer.Cancel();
    timer.Start(kForgetDelay, kForgetEvent, this, false, false);
}

// Holds until the slot's timer fires, when DeliverEvent empties it, or until a newer target takes
// the slot.
bool AbilityAhrb::IsRememberedUnreachable(const Agent* target) const {
    for (std::int32_t i = 0; i < kMemorySlots; ++i)
        if (Names(unreachableTargets[i], target)) return true;
    return false;
}

// Naming the current site again does nothing at all, so isTree is not applied in that case either.
void AbilityAhrb::SetHarvestSite(const Agent* target, const bool isTree) {
    if (Names(harvestSite, target)) return;
    // Called before the field is overwritten, so the handler still finds the old site there.
    OnSiteChanged();
    NameAgent(harvestSite, target);
    flags = isTree ? flags | kFlagSiteIsTree : flags & ~kFlagSiteIsTree;
    RefreshOwnerCommandCard();
}

Agent* AbilityAhrb::HarvestSite() const {
    return ResolveHandle(harvestSite.Handle());
}

// Answers 0 for a mine this worker may use. kStatusRefused also covers a target that is no living
// mine, and the order checks take it as leave to try lumber; another status from the mine itself
// is passed on as the reason.
std::int32_t AbilityAhrb::CheckGoldTarget(const Agent* target) const {
    const auto* const mine = dynamic_cast<const Unit*>(target);
    const Unit* const worker = OwnerUnitOfAbility();
    if (!CanGatherGold() || mine == nullptr || worker == nullptr || mine->IsDead()) return kStatusRefused;
    auto* const ability =
        dynamic_cast<AbilityAgmb*>(FindAbility(*mine, kMineAbilityCode, true, false, true, false));
    if (ability == nullptr) return kStatusRefused;
    return ability->CheckMineUser(*worker);
}

Unit* AbilityAhrb::FindNearestMine(const Real radius) const {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return nullptr;
    Unit* best = nullptr;
    Real bestDistance = radius;
    // Handle order decides between mines at the same distance, on every machine alike.
    for (AbilityAgmb* const mine : CollectAgentsOfType<AbilityAgmb>(kMineAbilityCode, true)) {
        Unit* const unit = mine->OwnerUnitOfAbility();
        // Mines that would turn this worker away are passed over, so a farther usable mine can win
        // over a nearer claimed one.
        if (unit == nullptr || CheckGoldTarget(unit) != 0) continue;
        const Real distance = WorldDistance(*worker, *unit);
        if (!IsNearerCandidate(*unit, distance, best, bestDistance)) continue;
        best = unit;
        bestDistance = distance;
    }
    return best;
}

std::int32_t AbilityAhrb::CheckGoldTargetAtPoint(const OrderTarget& record) const {
    if (!CanGatherGold()) return kStatusRefused;
    return CheckGoldTarget(record.FindWidgetAtPoint());
}

// Decided from the record's bits alone; the tree itself is not looked up.
bool AbilityAhrb::IsLumberRecord(const OrderTarget& record) const {
    return CanGatherLumber() && (record.bits & kTreeRecordBit) != 0;
}

// Gold is asked first. Only a plain refusal leads on to lumber; a mine that answers with another
// status has that status returned.
std::int32_t AbilityAhrb::CheckRecordOrderForm(const std::uint32_t orderId, const OrderTarget& record) const {
    switch (orderId) {
        case 0xD0002:
        case kOrderSmart:
        case kOrderHarvest:
        case kOrderResumeHarvest: {
            const std::int32_t gold = CheckGoldTargetAtPoint(record);
            if (gold != kStatusRefused) return gold;
            return IsLumberRecord(record) ? 0 : kStatusRefused;
        }
        default:
            return kStatusRefused;
    }
}

OrderCheckStatus AbilityAhrb::CanDoRecordOrder(const OrderId orderId, std::int32_t /*player*/,
                                               const OrderTarget& record) {
    // As the other forms: what the form takes still asks the ability's cost.
    const std::int32_t form = CheckRecordOrderForm(orderId, record);
    if (form != order_status::kAccepted) return form;
    return AbilityCostCheck(nullptr) ? order_status::kAccepted : kStatusCostRefused;
}

std::int32_t AbilityAhrb::OrderAvailability(const std::uint32_t orderId) const {
    switch (orderId) {
        case kOrderHarvest:
        case kOrderResumeHarvest:
            return 0;
        case kOrderGatherGold:
            return CanGatherGold() ? 0 : kStatusRefused;
        case kOrderGatherLumber:
            return CanGatherLumber() ? 0 : kStatusRefused;
        default:
            return kStatusRefused;
    }
}

// A harvest order without a target gets kTargetFlagged if the worker can gather anything, and a
// refusal if not. For 0xD0002 the answer names what the worker can gather: both, gold only or
// lumber only.
std::int32_t AbilityAhrb::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId == kOrderSmart) return kStatusRefused;
    // The return and the searches go without a target: what the ability takes now decides. The
    // orders that want a mine or a tree answer what they want.
    if (orderId != 0xD0002 && orderId != kOrderHarvest && orderId != kOrderResumeHarvest)
        return OrderAvailability(orderId);
    const bool gold = CanGatherGold();
    const bool lumber = CanGatherLumber();
    // The gather button aims: a worker that can gather anything is told it wants a target, as
    // the interface reads a target order's answer without one.
    if (orderId != 0xD0002 && (gold || lumber)) return order_status::kTargetFlagged;
    if (gold && lumber) return kStatusBoth;
    if (gold) return kStatusGoldOnly;
    return lumber ? kStatusLumberOnly : kStatusRefused;
}

std::int32_t AbilityAhrb::CheckPointOrderForm(std::uint32_t /*orderId*/, Real /*x*/, Real /*y*/) {
    // A bare point names no mine or tree: only the record of a remembered one does.
    return kStatusRefused;
}

// Same order as for a remembered target: the mine's answer counts unless it is a plain refusal,
// and then the target is tried for lumber.
std::int32_t AbilityAhrb::CheckTargetOrderForm(const std::uint32_t orderId, Agent* target) {
    switch (orderId) {
        case 0xD0002:
        case kOrderSmart:
        case kOrderHarvest:
        case kOrderResumeHarvest: {
            const std::int32_t gold = CheckGoldTarget(target);
            return gold != kStatusRefused ? gold : CheckHarvestTarget(target);
        }
        default:
            return kStatusRefused;
    }
}

// The smart order and 0xD0002 are left out here, though OrderPriority ranks them alike and
// DeliverOrder carries them out.
bool AbilityAhrb::UsesOrder(const OrderId orderId) const {
    switch (orderId) {
        case kOrderHarvest:
        case kOrderResumeHarvest:
        case kOrderGatherGold:
        case kOrderGatherLumber:
            return true;
        default:
            return false;
    }
}

std::int32_t AbilityAhrb::OrderPriority(const OrderId orderId) const {
    return orderId == 0xD0002 || orderId == kOrderSmart || UsesOrder(orderId) ? kHarvestOrderPriority : 0;
}

void AbilityAhrb::DeliverOrder(const OrderId orderId, Order& order) {
    switch (orderId) {
        case 0xD0002:
        case kOrderSmart:
        case kOrderHarvest:
            HarvestOrderTarget(order, false);
            return;
        case kOrderResumeHarvest:
            HarvestOrderTarget(order, true);
            return;
        case kOrderGatherGold:
            if (!CanGatherGold()) return;
            // With no usable mine within the radius, nothing is pushed and orderedTarget keeps its
            // value.
            if (Unit* const mine = FindNearestMine(kOrderSearchRadius)) {
                orderedTarget.Set(nullptr, 0);
                HarvestGoldAt(*mine, false);
            }
            return;
        case kOrderGatherLumber: {
            const Unit* const worker = OwnerUnitOfAbility();
            if (!CanGatherLumber() || worker == nullptr) return;
            if (Agent* const tree = FindTreeNear(*worker, kOrderSearchRadius, nullptr)) {
                // Lumber orders keep the tree in orderedTarget, while gold orders empty it. Each
                // path sets it before harvesting starts, so no target of an earlier order is left
                // behind.
                orderedTarget.Set(GetAgentLink(tree), 0);
                HarvestLumberAt(*tree, false);
            }
            return;
        }
        default:
            return;
    }
}

// Tries three readings in turn: a remembered target that no longer resolves, a mine the worker may
// use, and a tree. The resume flag is only handed on.
void AbilityAhrb::HarvestOrderTarget(const Order& order, const bool resume) {
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    Agent* const target = aimed != nullptr ? ResolveHandle(aimed->target.Handle()) : nullptr;
    // Only a target that cannot be resolved falls back on the record, and only if the record has
    // an id. This branch returns in any case, so a record that is neither gold nor lumber starts
    // nothing.
    if (target == nullptr && aimed != nullptr && aimed->targetRecord.id != 0) {
        // What the player remembers: the worker goes to its point and works what stands there.
        const OrderTarget& record = aimed->targetRecord;
        if (CheckGoldTargetAtPoint(record) == 0) {
            orderedTarget.Set(nullptr, 0);
            HarvestGoldAtPoint(record, resume);
        } else if (IsLumberRecord(record)) {
            orderedTarget.Set(nullptr, 0);
            HarvestLumberAtPoint(record, resume);
        }
        return;
    }
    // A mine that turns the worker away is not the end: the order goes on below as a search for
    // trees around that mine.
    if (auto* const mine = dynamic_cast<Unit*>(target); mine != nullptr && CheckGoldTarget(mine) == 0) {
        orderedTarget.Set(nullptr, 0);
        HarvestGoldAt(*mine, resume);
        return;
    }
    if (target == nullptr) return;
    Agent* tree = target;
    // The search is centred on the ordered target, not on the worker, so the tree found is near
    // where the player pointed.
    if (CheckHarvestTarget(tree) != 0) tree = FindTreeNear(*target, searchRadius.Value(), nullptr);
    if (tree == nullptr) return;
    // Names the tree that was found, which can differ from the target of the order.
    orderedTarget.Set(GetAgentLink(tree), 0);
    HarvestLumberAt(*tree, resume);
}

// Compares the gap to the target's body, not the distance between centres, so a wide mine is
// reached at its edge.
bool AbilityAhrb::StandsAt(const Unit& target) const {
    const Unit* const worker = OwnerUnitOfAbility();
    return worker != nullptr && worker->position.GetGapToBody(target.position) <= kArrivalSlack;
}

// Push this before the other parts of a trip, because it has to run last. Read from the bottom up,
// it restores normal collision, runs the two unit steps, clears the busy mark and ends with
// animation 0. A gold trip runs step A before step B, a lumber trip the other way round.
void AbilityAhrb::PushTripEnd(Unit& worker, const bool goldTrip) {
    CreateUnitAnimTask(worker, 0);
    CreateUnitTask(worker, kTaskClearBusy);
    CreateUnitTask(worker, goldTrip ? move_plan::kUnitStepB : move_plan::kUnitStepA);
    CreateUnitTask(worker, goldTrip ? move_plan::kUnitStepA : move_plan::kUnitStepB);
    CreateUnitTask(worker, kTaskNormalCollision);
}

// Push this last, so that it runs first: animation 5, the end of the hold, steps C and D, then the
// mine collision.
void AbilityAhrb::PushTripStart(Unit& worker) {
    CreateUnitTask(worker, kTaskMineCollision);
    CreateUnitTask(worker, move_plan::kUnitStepD);
    CreateUnitTask(worker, move_plan::kUnitStepC);
    CreateUnitTask(worker, move_plan::kEndHold);
    CreateUnitAnimTask(worker, 5);
}

void AbilityAhrb::PushWalkToRecord(Unit& worker, const OrderTarget& record) {
    // The goto task lies under the walk and so runs when the walk is over. Its kOrderHarvest
    // parameter is what DeliverEvent checks to know the walk as one of its own.
    CreateUnitGotoTask(worker, kOrderHarvest, record);
    CreateUnitPointTask(worker, move_plan::kWalkWatched, record.x.Value(), record.y.Value(), kRealZero);
}

// MineReached and OnGotoFinished call this after their last push, since they add tasks while
// answering a task's event.
void AbilityAhrb::RunNewTopTask(Unit& worker) {
    worker.unitFlags |= Unit::kFlagRunTopTaskAgain;
}

// Adds and removes by the same list, so a class that passes its codes through here for both leaves
// no listener behind.
void AbilityAhrb::ListenForCodes(Unit& owner, const std::initializer_list<std::uint32_t> codes,
                                 const bool on) {
    for (const std::uint32_t code : codes) {
        if (on) {
            owner.AddListener(code, 0, this);
        } else {
            owner.RemoveListener(code, this);
        }
    }
}

// A derived class that overrides this must call it as well, or the clearing of the busy mark, the
// goto and the abort are no longer heard.
void AbilityAhrb::ListenOnOwner(Unit& owner, const bool on) {
    ListenForCodes(owner, {kEventTasksEnded, kTaskClearBusy, GotoTask::kEventCode}, on);
}

void AbilityAhrb::OnEnabled() {
    // The call reaches the derived override, so the codes of the gold trip are added here too.
    if (Unit* const owner = OwnerUnitOfAbility()) ListenOnOwner(*owner, true);
}

void AbilityAhrb::OnDisabled() {
    if (Unit* const owner = OwnerUnitOfAbility()) ListenOnOwner(*owner, false);
}

void AbilityAhrb::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kTaskClearBusy) {
        ClearBusy();
        return;
    }
    if (event.code == GotoTask::kEventCode) {
        // Only the gathering's own walks: the move and the attack send theirs too.
        const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
        const auto* const task = ran != nullptr ? dynamic_cast<const GotoTask*>(ran->subject) : nullptr;
        if (task == nullptr || task->param != kOrderHarvest) return;
        // If nothing stands at the point any more, the event ends here without starting any work.
        if (Widget* const widget = task->targetRecord.FindWidgetAtPoint()) OnGotoFinished(*widget);
        return;
    }
    if (event.code == kEventTasksEnded) {
        // Only the abort of the running tasks (no task with it) ends the gathering; a walk that
        // gave up runs the same code as a task and leaves the trip to try again.
        const auto* const ended = dynamic_cast<const AgentEvent*>(&event);
        if (ended != nullptr && ended->subject != nullptr) return;
        ClearBusy();
        // Cleared before StopHarvesting, because the gold version passes this bit on when it takes
        // the worker out of the mine.
        flags &= ~kFlagFullChop;
        StopHarvesting();
        return;
    }
    const auto* const fired = event.code == kForgetEvent ? dynamic_cast<const TimerEvent*>(&event) : nullptr;
    if (fired == nullptr) {
        AbilityPowr::DeliverEvent(event);
        return;
    }
    for (std::int32_t i = 0; i < kMemorySlots; ++i) {
        // Each timer belongs to the slot with the same index, so the address of the timer that
        // fired tells which target to forget.
        if (&unreachableTimers.timers[static_cast<std::size_t>(i)] == fired->source)
            unreachableTargets[i].Set(nullptr, 0);
    }
}

void AbilityAhrb::OnRemoval() {
    // The call is virtual, so a worker still at a mine is taken out of it before the ability goes.
    StopHarvesting();
    // The timers were started with this ability as their receiver, so none may stay running after
    // the removal.
    for (TimerMember& timer : unreachableTimers.timers) timer.Cancel();
    AbilityPowr::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAhrb, "Ahrb")

}  // namespace tessera
