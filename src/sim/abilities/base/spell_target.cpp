// The targeted spell base: its order and target checks with the cast range, the owner's tasks that
// bring it within range and cast, and the target kept until the cast ends.

#include "object/agent_event.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/target_registration.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// The visibility test of a unit target: fogged units are not seen (flags 1, kind 4).
constexpr std::uint32_t kSeenFlags = 1;
constexpr std::int32_t kSeenKind = 4;

// Decides whether distance matters when an order is checked: a caster that can walk is brought
// into range by its tasks, one that cannot must already be there.
bool OwnerCanWalk(const Unit& owner) {
    return UnitCanMove(owner, false, false);
}

}  // namespace

// Checks an order given without a target. For the cast order of an aimed spell only the cast
// conditions are asked, since AbilityCheckOrder with kTargetMaskNone would refuse target kinds
// that do not include that mask.
std::int32_t AbilityAAsm::CheckOrderForm(const std::uint32_t orderId) {
    if (GetRunningInstance() != 0 && orderId != kNoOrderId && orderId == GetAlternateOrderId())
        return AbilityCanCastNow();
    if (orderId != kNoOrderId && orderId == GetCastOrderId()) {
        // The first id of the family that is the order decides by its target kinds.
        if (orderId == GetOrderId()) {
            if ((GetOrderTargetKinds() & kKindsAimed) != 0) return AbilityCanCastNow();
        } else if (orderId == GetSecondOrderId() && (GetSecondTargetKinds() & kKindsAimed) != 0) {
            return AbilityCanCastNow();
        }
    }
    return AbilityCheckOrder(orderId, kTargetMaskNone);
}

// The order is judged before the target, so a spell that is cooling down reports that even when
// the target is unfit too.
std::int32_t AbilityAAsm::CheckTargetOrderForm(const std::uint32_t orderId, Agent* target) {
    if (const std::int32_t status = AbilityCheckOrder(orderId, kTargetMaskUnit); status != 0) return status;
    return AbilityCheckTarget(target);
}

std::int32_t AbilityAAsm::CheckTargetItemOrderForm(const std::uint32_t orderId, Agent* target, Agent* /*item*/) {
    return CheckTargetOrderForm(orderId, target);
}

std::int32_t AbilityAAsm::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityCheckOrder(orderId, kKindsPoint); status != 0) return status;
    return AbilityCheckPointTarget(x, y);
}

// LevelValue(8) serves as the cast range throughout this class. With a range of 600, a point 700
// away is refused for a caster that cannot walk and accepted for one that can.
std::int32_t AbilityAAsm::AbilityCheckPointTarget(const Real x, const Real y) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusRefused;
    if (OwnerCanWalk(*owner)) return 0;
    return owner->position.IsWithinRangeOfPoint(LevelValue(8), x, y) ? 0 : kStatusOutOfRange;
}

// Also used when a repeat is considered and when a record's widget is found, so a rule added here
// applies to those as well. The first failing test gives the status.
std::int32_t AbilityAAsm::AbilityCheckTarget(Agent* target) {
    if (target == nullptr) return MaskTypeStatus(targetFlags);
    const auto* const widget = dynamic_cast<const Widget*>(target);
    const auto* const agent = dynamic_cast<const GameAgent*>(target);
    if (agent != nullptr && (agent->Flags() & kAgentFlagOutOfWorld) != 0) return kStatusUntargetable;
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || widget == nullptr) return MaskTypeStatus(targetFlags);
    if (!OwnerCanWalk(*owner)) {
        // The const_cast is there only to call PositionPoint; the widget is not changed. A widget
        // without a position counts as out of range.
        const MovingPointRef* const position = const_cast<Widget*>(widget)->PositionPoint();
        if (position == nullptr || !owner->position.IsWithinRange(*position, LevelValue(8)))
            return kStatusOutOfRange;
    }
    if (const OrderCheckStatus allowed = CheckTargetAllowed(*widget, targetFlags, owner, -1); allowed != 0)
        return allowed;
    if (const auto* const unit = dynamic_cast<const Unit*>(widget)) {
        // The caster itself needs no visibility test.
        if (unit != owner && !PlayerSeesUnit(*unit, owner->OwnerPlayerIndex(), kSeenFlags, kSeenKind))
            return kStatusUnseen;
        // The target's own abilities are asked next, and a nonzero answer from them refuses the
        // cast before CheckUnitTarget is reached.
        if (const std::int32_t refused = DispatchToAbilities(*unit, CurrentCastOrderId(), this); refused != 0)
            return refused;
        return CheckUnitTarget(*target);
    }
    if (IsA(target->GetTypeCode(), kItemCode)) return CheckItemTarget(*target);
    return MaskTypeStatus(targetFlags);
}

// Sends the order down by its class: a target order with its widget or record, a point order with
// its coordinates, and anything else to the base, whose task list has no walking in it.
void AbilityAAsm::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId != CurrentCastOrderId() || (GetCastTargetKinds() & (kKindsPoint | kTargetMaskUnit)) == 0) {
        AbilityAAsp::DeliverOrder(orderId, order);
        return;
    }
    if (auto* const targeted = dynamic_cast<TargetOrder*>(&order)) {
        Agent* const target = ResolveHandle(targeted->target.Handle());
        // The handle leads to no agent but the order still carries a record of its target, so the
        // cast goes by the record.
        const bool byRecord = target == nullptr && targeted->targetRecord.id != 0;
        AbilityStartTargetedCast(target, targeted->x.Value(), targeted->y.Value(),
                                 byRecord ? &targeted->targetRecord : nullptr);
    } else if (auto* const point = dynamic_cast<PointOrder*>(&order)) {
        AbilityStartTargetedCast(nullptr, point->x.Value(), point->y.Value());
    } else {
        AbilityAAsp::DeliverOrder(orderId, order);
    }
}

bool AbilityAAsm::StartCastForDefaultOrder(const OrderId orderId, Order& order) {
    constexpr OrderId kDefaultTargetOrder = 0xD0003;
    if (orderId != kDefaultTargetOrder) return false;
    auto* const targeted = dynamic_cast<TargetOrder*>(&order);
    if (targeted == nullptr) return false;
    // No record is passed on. If the handle resolves to nothing, the cast goes to the order's
    // point, and the method still returns true.
    AbilityStartTargetedCast(ResolveHandle(targeted->target.Handle()), targeted->x.Value(),
                             targeted->y.Value());
    return true;
}

void AbilityAAsm::AbilityStartTargetedCast(Agent* target, const Real x, const Real y,
                                           const OrderTarget* record) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // A new order replaces a cast still on its way.
    UnmarkTarget();
    orderTargetWords = {};
    // With a record the target handle stays empty until ResolveRecordTarget finds the widget at
    // the recorded point.
    if (record != nullptr) {
        orderTargetWords = {record->id, record->bits, record->extra,
                            static_cast<std::uint32_t>(record->owner)};
        orderTargetX.SetValue(record->x.Value());
        orderTargetY.SetValue(record->y.Value());
        target = nullptr;
    }
    // The old target had to be unmarked before this line, because UnmarkTarget finds its
    // registration through this handle, the player stored with it and kFlagTargetedCast.
    SetToLiveAgent(targetHandle, target);
    targetX.SetValue(x);
    targetY.SetValue(y);
    flags &= ~(kFlagCastAgain | kFlagSkipTurn | kFlagWidgetTarget);
    flags |= kFlagTargetedCast;

    const std::uint32_t castId = CurrentCastOrderId();
    const bool still = GetUnitTypeMoveType(owner->typeRecord) == kMovementKindStill;
    const Real range = LevelValue(8);
    // Pushed bottom first: the owner walks, faces and casts, then stands and settles.
    CreateUnitTask(*owner, kTaskSettle);
    if (!still) CreateUnitTask(*owner, kTaskStand);
    CreateUnitOrderIdTask(*owner, kEventBeginCast, castId);
    if (record != nullptr) {
        flags |= kFlagWidgetTarget;
        // The walk is pushed above the goto task, so the owner first comes within range of the
        // recorded point. The goto task's event then reaches ResolveRecordTarget.
        CreateUnitGotoTask(*owner, castId, *record);
        CreateUnitPointTask(*owner, kTaskWalkToRecord, record->x.Value(), record->y.Value(), range);
    } else if (target == nullptr) {
        // No walk is pushed for a point already in range: with a range of 500, a point 300 away is
        // cast at from where the owner stands.
        if (!owner->position.IsWithinRangeOfPoint(range, x, y))
            CreateUnitPointTask(*owner, kTaskWalkToPoint, x, y, range);
    } else if (target != owner) {
        // A spell aimed at its own caster takes none of these branches: it needs no walk and
        // leaves no registration.
        flags |= kFlagWidgetTarget;
        const auto* const widget = dynamic_cast<Widget*>(target);
        const MovingPointRef* const position = widget != nullptr ? const_cast<Widget*>(widget)->PositionPoint() : nullptr;
        if (position == nullptr || !owner->position.IsWithinRange(*position, range))
            CreateUnitTargetTask(*owner, kTaskWalkToTarget, target, range);
        // The cast remembers whose it was when it began.
        targetHandle.extra = owner->OwnerPlayerIndex();
        // Needs kFlagTargetedCast and the stored player set first. UnmarkTarget looks the
        // registration up with that stored player, so it is found even if the owner has changed
        // hands since.
        MarkTarget();
    }
    // Lies above the walk and the begin-cast task, so the order is already active while the owner
    // is still on its way.
    CreateUnitOrderIdTask(*owner, kEventMarkOrderActive, castId);
    if ((flags & kFlagSkipTurn) == 0) CreateUnitTask(*owner, kTaskTurn);
    CreateUnitTask(*owner, kTaskAfterFaceA);
    if (!still) CreateUnitTask(*owner, kTaskAfterFaceB);
    CreateUnitTask(*owner, kEventCastTaskEnd);
}

// Resolved anew at each call, so callers must be ready for null when the target has gone during
// the cast.
Agent* AbilityAAsm::CastTarget() const {
    return ResolveHandle(targetHandle.Handle());
}

// Shared by MarkTarget and UnmarkTarget so that both pick the same units: none outside a targeted
// cast, none for points or items, and not the caster.
Unit* AbilityAAsm::MarkedTarget() const {
    if ((flags & kFlagTargetedCast) == 0) return nullptr;
    auto* const unit = dynamic_cast<Unit*>(CastTarget());
    return unit != OwnerUnitOfAbility() ? unit : nullptr;
}

void AbilityAAsm::MarkTarget() {
    if (Unit* const unit = MarkedTarget()) AddTargetRegistration(*unit, code, targetHandle.extra);
}

void AbilityAAsm::UnmarkTarget() {
    if (Unit* const unit = MarkedTarget()) RemoveTargetRegistration(*unit, code, targetHandle.extra);
}

void AbilityAAsm::OnRemoval() {
    // The registration sits on the target and not on this spell, so it would outlive the spell if
    // it were not released here.
    UnmarkTarget();
    AbilityAAsp::OnRemoval();
}

// Either pushes the tasks of a repeat and keeps the target with its registration, or forgets the
// target altogether. The repeat is taken only with kFlagCastAgain set and both target and owner
// still there.
void AbilityAAsm::AbilityEndTargetedCast() {
    Agent* const target = CastTarget();
    Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kFlagCastAgain) != 0 && target != nullptr && owner != nullptr) {
        flags &= ~kFlagCastAgain;
        const std::uint32_t castId = CurrentCastOrderId();
        // Pushed bottom first again: the owner marks the order active, walks if it is out of
        // range, and casts.
        CreateUnitOrderIdTask(*owner, kEventBeginCast, castId);
        const auto* const widget = dynamic_cast<Widget*>(target);
        const MovingPointRef* const position = widget != nullptr ? const_cast<Widget*>(widget)->PositionPoint() : nullptr;
        if (position == nullptr || !owner->position.IsWithinRange(*position, LevelValue(8)))
            CreateUnitTargetTask(*owner, kTaskWalkToTarget, target, LevelValue(8));
        CreateUnitOrderIdTask(*owner, kEventMarkOrderActive, castId);
        return;
    }
    // Must come before the flags and the handle are cleared, since MarkedTarget reads both.
    UnmarkTarget();
    flags &= ~(kFlagTargetedCast | kFlagWidgetTarget | kFlagSkipTurn);
    targetHandle.Set(nullptr, 0);
    targetX.SetValue(kRealZero);
    targetY.SetValue(kRealZero);
    orderTargetWords[0] = 0;
}

// The target passes the full check again, so one that has gone out of sight or turned unfit ends
// the series.
bool AbilityAAsm::AbilityCastAgain() {
    return CastsAgain() && CastTarget() != nullptr && AbilityCheckTarget(CastTarget()) == 0;
}

void AbilityAAsm::AbilityCastEnded(const bool reachedEnd) {
    // A cast that reached its end may go again on a target that is still fit for it.
    const bool again = reachedEnd && AbilityCastAgain();
    if (!again) {
        // The target is forgotten before the base ends the cast, because the base may run the
        // owner's next tasks, and a cast begun by them must not lose its new target.
        AbilityEndTargetedCast();
        AbilityAAsp::AbilityCastEnded(reachedEnd);
        return;
    }
    // The held cast task leaves the stack before the repeat's tasks go on it; left below them it
    // would hold the owner for good. The owner then works through the repeat.
    ReleaseOwnerTask(false);
    flags |= kFlagCastAgain;
    AbilityEndTargetedCast();
    AbilityAAsp::AbilityCastEnded(reachedEnd);
    // The base call pops and runs nothing here, as the hold was already released above, so the
    // tasks of the repeat have to be started explicitly.
    if (Unit* const owner = OwnerUnitOfAbility()) RunUnitTasks(*owner);
}

void AbilityAAsm::OnEnabled() {
    AbilityAAsp::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility();
        owner != nullptr && (GetCastTargetKinds() & kTargetMaskUnit) != 0)
        owner->AddListener(kEventTargetChanged, 0, this);
}

void AbilityAAsm::OnDisabled() {
    // Taken off without asking the target kinds again, so it does not depend on the condition in
    // OnEnabled.
    if (Unit* const owner = OwnerUnitOfAbility()) owner->RemoveListener(kEventTargetChanged, this);
    AbilityAAsp::OnDisabled();
}

// The owner reached a record's point: the widget standing there becomes the target, when the
// spell accepts it, and the owner walks on into range of it.
void AbilityAAsm::ResolveRecordTarget(const GotoTask& task) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // The record is read before the pop, because the task may not outlive its place on the stack.
    Widget* const widget = task.targetRecord.FindWidgetAtPoint();
    PopUnitTask(*owner);
    if (widget == nullptr || AbilityCheckTarget(widget) != 0) {
        // Nothing fit for the cast stands there: the cast is given up with the owner's tasks.
        AbortUnitTasks(*owner);
        return;
    }
    UnmarkTarget();
    SetToLiveAgent(targetHandle, widget);
    targetHandle.extra = owner->OwnerPlayerIndex();
    MarkTarget();
    const MovingPointRef* const position = widget->PositionPoint();
    // Already in range, nothing is pushed, and the begin-cast task below the popped one is next.
    if (position == nullptr || !owner->position.IsWithinRange(*position, LevelValue(8))) {
        CreateUnitTargetTask(*owner, kTaskWalkToTarget, widget, LevelValue(8));
        // The runner takes the new top task instead of the one that was popped.
        owner->unitFlags |= Unit::kFlagRunTopTaskAgain;
    }
}

// Returns 1 when the event is used up here and 0 when AbilityAAsp::DeliverEvent should go on with
// it.
std::int32_t AbilityAAsm::DispatchTargetEvent(platform::objects::Event& event) {
    if (event.code == kEventTargetChanged) {
        const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
        const auto* const task =
            agentEvent != nullptr ? dynamic_cast<const GotoTask*>(agentEvent->subject) : nullptr;
        if (task == nullptr || task->param != CurrentCastOrderId() || (flags & kFlagTargetedCast) == 0)
            return 0;
        ResolveRecordTarget(*task);
        return 1;
    }
    // An aborted task stack (no task with the event) ends a targeted cast.
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    if (event.code == kEventCastTaskEnd && (flags & kFlagTargetedCast) != 0 &&
        (agentEvent == nullptr || agentEvent->subject == nullptr)) {
        // Only the target is dropped here. The method then returns 0, so that the base handles the
        // same event and ends the cast's timer, pose and flags.
        AbilityEndTargetedCast();
    }
    return 0;
}

}  // namespace tessera
