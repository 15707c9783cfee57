// The move ability's walking tasks: walks to points and widgets, turns, the walk's end and
// failure, the watched walk's poll, and joining a move group that heads for the same point.

#include <limits>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "object/agent_event.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/shape_list.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/search_options.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace mp = move_plan;
namespace po = platform::objects;

namespace {

// StartFollowWalk passes this as the range when CanMoveNow(true, true) is false, so any distance
// to the target lies within it.
constexpr Real kLargest = std::numeric_limits<Real>::max();
// A unit hit moves this far away from its attacker; a computer's hero low on life much farther.
constexpr Real kFleeDistance = 300;
constexpr Real kHeroFleeDistance = 1200;
// Either limit alone puts a hero in trouble. With 150 of 300 life the ratio is 0.5 but 150 is
// below 200; with 600 of 2000 the life is above 200 but the ratio 0.3 is below a third.
constexpr Real kHeroLifeFloor = 200;
constexpr Real kHeroLifeRatio = 1.0f / 3.0f;
// Below this distance ReactToAttacker gives up, since it divides by the distance to scale the
// direction.
constexpr Real kShortestFleeDirection = 2e-7f;
// A computer's unit moves this far beyond the reach of its attacker's weapon.
constexpr Real kReachMargin = 100;
// The player statistic that must be 0 for the units of a player to be followed.
constexpr std::uint32_t kFollowedOwnerStat = 12;
// An air unit (the flag while its count is not positive) goes through no waygate.
constexpr std::uint32_t kFlagAir = 0x20000000;
// The agent flag under which a flyer's failed walk near its goal counts as arrived.
constexpr std::uint32_t kAgentFlagNearEnough = 0x400000;
// The path flags that pick the shape a walk up to a widget heads for.
constexpr std::uint32_t kShapeModeMask = 0x12;
// Chosen only when the masked flags equal exactly 0x10. Flags of 0x12 or of 0 under the mask both
// fall to the ground mode.
constexpr std::uint32_t kShapeModeOther = 0x10;
constexpr std::uint32_t kShapeModeGround = 0x2;
// An extra flag that keeps a unit's flight from engaging on the way.
constexpr std::uint32_t kExtraNoEngagingFlight = 0x10;

bool IsAirUnit(const Unit& unit) {
    return (unit.unitFlags & kFlagAir) != 0 && unit.heightLockCount <= 0;
}
// What a computer player's unit is given after its flight.
constexpr OrderId kComputerResumeOrder = 0xD0006;

// The walking tasks whose end lets the plan go on.
constexpr std::uint32_t kWalkingTasks[] = {
    mp::kWalkForced, mp::kWalkNear,     mp::kWalkWatchedForced, mp::kWalkWatched,     mp::kFollowPlain,
    mp::kListenWalk, mp::kListenFollow, mp::kTrackFollow,       mp::kTrackListenWalk, mp::kTrackListenFollow,
    mp::kTurn,       mp::kResetWalk,
};

// FinishWalk asks this about the top task before popping it, so a walking code left out of the
// table would never be popped there when its walk ends.
bool IsWalkingTask(const std::uint32_t code) {
    for (const std::uint32_t walking : kWalkingTasks) {
        if (walking == code) return true;
    }
    return false;
}

// The group a held reference names while it is open.
MoveGroupRef* LiveGroupRef(const HeldRef& ref) {
    // An empty reference, or one to another kind of object, casts to null and so counts as no
    // group.
    auto* const group = dynamic_cast<MoveGroupRef*>(ref.Get());
    return group != nullptr && group->Group() != nullptr && !group->IsClosed() ? group : nullptr;
}

// Carries the query into JoinMoveGroupCallback and the answer back. The caller fills the first
// three fields, and found stays null when no unit matches.
struct JoinContext {
    Unit* owner = nullptr;
    Vector2 gridPoint;
    ObjectHandle command;
    MoveGroup* found = nullptr;
};

// Stops at the first unit of the owner's player and command whose group heads for exactly the
// same grid point and still has room.
std::int32_t JoinMoveGroupCallback(Unit& unit, void* data) {
    auto& context = *static_cast<JoinContext*>(data);
    // Returning 1 lets the search go on and 0 stops it. The owner itself is passed over, so that
    // its own group is not taken for one to join.
    if (&unit == context.owner || unit.moveGroup != context.command ||
        unit.ownerIndex != context.owner->ownerIndex) {
        return 1;
    }
    const PathBody* const body = unit.position.ResolveBody();
    MoveGroup* const group = body != nullptr ? MoveGroupOf(*body) : nullptr;
    // TryJoinMoveGroup builds a new group from these members plus the owner, so one place must be
    // free: a group of kMaxMembers - 1 just fits, a full one does not.
    if (group == nullptr || group->MemberCount() >= MoveGroup::kMaxMembers) return 1;
    // Exact comparison works because TryJoinMoveGroup sets a group's target from the same
    // converted grid point that it puts into the context.
    if (group->Target().x != context.gridPoint.x || group->Target().y != context.gridPoint.y) return 1;
    context.found = group;
    return 0;
}

// The sight query of a follow is asked with flag 1 when the followed unit's owner has the
// follower's owner in its player mask: the players it counts as friendly (player.h).
std::uint32_t FollowSightFlags(const Unit& follower, const Unit& target) {
    // The grant is read from the target's owner towards the follower's owner, not the other way
    // round. Without a game or a player the flag is 0.
    const Game* const game = GetGame();
    const Player* const player = game != nullptr ? game->GetPlayer(target.ownerIndex) : nullptr;
    return player != nullptr && player->Grants(Alliance::kFriendly, follower.ownerIndex) ? 1 : 0;
}

}  // namespace

Real move_plan::FollowRange(const Unit& target) {
    return GetGameConstReal(kConstantsSection,
                            IsUnitStructure(target) ? kFollowRangeStructureKey : kFollowRangeOtherKey);
}

Real move_plan::ItemPickupRange() {
    return GetGameConstReal(kConstantsSection, kItemPickupRangeKey);
}

// Without a game nothing is seen, so callers that need sight refuse.
bool move_plan::OwnerSees(const Unit& owner, const Widget& widget, const std::uint32_t flags) {
    // The units code's test, with its flags and the widget's concealment.
    return GetGame() != nullptr && PlayerSeesWidget(owner.ownerIndex, widget, flags, kVisibilityKindSight);
}

bool move_plan::OwnerSeesPoint(const Unit& owner, const Real x, const Real y) {
    const Game* const game = GetGame();
    return game != nullptr && game->PlayerSeesPoint(owner.ownerIndex, x, y);
}

// The tests run from left to right, and destination is handed on only once the target has the
// waygate ability and the owner is no air unit. Read it only after a true result.
bool move_plan::ReadyWaygate(const Unit& owner, const Unit& target, Vector2& destination) {
    Agent* const gate = FindAbility(target, kWaygateAbility);
    return gate != nullptr && !IsAirUnit(owner) && GetMovePartners().WaygateDestination(*gate, destination);
}

// A unit without a player yields 0, which is also the value that permits following.
std::int32_t move_plan::OwnerStat12(const Unit& unit) {
    const Game* const game = GetGame();
    const Player* const player = game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
    return player != nullptr ? player->Stat(kFollowedOwnerStat) : 0;
}

// An event that is no AgentEvent reaches the handlers with null data. The task handlers cast the
// data themselves, and a failed cast makes them return without starting anything.
void AbilityAmov::DeliverEvent(po::Event& event) {
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    DispatchMoveOrder(event.code, agentEvent != nullptr ? agentEvent->subject : nullptr);
}

// Task codes and engine events share this one switch. The result 1 means that the code is known,
// even when its handler decided to do nothing; 0 leaves it to others.
int AbilityAmov::DispatchMoveOrder(const std::uint32_t code, Agent* data) {
    switch (code) {
        case mp::kResetWalk:
            ResetWalkState();
            return 1;
        case mp::kFinishMove:
            // Finishing a task clears the marks only if its parameter names the plain move order,
            // yet the code counts as handled either way.
            if (const auto* const task = dynamic_cast<const OrderIdTask*>(data);
                task != nullptr && task->param == mp::kMove)
                ClearMoveMarks();
            return 1;
        case mp::kResolveGoto:
            ResolveGotoTarget(data);
            return 1;
        // The two flags are watch and force. A forced walk starts even when the owner already
        // stands within range; the others may return at once.
        case mp::kWalkForced:
            WalkToPoint(data, false, true);
            return 1;
        case mp::kWalkNear:
            WalkToPoint(data, false, false);
            return 1;
        case mp::kWalkWatchedForced:
            WalkToPoint(data, true, true);
            return 1;
        case mp::kWalkWatched:
            WalkToPoint(data, true, false);
            return 1;
        // The three flags are listen, follow and track, in that order. Listen hears the arrival,
        // follow keeps the walk going after it, and track also ends the walk when a unit target
        // goes or changes hands.
        case mp::kFollowPlain:
            WalkToTarget(data, false, false, false);
            return 1;
        case mp::kListenFollow:
            WalkToTarget(data, true, true, false);
            return 1;
        case mp::kListenWalk:
            WalkToTarget(data, true, false, false);
            return 1;
        case mp::kTrackFollow:
            WalkToTarget(data, false, false, true);
            return 1;
        case mp::kTrackListenFollow:
            WalkToTarget(data, true, true, true);
            return 1;
        case mp::kTrackListenWalk:
            WalkToTarget(data, true, false, true);
            return 1;
        case mp::kNextPatrolLeg:
            IssueNextPatrolLeg(data);
            return 1;
        case mp::kTurn:
            TurnToFacing(data);
            return 1;
        case mp::kBeginHold:
            SetHoldingPosition(true);
            return 1;
        case mp::kEndHold:
            SetHoldingPosition(false);
            return 1;
        case mp::kBoard:
            BoardTransport(data);
            return 1;
        case mp::kUseTargetAbility:
            UseTargetAbility(data);
            return 1;
        case kEventEngineWatch:
            ShowPointEffectThenSignal();
            return 1;
        case kEventEngineExtra:
            AttachUnitEffect();
            return 1;
        case mp::kEffectTimerEvent:
            if (Unit* const owner = OwnerUnitOf()) NotifyWidgetGone(*owner);
            return 1;
        case kEventWidgetGone:
            OnFollowTargetGone(data);
            return 1;
        case MovingPointRef::kEventArrived:
            FinishWalk();
            return 1;
        // This engine event is the one handled as the walk's failure; kEventArrived is the
        // success.
        case MovingPointRef::kEventReached:
            GiveUpWalk(true);
            return 1;
        // The target is forgotten first, since FinishWalk, which GiveUpWalk calls last, returns
        // early while a follow target is still acceptable.
        case kOwnerChangeEvent:
            ForgetFollowTarget();
            GiveUpWalk(false);
            return 1;
        case mp::kArrivalTimerEvent:
            OnArrivalTimer();
            return 1;
        default:
            return 0;
    }
}

// Needed for walks that are not given their end codes when they start, such as those joined to a
// group. StopListeningForWalk is the counterpart.
void AbilityAmov::ListenForWalkEnd(const bool failureToo) {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    owner->SubscribeEngineEvent(MovingPointRef::kEventArrived, mp::kWalkEnded, this);
    if (failureToo) owner->SubscribeEngineEvent(MovingPointRef::kEventReached, mp::kWalkFailed, this);
}

// Drops both subscriptions whichever of them were made, so callers need not remember how the walk
// began.
void AbilityAmov::StopListeningForWalk() {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    owner->UnsubscribeEngineEvent(MovingPointRef::kEventArrived, this);
    owner->UnsubscribeEngineEvent(MovingPointRef::kEventReached, this);
}

// Starts a walk to the task's point, in a group if one can be used and alone otherwise. The task's
// z holds the arrival range, not a height. A unit holding position ignores the task.
void AbilityAmov::WalkToPoint(Agent* data, const bool watch, const bool force) {
    Unit* const owner = OwnerUnitOf();
    auto* const task = dynamic_cast<PointTask*>(data);
    if (owner == nullptr || task == nullptr || Has(kHoldingPosition)) return;
    const Real x = task->x.Value();
    const Real y = task->y.Value();
    const Real range = task->z.Value();
    Game* const game = GetGame();
    const bool seen = watch && game != nullptr && game->PlayerSeesPoint(owner->ownerIndex, x, y);
    // An unforced walk is skipped when the owner is already in range: with range 100 and a
    // distance of 60 nothing starts. A watched point that is in sight is the exception and still
    // gets its walk and its poll.
    if (!force && owner->position.IsWithinRangeOfPoint(range, x, y) && !seen) return;
    owner->position.ClearEngineTarget();

    const Order* const current = ResolveOrder(owner->currentOrder);
    // A unit with no current order may still walk in a group, but one under kNearEnoughOrder walks
    // alone, as does one whose move is held or that cannot move now.
    const bool mayGroup = moveHoldCount <= 0 && CanMoveNow(false, true) &&
                          (current == nullptr || current->orderId != mp::kNearEnoughOrder);
    // Cleared before the walk starts, because a leftover follow bit could make FinishWalk ignore
    // this walk's arrival.
    SetBit(kFollowingTarget, false);
    MoveGroupRef* group = mayGroup ? LiveGroupRef(task->heldRef) : nullptr;
    if (mayGroup && group == nullptr) {
        // A group found by the search lives as long as the walk that joined it.
        if (po::RefPtr<HandleRef> joined = TryJoinMoveGroup(x, y)) {
            // The task keeps the reference, so the new group stays held after this method returns.
            task->heldRef = joined;
            group = LiveGroupRef(task->heldRef);
        }
    }
    PathBody* const body = owner->position.ResolveBody();
    if (group != nullptr && body != nullptr) {
        // Join takes neither range nor speed nor end codes, so they are set up beforehand. The
        // walk alone passes them all to StartMoveToPoint.
        owner->position.SetArrivalDistance(range);
        owner->position.SetSpeed(GetMoveSpeed());
        ListenForWalkEnd(true);
        group->Group()->Join(*body);
    } else {
        owner->position.StartMoveToPoint(x, y, mp::kWalkEnded, mp::kWalkFailed, this, GetMoveSpeed(), 1,
                                         range);
    }
    // The walk has only begun, so its task must not count as finished; FinishWalk pops it later.
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    SetBit(kWalking, true);
    if (watch) {
        // OnArrivalTimer has no task at hand, so the watched point is kept in the ability.
        watchX.SetValue(x);
        watchY.SetValue(y);
        arrivalTimer.Start(kArrivalPoll, mp::kArrivalTimerEvent, this, true, false);
    }
}

// Starts a walk to the task's widget, through the task's group or through StartFollowWalk. Unlike
// WalkToPoint it never searches for a group to join; it uses only one that the task already holds.
void AbilityAmov::WalkToTarget(Agent* data, const bool listen, const bool follow, const bool track) {
    Unit* const owner = OwnerUnitOf();
    auto* const task = dynamic_cast<TargetTask*>(data);
    if (owner == nullptr || task == nullptr) return;
    // Holding position stops only the listening walks that do not follow. Follows and walks
    // without listening pass this test.
    if (listen && !follow && Has(kHoldingPosition)) return;
    // A target that no longer resolves, or has no position, starts nothing and leaves the state as
    // it was.
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(task->target.Handle()));
    if (widget == nullptr || widget->PositionPoint() == nullptr) return;
    if (listen) {
        ListenForWalkEnd(false);
    } else {
        // An arrival subscription left from an earlier walk would otherwise end this one at its
        // first arrival.
        owner->UnsubscribeEngineEvent(MovingPointRef::kEventArrived, this);
    }
    owner->position.ClearEngineTarget();
    const Real range = task->value.Value();
    MoveGroupRef* const group =
        moveHoldCount <= 0 && CanMoveNow(false, true) ? LiveGroupRef(task->heldRef) : nullptr;
    PathBody* const body = owner->position.ResolveBody();
    if (group != nullptr && body != nullptr) {
        owner->position.SetArrivalDistance(range);
        owner->position.SetSpeed(GetMoveSpeed());
        // As a walk up to the body hears its failure, so does the group's walk: else a group that
        // cannot reach the unit would hold the task for ever.
        owner->SubscribeEngineEvent(MovingPointRef::kEventReached, mp::kWalkFailed, this);
        group->Group()->Join(*body, follow);
    } else {
        StartFollowWalk(*widget, range, follow, track);
    }
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    SetBit(kWalking, true);
}

// Records the target as the flags ask, then walks up to its body. With neither follow nor track no
// target is kept.
void AbilityAmov::StartFollowWalk(Agent& widget, const Real range, const bool follow, const bool track) {
    Unit* const owner = OwnerUnitOf();
    auto* const target = dynamic_cast<Widget*>(&widget);
    if (owner == nullptr || target == nullptr) return;
    // Forgetting first removes the listeners from the previous unit; once followTarget is
    // overwritten, there is no way back to it.
    ForgetFollowTarget();
    if (follow || track) SetFollowTarget(*target, track);
    // Track alone records the target but leaves this bit off, so such a walk still ends when it
    // arrives.
    SetBit(kFollowingTarget, follow);
    // A unit that drops passengers off is walked up to body to body.
    auto* const unit = dynamic_cast<Unit*>(target);
    // Only a unit that takes orders and has the drop ability makes this false. Items and other
    // widgets that are not units are always plain.
    const bool plain = unit == nullptr || unit->RefusesOrders() != 0 ||
                       FindAbility(*unit, mp::kTransportDropAbility, true, false, true, true) == nullptr;
    // The target's shape of the cells that keep the walker off: those of 0x10 for a walker kept off
    // them and not off the ground's, else the ground's.
    const std::uint32_t mode =
        (owner->GetPathFlags() & kShapeModeMask) == kShapeModeOther ? kShapeModeOther : kShapeModeGround;
    // The shape may be null, when the target has no shape list or none for this layer, and is then
    // passed on as null.
    const ShapeList* const shapes = target->GetShapeList();
    const Shape* const shape = shapes != nullptr ? shapes->FindWithLayer(mode) : nullptr;
    const Real r = CanMoveNow(true, true) ? range : kLargest;
    owner->position.StartMoveToBody(*target->PositionPoint(), r, mp::kWalkFailed, this, GetMoveSpeed(),
                                    follow ? 1 : 0, plain ? 1 : 0, shape);
}

// A turn borrows the walk's state: it sets kWalking and ends with kWalkEnded, and kTurn stands in
// the table of walking tasks, so FinishWalk completes it as well.
void AbilityAmov::TurnToFacing(Agent* data) {
    Unit* const owner = OwnerUnitOf();
    const auto* const task = dynamic_cast<const RealTask*>(data);
    if (owner == nullptr || task == nullptr || Has(kHoldingPosition)) return;
    SetBit(kFollowingTarget, false);
    owner->position.SetSpeed(GetMoveSpeed());
    owner->position.TurnToAngle(task->value.Value(), 0, mp::kWalkEnded, this);
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    SetBit(kWalking, true);
}

// Tells whether a target may still be followed. Null and agents that are not widgets are refused,
// and widgets that are not units need only be alive. Units must also take orders, lack the
// 0x800000 flag and be seen by the owner's player.
OrderCheckStatus AbilityAmov::CheckFollowTarget(Agent* widget) const {
    if (widget == nullptr || dynamic_cast<Widget*>(widget) == nullptr) return order_status::kNobody;
    const auto* const unit = dynamic_cast<const Unit*>(widget);
    if (unit != nullptr && unit->RefusesOrders() != 0) return order_status::kNobody;
    // Death has its own status, so it is tested before the checks that answer kNobody for flag and
    // sight.
    if (mp::IsDeadAgent(*widget)) return mp::kDeadTarget;
    if (unit != nullptr && (unit->Flags() & 0x800000) != 0) return order_status::kNobody;
    const Unit* const owner = OwnerUnitOf();
    if (unit != nullptr && owner != nullptr && !mp::OwnerSees(*owner, *unit, FollowSightFlags(*owner, *unit)))
        return order_status::kNobody;
    return order_status::kAccepted;
}

// Keeps the link's extra value while replacing the agent. Only units get the two listeners;
// another widget is merely recorded.
void AbilityAmov::SetFollowTarget(Widget& widget, const bool track) {
    followTarget.Set(GetAgentLink(&widget), followTarget.extra);
    if (!track) return;
    // A tracked widget that goes, or a tracked unit that changes hands, ends the walk.
    if (auto* const unit = dynamic_cast<Unit*>(&widget)) {
        ListenForWidgetGone(*unit, this, true);
        ListenForOwnerChange(*unit, *this, true);
    }
}

void AbilityAmov::ForgetFollowTarget() {
    // The unit is looked up before the link is cleared, since the handle is the only way to reach
    // it. The listeners are removed whether or not the walk was tracked.
    if (auto* const unit = dynamic_cast<Unit*>(ResolveHandle(followTarget.Handle()))) {
        ListenForWidgetGone(*unit, this, false);
        ListenForOwnerChange(*unit, *this, false);
    }
    followTarget.Set(nullptr, followTarget.extra);
}

void AbilityAmov::OnFollowTargetGone(Agent* widget) {
    // The news may concern a target that still passes the check, and then the walk goes on.
    if (CheckFollowTarget(widget) == order_status::kAccepted) return;
    ForgetFollowTarget();
    GiveUpWalk(false);
}

// Ends a walk: releases the target, the timer and the subscriptions, then pops the walking task
// and runs the next one. It can be called when no walk is on; the release still happens, but no
// task is popped.
void AbilityAmov::FinishWalk() {
    // Arriving beside a unit that can still be followed is no end, so the task stays and the
    // follow continues.
    if (Has(kFollowingTarget) &&
        CheckFollowTarget(ResolveHandle(followTarget.Handle())) == order_status::kAccepted)
        return;
    ForgetFollowTarget();
    arrivalTimer.Cancel();
    StopListeningForWalk();
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    RebindUnitToLevel(*owner);
    if (!Has(kWalking)) return;
    // The pop is allowed only if the top task is a walking one; otherwise a task that belongs to
    // other work would be lost.
    const Task* const top = TopUnitTask(*owner);
    if (top == nullptr || !IsWalkingTask(top->eventCode)) return;
    // Cleared before the tasks run, because the next task may start a walk of its own and set the
    // bit again.
    SetBit(kWalking, false);
    PopUnitTask(*owner);
    RunUnitTasks(*owner);
}

// Ends a walk that did not succeed. With afterFailure the path failed; without it the target was
// lost or changed hands. Two cases are settled early: a computer's unit boarding a transport, and
// a flyer that came near enough.
void AbilityAmov::GiveUpWalk(const bool afterFailure) {
    Unit* const owner = OwnerUnitOf();
    // A failure heard after the walk ended has no task of this ability to drop.
    if (owner == nullptr || !Has(kWalking)) return;
    const auto* const current = dynamic_cast<const PointOrder*>(ResolveOrder(owner->currentOrder));
    if (!afterFailure && current != nullptr && current->orderId == mp::kBoardOrder &&
        (owner->unitFlags & Unit::kFlagComputerControlled) != 0) {
        const auto* const board = dynamic_cast<const TargetOrder*>(current);
        auto* const transport =
            board != nullptr ? dynamic_cast<Unit*>(ResolveHandle(board->target.Handle())) : nullptr;
        if (transport != nullptr) {
            // A computer's unit that lost its transport looks for another near the one that
            // gathers them; without such a transport it waits where it is.
            Agent* const drop = FindAbility(*transport, mp::kTransportDropAbility, true, false, true, true);
            Vector2 point;
            if (drop == nullptr || !GetMovePartners().DropPoint(*drop, point)) return;
            Agent* const other = GetComputerPlayers().PickTransport(*owner, point.x, point.y);
            // The walk is finished before the new order is queued, so that its listeners and its
            // bit do not linger into the next one.
            FinishWalk();
            if (other != nullptr) {
                OrderTargetArgs args;
                args.target = other;
                QueueUnitOrder(*owner, CreateTargetOrder(mp::kBoardOrder, owner->ownerIndex, args), true,
                               true);
            } else {
                QueueUnitOrder(*owner, CreateOrder(kComputerResumeOrder, owner->ownerIndex), true, true);
            }
            return;
        }
    }
    // The square root is spared: 40000 is 200 squared, and height is left out. Offsets of 120 and
    // 150 give 36900 and count as arrived; 150 and 150 give 45000 and do not.
    if (afterFailure && current != nullptr && current->orderId == mp::kNearEnoughOrder && IsAirUnit(*owner) &&
        (owner->Flags() & kAgentFlagNearEnough) != 0) {
        const Vector3 p = owner->position.GetPosition();
        const Real dx = p.x - current->x.Value();
        const Real dy = p.y - current->y.Value();
        if (dx * dx + dy * dy < 40000) {
            FinishWalk();
            return;
        }
    }
    // Only a unit with a live attack ability has its failed walk noted.
    if (mp::IsLiveAgent(UnitAttackAbility(*owner))) GetMovePartners().NoteWalkFailed(*owner);
    // The failed task goes first, and two reset tasks follow. FinishWalk accepts kResetWalk as a
    // walking task and pops one, which leaves the other to run ResetWalkState.
    PopUnitTask(*owner);
    CreateUnitAnimTask(*owner, 0);
    CreateUnitTask(*owner, mp::kResetWalk);
    CreateUnitTask(*owner, mp::kResetWalk);
    FinishWalk();
}

// Clears the walk's state without popping or running tasks, which sets it apart from FinishWalk.
// The marks are cleared only if the walking bit is still set, so it has to be read before it is
// dropped at the end.
void AbilityAmov::ResetWalkState() {
    if (Has(kWalking)) ClearMoveMarks();
    ForgetFollowTarget();
    // A walk up to the transport that was given up lets its place go.
    Unit* const owner = OwnerUnitOf();
    const auto* const top = owner != nullptr ? dynamic_cast<const TargetTask*>(TopUnitTask(*owner)) : nullptr;
    // The reservation is dropped only if the top task is a listening walk, the reserved transport
    // still resolves, and the task heads for that same transport. A walk to another target leaves
    // it alone.
    if (top != nullptr && (top->eventCode == mp::kListenWalk || top->eventCode == mp::kTrackListenWalk) &&
        ResolveHandle(transportTarget.Handle()) != nullptr &&
        top->target.Handle() == transportTarget.Handle())
        DropTransportReservation();
    arrivalTimer.Cancel();
    StopListeningForWalk();
    if (owner != nullptr) RebindUnitToLevel(*owner);
    SetBit(kWalking, false);
}

// Ends the watched walk as soon as the owner's player sees the point, however far the unit still
// is. FinishWalk cancels the timer, so the poll stops with the walk.
void AbilityAmov::OnArrivalTimer() {
    Unit* const owner = OwnerUnitOf();
    Game* const game = GetGame();
    if (owner != nullptr && game != nullptr &&
        game->PlayerSeesPoint(owner->ownerIndex, watchX.Value(), watchY.Value()))
        FinishWalk();
}

// Moves the owner straight away from the attacker. From (400, 300) with the attacker at (0, 0) and
// equal height, the length is 500 and s is 300 / 500 = 0.6, so the goal is (640, 480), 300 farther
// on.
void AbilityAmov::ReactToAttacker(Unit& attacker, const bool engage) {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    const Vector3 p = owner->position.GetPosition();
    const Vector3 a = attacker.position.GetPosition();
    const Real dx = p.x - a.x;
    const Real dy = p.y - a.y;
    const Real dz = p.z - a.z;
    // Height counts in the length but not in the goal, so a difference in height shortens the
    // flight: offsets of 400, 0 and 300 give length 500 and a move of 240 instead of 300.
    const Real length = RealSqrt(dx * dx + dy * dy + dz * dz);
    // Two units in the same place give no direction, and no order is issued.
    if ((length < 0 ? -length : length) < kShortestFleeDirection) return;
    const bool computer = (owner->unitFlags & Unit::kFlagComputerControlled) != 0;
    Real s = kFleeDistance / length;
    if (computer) {
        const Real life = owner->GetLife();
        const Real maximum = owner->GetLifeMaximum();
        // A maximum of zero gives a ratio of 0, which avoids the division and makes a hero count
        // as low on life.
        const Real ratio = maximum == kRealZero ? kRealZero : life / maximum;
        if (IsUnitHero(*owner) && (life < kHeroLifeFloor || ratio < kHeroLifeRatio)) {
            // A hero in trouble runs far.
            s = kHeroFleeDistance / length;
        } else if (mp::IsLiveAgent(UnitAttackAbility(attacker))) {
            // Out of the attacker's reach, with a margin.
            s = (GetMovePartners().AttackRangeOfTarget(attacker, *owner) + kReachMargin) / length;
        }
    }
    // Engaging on the way needs the caller's wish, a unit not run by the computer, and the extra
    // flag unset.
    const OrderId id = engage && !computer && (owner->extraFlags & kExtraNoEngagingFlight) == 0
                           ? move_plan::kEngageMove
                           : move_plan::kMove;
    OrderTargetArgs args;
    args.x = p.x + dx * s;
    args.y = p.y + dy * s;
    QueueUnitOrder(*owner, CreateTargetOrder(id, owner->ownerIndex, args), true, true);
    if (computer) IssueUnitOrderNow(*owner, CreateOrder(kComputerResumeOrder, owner->ownerIndex));
}

// Returns null when the owner has no command group, nothing matches or the new group cannot be
// made; WalkToPoint then walks the unit alone.
po::RefPtr<HandleRef> AbilityAmov::TryJoinMoveGroup(const Real x, const Real y) {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr || owner->moveGroup.IsNone()) return nullptr;
    JoinContext context;
    context.owner = owner;
    context.gridPoint = WorldToGridPoint(Vector2{x, y});
    context.command = owner->moveGroup;
    // The list must end with kSearchEndOfOptions. The radius is taken around the owner, not around
    // the goal.
    const SearchWord options[] = {kSearchWithinRadiusOfRef, SearchReal(kJoinGroupRadius),
                                  SearchPointer(&owner->position), kSearchEndOfOptions};
    GetUnitServices().FindUnitsWithOptions(&JoinMoveGroupCallback, &context, options);
    if (context.found == nullptr) return nullptr;

    // A new group of the owner and the found group's members, in their order, that they adopt.
    po::RefPtr<MoveGroupRef> joined(new (std::nothrow) MoveGroupRef());
    if (joined == nullptr || !joined->Init()) return nullptr;
    MoveGroup* const group = joined->Group();
    group->SetTarget(context.gridPoint, kRealZero);
    if (PathBody* const own = owner->position.ResolveBody()) group->AddBody(*own);
    // This is a copy, so the loop does not depend on what adding bodies does to the found group's
    // own list.
    const std::vector<MoveGroup::Member> members = context.found->Members();
    std::vector<PathBody*> others;
    for (const MoveGroup::Member& member : members) {
        // A member whose index and serial no longer name a body is skipped.
        PathBody* const body = FindPathBody(*context.found->Engine(), member.index, member.serial);
        if (body != nullptr && group->AddBody(*body)) others.push_back(body);
    }
    // Adoption waits until all the bodies are added and covers only those the group accepted. The
    // owner's body is not among them, as WalkToPoint joins it afterwards.
    for (PathBody* const body : others) group->AdoptBody(*body);
    return joined;
}

}  // namespace tessera
