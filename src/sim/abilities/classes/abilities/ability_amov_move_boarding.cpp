// The move ability's walks that end at another unit's ability: boarding a transport, using a
// target's "Ambt" ability and going on from an order's target record; its effect notifications;
// and being hit, which may move the unit away from its attacker.

#include "game/computer_players.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {

namespace mp = move_plan;

namespace {

// The per-level values of a transport's cargo ability and of an "Ambt" ability that give how near
// a unit must come.
constexpr std::int32_t kCargoRangeSlot = 8;
constexpr std::int32_t kTargetAbilityRangeSlot = 7;
// Tested as a bit mask, so flags of 0x06 silence the reaction to a hit while 0x04 alone does not.
constexpr std::uint32_t kDamageFlagNoAlert = 0x02;
constexpr Real kEffectDelay = 0.1f;

// Gives null when the lookup finds nothing, so callers test the result before they read a level
// value from it.
Ability* CargoOf(const Unit& unit) {
    return dynamic_cast<Ability*>(FindAbility(unit, mp::kCargoAbility, true, false, true, true));
}

Ability* TargetAbilityOf(const Unit& unit) {
    return dynamic_cast<Ability*>(FindAbility(unit, mp::kTargetAbility));
}

// The unit a board or "Ambt" order aims at, when it may be walked up to.
Unit* OrderTargetUnit(const Order& order, const Unit& owner) {
    // An order of another kind fails the cast and ends here, and so does a target order whose
    // record carries a nonzero id. Callers take null as "do nothing".
    const auto* const target = dynamic_cast<const TargetOrder*>(&order);
    if (target == nullptr || target->targetRecord.id != 0) return nullptr;
    auto* const unit = dynamic_cast<Unit*>(ResolveHandle(target->target.Handle()));
    if (unit == nullptr || unit == &owner || unit->RefusesOrders() != 0) return nullptr;
    return unit;
}

// The closing part of a walk up to a unit's ability, in running order after the walk: the use
// task, then the plan's end.
void PushWalkUpPlan(Unit& owner, Unit& target, Real range, std::uint32_t useTask, bool skipStepD) {
    // The tasks go on a stack, so the last one created runs first and the calls read from the
    // bottom up. With skipStepD false the unit runs animation task 7, the walk reset, the end of
    // hold, steps D and C, the walk, useTask, steps B and A, the finish task and animation task 0.
    // Moving a call changes that running order.
    CreateUnitAnimTask(owner, 0);
    CreateUnitOrderIdTask(owner, mp::kFinishMove, mp::kMove);
    CreateUnitTask(owner, mp::kUnitStepA);
    CreateUnitTask(owner, mp::kUnitStepB);
    CreateUnitTargetTask(owner, useTask, &target, kRealZero, nullptr);
    CreateUnitTargetTask(owner, mp::kTrackListenWalk, &target, range, nullptr);
    CreateUnitTask(owner, mp::kUnitStepC);
    if (!skipStepD) CreateUnitTask(owner, mp::kUnitStepD);
    CreateUnitTask(owner, mp::kEndHold);
    CreateUnitTask(owner, mp::kResetWalk);
    CreateUnitAnimTask(owner, 7);
}

// The owner is near enough to the target, or the path service says it has reached it.
bool ReachedUnit(const Unit& owner, const Unit& target, const Real range) {
    return owner.position.IsWithinRange(target.position, range) || owner.position.EngineOpWithArg(nullptr);
}

}  // namespace

// Finds the transport through transportTarget, so it must run before that field is overwritten. If
// the transport or its cargo ability is gone there is nothing to give back, and only the field is
// cleared.
void AbilityAmov::DropTransportReservation() {
    Unit* const owner = OwnerUnitOf();
    auto* const transport = dynamic_cast<Unit*>(ResolveHandle(transportTarget.Handle()));
    if (owner != nullptr && transport != nullptr) {
        if (Ability* const cargo = CargoOf(*transport))
            GetMovePartners().DropCargoReservation(*cargo, *owner);
    }
    // Cleared in every case, so no handle to a vanished transport stays behind; extra is passed
    // back in to keep its value.
    transportTarget.Set(nullptr, transportTarget.extra);
}

// Reserves a place first and plans the walk only if that succeeds. An order without a usable
// target returns before anything changes, so an earlier reservation survives it.
void AbilityAmov::StartBoardOrder(Order& order) {
    Unit* const owner = OwnerUnitOf();
    Unit* const target = owner != nullptr ? OrderTargetUnit(order, *owner) : nullptr;
    if (target == nullptr) return;
    // A place kept on another transport goes.
    if (ResolveHandle(transportTarget.Handle()) != target) DropTransportReservation();
    // Needed for a repeated order to the same transport, where the drop above is skipped: if the
    // new reservation fails, the field must not go on naming that transport.
    transportTarget.Set(nullptr, transportTarget.extra);
    Ability* const cargo = CargoOf(*target);
    if (cargo == nullptr || !GetMovePartners().ReserveCargoPlace(*cargo, *owner)) return;
    // Set only once the place is reserved, because DropTransportReservation treats a transport
    // named here as one holding a place for the owner.
    transportTarget.Set(GetAgentLink(target), transportTarget.extra);
    SetMoveMark();
    // The walk gets the same range that BoardTransport tests on arrival, so both must read the
    // same slot. A computer's unit goes without step D.
    PushWalkUpPlan(*owner, *target, cargo->LevelValue(kCargoRangeSlot), mp::kBoard,
                   (owner->unitFlags & Unit::kFlagComputerControlled) != 0);
}

// Works like boarding but reserves nothing, so transportTarget is left alone and step D is always
// part of the plan.
void AbilityAmov::StartTargetAbilityWalk(Order& order) {
    Unit* const owner = OwnerUnitOf();
    Unit* const target = owner != nullptr ? OrderTargetUnit(order, *owner) : nullptr;
    Ability* const ability = target != nullptr ? TargetAbilityOf(*target) : nullptr;
    if (ability == nullptr) return;
    SetMoveMark();
    PushWalkUpPlan(*owner, *target, ability->LevelValue(kTargetAbilityRangeSlot), mp::kUseTargetAbility,
                   false);
}

// Runs as the use task after the walk. The target is checked afresh because it may have died,
// moved or begun refusing orders since the order was given.
void AbilityAmov::BoardTransport(Agent* data) {
    // Cleared before the checks, so the field is empty whether or not the unit gets aboard.
    transportTarget.Set(nullptr, transportTarget.extra);
    Unit* const owner = OwnerUnitOf();
    const auto* const task = dynamic_cast<const TargetTask*>(data);
    auto* const transport =
        task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr;
    if (owner == nullptr || transport == nullptr || transport->RefusesOrders() != 0 ||
        mp::IsLiveAgent(UnitMoveAbility(*transport)))
        return;
    Ability* const cargo = CargoOf(*transport);
    if (cargo != nullptr && ReachedUnit(*owner, *transport, cargo->LevelValue(kCargoRangeSlot)))
        GetMovePartners().TakeIntoCargo(*cargo, *owner);
}

// Measures the distance again with the range the walk was given, since the end of the walk alone
// does not prove that the target is still near.
void AbilityAmov::UseTargetAbility(Agent* data) {
    Unit* const owner = OwnerUnitOf();
    const auto* const task = dynamic_cast<const TargetTask*>(data);
    auto* const target =
        task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr;
    if (owner == nullptr || target == nullptr || target->RefusesOrders() != 0) return;
    Ability* const ability = TargetAbilityOf(*target);
    if (ability != nullptr && ReachedUnit(*owner, *target, ability->LevelValue(kTargetAbilityRangeSlot)))
        GetMovePartners().UseTargetAbility(*ability, *owner);
}

// Replaces a goto task with tasks fitted to the widget found at its point. When no widget is found
// the goto task stays on the stack as it was.
void AbilityAmov::ResolveGotoTarget(Agent* data) {
    Unit* const owner = OwnerUnitOf();
    const auto* const task = dynamic_cast<const GotoTask*>(data);
    if (owner == nullptr || task == nullptr || task->param != mp::kMove) return;
    Widget* const widget = task->targetRecord.FindWidgetAtPoint();
    if (widget == nullptr) return;
    auto* const unit = dynamic_cast<Unit*>(widget);
    Ability* const ability = unit != nullptr ? TargetAbilityOf(*unit) : nullptr;
    Vector2 gate;
    const bool throughGate = unit != nullptr && mp::ReadyWaygate(*owner, *unit, gate);
    // Copied out before the pop, because task is the entry being taken off the stack and must not
    // be read afterwards.
    const Real x = task->targetRecord.x.Value();
    const Real y = task->targetRecord.y.Value();
    PopUnitTask(*owner);
    // The gate is tested first, so a ready waygate that also has the target ability is walked
    // through rather than used.
    if (throughGate) {
        // Pushed first and so walked second: the unit goes to the order's point, then on to the
        // gate point that ReadyWaygate filled in.
        CreateUnitPointTask(*owner, mp::kWalkForced, gate.x, gate.y, kRealZero);
        CreateUnitPointTask(*owner, mp::kWalkForced, x, y, kRealZero);
    } else if (ability != nullptr) {
        // Pushed below the walk, so the ability is used only after the unit has walked up to the
        // widget.
        CreateUnitTargetTask(*owner, mp::kUseTargetAbility, widget, kRealZero, nullptr);
        CreateUnitTargetTask(*owner, mp::kTrackListenWalk, widget,
                             ability->LevelValue(kTargetAbilityRangeSlot), nullptr);
    } else {
        CreateUnitTargetTask(*owner, mp::kTrackListenWalk, widget, kRealZero, nullptr);
    }
    // The runner takes the new top task instead of the one that was popped.
    owner->unitFlags |= Unit::kFlagRunTopTaskAgain;
}

void AbilityAmov::ShowPointEffectThenSignal() {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    const Vector3 at = owner->position.GetPosition();
    GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    // The signal comes back to this ability as a timer event, so whatever answers it runs after
    // the effect has been created, not inside this call.
    effectTimer.Start(kEffectDelay, mp::kEffectTimerEvent, this, false, false);
}

void AbilityAmov::AttachUnitEffect() {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return;
    GetAbilityServices().AttachSecondEffectToUnit(*this, *owner);
    // Sent after the effect is attached, so the interface is told of a state that already includes
    // it.
    NotifyUnitInterface(*owner, UnitShownPart::kUnitState);
}

// Sorts a hit into three cases, in this order: an allied source, an attacker the computer player
// avoids, and any other attacker, which moves only an idle unit. A unit holding position does not
// react, since CanMoveNow is asked to respect the hold.
void AbilityAmov::OnOwnerDamaged(const DamageInfo& damage) {
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr || !CanMoveNow(true, false) || disableCount > 0 ||
        (damage.flags & kDamageFlagNoAlert) != 0 || damage.amount == kRealZero)
        return;
    auto* const source = dynamic_cast<Unit*>(damage.source);
    if (source == nullptr || source->RefusesOrders() != 0 || !mp::OwnerSees(*owner, *source, 2)) return;
    MovePartners& partners = GetMovePartners();
    // Stays null for a unit without a live attack ability, and may be something other than a unit,
    // hence the cast further down.
    Agent* const ownTarget =
        mp::IsLiveAgent(UnitAttackAbility(*owner)) ? partners.AttackTarget(*owner, false) : nullptr;
    // Every path in this block returns, so the rules below it deal only with sources that are not
    // allies.
    if (IsUnitAllyOf(*owner, *source)) {
        // A computer's unit hit by an allied hero that is not after it moves away from what it
        // attacks, else from the hero.
        if (mp::IsLiveAgent(UnitAttackAbility(*source)) && partners.AttackTarget(*source, false) == owner)
            return;
        if ((owner->unitFlags & Unit::kFlagComputerControlled) == 0 || !IsUnitHero(*source)) return;
        auto* const attacked = dynamic_cast<Unit*>(ownTarget);
        ReactToAttacker(attacked != nullptr ? *attacked : *source, true);
        return;
    }
    // Comes before the test for a current order, so an avoided attacker makes the unit move away
    // even while it is carrying one out.
    if (GetComputerPlayers().AvoidsAttacker(*owner, *source)) {
        ReactToAttacker(*source, true);
        return;
    }
    if (ResolveOrder(owner->currentOrder) != nullptr) return;
    // A unit with a target under either form of the query stays and fights; one without a live
    // attack ability never counts as busy and moves away.
    const bool busy = mp::IsLiveAgent(UnitAttackAbility(*owner)) &&
                      (ownTarget != nullptr || partners.AttackTarget(*owner, true) != nullptr);
    if (!busy) ReactToAttacker(*source, true);
}

}  // namespace tessera
