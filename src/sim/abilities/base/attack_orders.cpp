// The attack ability's orders and the task programs they push on the owner's stack: an attack on
// a unit walks up to it and fights it until it dies, an attack-move walks to a point and fights
// what it meets on the way, and an engagement found by acquisition fights the target and then
// walks back to where the unit stood. Programs are pushed last step first (see task_stack.h).

#include <cmath>
#include <limits>

#include "game/game.h"
#include "game/game_random.h"
#include "game/player_relations.h"
#include "object/agent_event.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

constexpr Real kSmallestRange = 32.0f;
constexpr Real kRangeTolerance = 0.001f;
constexpr Real kLargest = std::numeric_limits<Real>::max();
// How near an idle unit walks back to where it stood before a fight.
constexpr Real kReturnNearness = 50.0f;
// The longest pause after a fight before the unit goes on; a random part of it is taken.
constexpr Real kWaitSeconds = 1.0f;
constexpr std::uint32_t kWaitRandomStream = 9;
// How often a neutral unit checks its guard distance, and how long it waits to go back.
constexpr Real kGuardCheckPeriod = 2.0f;
constexpr Real kReturnDelay = 3.0f;
constexpr std::int32_t kFirstNeutralPlayer = 12;
// The order that sends a unit to a point, and the animation kinds of the programs.
constexpr OrderId kOrderMove = 0xD0012;
constexpr std::uint32_t kAnimStand = 0;
constexpr std::uint32_t kAnimFight = 1;
constexpr std::uint32_t kAnimWalk = 7;
// The unit flag of a unit whose abilities act for a computer player.
constexpr std::uint32_t kUnitFlagAbilitiesActive = 0x4;
// The move ability's answer that hands a target order to it.
constexpr std::int32_t kStatusMoveTakes = 169;
// The sleep ability of neutral units, which the wake order and task wake.
constexpr TypeCode kSleepAbilityCode = CodeFromString("Asla");

// The codes the ability hears on its owner.
constexpr std::uint32_t kHeardCodes[] = {
    AttackAbility::kTaskReset,         AttackAbility::kTaskScheduleAcquire, AttackAbility::kTaskScheduleAcquireAtOnce,
    AttackAbility::kTaskGuardHere,     AttackAbility::kTaskWake,            AttackAbility::kTaskHoldAcquire,
    AttackAbility::kTaskHoldAcquireIfFlagged, AttackAbility::kTaskStopHomeCheck, AttackAbility::kTaskAcquireAgain,
    AttackAbility::kTaskWait,          AttackAbility::kTaskKeepCooldown,    AttackAbility::kTaskOrderEnd,
    AttackAbility::kTaskEngage,        AttackAbility::kTaskAttackPoint,     AttackAbility::kTaskEndEngagement,
};

// The pathing kinds of walking, floating and flying units: ground that refuses all three cannot
// be attacked.
constexpr std::uint8_t kGroundPathingKinds[] = {2, 8, 4};

bool PointUnpathableForAll(const Real x, const Real y) {
    // Without a path grid nothing is blocked.
    if (GetPathGrid() == nullptr) return false;
    for (const std::uint8_t kind : kGroundPathingKinds) {
        if (IsPointPathableHigh(Vector2{x, y}, kind, nullptr)) return false;
    }
    return true;
}

bool IsNeutral(const Unit& unit) { return unit.OwnerPlayerIndex() >= kFirstNeutralPlayer; }
bool CanMove(const Unit& unit) { return UnitCanMove(unit, true, false); }

Real DistanceTo(const Unit& unit, const Real x, const Real y) {
    const Vector3 p = unit.GetPositionRef()->GetPosition();
    const Real dx = p.x - x;
    const Real dy = p.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsAttackOrder(const OrderId id) {
    return id == AttackAbility::kOrderAttack || id == AttackAbility::kOrderAttackPoint ||
           id == AttackAbility::kOrderAttackOnce || id == AttackAbility::kOrderWake;
}

// The order id an order-id task carries; 0 for any other task or none.
std::uint32_t TaskOrderId(const Agent* data) {
    const auto* const task = dynamic_cast<const OrderIdTask*>(data);
    return task != nullptr ? task->param : 0;
}

Widget* TaskTargetWidget(const Agent* data) {
    const auto* const task = dynamic_cast<const TargetTask*>(data);
    return task != nullptr ? dynamic_cast<Widget*>(ResolveHandle(task->target.Handle())) : nullptr;
}

// The kinds of widget (trees, walls, debris, ...) among the target classes.
constexpr std::uint32_t kWidgetKindBits = 0x380;
// Answers of the target-class check that refuse a record outright.
constexpr std::int32_t kStatusNotAllowedType = 130;
constexpr std::int32_t kStatusNotAllowedKind = 135;
constexpr std::uint32_t kRecordKindBit400 = 0x400;

// The order's own test of a target: the orders on a target refuse a unit of the owner's side, and
// a tree or a destructable unless a weapon is made for its kind; the attack orders test nothing;
// other orders are refused.
std::int32_t OrderFormOnTarget(const OrderId orderId, const bool unit, const bool allied,
                               const std::uint32_t classBits, const std::uint32_t weaponMask) {
    switch (orderId) {
        case AttackAbility::kOrderTargetForm:
        case AttackAbility::kOrderSmart:
            if (unit) return allied ? AttackAbility::kStatusRefused : 0;
            return (classBits & kWidgetKindBits & weaponMask) == 0 ? AttackAbility::kStatusRefused : 0;
        case AttackAbility::kOrderAttack:
        case AttackAbility::kOrderAttackOnce:
            return 0;
        default:
            return AttackAbility::kStatusRefused;
    }
}

// Whether the weapons may aim at what the record remembers: 0, or the status that refuses it.
std::int32_t RecordWidgetCheck(const AttackAbility& attack, const Unit& owner, const OrderTarget& record) {
    if (record.id == 0 || (record.bits & target_bits::kDead) != 0) return AttackAbility::kStatusRefused;
    const std::uint32_t mask = attack.AttackCombinedMask();
    const std::int32_t r =
        mask == 0 ? AttackAbility::kStatusRefused : CheckRecordTargetAllowed(record, mask, &owner, -1);
    if (r == kStatusNotAllowedType || (r == kStatusNotAllowedKind && (record.bits & kRecordKindBit400) != 0))
        return AttackAbility::kStatusRefused;
    return r;
}

}  // namespace

// --- Order checks. ---

bool AttackAbility::UsesOrder(const OrderId orderId) const {
    return IsAttackOrder(orderId);
}

std::int32_t AttackAbility::OrderPriority(const OrderId orderId) const {
    // An attack order the attack accepts is the attack's, before the move ability's walk.
    switch (orderId) {
        case kOrderTargetForm:
        case kOrderSmart:
        case kOrderAttack:
        case kOrderAttackPoint:
        case kOrderAttackOnce:
            return -1;
        default:
            return 0;
    }
}

std::int32_t AttackAbility::CheckOrderForm(const std::uint32_t orderId) {
    return IsAttackOrder(orderId) ? 0 : kStatusRefused;
}

std::int32_t AttackAbility::CheckTargetOrderForm(const std::uint32_t orderId, Agent* target) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    auto* const unit = dynamic_cast<Unit*>(target);
    if (owner == nullptr || widget == nullptr) return kStatusRefused;
    const bool allied = unit != nullptr && IsUnitAllyOf(*owner, *unit);
    if (const std::int32_t status = OrderFormOnTarget(orderId, unit != nullptr, allied,
                                                      GetTargetClassBits(*widget), AttackCombinedMask());
        status != 0)
        return status;
    if (const std::int32_t status = AttackCheckTarget(widget, false); status != 0) return status;
    if (orderId != kOrderTargetForm && !CanMove(*owner) &&
        !WithinReach(*widget, AttackRangeOfTarget(*widget)))
        return kStatusOutOfRange;
    return 0;
}

std::int32_t AttackAbility::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusRefused;
    if (orderId != kOrderAttack && orderId != kOrderAttackPoint && orderId != kOrderAttackOnce) return kStatusRefused;
    if (orderId != kOrderAttackPoint) return CanMove(*owner) ? 0 : MaskTypeStatus(AttackCombinedMask());
    // Attacking the ground needs an artillery weapon; without one the order is a plain attack-move.
    if (!AttackHasArtillery(true)) return 0;
    const std::int32_t artillery = AttackFirstArtilleryWeapon();
    if (!CanMove(*owner) && DistanceTo(*owner, x, y) > AttackMaxRange(artillery)) return kStatusOutOfRange;
    if ((flags & kFlagMinimumRange) != 0 && AttackMaxRange(artillery) - minimumRange.Value() >= kRangeTolerance &&
        DistanceTo(*owner, x, y) <= minimumRange.Value())
        return kStatusTooClose;
    if (PointUnpathableForAll(x, y)) return kStatusUnpathable;
    return 0;
}

OrderCheckStatus AttackAbility::CanDoRecordOrder(const OrderId orderId, std::int32_t /*player*/,
                                                 const OrderTarget& record) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusRefused;
    const bool unit = (record.bits & target_bits::kUnitTypes) != 0;
    const Game* const game = GetGame();
    const bool allied =
        unit && game != nullptr && PlayerUnitRelationA(*game, owner->OwnerPlayerIndex(), record.owner);
    if (const std::int32_t status =
            OrderFormOnTarget(orderId, unit, allied, record.bits, AttackCombinedMask());
        status != 0)
        return status;
    if (const std::int32_t r = RecordWidgetCheck(*this, *owner, record); r != 0) return r;
    if (orderId != kOrderTargetForm && !CanMove(*owner) &&
        DistanceTo(*owner, record.x.Value(), record.y.Value()) > AttackMaxRange(-1))
        return kStatusOutOfRange;
    return 0;
}

// --- Programs. ---

void AttackAbility::SetOrdersRegistered(const bool on) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const auto hear = [&](const std::uint32_t code) {
        if (on) {
            owner->AddListener(code, 0, this);
        } else {
            owner->RemoveListener(code, this);
        }
    };
    for (const std::uint32_t code : kHeardCodes) hear(code);
    // The goto task of an order on a remembered widget's record.
    hear(GotoTask::kEventCode);
}

void AttackAbility::DeliverOrder(const OrderId orderId, Order& order) {
    switch (orderId) {
        case kOrderAttackOnce:
            flags |= kFlagSingleAttack;
            StartAttackProgram(order);
            return;
        case kOrderTargetForm:
        case kOrderSmart:
        case kOrderAttack:
            StartAttackProgram(order);
            return;
        case kOrderAttackPoint:
            StartAttackPointProgram(order);
            return;
        case kOrderWake:
            WakeOwnerSleep();
            return;
        default:
            return;
    }
}

void AttackAbility::WakeOwnerSleep() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    auto* const sleep = dynamic_cast<Ability*>(FindAbility(*owner, kSleepAbilityCode));
    if (sleep != nullptr) GetAbilityServices().SleepWakeUp(*sleep, 1);
}

void AttackAbility::PushCommonEnd(const std::uint32_t animation) {
    Unit* const owner = OwnerUnitOfAbility();
    CreateUnitAnimTask(*owner, animation);
    CreateUnitTask(*owner, kTaskEndHold);
    CreateUnitOrderIdTask(*owner, kTaskReset, kOrderAttack);
}

void AttackAbility::StartAttackProgram(Order& order) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const point = dynamic_cast<PointOrder*>(&order);
    if (owner == nullptr || point == nullptr) return;
    auto* const targeted = dynamic_cast<TargetOrder*>(&order);
    Widget* const target =
        targeted != nullptr ? dynamic_cast<Widget*>(ResolveHandle(targeted->target.Handle())) : nullptr;
    if (target == nullptr && targeted != nullptr && targeted->targetRecord.id != 0) {
        StartRecordProgram(targeted->targetRecord);
        return;
    }
    if (target != nullptr && AttackCheckTarget(target, false) != 0 && order.orderId == kOrderAttack) {
        // A unit the attack refuses is walked to by the move ability when it takes the order.
        if (Agent* const move = UnitMoveAbility(*owner)) {
            AbilityOperations* const ops = dynamic_cast<UnitOwnedAgent*>(move) != nullptr
                                               ? static_cast<UnitOwnedAgent*>(move)->AsAbility()
                                               : nullptr;
            const OrderCheckStatus status =
                ops != nullptr ? ops->CanDoTargetOrder(kOrderSmart, order.player, target) : kStatusRefused;
            if (ops != nullptr &&
                (status == kStatusMoveTakes || (status == 0 && ops->AbilityDisableCount() <= 0))) {
                ops->DeliverOrder(order.orderId, order);
                return;
            }
        }
    }
    AbilitySetOrderActive();
    flags &= ~kFlagGaveUpChase;
    std::uint32_t animation = kAnimFight;
    CreateUnitAnimTask(*owner, kAnimStand);
    CreateUnitOrderIdTask(*owner, kTaskOrderEnd, kOrderAttack);
    if (target != nullptr && AttackCheckTarget(target, false) == 0) {
        const Real r = WithinReach(*target, EngageRange(*target)) ? kLargest : EngageRange(*target);
        CreateUnitTask(*owner, kTaskScheduleAcquire);
        CreateUnitTask(*owner, kTaskGuardHere);
        CreateUnitTask(*owner, kTaskEndEngagement);
        CreateUnitTargetTask(*owner, kTaskWalkToTarget, target, r);
        if (!IsHeldRefLive(point->heldRef)) CreateUnitTask(*owner, kTaskWait);
        CreateUnitTargetTask(*owner, kTaskEngage, target, kRealZero);
        CreateUnitTask(*owner, kTaskHoldAcquire);
        CreateUnitTask(*owner, kTaskStopHomeCheck);
    } else if (target != nullptr) {
        CreateUnitTask(*owner, kTaskGuardHere);
        CreateUnitTargetTask(*owner, kTaskFollow, target, std::fmax(kSmallestRange, AttackMaxRange(-1)));
        CreateUnitTask(*owner, kTaskScheduleAcquire);
        CreateUnitTask(*owner, kTaskStopHomeCheck);
    } else {
        // Attack-move: the walk to the point, fighting what comes within reach on the way.
        CreateUnitTask(*owner, kTaskHoldAcquireIfFlagged);
        CreateUnitTask(*owner, kTaskGuardHere);
        CreateUnitPointTask(*owner, kTaskWalkToPoint, point->x.Value(), point->y.Value(), kRealZero,
                            IsHeldRefLive(point->heldRef) ? point->heldRef.Get() : nullptr);
        CreateUnitTask(*owner, kTaskScheduleAcquireAtOnce);
        CreateUnitTask(*owner, kTaskScheduleAcquire);
        CreateUnitTask(*owner, kTaskStopHomeCheck);
        animation = (owner->unitFlags & kUnitFlagAbilitiesActive) != 0 ? kAnimFight : kAnimWalk;
    }
    PushCommonEnd(animation);
}

void AttackAbility::StartRecordProgram(const OrderTarget& record) {
    Unit* const owner = OwnerUnitOfAbility();
    AbilitySetOrderActive();
    flags &= ~kFlagGaveUpChase;
    const Real x = record.x.Value();
    const Real y = record.y.Value();
    CreateUnitAnimTask(*owner, kAnimStand);
    CreateUnitOrderIdTask(*owner, kTaskOrderEnd, kOrderAttack);
    if (RecordWidgetCheck(*this, *owner, record) == 0) {
        CreateUnitTask(*owner, kTaskScheduleAcquire);
        CreateUnitTask(*owner, kTaskGuardHere);
        CreateUnitGotoTask(*owner, kOrderAttack, record);
        CreateUnitPointTask(*owner, kTaskWalkToRecord, x, y, kRealZero);
        CreateUnitTask(*owner, kTaskHoldAcquire);
        CreateUnitTask(*owner, kTaskStopHomeCheck);
        PushCommonEnd(kAnimFight);
        return;
    }
    // A record the attack refuses is an attack-move up to its point.
    CreateUnitTask(*owner, kTaskGuardHere);
    CreateUnitTask(*owner, kTaskScheduleAcquire);
    CreateUnitPointTask(*owner, kTaskWalkToPoint, x, y, AttackMaxRange(-1));
    CreateUnitTask(*owner, kTaskHoldAcquire);
    CreateUnitTask(*owner, kTaskStopHomeCheck);
    PushCommonEnd(kAnimWalk);
}

// The owner reached a record's point: the widget standing there is fought when the attack takes
// it; otherwise the owner walks on near the point and looks for targets there.
void AttackAbility::ResolveRecordTarget(Agent* data) {
    Unit* const owner = OwnerUnitOfAbility();
    const auto* const task = dynamic_cast<const GotoTask*>(data);
    if (owner == nullptr || task == nullptr) return;
    const OrderTarget record = task->targetRecord;
    Widget* const widget = record.FindWidgetAtPoint();
    PopUnitTask(*owner);
    if (widget == nullptr || AttackCheckTarget(widget, false) != 0) {
        CreateUnitPointTask(*owner, kTaskWalkNear, record.x.Value(), record.y.Value(), AttackMaxRange(-1));
        CreateUnitTask(*owner, kTaskScheduleAcquire);
    } else {
        const Real r = WithinReach(*widget, EngageRange(*widget)) ? kLargest : EngageRange(*widget);
        CreateUnitTask(*owner, kTaskEndEngagement);
        CreateUnitTargetTask(*owner, kTaskWalkToTarget, widget, r);
        CreateUnitTargetTask(*owner, kTaskEngage, widget, kRealZero);
    }
    // The runner takes the new top task instead of the one that was popped.
    owner->unitFlags |= Unit::kFlagRunTopTaskAgain;
}

void AttackAbility::StartAttackPointProgram(Order& order) {
    Unit* const owner = OwnerUnitOfAbility();
    const auto* const point = dynamic_cast<const PointOrder*>(&order);
    if (owner == nullptr || point == nullptr) return;
    AbilitySetOrderActive();
    flags &= ~kFlagGaveUpChase;
    flags |= kFlagPointOrder;
    const Real x = point->x.Value();
    const Real y = point->y.Value();
    const Real range = std::fmax(kSmallestRange, AttackMaxRange(AttackFirstArtilleryWeapon()));
    CreateUnitAnimTask(*owner, kAnimStand);
    CreateUnitOrderIdTask(*owner, kTaskOrderEnd, kOrderAttack);
    CreateUnitTask(*owner, kTaskScheduleAcquire);
    CreateUnitTask(*owner, kTaskGuardHere);
    CreateUnitPointTask(*owner, kTaskAttackPoint, x, y, kRealZero);
    CreateUnitPointTask(*owner, kTaskWalkToPoint, x, y, DistanceTo(*owner, x, y) <= range ? kLargest : range);
    CreateUnitAnimTask(*owner, kAnimWalk);
    CreateUnitTask(*owner, kTaskHoldAcquire);
    CreateUnitTask(*owner, kTaskStopHomeCheck);
    PushCommonEnd(kAnimFight);
}

// --- Engagement. ---

void AttackAbility::AttackEngage(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || AttackChooseWeapon(target) < 0) return;
    flags &= ~kFlagGaveUpChase;
    const Real r = WithinReach(target, EngageRange(target)) ? kLargest : EngageRange(target);
    if (Unit* const current = CurrentTarget()) {
        if (current == &target) return;
        // A switch: the engagement's tasks give way to those of the new target.
        AttackEndSwing();
        if (!AttackPopAttackTasks()) return;
        CreateUnitTargetTask(*owner, kTaskWalkToTarget, &target, r);
        CreateUnitTargetTask(*owner, kTaskEngage, &target, kRealZero);
        RunOwnerTasks();
        return;
    }
    // A swing under way finishes first; the new target is taken after it.
    if ((flags & kFlagSwingFinishing) != 0) {
        SetToLiveAgent(pendingTarget, &target);
        return;
    }
    const std::uint32_t stage = owner->animationKind;
    if (stage != kAnimFight) {
        CreateUnitAnimTask(*owner, stage);
        if (stage == kAnimStand) {
            // An idle unit goes back to where it stood.
            const Vector3 at = owner->GetPositionRef()->GetPosition();
            CreateUnitTask(*owner, kTaskWake);
            CreateUnitPointTask(*owner, kTaskWalkNear, at.x, at.y, kReturnNearness);
            CreateUnitAnimTask(*owner, kAnimWalk);
        }
    }
    CreateUnitTask(*owner, kTaskScheduleAcquire);
    CreateUnitTask(*owner, kTaskEndEngagement);
    CreateUnitTargetTask(*owner, kTaskWalkToTarget, &target, r);
    if (stage != kAnimFight) {
        CreateUnitTask(*owner, kTaskWait);
        CreateUnitTargetTask(*owner, kTaskEngage, &target, kRealZero);
        CreateUnitOrderIdTask(*owner, kTaskReset, kOrderAttack);
        CreateUnitAnimTask(*owner, kAnimFight);
    } else {
        CreateUnitTargetTask(*owner, kTaskEngage, &target, kRealZero);
    }
    RunOwnerTasks();
}

bool AttackAbility::AttackPopAttackTasks() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    const Task* top = TopUnitTask(*owner);
    if (top == nullptr || top->eventCode == kTaskEndEngagement) return false;
    if (top->eventCode == kTaskAttackPoint) {
        PopUnitTask(*owner);
        return false;
    }
    if (top->eventCode == kTaskEngage) {
        PopUnitTask(*owner);
        top = TopUnitTask(*owner);
        if (top != nullptr && top->eventCode == kTaskWait) {
            waitTimer.Cancel();
            flags &= ~kFlagWaiting;
            PopUnitTask(*owner);
        }
    }
    top = TopUnitTask(*owner);
    if (top == nullptr || top->eventCode != kTaskWalkToTarget) return false;
    PopUnitTask(*owner);
    return true;
}

void AttackAbility::AttackStopEngaging(const bool clearPending) {
    Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kFlagEngaged) == 0) {
        if (clearPending) pendingTarget.Clear();
        return;
    }
    if (owner != nullptr && IsNeutral(*owner)) AttackCheckHome(false);
    flags &= ~(kFlagGaveUpChase | kFlagPointOrder);
    AbilityClearOrderActive();
    AttackEndSwing();
    AttackStopSwingAnimation(true);
    if (clearPending) pendingTarget.Clear();
    if ((flags & kFlagEngaged) == 0) return;
    const bool popped = AttackPopAttackTasks();
    flags &= ~kFlagEngaged;
    if (popped) RunOwnerTasks();
}

void AttackAbility::RunOwnerTasks() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (deliveringEngageTask_) {
        // The runner that delivers the engagement's task takes the new top next.
        owner->unitFlags |= Unit::kFlagTopTaskMayFinish | Unit::kFlagRunTopTaskAgain;
        return;
    }
    RunUnitTasks(*owner);
}

void AttackAbility::EngageTask(Agent* task) {
    Unit* const owner = OwnerUnitOfAbility();
    Widget* const target = TaskTargetWidget(task);
    if (owner == nullptr || target == nullptr || AttackCheckTarget(target, false) != 0) return;
    const bool resume = (flags & kFlagEngaged) != 0 && CurrentTargetWidget() == target;
    if (!resume) {
        AttackEndSwing();
        SetToLiveAgent(attackTarget, target);
        WatchTarget(true);
        pendingTarget.Clear();
        currentWeapon = std::max<std::int32_t>(0, AttackChooseWeapon(*target));
        flags |= kFlagEngaged;
    }
    // The task stays while the engagement lasts.
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    deliveringEngageTask_ = true;
    AttackBeginSwing(resume);
    deliveringEngageTask_ = false;
}

void AttackAbility::AttackPointTask(Agent* task) {
    Unit* const owner = OwnerUnitOfAbility();
    const auto* const point = dynamic_cast<const PointTask*>(task);
    if (owner == nullptr || point == nullptr) return;
    AttackEndSwing();
    // Only an artillery weapon attacks the ground; the order then ends where the walk did.
    if (!AttackHasArtillery(true)) return;
    const std::int32_t artillery = AttackFirstArtilleryWeapon();
    const Real x = point->x.Value();
    const Real y = point->y.Value();
    const Real range = std::fmax(kSmallestRange, AttackMaxRange(artillery));
    if (DistanceTo(*owner, x, y) > range) return;
    if ((flags & kFlagMinimumRange) != 0 && DistanceTo(*owner, x, y) <= minimumRange.Value()) return;
    flags |= kFlagAttackingPoint | kFlagEngaged;
    currentWeapon = artillery;
    AttackStartSwingTimers(0.1f, false);
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
}

void AttackAbility::ResetAttack() {
    flags &= ~(kFlagSwingFinishing | kFlagPointOrder | kFlagSingleAttack);
    AttackEndSwing();
    AbilityClearOrderActive();
    pendingTarget.Clear();
    AttackStopSwingAnimation(false);
    flags &= ~kFlagEngaged;
}

// --- Acquisition switches. ---

void AttackAbility::AttackUnscheduleAcquire() {
    flags &= ~kFlagAcquireScheduled;
    acquireTimer.Cancel();
}

void AttackAbility::AttackSuspendAcquire() {
    ++acquireSuspendCount;
    AttackUnscheduleAcquire();
}

void AttackAbility::AttackResumeAcquire() {
    --acquireSuspendCount;
    if (acquireSuspendCount <= 0 && (flags & kFlagAcquireHeld) == 0) AttackScheduleAcquire();
}

// --- The guard position of neutral units. ---

void AttackAbility::AttackCheckHome(const bool force) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (DistanceTo(*owner, homeX.Value(), homeY.Value()) <= guardDistance.Value()) {
        homeTimer.Start(kGuardCheckPeriod, kEventGuardCheck, this, true, false);
        if (!force) return;
    }
    StartReturnHome();
}

void AttackAbility::StartReturnHome() {
    flags |= kFlagReturningHome;
    homeTimer.Cancel();
    homeTimer.Start(kReturnDelay, kEventReturnHome, this, false, false);
}

void AttackAbility::ReturnHome() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    OrderTargetArgs args;
    args.x = homeX.Value();
    args.y = homeY.Value();
    QueueUnitOrder(*owner, CreateTargetOrder(kOrderMove, owner->ownerIndex, args), true, true);
    // Once home it wakes its sleep ability again.
    IssueUnitOrderNow(*owner, CreateOrder(kOrderWake, owner->ownerIndex));
    AttackStopHomeCheck();
}

void AttackAbility::AttackStopHomeCheck() {
    homeTimer.Cancel();
    // A neutral unit is still on its way home: only its arrival (the guard task) ends the return.
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr && !IsNeutral(*owner)) flags &= ~kFlagReturningHome;
}

// --- Dispatch. ---

bool AttackAbility::DispatchTask(const std::uint32_t code, Agent* data) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    switch (code) {
        case kTaskReset:
            if (TaskOrderId(data) != kOrderAttack) ResetAttack();
            return true;
        case kTaskScheduleAcquire:
        case kTaskScheduleAcquireAtOnce:
        case kTaskAcquireAgain:
            if (code != kTaskAcquireAgain) {
                AttackEndSwing();
                flags &= ~kFlagAcquireHeld;
            }
            if (acquireSuspendCount <= 0) AttackScheduleAcquire();
            return true;
        case kTaskGuardHere:
            AttackStopHomeCheck();
            if (!IsNeutral(*owner)) {
                const Vector3 at = owner->GetPositionRef()->GetPosition();
                homeX.SetValue(at.x);
                homeY.SetValue(at.y);
            } else {
                flags &= ~kFlagReturningHome;
                AttackCheckHome(false);
            }
            return true;
        case kTaskHoldAcquireIfFlagged:
            // Only units marked to walk on undisturbed keep their acquisition held on an attack-move.
            if ((owner->extraFlags & 0x10) == 0) return true;
            [[fallthrough]];
        case kTaskHoldAcquire:
            AttackUnscheduleAcquire();
            flags |= kFlagAcquireHeld;
            return true;
        case kTaskStopHomeCheck:
            AttackStopHomeCheck();
            return true;
        case kTaskWait: {
            flags |= kFlagWaiting;
            GameRandom* const random = GetGameRandom();
            const Real fraction = random != nullptr ? random->RandomFloatInRange(kWaitRandomStream) : kRealZero;
            waitTimer.Start(kWaitSeconds * fraction, kEventWait, this, false, false);
            owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            return true;
        }
        case kTaskKeepCooldown:
            if (AttackWeaponIsRanged(currentWeapon == 1 ? 1 : 0)) AttackStartSwingTimers(0.5f, false);
            return true;
        case kTaskOrderEnd:
            if (TaskOrderId(data) == kOrderAttack) AbilityClearOrderActive();
            return true;
        case kTaskEngage:
            EngageTask(data);
            return true;
        case GotoTask::kEventCode: {
            const std::uint32_t order = TaskOrderId(data);
            if (order != kOrderAttack && order != kOrderAttackOnce) return false;
            ResolveRecordTarget(data);
            return true;
        }
        case kTaskAttackPoint:
            AttackPointTask(data);
            return true;
        case kTaskEndEngagement:
            if ((flags & kFlagEngaged) != 0) AttackStopEngaging(true);
            if (backswingTimer.IsScheduled()) {
                // The swing under way ends before the unit goes on.
                flags |= kFlagSwingFinishing;
                owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            }
            return true;
        case kTaskWake:
            WakeOwnerSleep();
            return true;
        default:
            return false;
    }
}

void AttackAbility::DeliverEvent(platform::objects::Event& event) {
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    Agent* const data = agentEvent != nullptr ? agentEvent->subject : nullptr;
    switch (event.code) {
        case kEventAcquire:
            OnAcquireTimer();
            return;
        case kEventLaunch:
            LaunchAttack();
            return;
        case kEventCooldownEnd:
            OnCooldownEnd();
            return;
        case kEventSwingEnd:
            OnSwingEnd();
            return;
        case kEventWait:
            // The pause after a fight is over.
            flags &= ~kFlagWaiting;
            if (Unit* const owner = OwnerUnitOfAbility()) {
                const Task* const top = TopUnitTask(*owner);
                if (top != nullptr && top->eventCode == kTaskWait) {
                    PopUnitTask(*owner);
                    RunUnitTasks(*owner);
                }
            }
            return;
        case kEventGuardCheck:
            if (Unit* const owner = OwnerUnitOfAbility();
                owner != nullptr && DistanceTo(*owner, homeX.Value(), homeY.Value()) > guardDistance.Value())
                StartReturnHome();
            return;
        case kEventReturnHome:
            ReturnHome();
            return;
        case kEventMoveHoldEnd:
            if (AbilityOperations* const moving = OwnerMoveOperations()) moving->EndMoveHold();
            return;
        case kEventWidgetGone:
            // The target died, was hidden or can no longer be seen.
            if (data != nullptr && data == CurrentTarget() &&
                AttackCheckTarget(CurrentTarget(), false) != 0) {
                flags |= kFlagGaveUpChase;
                AttackStopEngaging(false);
            }
            return;
        case kOwnerChangeEvent:
            // A target that has become an ally is let go.
            if (Unit* const target = CurrentTarget(); target != nullptr && data == target) {
                const Unit* const owner = OwnerUnitOfAbility();
                if (owner != nullptr && IsUnitAllyOf(*owner, *target)) AttackStopEngaging(false);
            }
            return;
        case kEventIgnoreEnd:
            // The slot whose timer ran out is emptied.
            for (std::int32_t i = 0; i < kIgnoreSlots; ++i) {
                if (!ignoreTimers[i].IsScheduled()) ignoredTargets[i].Clear();
            }
            return;
        default:
            break;
    }
    if (DispatchTask(event.code, data)) return;
    AbilityPowr::DeliverEvent(event);
}

}  // namespace tessera
