/*
 * Sends a worker to a tree, has it chop in timed strokes, then orders it on to another tree or
 * back to a depot. A trip is a stack of unit tasks, pushed in reverse of the order they run: the
 * walk, the arrival at the tree, the end of the chopping. While the worker chops, the arrival task
 * is held on top and one timer passes through hit, stroke end and cycle end, which starts the next
 * stroke. Stopping pops the held task, so the closing task runs and picks the next order. The flag
 * word ties the two halves together and has to change in step with the task stack and the timer.
 */
#include "sim/abilities/classes/economy/ability_ahrl_lumber_harvest.h"

#include <algorithm>
#include <limits>

#include "base/real_math.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

void AbilityAhrl::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAhrr::AbilityLoadData(unit, row);
    ApplyLevelValues(unit);
}

void AbilityAhrl::ApplyLevelValues(Unit& unit) {
    unit.SetFlags(unit.Flags() | kOwnerFlagChops);
    searchRadius.SetValue(LevelValue(kSearchRadiusSlot));
    // The casts drop any fraction, so a level value of 10.5 counts as 10 lumber.
    lumberPerStroke = static_cast<std::int32_t>(LevelValue(kLumberPerStrokeSlot));
    lumberCapacity = static_cast<std::int32_t>(LevelValue(kLumberCapacitySlot));
    const auto* const attack =
        dynamic_cast<const AttackAbility*>(FindAbility(unit, AttackAbility::kTypeCode));
    if (attack == nullptr) {
        strokeDelay.SetValue(kUnarmedStrokeDelay);
        recoveryDelay.SetValue(kUnarmedStrokeDelay);
        return;
    }
    strokeDelay.SetValue(attack->damagePoint[0].Value());
    recoveryDelay.SetValue(attack->backswing[0].Value());
}

namespace {

Widget* AsWidget(Agent* agent) {
    return dynamic_cast<Widget*>(agent);
}

// The centres' distance of two widgets in world units; the largest Real without a place.
Real WidgetDistance(Widget& a, Widget& b) {
    const MovingPointRef* const from = a.PositionPoint();
    const MovingPointRef* const to = b.PositionPoint();
    if (from == nullptr || to == nullptr) return std::numeric_limits<Real>::max();
    const Vector3 p = from->GetPosition();
    const Vector3 q = to->GetPosition();
    const Real dx = q.x - p.x;
    const Real dy = q.y - p.y;
    return RealSqrt(dx * dx + dy * dy);
}

// Null when the event is of another kind, its subject is no target task, or the target's handle no
// longer resolves; an arrival event is then ignored.
Agent* TaskTarget(const platform::objects::Event& event) {
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
    return task != nullptr ? ResolveHandle(task->target.Handle()) : nullptr;
}

}  // namespace

// The death test comes last, so 43 means a tree this worker could otherwise chop. A refusal from
// the target flags is passed on with its own code.
std::int32_t AbilityAhrl::CheckHarvestTarget(const Agent* target) const {
    const auto* const tree = dynamic_cast<const Destructable*>(target);
    if (!CanGatherLumber() || tree == nullptr || (tree->ReadTypeFlags() & kTreeTypeFlag) == 0)
        return kStatusRefused;
    // The ability's targets decide which trees its worker may strike.
    if (const Unit* const worker = OwnerUnitOfAbility()) {
        if (const OrderCheckStatus refusal = CheckTargetAllowed(*tree, targetFlags, worker, -1))
            return refusal;
    }
    return tree->IsDead() ? kStatusTreeBusy : 0;
}

Agent* AbilityAhrl::FindTreeNear(const Agent& centre, const Real radius, const Agent* excluded) const {
    if (radius <= kRealZero) return nullptr;
    auto* const middle = AsWidget(const_cast<Agent*>(&centre));
    if (middle == nullptr) return nullptr;
    // An acceptable centre wins at once, without a look at the other trees. Callers that want a
    // different tree must name the centre as excluded.
    if (&centre != excluded && CheckHarvestTarget(&centre) == 0 && !IsRememberedUnreachable(&centre))
        return middle;
    Destructable* best = nullptr;
    // Starting from the radius makes it the inclusive limit: with 500, a tree at exactly 500 still
    // counts. Of two trees at 300 with handle indexes 12 and 7, the one with 7 is kept in
    // whichever order they come.
    Real bestDistance = radius;
    // Handle order decides between trees at the same distance, on every machine alike.
    for (Destructable* const tree : CollectAgentsOfType<Destructable>(kDestructableCode, true)) {
        if (tree == excluded || CheckHarvestTarget(tree) != 0 || IsRememberedUnreachable(tree)) continue;
        const Real distance = WidgetDistance(*middle, *tree);
        if (distance > bestDistance) continue;
        if (best != nullptr && distance == bestDistance && best->Handle().index < tree->Handle().index)
            continue;
        best = tree;
        bestDistance = distance;
    }
    return best;
}

// The search starts at the ordered tree, which is itself the answer while it can be chopped.
// Without one, the tree last worked is the centre, and the find becomes the ordered target so that
// later searches start from it.
Agent* AbilityAhrl::FindNextTree() {
    Agent* const ordered = ResolveHandle(orderedTarget.Handle());
    if (dynamic_cast<Destructable*>(ordered) != nullptr)
        return FindTreeNear(*ordered, searchRadius.Value(), nullptr);
    Agent* const site = HarvestSite();
    if ((flags & kFlagSiteIsTree) == 0 || site == nullptr || site == ordered) return nullptr;
    Agent* const found = FindTreeNear(*site, searchRadius.Value(), nullptr);
    if (found != nullptr) orderedTarget.Set(GetAgentLink(found), 0);
    return found;
}

Agent* AbilityAhrl::NextWorkSite() {
    // The inherited choice goes first; trees are looked for when it yields nothing.
    if (Agent* const mine = AbilityAhrr::NextWorkSite()) return mine;
    return FindNextTree();
}

void AbilityAhrl::HarvestLumberAt(Agent& tree, const bool /*resume*/) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    MarkBusy();
    // A worker that still carries something keeps its old site until it reaches the tree, where
    // the site is set in any case.
    if (carried == 0) SetHarvestSite(&tree, true);
    approachTries = 0;
    PushTripEnd(*worker, false);
    PushTreeTasks(*worker, tree);
    PushTripStart(*worker);
}

void AbilityAhrl::PushTreeTasks(Unit& worker, Agent& tree) {
    // Last pushed runs first: the walk, then the arrival, then the end of the chopping.
    CreateUnitTargetTask(worker, kTaskChoppingEnded, &tree, kRealZero);
    CreateUnitTargetTask(worker, kTaskTreeReached, &tree, kRealZero);
    CreateUnitTargetTask(worker, move_plan::kListenWalk, &tree, castRange[0].Value());
}

void AbilityAhrl::HarvestLumberAtPoint(const OrderTarget& record, const bool /*resume*/) {
    StartTripToRecord(record, false);
}

// The widget is not known yet, so neither the site nor the ordered target is touched here;
// OnGotoFinished sets them for a tree.
void AbilityAhrl::StartTripToRecord(const OrderTarget& record, const bool goldTrip) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    MarkBusy();
    approachTries = 0;
    PushTripEnd(*worker, goldTrip);
    PushWalkToRecord(*worker, record);
    PushTripStart(*worker);
}

void AbilityAhrl::OnGotoFinished(Agent& widget) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || CheckHarvestTarget(&widget) != 0) return;
    orderedTarget.Set(GetAgentLink(&widget), 0);
    if (carried == 0) SetHarvestSite(&widget, true);
    // The goto task gives way to the walk to the tree.
    PopUnitTask(*worker);
    // The closing tasks are already on the stack from the start of the trip, so just the tree's
    // own part is added.
    PushTreeTasks(*worker, widget);
    CreateUnitAnimTask(*worker, 5);
    RunNewTopTask(*worker);
}

void AbilityAhrl::OnTreeReached(Agent& tree) {
    // A full worker notes the tree as its site, to come back to, and strikes nothing.
    if (CarriesFullLumber()) {
        SetHarvestSite(&tree, true);
        return;
    }
    if (CheckHarvestTarget(&tree) != 0) return;
    Unit* const worker = OwnerUnitOfAbility();
    auto* const widget = AsWidget(&tree);
    const MovingPointRef* const place = widget != nullptr ? widget->PositionPoint() : nullptr;
    if (worker == nullptr || place == nullptr) return;
    // The gap is measured to the worker's body, with the slack on top of the range: at a cast
    // range of 100, a gap of up to 132 is near enough.
    if (worker->position.GetGapToBody(*place) <= castRange[0].Value() + kArrivalSlack) {
        StartChopping(tree);
        return;
    }
    // The new walk goes on top of the arrival task, which then runs again. Arrivals one to three
    // that fall short each add a walk; the fourth gives the tree up, and searches pass over it
    // while it is remembered.
    if (approachTries < kTreeApproaches) {
        ++approachTries;
        CreateUnitTargetTask(*worker, move_plan::kListenWalk, &tree, castRange[0].Value());
        CreateUnitAnimTask(*worker, 5);
        RunNewTopTask(*worker);
        MarkBusy();
        return;
    }
    RememberUnreachable(&tree);
}

void AbilityAhrl::StartChopping(Agent& tree) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    SetHarvestSite(&tree, true);
    // kFlagFullChop records that the arrival task is being held, which tells StopChopping to pop
    // it.
    flags |= kFlagChopping | kFlagFullChop;
    // The tree-reached task stays on top while the strokes run.
    worker->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    AddUnitAnimTag(*worker, kChoppingTag);
    // A stroke left over from earlier chopping plays out first; the end of its cycle sees the
    // chopping flag and starts the next. Stopping and starting again therefore gains no extra
    // strokes.
    if ((flags & kFlagStrokeRunning) == 0) StartStroke();
}

void AbilityAhrl::StartStroke() {
    // The swing is forced over whatever the worker plays, the stand queued after it.
    if (Unit* const worker = OwnerUnitOfAbility()) {
        worker->AnimationKindFirst(kStrokeAnimation, 0, 1);
        worker->AnimationKindSecond(kStandAnimation, 0, 1);
    }
    chopTimer.Start(strokeDelay.Value(), kStrokeHitEvent, this, false, false);
}

void AbilityAhrl::OnStrokeHit() {
    // The timer is set before the checks below, so a swing at a tree that is already gone still
    // reaches OnStrokeEnd, which ends the chopping.
    chopTimer.Start(std::max(recoveryDelay.Value(), kShortestStrokeTimer), kStrokeEndEvent, this, false,
                    false);
    Agent* const site = (flags & kFlagSiteIsTree) != 0 ? HarvestSite() : nullptr;
    auto* const tree = dynamic_cast<Destructable*>(site);
    if (tree == nullptr || CheckHarvestTarget(tree) != 0) return;
    Unit* const worker = OwnerUnitOfAbility();
    if (worker != nullptr && GetUnitTypeRace(worker->typeRecord) == kTreeMarkingRace)
        UseDestructableAltTexture(*tree);
    // The sparing damage spares the tree alone: the worker still gains the full lumber per stroke.
    const Real damage = OwnerHarvestsSparingly() ? kSparingStrokeDamage : static_cast<Real>(lumberPerStroke);
    DamageInfo hit = InitDamageInfo(damage, kChopDamageKind, worker, 0, 0);
    hit.attackType = kChopAttackType;
    tree->HandleHit(hit);
    CarryAdd(lumberPerStroke, true);
    // Set by a stroke that landed; it stays until the cycle is over.
    flags |= kFlagStrokeRunning;
}

void AbilityAhrl::OnStrokeEnd() {
    if ((flags & kFlagStrokeRunning) != 0) {
        // What is left of the cycle after swing and recovery: 1.5 seconds with two delays of 0.5
        // leaves 0.5. A cycle of 1 would leave 0, which is raised to 0.01.
        const Real rest = LevelValue(kStrokeCycleSlot) - strokeDelay.Value() - recoveryDelay.Value();
        chopTimer.Start(std::max(rest, kShortestStrokeTimer), kStrokeCycleEvent, this, false, false);
    }
    if (Chopping() && ShouldStopChopping()) StopChopping();
}

void AbilityAhrl::OnStrokeCycleOver() {
    // Cleared before the stop check, so StopChopping also cancels the timer, and before the next
    // stroke, which has to land to set it again.
    flags &= ~kFlagStrokeRunning;
    if (!Chopping()) return;
    if (ShouldStopChopping()) {
        StopChopping();
        return;
    }
    StartStroke();
}

bool AbilityAhrl::ShouldStopChopping() const {
    return CarriesFullLumber() ||
           CheckHarvestTarget((flags & kFlagSiteIsTree) != 0 ? HarvestSite() : nullptr) != 0;
}

void AbilityAhrl::StopChopping() {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker != nullptr) RemoveUnitAnimTag(*worker, kChoppingTag);
    // After a landed hit the timer runs on to close its cycle; before the hit, the swing is called
    // off.
    if ((flags & kFlagStrokeRunning) == 0) chopTimer.Cancel();
    flags &= ~kFlagChopping;
    if ((flags & kFlagFullChop) == 0 || worker == nullptr) return;
    // Cleared before the pop, so a nested call cannot take a second task off the stack.
    flags &= ~kFlagFullChop;
    if (TopUnitTask(*worker) != nullptr) PopUnitTask(*worker);
    RunUnitTasks(*worker);
}

void AbilityAhrl::OnChoppingEnded() {
    // A worker that cannot move or has an order queued is left alone, so the gathering does not
    // override that order.
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || !UnitCanMove(*worker, false, false) || HasQueuedOrder(*worker, false) != 0)
        return;
    if (!CarriesFullLumber()) {
        Agent* const last = HarvestSite();
        // The tree just worked is excluded around the worker. The second search, around the
        // ordered target, excludes nothing and may return to it.
        Agent* next = FindTreeNear(*worker, searchRadius.Value(), last);
        if (next == nullptr) {
            if (Agent* const ordered = ResolveHandle(orderedTarget.Handle()))
                next = FindTreeNear(*ordered, searchRadius.Value(), nullptr);
        }
        if (auto* const tree = AsWidget(next)) {
            OrderWorkerTo(*worker, kOrderResumeHarvest, *tree);
            return;
        }
    }
    // Reached with a full load or when no tree was found, so a partial load is carried home too.
    // Without a usable depot the flag marks the worker as waiting for one.
    if (carried <= 0) return;
    Unit* const depot = FindNearestDepot(false);
    if (depot == nullptr || CheckTargetOrderForm(kOrderReturn, depot) != 0) {
        flags |= kFlagWaitsForDepot;
        return;
    }
    OrderWorkerTo(*worker, kOrderReturn, *depot);
}

void AbilityAhrl::StopHarvesting() {
    AbilityAhrr::StopHarvesting();
    if (Chopping()) StopChopping();
}

void AbilityAhrl::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kTaskTreeReached:
            if (Agent* const tree = TaskTarget(event)) OnTreeReached(*tree);
            return;
        case kTaskChoppingEnded:
            OnChoppingEnded();
            return;
        case kStrokeHitEvent:
            OnStrokeHit();
            return;
        case kStrokeEndEvent:
            OnStrokeEnd();
            return;
        case kStrokeCycleEvent:
            OnStrokeCycleOver();
            return;
        default:
            AbilityAhrr::DeliverEvent(event);
    }
}

void AbilityAhrl::ListenOnOwner(Unit& owner, const bool on) {
    AbilityAhrr::ListenOnOwner(owner, on);
    // The two task codes arrive through the owner and need listening for; the stroke events come
    // straight from the timer, which names this ability as its receiver.
    ListenForCodes(owner, {kTaskTreeReached, kTaskChoppingEnded}, on);
}

void AbilityAhrl::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) owner->SetFlags(owner->Flags() & ~kOwnerFlagChops);
    // The timer holds this ability as its receiver, so it is stopped before the base class takes
    // its part down.
    chopTimer.Cancel();
    AbilityAhrr::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAhrl, "Ahrl")

}  // namespace tessera
