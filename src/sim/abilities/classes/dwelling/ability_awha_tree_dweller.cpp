/*
 * Runs a worker's trips by pushing tasks onto its stack; their events come back through
 * DeliverEvent when the walk is over. Arriving at a tree sets the dwelling flag, the tree's
 * occupied mark, a listener for the tree leaving play and the credit timer, which every credit
 * starts anew. LeaveTree undoes the flag, the mark and the listener but leaves timer and tasks to
 * its callers: they cancel the timer before it and pop the waiting task after it. Targets are
 * checked again on arrival, because a tree or hold can be taken during the walk.
 */
#include "sim/abilities/classes/dwelling/ability_awha_tree_dweller.h"

#include <limits>

#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_texts.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/abilities/classes/entangled/ability_aenc_entangled_hold.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_effects.h"

namespace tessera {
namespace {

constexpr std::int32_t kStandKind = 4;
// Destructable type flag of the trees workers gather from.
constexpr std::uint32_t kTreeTypeFlag = 0x40;

// Answers null when the event is no AgentEvent, its subject is no TargetTask or the task's target
// no longer resolves; the casts in DeliverEvent then fail and the arrival is dropped.
Agent* TaskTarget(const platform::objects::Event& event) {
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
    return task != nullptr ? ResolveHandle(task->target.Handle()) : nullptr;
}

// The cast is there only to call PositionPoint on a const widget; the point is just read. A widget
// without a point yields a default Vector3, not a failure.
Vector3 PlaceOf(const Widget& widget) {
    const MovingPointRef* const place = const_cast<Widget&>(widget).PositionPoint();
    return place != nullptr ? place->GetPosition() : Vector3{};
}

// Height is left out, and the result stays squared, so it may only be compared with other squared
// values, as FindTreeNear does with its radius.
Real SquaredDistance(const Vector3& a, const Vector3& b) {
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

// Null has three causes: no such ability on the unit, an ability that is not dwelling, or a tree
// handle that no longer resolves.
Destructable* GetTreeOfDweller(const Unit& unit) {
    const auto* const dweller =
        dynamic_cast<const AbilityAwha*>(FindAbility(unit, AbilityAwha::kTypeCode, true, false, true, false));
    return dweller != nullptr ? dweller->DwellingTree() : nullptr;
}

// The owner flags set here are the same bits that OnRemoval clears, so the two must change
// together. The cast cuts the amount to a whole number: 5.9 becomes 5, and anything between 0 and
// 1 becomes 0, which turns lumber gathering off.
void AbilityAwha::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAhrb::AbilityLoadData(unit, row);
    unit.SetFlags(unit.Flags() | kOwnerFlags);
    searchRadius.SetValue(LevelValue(kSearchRadiusSlot));
    dwellInterval.SetValue(LevelValue(kIntervalSlot));
    dwellAmount = static_cast<std::int32_t>(LevelValue(kAmountSlot));
    dwellReach.SetValue(LevelValue(kReachSlot));
}

std::int32_t AbilityAwha::AddDwellAmount(const std::int32_t n) {
    if (dwellAmount == 0) return 0;
    dwellAmount += n;
    return n;
}

Destructable* AbilityAwha::DwellingTree() const {
    return IsDwelling() ? dynamic_cast<Destructable*>(ResolveHandle(dwellTree.Handle())) : nullptr;
}

// Answers 0 for a tree the worker may enter, otherwise the reason against it. The order tells
// which reason wins: not a gatherable tree, then the target flags' own refusal, then dead or
// occupied, which share one status.
std::int32_t AbilityAwha::CheckHarvestTarget(const Agent* const target) const {
    const auto* const tree = dynamic_cast<const Destructable*>(target);
    // The type flag and kTreeOccupied have the same value, 0x40, but sit in different words: one
    // is read from ReadTypeFlags(), the other from Flags(). Mixing them up would make every tree
    // look occupied.
    if (!CanGatherLumber() || tree == nullptr || (tree->ReadTypeFlags() & kTreeTypeFlag) == 0)
        return kStatusRefused;
    if (const Unit* const worker = OwnerUnitOfAbility()) {
        if (const OrderCheckStatus refusal = CheckTargetAllowed(*tree, targetFlags, worker, -1))
            return refusal;
    }
    if (tree->IsDead()) return kStatusTreeBusy;
    // One dweller to a tree; its own tree stays its own.
    const bool occupied = (tree->Flags() & kTreeOccupied) != 0;
    // DwellingTree() is null unless this worker dwells, so an occupied tree is busy to everyone
    // but the worker inside it.
    return occupied && DwellingTree() != tree ? kStatusTreeBusy : 0;
}

Agent* AbilityAwha::FindTreeNear(const Agent& centre, const Real radius, const Agent* const excluded) const {
    const auto* const middle = dynamic_cast<const Widget*>(&centre);
    if (radius <= kRealZero || middle == nullptr) return nullptr;
    const Vector3 from = PlaceOf(*middle);
    Destructable* best = nullptr;
    // The radius is the first distance to beat, squared like the rest: with radius 100 the limit
    // is 10000. A tree exactly at the limit still counts, since only a greater distance is
    // skipped.
    Real bestDistance = radius * radius;
    // Handle order decides between trees at the same distance, on every machine alike.
    for (Destructable* const tree : CollectAgentsOfType<Destructable>(kDestructableCode, true)) {
        if (tree == excluded || CheckHarvestTarget(tree) != 0 || IsRememberedUnreachable(tree)) continue;
        const Real distance = SquaredDistance(from, PlaceOf(*tree));
        if (distance > bestDistance) continue;
        if (best != nullptr && distance == bestDistance && best->Handle().index < tree->Handle().index)
            continue;
        best = tree;
        bestDistance = distance;
    }
    return best;
}

AbilityAenc* AbilityAwha::HoldOf(const Unit& mine) const {
    return dynamic_cast<AbilityAenc*>(FindAbility(mine, AbilityAenc::kTypeCode, false, false, true, false));
}

// The base's answer stands for anything that is not a unit, and its refusal stands for units too.
// Only a mine the base accepts is asked for its hold, and any refusal by CheckLoad is reported as
// kStatusHoldFull.
std::int32_t AbilityAwha::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    const std::int32_t base = AbilityAhrb::CheckTargetOrderForm(orderId, target);
    auto* const unit = dynamic_cast<Unit*>(target);
    if (unit == nullptr) return base;
    if (base != 0) return base;
    AbilityAenc* const hold = HoldOf(*unit);
    if (hold == nullptr) return kStatusNotEntangled;
    Unit* const worker = OwnerUnitOfAbility();
    return worker != nullptr && hold->CheckLoad(worker) == 0 ? 0 : kStatusHoldFull;
}

// Tasks are pushed bottom first: the start runs first, then the walk, the hold-reached task and
// the trip's end. There is no kTaskContinue here, so a gold trip that fails does not search for
// another target.
void AbilityAwha::HarvestGoldAt(Unit& mine, const bool /*resume*/) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || HoldOf(mine) == nullptr) return;
    MarkBusy();
    SetHarvestSite(&mine, false);
    PushTripEnd(*worker, true);
    CreateUnitTargetTask(*worker, kTaskHoldReached, &mine, kRealZero);
    CreateUnitTargetTask(*worker, move_plan::kListenWalk, &mine, kRealZero);
    PushTripStart(*worker);
}

// As for gold, the last push runs first. kTaskContinue lies directly under the tree-reached task,
// so the search for another tree begins as soon as that task finishes or is popped, whether the
// worker was turned away or its tree has gone.
void AbilityAwha::HarvestLumberAt(Agent& tree, const bool /*resume*/) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || dynamic_cast<Destructable*>(&tree) == nullptr) return;
    MarkBusy();
    SetHarvestSite(&tree, true);
    PushTripEnd(*worker, false);
    CreateUnitTargetTask(*worker, kTaskContinue, &tree, kRealZero);
    CreateUnitTargetTask(*worker, kTaskTreeReached, &tree, kRealZero);
    CreateUnitTargetTask(*worker, move_plan::kListenWalk, &tree, kRealZero);
    PushTripStart(*worker);
}

// The target and the gap are tested again before loading, since the mine may have filled or the
// walk may have ended short of it.
void AbilityAwha::OnHoldReached(Unit& mine) {
    Unit* const worker = OwnerUnitOfAbility();
    AbilityAenc* const hold = HoldOf(mine);
    if (worker == nullptr || hold == nullptr || CheckGoldTarget(&mine) != 0) return;
    if (worker->position.GetGapToBody(mine.position) > kArrivalSlack) return;
    hold->LoadUnit(*worker);
}

void AbilityAwha::OnTreeReached(Destructable& tree) {
    if (CheckHarvestTarget(&tree) != 0) return;
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    // The walk ended too far off. Remembering the tree keeps FindTreeNear from choosing it again
    // when kTaskContinue runs next, which would send the worker back on the same failed walk.
    if (worker->position.GetGapToBody(tree.position) > kArrivalSlack) {
        RememberUnreachable(&tree);
        return;
    }
    AddUnitAnimTag(*worker, kDwellingTag);
    worker->AnimationKindFirst(kStandKind, 0, 1);
    // The return place has to be read before SetPosition moves the worker onto the tree; read
    // later, it would be the tree's own place and LeaveTree would put the worker there.
    const Vector3 from = worker->position.GetPosition();
    dwellReturnX.SetValue(from.x);
    dwellReturnY.SetValue(from.y);
    const Vector3 at = tree.position.GetPosition();
    worker->position.SetPosition(Vector2{at.x, at.y});
    flags |= kFlagTasksRunning | kFlagDwelling;
    tree.AddListener(kEventUnitLeavesPlay, 0, this);
    tree.SetFlags(tree.Flags() | kTreeOccupied);
    dwellTree.Set(GetAgentLink(&tree), 0);
    NotifyUnitAbilities(*worker, nullptr);
    if (const char* const art = AreaEffectArt(code)) {
        if (PointEffect* const effect =
                CreatePointEffectAt(at.x, at.y, tree.height + dwellReach.Value(), art, 0))
            dwellEffect.Set(GetAgentLink(effect), 0);
    }
    // The tree-reached task stays on top while the worker dwells.
    worker->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    // The first credit comes one full interval after entering, not on arrival.
    dwellTimer.Start(dwellInterval.Value(), kCreditEvent, this, false, false);
}

void AbilityAwha::Credit() {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || !IsDwelling()) return;
    NotifyUnitAbilities(*worker, nullptr);
    Game* const game = GetGame();
    if (Player* const player = game != nullptr ? game->GetPlayer(worker->ownerIndex) : nullptr) {
        // The stock is compared before and after because AddResource may let in less than asked.
        // It counts in tenths: an amount of 50 shows as 5, and if the cap lets in only 30 the text
        // says 3. Less than 10 shows no text.
        const std::int32_t before = player->Stat(kStatLumber);
        player->AddResource(kStatLumber, dwellAmount);
        // What the stock's cap let in, in whole units.
        const std::int32_t credited = (player->Stat(kStatLumber) - before) / 10;
        if (credited > 0)
            AppendGameEvent(ResourceTextDue{worker->Handle(), worker->ownerIndex, credited, true});
    }
    dwellTimer.Start(dwellInterval.Value(), kCreditEvent, this, false, false);
}

void AbilityAwha::LeaveTree() {
    if (!IsDwelling()) return;
    // Cleared first, so a second call returns at once and DwellingTree() is already null while the
    // rest is undone.
    flags &= ~kFlagDwelling;
    if (Unit* const worker = OwnerUnitOfAbility()) {
        RemoveUnitAnimTag(*worker, kDwellingTag);
        worker->AnimationKindFirst(kStandKind, 0, 1);
        Real x = dwellReturnX.Value();
        Real y = dwellReturnY.Value();
        PlaceUnitAtPoint(*worker, x, y, 1, true, -1);
    }
    if (auto* const tree = dynamic_cast<Destructable*>(ResolveHandle(dwellTree.Handle()))) {
        tree->RemoveListener(kEventUnitLeavesPlay, this);
        tree->SetFlags(tree->Flags() & ~kTreeOccupied);
    }
    dwellTree.Clear();
    if (auto* const effect = dynamic_cast<EffectObject*>(ResolveHandle(dwellEffect.Handle())))
        EffectEnd(*effect);
    dwellEffect.Clear();
}

// Popping the tree-reached task, which was kept from finishing, lets kTaskContinue run and look
// for the next tree. The worker must be back at its return place by then, so LeaveTree comes
// before the pop.
void AbilityAwha::OnTreeLeftPlay() {
    if (!IsDwelling()) return;
    dwellTimer.Cancel();
    LeaveTree();
    flags &= ~kFlagTasksRunning;
    if (Unit* const worker = OwnerUnitOfAbility()) {
        PopUnitTask(*worker);
        RunUnitTasks(*worker);
    }
}

// Searches around the last ordered tree while its handle resolves, else around the worker, and
// leaves that tree out. A worker that cannot move or has an order queued does not search, so the
// player's next order is not overridden.
void AbilityAwha::LookForAnotherTree() {
    dwellTimer.Cancel();
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || !UnitCanMove(*worker, false, false) || HasQueuedOrder(*worker, false) != 0)
        return;
    Agent* const last = ResolveHandle(orderedTarget.Handle());
    auto* const tree =
        dynamic_cast<Widget*>(FindTreeNear(last != nullptr ? *last : *worker, searchRadius.Value(), last));
    if (tree == nullptr) return;
    orderedTarget.Set(GetAgentLink(tree), 0);
    OrderTargetArgs args;
    args.target = tree;
    const Vector3 at = PlaceOf(*tree);
    args.x = at.x;
    args.y = at.y;
    IssueUnitOrderNow(*worker, CreateTargetOrder(kOrderHarvest, worker->ownerIndex, args));
}

void AbilityAwha::StopHarvesting() {
    if (IsDwelling()) {
        dwellTimer.Cancel();
        LeaveTree();
    }
    // OnTreeLeftPlay has already cleared this flag and popped its task; without the test a later
    // stop would pop a task that belongs to something else.
    if ((flags & kFlagTasksRunning) == 0) return;
    flags &= ~kFlagTasksRunning;
    if (Unit* const worker = OwnerUnitOfAbility()) {
        if (TopUnitTask(*worker) != nullptr) PopUnitTask(*worker);
        RunUnitTasks(*worker);
    }
}

void AbilityAwha::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kTaskHoldReached:
            if (auto* const mine = dynamic_cast<Unit*>(TaskTarget(event))) OnHoldReached(*mine);
            return;
        case kTaskTreeReached:
            if (auto* const tree = dynamic_cast<Destructable*>(TaskTarget(event))) OnTreeReached(*tree);
            return;
        case kTaskContinue:
            LookForAnotherTree();
            return;
        case kCreditEvent:
            Credit();
            return;
        case kEventUnitLeavesPlay: {
            const auto* const left = dynamic_cast<const AgentEvent*>(&event);
            // An event without a subject is taken to be about the dwelling tree; one that names
            // another agent is ignored.
            if (left == nullptr || left->subject == nullptr ||
                left->subject == ResolveHandle(dwellTree.Handle()))
                OnTreeLeftPlay();
            return;
        }
        default:
            AbilityAhrb::DeliverEvent(event);
    }
}

// Must cover each task code DeliverEvent handles here, or that task would run on the stack without
// this ability hearing of it.
void AbilityAwha::ListenOnOwner(Unit& owner, const bool on) {
    AbilityAhrb::ListenOnOwner(owner, on);
    ListenForCodes(owner, {kTaskHoldReached, kTaskTreeReached, kTaskContinue}, on);
}

void AbilityAwha::OnRemoval() {
    dwellTimer.Cancel();
    if (Unit* const owner = OwnerUnitOfAbility()) owner->SetFlags(owner->Flags() & ~kOwnerFlags);
    AbilityAhrb::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAwha, "Awha")

}  // namespace tessera
