// How a captain turns its decisions into its members' orders: the group ordered to a point in
// move groups of twelve, one member (re)ordered, the group following the captain or gathering
// before it moves on, the periodic update that gives up a target it cannot get at, and wounded
// members handed over to the other captain.

#include <array>

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "object/handle_ref.h"
#include "pathing/move_group_set.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

constexpr OrderId kOrderPickUp = 0xD0003;
constexpr OrderId kOrderAttackOnce = 0xD0011;
constexpr Real kSameOrderPointRange2 = 40000.0f;
constexpr Real kLowLife = 100.0f;
constexpr std::uint32_t kAgentFlagHidden = 0x1;

using GroupRef = platform::objects::RefPtr<MoveGroupRef>;

const TargetOrder* CurrentTargetOrder(const Unit& unit) {
    return dynamic_cast<const TargetOrder*>(ResolveOrder(unit.currentOrder));
}

OrderId CurrentOrderId(const Unit& unit) {
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order != nullptr ? order->orderId : 0;
}

void HandBack(Unit& unit, const std::int32_t player) {
    if (Order* const job = CreateOrder(AICaptain::kOrderJob, player)) IssueUnitOrderNow(unit, job);
}

// The numbers every group of a pass is set up with, and the one more of a formation's group.
constexpr std::array<std::int32_t, 4> kGroupSettings = {1, 0, 1, 1};
constexpr std::size_t kFormationSetting = 4;

// Up to ten groups a pass, a new one for the first body and after every twelfth; further members
// go without a group. The groups head for the point, or follow the leader's body when one is
// given; those of a formation are linked into its set as they are made.
class MoveGroupSlots {
  public:
    MoveGroupSlots(const Vector2 target, MoveGroupSet* const formation,
                   const MovingPointRef* const leader = nullptr)
        : target_(target), formation_(formation), leader_(leader) {}

    // The group of the next body (made when its slot is new), or null beyond the last slot.
    MoveGroupRef* Next() {
        const std::int32_t slot = count_++ / AICaptain::kBodiesPerMoveGroup;
        if (slot >= AICaptain::kMoveGroupsPerPass) return nullptr;
        GroupRef& group = groups_[static_cast<std::size_t>(slot)];
        if (!group) {
            group.Reset(new (std::nothrow) MoveGroupRef());
            if (!group || !group->Init()) {
                group.Reset(nullptr);
                return nullptr;
            }
            if (leader_ != nullptr) {
                group->Follow(*leader_);
            } else {
                group->SetTarget(target_, kRealZero);
            }
            for (std::size_t i = 0; i < kGroupSettings.size(); ++i) group->SetSetting(i, kGroupSettings[i]);
            if (formation_ != nullptr) {
                group->SetSetting(kFormationSetting, 1);
                formation_->Link(group->Group());
            }
        }
        return group.Get();
    }
    void Restart() { count_ = 0; }

  private:
    Vector2 target_;
    MoveGroupSet* formation_;
    const MovingPointRef* leader_;
    std::int32_t count_ = 0;
    std::array<GroupRef, AICaptain::kMoveGroupsPerPass> groups_;
};

void GiveGroupOrder(Unit& unit, const OrderId id, const std::int32_t player, const Vector2 point,
                    const Agent* const target, MoveGroupRef* const group) {
    OrderTargetArgs args;
    args.target = target;
    args.x = point.x;
    args.y = point.y;
    args.heldRef = group;
    TargetOrder* const order = CreateTargetOrder(id, player, args);
    if (order == nullptr) return;
    QueueUnitOrder(unit, order, true, true);
    HandBack(unit, player);
    if (group != nullptr && group->Group() != nullptr && !group->HasMember(unit.position))
        group->AddMember(unit.position);
}

}  // namespace

std::int32_t AICaptain::ClassifyMember(const OrderId order, const Real x, const Real y, Unit& unit) const {
    if (const TargetOrder* const current = CurrentTargetOrder(unit)) {
        if (current->orderId == kOrderBoard || current->orderId == kOrderAttackOnce) return kKeepOrder;
        if (current->orderId == order &&
            SquaredDistance({current->x.Value(), current->y.Value()}, {x, y}) < kSameOrderPointRange2)
            return kKeepOrder;
    }
    const std::int32_t activity = UnitActivityOf(unit);
    if (activity == unit_activity::kRepairing) return kKeepOrder;
    if ((captainFlags & kFlagGoStraight) != 0) return kLoose;
    if ((unit.unitFlags & Unit::kFlagFaded) != 0 && (IsLive(attackTarget) || IsLive(secondTarget)) &&
        UnitVital(unit, 0) <= kLowLife)
        return kKeepOrder;
    if (order == kOrderAttackMove && activity == unit_activity::kOtherOrder) return kKeepOrder;
    if (IsSiegeUnit(unit) || (readyListener && readyListener->ContainsRef(&unit.position))) return kFormation;
    return kLoose;
}

void AICaptain::OrderMembers(const OrderId order, const Real x, const Real y, const Agent* const target) {
    MoveGroupSet set;
    MoveGroupSlots formation({x, y}, &set);
    MoveGroupSlots loose({x, y}, nullptr);
    // The groups are filled first and the formation's places settled, then the orders go out: a
    // member's walk takes its place as its order starts.
    ForEachMember([&](Unit& unit) {
        const std::int32_t kind = ClassifyMember(order, x, y, unit);
        MoveGroupRef* const group = kind == kFormation ? formation.Next() : loose.Next();
        if (group != nullptr && kind != kKeepOrder) group->AddMember(unit.position);
        return true;
    });
    set.Finish();
    formation.Restart();
    loose.Restart();
    ForEachMember([&](Unit& unit) {
        const std::int32_t kind = ClassifyMember(order, x, y, unit);
        MoveGroupRef* const group = kind == kFormation ? formation.Next() : loose.Next();
        if (kind == kKeepOrder) {
            DropQueuedOrders(unit);
            HandBack(unit, playerIndex);
            return true;
        }
        GiveGroupOrder(unit, order, playerIndex, {x, y}, target, group);
        return true;
    });
}

void AICaptain::OrderMember(Unit& unit, const OrderId order, const Agent* const target, const Real x,
                            const Real y) {
    const TargetOrder* const current = CurrentTargetOrder(unit);
    if (current != nullptr && current->orderId == kOrderBoard) return;
    OrderTargetArgs args;
    args.target = target;
    args.x = x;
    args.y = y;
    const OrderId currentId = CurrentOrderId(unit);
    if (UnitActivityOf(unit) == unit_activity::kRepairing || currentId == kOrderPickUp ||
        currentId == kOrderAttackOnce) {
        DropQueuedOrders(unit);
        if (TargetOrder* const made = CreateTargetOrder(order, playerIndex, args))
            IssueUnitOrderNow(unit, made);
        return;
    }
    if (current != nullptr && currentId == order) {
        const Agent* const aimedAt = ResolveHandle(current->target.Handle());
        if (target != nullptr && !current->target.IsEmpty() && aimedAt == target) return;
        if (target == nullptr && current->target.IsEmpty() && current->x.Value() == x &&
            current->y.Value() == y)
            return;
    }
    if (TargetOrder* const made = CreateTargetOrder(order, playerIndex, args))
        QueueUnitOrder(unit, made, true, true);
}

bool AICaptain::CanRegroup(const Unit& unit) {
    if (UnitActivityOf(unit) == unit_activity::kRepairing) return false;
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order == nullptr || order->orderId != kOrderBoard ||
           dynamic_cast<const TargetOrder*>(order) != nullptr;
}

void AICaptain::Advance() {
    if (Unit* const target = ResolveAs<Unit>(attackTarget); target != nullptr && groupOrder != kOrderMove) {
        AttackWidget(*target);
        return;
    }
    if ((captainFlags & kFlagGoStraight) != 0) {
        ForEachMember([&](Unit& unit) {
            if (!CarriesBattleBuff(unit))
                OrderMember(unit, kOrderMove, nullptr, goalX.Value(), goalY.Value());
            return true;
        });
        return;
    }
    if (IsGathered()) {
        OrderMembers(groupOrder, destX.Value(), destY.Value());
        return;
    }
    // Not gathered yet: the members follow the captain, twelve to a group that follows its body.
    // The groups are filled and the formation settled first, then the orders go out.
    const auto followsCaptain = [this](const Unit& unit) {
        const TargetOrder* const current = CurrentTargetOrder(unit);
        return current != nullptr && !current->target.IsEmpty() &&
               ResolveHandle(current->target.Handle()) == this;
    };
    MoveGroupSet set;
    MoveGroupSlots followers({kRealZero, kRealZero}, &set, &body);
    ForEachMember([&](Unit& unit) {
        if (!CanRegroup(unit) || followsCaptain(unit)) return true;
        if (MoveGroupRef* const group = followers.Next()) group->AddMember(unit.position);
        return true;
    });
    set.Finish();
    followers.Restart();
    ForEachMember([&](Unit& unit) {
        if (!CanRegroup(unit)) {
            DropQueuedOrders(unit);
            HandBack(unit, playerIndex);
            return true;
        }
        if (followsCaptain(unit)) return true;
        MoveGroupRef* const group = followers.Next();
        OrderTargetArgs args;
        args.target = this;
        // A walk up to a computer player's object takes its group from the second reference.
        args.heldRef2 = group;
        TargetOrder* const order = CreateTargetOrder(groupOrder, playerIndex, args);
        if (order == nullptr) return true;
        QueueUnitOrder(unit, order, true, true);
        HandBack(unit, playerIndex);
        if (group != nullptr && group->Group() != nullptr && !group->HasMember(unit.position))
            group->AddMember(unit.position);
        return true;
    });
    if ((captainFlags & kFlagAllMoveKind4) != 0) return;
    const AIPlayer* const player = Owner();
    if (attackTarget.IsEmpty() == false || player == nullptr ||
        (player->aiFlags & AIPlayer::kFlagMirroredAs40) == 0 || IsLive(player->defenseTarget) ||
        IsLive(player->allyTarget))
        return;
    // Regroup: the captain stands at the member nearest the group's centre and walks on from there.
    Vector2 sum{kRealZero, kRealZero};
    std::int32_t count = 0;
    ForEachMember([&](Unit& unit) {
        const Vector2 at = UnitPoint(unit);
        sum = {sum.x + at.x, sum.y + at.y};
        ++count;
        return true;
    });
    if (count == 0) return;
    const Vector2 centre{sum.x / static_cast<Real>(count), sum.y / static_cast<Real>(count)};
    const Unit* nearest = nullptr;
    Real best = kRealZero;
    ForEachMember([&](Unit& unit) {
        const Real d2 = SquaredDistance(UnitPoint(unit), centre);
        if (nearest == nullptr || d2 < best) {
            nearest = &unit;
            best = d2;
        }
        return true;
    });
    const Vector2 at = UnitPoint(*nearest);
    Place(at.x, at.y);
    captainFlags &= ~kFlagWalkingToBody;
    body.StartMoveToPoint(destX.Value(), destY.Value(), static_cast<std::int32_t>(kEventArrivedAtPoint),
                          static_cast<std::int32_t>(kEventArrivedAtBody), this, GroupSpeed(), 1,
                          kDefaultRadius);
}

void AICaptain::AttackWidget(Widget& widget) {
    const Vector2 at = WidgetPoint(widget);
    const bool straight = (captainFlags & kFlagGoStraight) != 0;
    OrderMembers(straight ? kOrderMove : kOrderAttackMove, at.x, at.y, straight ? nullptr : &widget);
    ForEachMember([&](Unit& unit) {
        NotifyUnitAbilities(unit, &widget);
        return true;
    });
}

void AICaptain::TransferWoundedMembers(AICaptain* const other) {
    if (other == nullptr) return;
    Unit* rally = ResolveAs<Unit>(rallyPoint);
    if (rally != nullptr && !IsAreaClear(rally)) rally = nullptr;
    std::vector<Unit*> wounded;
    Unit* worst = nullptr;
    Real worstRatio = kRealZero;
    ForEachMember([&](Unit& unit) {
        if (CountsAsHero(unit) || IsUnitHero(unit) || (unit.unitFlags & kUnitFlagSecondRecord) != 0 ||
            CarriesBattleBuff(unit))
            return true;
        const Real ratio = LifeRatio(unit);
        if (ratio > 0.5f) return true;
        if (rally != nullptr) {
            wounded.push_back(&unit);
        } else if (worst == nullptr || ratio < worstRatio) {
            worst = &unit;
            worstRatio = ratio;
        }
        return true;
    });
    // Moved after the walk: a member that leaves changes the list being walked.
    for (Unit* const unit : wounded) {
        RemoveUnit(*unit);
        other->AddUnit(*unit);
        OrderTargetArgs args;
        args.target = rally;
        if (TargetOrder* const order = CreateTargetOrder(kOrderMove, playerIndex, args))
            QueueUnitOrder(*unit, order, true, true);
    }
    if (worst != nullptr) {
        RemoveUnit(*worst);
        other->AddUnit(*worst);
    }
}

void AICaptain::Update() {
    if ((captainFlags & kFlagBodyModeChanged) != 0 && (captainFlags & kFlagAllMoveKind4) == 0) {
        body.ApplyTwo(2, 2);
        body.OccupantOpReset(1);
        captainFlags &= ~kFlagBodyModeChanged;
        HeadFor(homeX.Value(), homeY.Value(), false, homeRadius.Value(), true);
    }
    ProbeThreat();
    // A chosen target that went out of sight is given up for the goal.
    if (const Unit* const chosen = ChooseTarget();
        chosen != nullptr && ((chosen->Flags() & kAgentFlagHidden) != 0 ||
                              !PlayerSeesUnit(*chosen, playerIndex, 1, kVisibilityKindSight)))
        ResumeGoal();
    Unit* const target = ResolveAs<Unit>(attackTarget);
    if (target == nullptr) {
        if (mode == kModeHome)
            if (Unit* const chosen = ChooseTarget()) SetToLiveAgent(attackTarget, chosen);
        return;
    }
    if ((captainFlags & kFlagMayAnswerAttackers) != 0) {
        captainFlags = AnswersAttacksOn(*target) ? captainFlags | kFlagAnswersAttackers
                                                 : captainFlags & ~kFlagAnswersAttackers;
        if ((captainFlags & kFlagAnswersAttackers) != 0) RespondToAttacker(*target);
        return;
    }
    const bool near = body.IsWithinRange(target->position, kNearTargetRange);
    // A group beside its target that none of it fights takes it on: its members, who follow the
    // captain that stands at the target (or stand idle by a structure), would otherwise wait there
    // for good (as would an enemy group that waits the same way).
    if (near && !AnyMemberFighting()) {
        const Vector2 at = UnitPoint(*target);
        ForEachMember([&](Unit& unit) {
            if (UnitVital(unit, 0) > 100.0f) OrderMember(unit, kOrderAttackMove, target, at.x, at.y);
            return true;
        });
    }
    if (mode != kModeHome && !IsUnitMoveAbilityEnabled(*target)) return;
    if (near && !IsOnTheMove(*target)) return;
    // A far target, or one walking off, that nobody of the group is fighting: given up at the
    // third such update.
    ++idleTicks;
    if (AnyMemberFighting()) idleTicks = 0;
    if (idleTicks >= kGiveUpAfterIdleUpdates) DropUnit(*target);
}

bool AICaptain::AnyMemberFighting() const {
    bool fighting = false;
    ForEachMember([&](Unit& unit) {
        const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
        fighting = attack != nullptr && attack->AttackIsUsable() &&
                   attack->cooldownTimer.GetRemaining() != kRealZero;
        return !fighting;
    });
    return fighting;
}

void AICaptain::DropUnit(Unit& unit) {
    // Asked of the handle: a target that died no longer counts as chosen, but it was.
    const bool chosen = !goalTarget.IsEmpty() && ResolveHandle(goalTarget.Handle()) == &unit;
    // With a structure given up, the wider area's units matter again (OnProximity).
    if (IsUnitStructure(unit)) {
        captainFlags |= kFlagStructureDropped;
        LookAgain(farListener.Get());
    }
    ForEachMember([&](Unit& member) {
        const AttackAbility* const attack = ResolveAs<AttackAbility>(member.attackAbility);
        if (attack != nullptr && attack->CurrentTarget() == &unit) HandBack(member, playerIndex);
        return true;
    });
    if (ResolveAs<Unit>(attackTarget) == &unit) {
        attackTarget = secondTarget;
        idleTicks = 0;
        secondTarget.Clear();
        // Units near that were passed over while the target lived may be the next target.
        for (ListenerRef* const listener : {nearListener.Get(), farListener.Get(), readyListener.Get()})
            LookAgain(listener);
        if (chosen) {
            ResumeGoal();
        } else if (Unit* const next = ResolveAs<Unit>(attackTarget)) {
            AttackTarget(next, false, kDefaultRadius);
        } else {
            captainFlags |= kFlagHeadingForTarget;
            AttackTarget(ChooseTarget(), false, kDefaultRadius);
        }
        return;
    }
    if (ResolveAs<Unit>(secondTarget) == &unit) {
        secondTarget.Clear();
        LookAgain(nearListener.Get());
        if (chosen) goalTarget = attackTarget;
        return;
    }
    if (chosen) {
        ResumeGoal();
        return;
    }
    if (HasMember(unit)) {
        RemoveUnit(unit);
        MaybeRetreat();
    }
}

void AICaptain::TakeIdleMember(Unit& unit) {
    OrderId order = kOrderMove;
    if (IsSiegeUnit(unit) || (readyListener && readyListener->ContainsRef(&unit.position))) {
        if (Unit* const target = ResolveAs<Unit>(attackTarget)) {
            MemberEngage(unit, *target);
            return;
        }
        if (IsAtHome()) return;
        order = groupOrder;
    }
    OrderMember(unit, order, this, kRealZero, kRealZero);
}

void AICaptain::ResumeGoal() {
    goalTarget = attackTarget;
    AttackTarget(ChooseTarget(), true, kDefaultRadius);
    captainFlags |= kFlagHeadingForTarget;
    if (mode == kModeSweepTarget && ChooseTarget() == nullptr)
        StartSweep(sweepPlayer, (captainFlags & kFlagSweepRankPlayer) != 0,
                   (captainFlags & kFlagSweepOwnedOnly) != 0);
}

}  // namespace tessera
