/*
 * Moves a unit: keeps its speed, answers whether an order can be taken, and turns orders into
 * tasks on the unit's task stack. DeliverOrder hands an order to a Start method, which pushes a
 * plan with its last step first, since the task pushed last runs first. The ability listens for
 * task codes on its unit, registered by SetMoveOrdersRegistered once Init has set the owner. Base
 * speed, factor and stop count together give the speed that PushMoveSpeed hands to the unit's
 * moving point. Stops and holds are counted, so each begin needs its end.
 */
#include "sim/abilities/classes/abilities/ability_amov_move.h"

#include "game/computer_players.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

namespace mp = move_plan;

// The codes the ability hears on its unit: the walking tasks first, then the plan's own tasks.
constexpr std::uint32_t kHeardCodes[] = {
    mp::kWalkForced,    mp::kWalkNear,         mp::kWalkWatchedForced,
    mp::kWalkWatched,   mp::kFollowPlain,      mp::kTrackFollow,
    mp::kTurn,          mp::kListenFollow,     mp::kTrackListenFollow,
    mp::kListenWalk,    mp::kTrackListenWalk,  mp::kResetWalk,
    mp::kNextPatrolLeg, mp::kBeginHold,        mp::kEndHold,
    mp::kBoard,         mp::kUseTargetAbility, mp::kResolveGoto,
    mp::kFinishMove,
};

constexpr TypeCode kItemClass = CodeFromString("item");
constexpr TypeCode kDestructableClass = CodeFromString("+q5d");

bool Below(const Real& a, const Real& b) {
    return a < b;
}

constexpr TypeCode kHeroAbility = CodeFromString("AHer");
// A target unit with this extra flag is walked to as a point.
constexpr std::uint32_t kExtraWalkToPoint = 0x400;
// What the ability's two effect notifications are heard as.
constexpr std::int32_t kPointEffectEvent = 0xD0199;
constexpr std::int32_t kUnitEffectEvent = 0xD019A;

bool IsComputerUnit(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagComputerControlled) != 0;
}

}  // namespace

bool move_plan::IsDeadAgent(const Agent& agent) {
    const auto* const game = dynamic_cast<const GameAgent*>(&agent);
    return game != nullptr && (game->Flags() & 0x1) != 0;
}

// Not the opposite of IsDeadAgent: an agent that is no GameAgent is neither live nor dead, and
// null is not live.
bool move_plan::IsLiveAgent(const Agent* agent) {
    const auto* const game = dynamic_cast<const GameAgent*>(agent);
    return game != nullptr && (game->Flags() & 0x1) == 0;
}

Unit* AbilityAmov::OwnerUnitOf() const {
    return dynamic_cast<Unit*>(GetOwnerAgent(this));
}

void AbilityAmov::Init(Unit& unit, const Real speed) {
    baseSpeed.SetValue(speed);
    speedFactor.SetValue(1);
    stopCount = 0;
    moveHoldCount = 0;
    // The owner has to be set before AddMoveSpeedBase below: PushMoveSpeed finds the moving point
    // through it and does nothing without one.
    SetOwner(&unit);
    unit.position.SetSpeed(speed);
    // A hero walks faster by what its hero ability gives.
    if (const Agent* const hero = FindAbility(unit, kHeroAbility))
        AddMoveSpeedBase(GetHeroAbilityAccess().MoveSpeedBonus(*hero));
}

// Replaces the whole base speed, the hero's bonus included, so the bonus is looked up and added
// again: a new speed of 270 with a bonus of 30 gives a base of 300.
void AbilityAmov::ChangeMoveSpeed(const Real speed) {
    Unit* const owner = OwnerUnitOf();
    const Agent* const hero = owner != nullptr ? FindAbility(*owner, kHeroAbility) : nullptr;
    SetMoveSpeedBase(hero != nullptr ? speed + GetHeroAbilityAccess().MoveSpeedBonus(*hero) : speed);
}

void AbilityAmov::Activate() {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    if (mp::IsLiveAgent(UnitAttackAbility(*owner))) GetMovePartners().AcquireTargets(*owner);
    owner->SubscribeEngineEvent(kEventEngineWatch, kPointEffectEvent, this);
    owner->SubscribeEngineEvent(kEventEngineExtra, kUnitEffectEvent, this);
}

void AbilityAmov::Deactivate() {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr || mp::IsDeadAgent(*owner)) return;
    ForgetFollowTarget();
    arrivalTimer.Cancel();
    for (const std::uint32_t category :
         {MovingPointRef::kEventArrived, MovingPointRef::kEventReached, kEventEngineWatch, kEventEngineExtra})
        owner->UnsubscribeEngineEvent(category, this);
    RebindUnitToLevel(*owner);
    // The bit is cleared before the tasks run again, so that a task started by RunUnitTasks finds
    // the ability no longer walking.
    if (Has(kWalking)) {
        SetBit(kWalking, false);
        PopUnitTask(*owner);
        RunUnitTasks(*owner);
    }
}

void AbilityAmov::OnRemoval() {
    arrivalTimer.Cancel();
    effectTimer.Cancel();
}

// Reports what the factor and the limits make of the base speed: a base of 300 with a factor of
// 1.2 gives 60, if no limit cuts it. ComputeMoveSpeed leaves the stop count out, so a stopped unit
// does not report a loss.
void AbilityAmov::ReportBonuses(AbilityBonusRecord& a, AbilityBonusRecord& b) {
    const Unit* const owner = OwnerUnitOf();
    const bool ownLook = owner != nullptr && (owner->unitFlags & kUnitFlagNoHero) != 0;
    (ownLook ? b : a).moveSpeed = ComputeMoveSpeed() - baseSpeed.Value();
}

void AbilityAmov::SetUpMoveAbility(Unit& unit, const Real speed) {
    Init(unit, speed);
    SetMoveOrdersRegistered(true);
}

// Adds or removes one and the same list, so a new task code that this ability has to hear belongs
// in kHeardCodes. Without an owner nothing is registered.
void AbilityAmov::SetMoveOrdersRegistered(const bool on) {
    Unit* const unit = OwnerUnitOf();
    if (unit == nullptr) return;
    for (const std::uint32_t code : kHeardCodes) {
        if (on) {
            unit->AddListener(code, 0, this);
        } else {
            unit->RemoveListener(code, this);
        }
    }
}

// --- Speed. ---

std::int32_t AbilityAmov::GetOrderRank(std::uint32_t orderId) const {
    switch (orderId) {
        case 0xD0002:
            return 3;
        case 0xD0003:
            return 14;
        case 0xD000F:
        case 0xD0012:
            return 1;
        case 0xD00BD:
            return 12;
        default:
            return 0;
    }
}

// The limits act on the result alone. The base and the factor keep their own values, so a slowing
// that went past the minimum and is then taken back returns the unit to its former speed.
Real AbilityAmov::ComputeMoveSpeed() const {
    Real v = baseSpeed.Value() * speedFactor.Value();
    if (v < kMinimumMoveSpeed) v = kMinimumMoveSpeed;
    if (v > kMaximumMoveSpeed) v = kMaximumMoveSpeed;
    return v;
}

// A stop bypasses the limits: the speed is then zero and not kMinimumMoveSpeed.
Real AbilityAmov::GetMoveSpeed() const {
    return stopCount != 0 ? kRealZero : ComputeMoveSpeed();
}

// A change of baseSpeed, speedFactor or stopCount does not reach the moving point until this runs,
// so the methods that change them call it last. Without an owner or a moving point it does
// nothing.
void AbilityAmov::PushMoveSpeed() {
    auto* const owner = dynamic_cast<Widget*>(GetOwnerAgent(this));
    MovingPointRef* const point = owner != nullptr ? owner->PositionPoint() : nullptr;
    if (point != nullptr) point->SetSpeed(GetMoveSpeed());
}

void AbilityAmov::SetMoveSpeedBase(const Real& value) {
    baseSpeed.SetValue(value);
    PushMoveSpeed();
}

namespace {

// A value that lands within the snap distance of the snap value becomes the snap value, so that
// a factor taken down to nothing stays a hair above zero.
Real Snapped(const Real value) {
    // With a snap value s, the values strictly between 0 and 2s become s, as their distance from s
    // is less than s. The two ends and everything outside them are returned unchanged.
    const Real gap = value - AbilityAmov::kSpeedSnap;
    const Real magnitude = gap < 0 ? -gap : gap;
    return Below(magnitude, AbilityAmov::kSpeedSnap) ? AbilityAmov::kSpeedSnap : value;
}

}  // namespace

void AbilityAmov::AddMoveSpeedBase(const Real delta) {
    baseSpeed.SetValue(Snapped(baseSpeed.Value() + delta));
    PushMoveSpeed();
}

// Changes add up and do not multiply: from 1, +0.5 and then -0.25 give 1.25. A caller takes its
// change back by passing the negative of what it added.
void AbilityAmov::AddMoveSpeedFactor(const Real delta) {
    speedFactor.SetValue(Snapped(speedFactor.Value() + delta));
    PushMoveSpeed();
}

void AbilityAmov::BeginMoveStop() {
    // The count goes up before PushMoveSpeed, which therefore sends a speed of zero. A further
    // stop raises the count and does nothing else; the speed returns when the last one ends.
    if (stopCount++ == 0) {
        if (Unit* const unit = OwnerUnitOf()) unit->position.Halt();
        PushMoveSpeed();
    }
}

void AbilityAmov::EndMoveStop() {
    if (--stopCount == 0) PushMoveSpeed();
}

void AbilityAmov::BeginMoveHold() {
    // The first hold halts the unit but, unlike a stop, leaves its speed as it is. CanMoveNow does
    // not look at this count.
    if (moveHoldCount == 0) {
        if (Unit* const unit = OwnerUnitOf()) unit->position.Halt();
    }
    ++moveHoldCount;
}

void AbilityAmov::EndMoveHold() {
    --moveHoldCount;
}

bool AbilityAmov::CanMoveNow(const bool respectHold, const bool checkSleep) const {
    if (stopCount > 0) return false;
    if (respectHold && Has(kHoldingPosition)) return false;
    const bool disabled = disableCount > 0;
    const Unit* const unit = OwnerUnitOf();
    bool asleep = false;
    if ((checkSleep || disabled) && unit != nullptr) {
        // Sleep shows in two ways: BUsl means it by being there, Asla by its flag 0x80. Both are
        // looked up if sleep is to refuse the move or if there are disables to sort out below.
        const UnitOwnedAgent* const sleeping = FindAbility(*unit, CodeFromString("BUsl"));
        const auto* const sleep = dynamic_cast<const GameAgent*>(
            FindAbility(*unit, CodeFromString("Asla"), true, false, true, true));
        asleep = sleeping != nullptr || (sleep != nullptr && (sleep->Flags() & 0x80) != 0);
        if (checkSleep && asleep) return false;
    }
    if (disabled) {
        // The disables that sleep and a suspended, paused or held unit bring (a pause of a
        // suspended unit disables its abilities) do not stop it here.
        std::int32_t n = disableCount;
        // With 2 disables on a unit that sleeps and is paused, both are left out and 0 remain, so
        // it may move; with 3, one remains and it may not. The unit flags and the hold counter
        // together excuse one disable, not one each. Sleep counts here only when checkSleep is
        // off, as it has refused the move otherwise.
        if (asleep) --n;
        if (unit != nullptr && ((unit->unitFlags & kUnitFlagsNoReaction) != 0 || unit->holdCounter > 0)) --n;
        if (n > 0) return false;
    }
    return true;
}

// --- Order checks. ---

bool AbilityAmov::UsesOrder(const OrderId orderId) const {
    return orderId == mp::kMove || orderId == mp::kPatrol || orderId == mp::kHoldPosition;
}

OrderCheckStatus AbilityAmov::CanDoOrder(const OrderId orderId, std::int32_t) {
    switch (orderId) {
        case mp::kMove:
        case mp::kPatrol:
        case mp::kPatrolLeg:
        case mp::kHoldPosition:
            return order_status::kAccepted;
        default:
            return order_status::kNobody;
    }
}

OrderCheckStatus AbilityAmov::CanDoPointOrder(const OrderId orderId, std::int32_t, Real, Real) {
    switch (orderId) {
        case mp::kTargetForm:
        case mp::kSmart:
        case mp::kEngageMove:
        case mp::kMove:
        case mp::kAttackMove:
        case mp::kPatrol:
        case mp::kPatrolLeg:
            return order_status::kAccepted;
        default:
            return order_status::kNobody;
    }
}

OrderCheckStatus AbilityAmov::CanDoRecordOrder(const OrderId orderId, std::int32_t,
                                               const OrderTarget& record) {
    const bool form = orderId == mp::kTargetForm || orderId == mp::kSmart || orderId == mp::kMove ||
                      orderId == mp::kAttackMove;
    // At least one of bits 1 to 4 must be set: a value of 0x02 passes, 0x01 alone does not.
    if (!form || (record.bits & 0x1E) == 0) return order_status::kNobody;
    if (orderId != mp::kSmart) return order_status::kAccepted;
    return disableCount <= 0 ? order_status::kTargetFlagged : order_status::kDisabled;
}

// The first test that applies gives the answer, so their order matters: a dead item is answered as
// dead before the inventory is looked at, and an item given with kSmart is answered before the
// test that would refuse it as no unit.
OrderCheckStatus AbilityAmov::CanDoTargetOrder(const OrderId orderId, std::int32_t, Agent* target) {
    switch (orderId) {
        case mp::kTargetForm:
        case mp::kSmart:
        case mp::kDirectForm:
        case mp::kMove:
        case mp::kAttackMove:
        case mp::kBoardOrder:
        case mp::kTargetAbilityWalk:
            break;
        default:
            return order_status::kNobody;
    }
    if (target == nullptr) return order_status::kNobody;
    Unit* const owner = OwnerUnitOf();
    if (target == owner) return orderId == mp::kSmart ? 1 : order_status::kNobody;
    auto* const widget = dynamic_cast<Widget*>(target);
    auto* const unit = dynamic_cast<Unit*>(target);
    if (unit != nullptr && unit->RefusesOrders() != 0 && orderId != mp::kDirectForm)
        return order_status::kNobody;
    if (mp::IsDeadAgent(*target)) return mp::kDeadTarget;
    if (widget != nullptr && IsA(target->GetTypeCode(), kItemClass) &&
        (orderId == mp::kMove || orderId == mp::kSmart || orderId == mp::kDirectForm)) {
        // An item is for a hero with an inventory. Another owner gets 17, and such a hero with the
        // flag 0x40000000 gets 151.
        const bool heroWithInventory =
            owner != nullptr && IsUnitHero(*owner) && FindAbility(*owner, CodeFromString("AInv")) != nullptr;
        if (!heroWithInventory) return 17;
        return (owner->unitFlags & 0x40000000) != 0 ? 151 : order_status::kTargetFlagged;
    }
    if (orderId == mp::kSmart) {
        if (unit == nullptr) return order_status::kNobody;
        return disableCount <= 0 ? order_status::kTargetFlagged : order_status::kDisabled;
    }
    // Of the live targets kDirectForm takes items, which were answered above; its other targets
    // end here.
    if (orderId == mp::kDirectForm) return order_status::kNobody;
    if (orderId == mp::kBoardOrder) {
        // Only a transport with room for the owner takes it.
        Agent* const cargo =
            unit != nullptr ? FindAbility(*unit, mp::kCargoAbility, true, false, true, true) : nullptr;
        const bool room =
            cargo != nullptr && owner != nullptr && GetMovePartners().CargoHasRoom(*cargo, *owner);
        return room ? order_status::kAccepted : order_status::kNobody;
    }
    return order_status::kAccepted;
}

// --- Plans. ---

void AbilityAmov::DeliverOrder(const OrderId orderId, Order& order) {
    switch (orderId) {
        // The three target forms share one plan and differ in its two switches: kTargetForm may
        // engage on the way, kSmart may not, and kDirectForm walks up to a unit instead of keeping
        // up with it.
        case mp::kTargetForm:
            StartTargetFormOrder(order, false, true);
            break;
        case mp::kSmart:
            StartTargetFormOrder(order, false, false);
            break;
        case mp::kDirectForm:
            StartTargetFormOrder(order, true, false);
            break;
        case mp::kEngageMove:
        case mp::kAttackMove:
            StartMoveOrder(order, true, false);
            break;
        case mp::kMove:
            StartMoveOrder(order, false, false);
            break;
        case mp::kPatrol:
            StartPatrolOrder(order);
            break;
        case mp::kPatrolLeg:
            StartPatrolLeg(order);
            break;
        case mp::kHoldPosition:
            StartHoldPosition();
            break;
        case mp::kBoardOrder:
            StartBoardOrder(order);
            break;
        case mp::kTargetAbilityWalk:
            StartTargetAbilityWalk(order);
            break;
        default:
            break;
    }
}

void AbilityAmov::StartTargetFormOrder(Order& order, const bool direct, const bool allowEngage) {
    const auto* const target = dynamic_cast<const TargetOrder*>(&order);
    const bool record = target != nullptr && target->targetRecord.id != 0;
    Agent* const aimed = target != nullptr ? ResolveHandle(target->target.Handle()) : nullptr;
    // A unit aimed at directly may be a transport to board or a unit with an ability to use.
    Unit* const owner = OwnerUnitOf();
    // Boarding is tried first, then the target's own ability, then a plain move. A transport that
    // does not accept the owner falls through to the later cases, and an order with a target
    // record skips both special ones.
    if (auto* const unit = dynamic_cast<Unit*>(aimed); unit != nullptr && owner != nullptr && !record) {
        Agent* const cargo = FindAbility(*unit, mp::kCargoAbility, true, false, true, true);
        if (cargo != nullptr && GetMovePartners().CargoEntryTest(*cargo, *owner) == order_status::kAccepted) {
            StartBoardOrder(order);
            return;
        }
        if (FindAbility(*unit, mp::kTargetAbility) != nullptr) {
            StartTargetAbilityWalk(order);
            return;
        }
    }
    // Engaging on the way is for a walk to a point: a record or a widget as the target turns it
    // off even where the order allows it.
    const bool engage =
        allowEngage && !record && (aimed == nullptr || dynamic_cast<const Widget*>(aimed) == nullptr);
    StartMoveOrder(order, engage, direct);
}

void AbilityAmov::StartMoveOrder(Order& order, bool engage, const bool direct) {
    Unit* const owner = OwnerUnitOf();
    auto* const point = dynamic_cast<PointOrder*>(&order);
    if (owner == nullptr || point == nullptr) return;
    auto* const targetOrder = dynamic_cast<TargetOrder*>(&order);
    HandleRef* const groupRef = IsHeldRefLive(point->heldRef) ? point->heldRef.Get() : nullptr;
    HandleRef* const secondRef = targetOrder != nullptr && IsHeldRefLive(targetOrder->heldRef2)
                                     ? targetOrder->heldRef2.Get()
                                     : nullptr;

    // 1-2. The record, or the order's target as a unit, an item or a destructable.
    const bool hasRecord = targetOrder != nullptr && targetOrder->targetRecord.id != 0;
    Agent* const aimed = targetOrder != nullptr ? ResolveHandle(targetOrder->target.Handle()) : nullptr;
    Unit* targetUnit = dynamic_cast<Unit*>(aimed);
    Agent* const item = aimed != nullptr && IsA(aimed->GetTypeCode(), kItemClass) ? aimed : nullptr;
    Agent* const destructable =
        aimed != nullptr && IsA(aimed->GetTypeCode(), kDestructableClass) ? aimed : nullptr;
    // A target that is the owner itself, refuses orders, is dead or is not seen is dropped, and
    // the order's x and y become the destination. A computer's unit is spared the sight test.
    if (targetUnit != nullptr &&
        (targetUnit == owner || targetUnit->RefusesOrders() != 0 || mp::IsDeadAgent(*targetUnit) ||
         (!IsComputerUnit(*owner) && !mp::OwnerSees(*owner, *targetUnit, 1)))) {
        targetUnit = nullptr;
    }
    Vector2 gateDestination;
    const bool throughGate = targetUnit != nullptr && mp::ReadyWaygate(*owner, *targetUnit, gateDestination);

    // 3-5. The closing tasks, pushed first so that they run last.
    SetMoveMark();
    // Read upwards for the running order: kUnitStepB, kUnitStepA, kFinishMove, then the animation
    // task 0. A move that does not engage runs kUnitStepF ahead of them.
    CreateUnitAnimTask(*owner, 0);
    CreateUnitOrderIdTask(*owner, mp::kFinishMove, mp::kMove);
    CreateUnitTask(*owner, mp::kUnitStepA);
    CreateUnitTask(*owner, mp::kUnitStepB);
    if (!engage) {
        CreateUnitTask(*owner, mp::kUnitStepF);
    } else if (order.orderId == mp::kAttackMove &&
               (owner->mana.GetMaximum() == kRealZero || IsUnitHero(*owner))) {
        // The choice of kUnitStepF is already made here: such an attack-move closes like an
        // engaging one but opens, further down, like one that does not engage.
        engage = false;
    }

    // 6. The movement, its last step pushed first.
    const Real x = point->x.Value();
    const Real y = point->y.Value();
    if (hasRecord) {
        // The walk to the record's point is pushed second and so runs first; the goto task follows
        // it.
        CreateUnitGotoTask(*owner, mp::kMove, targetOrder->targetRecord);
        CreateUnitPointTask(*owner, mp::kWalkWatched, targetOrder->targetRecord.x.Value(),
                            targetOrder->targetRecord.y.Value(), kRealZero);
    } else if (throughGate) {
        // Up to the gate, then on from where it sends the unit. The walk on leaves the group: the
        // group heads for the gate, and would lead a member that came out back to it.
        CreateUnitPointTask(*owner, mp::kWalkForced, gateDestination.x, gateDestination.y, kRealZero);
        CreateUnitPointTask(*owner, mp::kWalkForced, x, y, kRealZero, groupRef);
    } else if (targetUnit != nullptr && (targetUnit->extraFlags & kExtraWalkToPoint) != 0) {
        CreateUnitPointTask(*owner, mp::kWalkForced, x, y, kRealZero, groupRef);
    } else if (targetUnit != nullptr && !direct && (targetUnit->unitFlags & 0x8000000) == 0 &&
               UnitMoveAbility(*targetUnit) != nullptr && mp::OwnerStat12(*targetUnit) == 0) {
        // Keeps up with a unit that moves: an enemy is walked up to and engaged, a unit near
        // enough is closed in on, and then the walk follows.
        const Real range = mp::FollowRange(*targetUnit);
        if ((order.orderId == mp::kSmart || order.orderId == mp::kEngageMove) &&
            IsUnitEnemyOf(*owner, *targetUnit)) {
            // Read again at the opening tasks, so a kEngageMove at an enemy unit opens like a
            // plain walk. The unit then walks into range, runs kUnitStepA and goes on to follow.
            engage = false;
            CreateUnitTargetTask(*owner, mp::kTrackListenFollow, targetUnit, range, secondRef);
            CreateUnitTask(*owner, mp::kUnitStepA);
            CreateUnitTargetTask(*owner, mp::kTrackListenWalk, targetUnit, range, secondRef);
        } else if (owner->position.IsWithinRange(targetUnit->position, range)) {
            CreateUnitTargetTask(*owner, mp::kTrackListenFollow, targetUnit, range, secondRef);
            // With a range of 300 and a gap of 200, the unit first closes in to 100 and then
            // follows with 300.
            const Real half = owner->position.GetGapToBody(targetUnit->position) * 0.5f;
            CreateUnitTargetTask(*owner, mp::kTrackListenWalk, targetUnit, half, secondRef);
        } else {
            CreateUnitTargetTask(*owner, mp::kTrackListenFollow, targetUnit, range, secondRef);
        }
    } else if (targetUnit != nullptr) {
        // Reached by the direct form and by targets that are not followed: those with the flag
        // 0x8000000, without a move ability or with an OwnerStat12 other than 0. They are walked
        // to with a range of zero.
        CreateUnitTargetTask(*owner, mp::kTrackListenWalk, targetUnit, kRealZero, secondRef);
    } else if (destructable != nullptr) {
        CreateUnitTargetTask(*owner, mp::kTrackListenWalk, destructable, kRealZero, secondRef);
    } else if (item != nullptr) {
        const Real range = mp::ItemPickupRange();
        CreateUnitPointTask(*owner, mp::kWalkNear, x, y, range, groupRef);
        // A computer's unit first walks until it sees where the item lies.
        if (IsComputerUnit(*owner) && !mp::OwnerSeesPoint(*owner, x, y))
            CreateUnitPointTask(*owner, mp::kWalkWatched, x, y, kRealZero);
    } else if (aimed != nullptr && aimed->GetTypeCode() == kComputerPlayerAgentCode) {
        // An object of a computer player: followed as near as the computer player wants it.
        if (secondRef != nullptr) {
            CreateUnitTargetTask(*owner, mp::kListenFollow, aimed, kRealZero, secondRef);
        } else {
            CreateUnitTargetTask(*owner, mp::kListenFollow, aimed,
                                 GetComputerPlayers().FollowRange(*owner, *aimed), nullptr);
        }
    } else {
        CreateUnitPointTask(*owner, mp::kWalkForced, x, y, kRealZero, groupRef);
    }

    // 7. The opening tasks, the first to run pushed last.
    CreateUnitTask(*owner, mp::kUnitStepC);
    // In running order the opening is animation task 7, kResetWalk, kEndHold, then kUnitStepF,
    // kUnitStepD, kUnitStepE for an owner index of 12 or more, and kUnitStepC. An engaging move
    // runs kUnitStepA in place of F, D and E.
    if (engage) {
        CreateUnitTask(*owner, mp::kUnitStepA);
    } else {
        if (owner->ownerIndex >= 12) CreateUnitTask(*owner, mp::kUnitStepE);
        CreateUnitTask(*owner, mp::kUnitStepD);
        CreateUnitTask(*owner, mp::kUnitStepF);
    }
    CreateUnitTask(*owner, mp::kEndHold);
    CreateUnitTask(*owner, mp::kResetWalk);
    CreateUnitAnimTask(*owner, 7);
}

void AbilityAmov::StartPatrolOrder(Order& order) {
    Unit* const owner = OwnerUnitOf();
    const auto* const point = dynamic_cast<const PointOrder*>(&order);
    if (owner == nullptr || point == nullptr) return;
    const Vector3 s = owner->position.GetPosition();
    const Real dx = point->x.Value() - s.x;
    const Real dy = point->y.Value() - s.y;
    // Both sides are squares, so no root is needed: offsets of 30 and 40 give 2500, a distance of
    // 50. A point nearer than the minimum adds no order.
    if (Below(dx * dx + dy * dy, kPatrolMinimumSquared)) return;
    CreateUnitAnimTask(*owner, 7);
    // The leg names the patrol point first and the unit's present place second, so the first walk
    // goes out and the next one comes back here.
    Order* const leg = CreateTwoPointOrder(mp::kPatrolLeg, order.GetIssuingPlayer(), point->x.Value(),
                                           point->y.Value(), s.x, s.y);
    AppendUnitOrder(*owner, leg, true, false);
}

void AbilityAmov::StartPatrolLeg(Order& order) {
    Unit* const owner = OwnerUnitOf();
    const auto* const leg = dynamic_cast<const TwoPointOrder*>(&order);
    // Holding position does not prevent a leg, but a stop, sleep or a remaining disable does; no
    // task is pushed then, so no next leg follows from this one.
    if (owner == nullptr || leg == nullptr || !CanMoveNow(false, true)) return;
    SetPatrolMark();
    const Real x1 = leg->x.Value();
    const Real y1 = leg->y.Value();
    CreateUnitAnimTask(*owner, 0);
    CreateUnitOrderIdTask(*owner, mp::kFinishMove, mp::kMove);
    CreateUnitTask(*owner, mp::kUnitStepA);
    CreateUnitTask(*owner, mp::kUnitStepB);
    // The points are swapped for the next leg. An order with B, A walks to B and leaves a task
    // with A, B, from which IssueNextPatrolLeg makes the order that walks to A. It is pushed ahead
    // of the walk so that it runs after it.
    CreateUnitTwoPointTask(*owner, mp::kNextPatrolLeg, leg->x2.Value(), leg->y2.Value(), kRealZero, x1, y1);
    CreateUnitPointTask(*owner, mp::kWalkForced, x1, y1, kRealZero);
    CreateUnitTask(*owner, mp::kUnitStepA);
    CreateUnitTask(*owner, mp::kUnitStepC);
    CreateUnitTask(*owner, mp::kEndHold);
    CreateUnitTask(*owner, mp::kResetWalk);
    CreateUnitAnimTask(*owner, 7);
}

void AbilityAmov::IssueNextPatrolLeg(Agent* data) {
    Unit* const owner = OwnerUnitOf();
    const auto* const task = dynamic_cast<const TwoPointTask*>(data);
    if (owner == nullptr || task == nullptr || !CanMoveNow(false, true)) return;
    // The points are passed on in the task's order, as StartPatrolLeg has swapped them already; a
    // second swap would send the unit to the point it has just reached.
    IssueUnitOrderNow(*owner, CreateTwoPointOrder(mp::kPatrolLeg, owner->ownerIndex, task->x.Value(),
                                                  task->y.Value(), task->x2.Value(), task->y2.Value()));
}

void AbilityAmov::StartHoldPosition() {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    // Runs from the bottom up: animation task 0, kResetWalk, kBeginHold, kUnitStepC, kUnitStepA.
    // No walk is pushed and no mark is set.
    CreateUnitTask(*owner, mp::kUnitStepA);
    CreateUnitTask(*owner, mp::kUnitStepC);
    CreateUnitTask(*owner, mp::kBeginHold);
    CreateUnitTask(*owner, mp::kResetWalk);
    CreateUnitAnimTask(*owner, 0);
}

void AbilityAmov::SetHoldingPosition(const bool on) {
    // GetMoveSpeed depends on the stop count and not on the hold bit, so the same speed is sent
    // for on and off. What keeps the unit in place is the bit, which CanMoveNow reads when asked
    // to respect a hold.
    if (Unit* const owner = OwnerUnitOf()) owner->position.SetSpeed(GetMoveSpeed());
    SetBit(kHoldingPosition, on);
}

// --- Marks. ---

void AbilityAmov::SetMoveMark() {
    // The two marks exclude each other, so each setter clears the other's bit in the same write: a
    // plain move given during a patrol takes the patrol mark away.
    SetFlags((Flags() | kMoveMark) & ~kPatrolMark);
}

void AbilityAmov::SetPatrolMark() {
    SetFlags((Flags() | kPatrolMark) & ~kMoveMark);
}

void AbilityAmov::ClearMoveMarks() {
    SetFlags(Flags() & ~(kMoveMark | kPatrolMark));
}

TESSERA_BIND_CLASS(AbilityAmov, "Amov")

}  // namespace tessera
