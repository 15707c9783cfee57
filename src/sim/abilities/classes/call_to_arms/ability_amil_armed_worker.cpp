/*
 * Sends a worker to a calling building, turns it into its armed type there and later turns it
 * back. An order passes CheckTargetOrderForm and DeliverOrder to GoToBuilding, which stacks the
 * tasks of the walk; the arrival task returns as an event, and ArriveAtBuilding calls Transform.
 * Transform works as a switch: it attaches a BuffBmil or removes the one it finds, and the buff
 * calls ToArmedForm and ToWorkerForm. Those two must stay paired, since each shifts disable counts
 * that the other shifts back. SendToBuilding enters the same path by queuing the order itself.
 */
#include "sim/abilities/classes/call_to_arms/ability_amil_armed_worker.h"

#include <cstring>

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "pathing/path_body.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/abilities/classes/call_to_arms/buff_bmil_armed_form.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// The chain's animation tasks: the stand it ends with, and the one the walk begins with.
constexpr std::uint32_t kStandAnimationTask = 0;
constexpr std::uint32_t kApproachAnimationTask = 7;
// The change of form keeps the unit's counts with its owner and takes the new type's model.
constexpr std::uint32_t kSwapOptions = 1314;
// How far the straight line toward a calling building is traced (grid steps).
constexpr int kTraceLimit = 384;

// Gives 0 for a null text or one that is not four characters long. The form changes read 0 in
// armedType or workerType as no type to change to.
TypeCode CodeOfText(const char* text) {
    if (text == nullptr || std::strlen(text) != 4) return 0;
    return CodeFromString(text);
}

// The result may be an ability that is held at the moment; IsCallingBuilding tests disableCount on
// top of this.
AbilityAmic* CallOf(const Unit& unit) {
    return dynamic_cast<AbilityAmic*>(FindAbility(unit, AbilityAmic::kTypeCode, true, false, true, false));
}

// Null when the order carries no target, when the handle resolves to nothing or when the target is
// not a unit, so callers need one test for all three.
Unit* TargetUnitOf(const Order& order) {
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    return aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
}

BuffBmil* ArmedFormOf(const Unit& unit) {
    return dynamic_cast<BuffBmil*>(FindAbility(unit, BuffBmil::kTypeCode, false, false, true, false));
}

// Whether the worker stands within the range of the building's body.
bool WithinCall(const Unit& worker, const Unit& building) {
    // Without a call the range is zero, so only a worker with no gap to the building's body
    // passes.
    return worker.position.GetGapToBody(building.position) <= CallRange(building);
}

}  // namespace

Real CallRange(const Unit& building) {
    const AbilityAmic* const call = CallOf(building);
    return call != nullptr ? call->castRange[call->level].Value() : kRealZero;
}

bool IsCallingBuilding(const Unit& unit) {
    const AbilityAmic* const call = CallOf(unit);
    // Counts may lie below zero, because ChangeArmedAbilities lowers them by itself, so the test
    // is zero or less and not equality.
    return call != nullptr && call->disableCount <= 0;
}

bool AbilityAmil::OwnerIsTypeA() const {
    const Agent* const owner = GetOwnerAgent(this);
    // The type test must come first: the static_cast below it checks nothing and is valid only for
    // a widget.
    if (owner == nullptr || !IsA(owner->GetTypeCode(), kWidgetCode)) return false;
    return static_cast<const Widget*>(owner)->typeRecord == workerType;
}

bool AbilityAmil::OwnerIsTypeB() const {
    const Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr || !IsA(owner->GetTypeCode(), kWidgetCode)) return false;
    return static_cast<const Widget*>(owner)->typeRecord == armedType;
}

void AbilityAmil::RunOrderRoutine() {
    GetAbilityServices().AmilOrderRoutine(*this, 0);
}

void AbilityAmil::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAcal::AbilityLoadData(unit, row);
    // The level counts from zero while the clamp works on levels from one, hence the one added
    // before and taken off after; a clamped level of 1 reads column 0.
    const std::int32_t column = ClampLevel(level + 1) - 1;
    const TypeCode a = CodeOfText(row.GetString(ability_columns::kDataA[column]));
    const TypeCode b = CodeOfText(row.GetString(ability_columns::kDataB[column]));
    const std::uint32_t current = unit.typeRecord;
    // With A and B in the row, a unit of type A or B gets A as its worker type, and a unit of some
    // other type C keeps C, so it returns to C and not to A. A typeRecord of 0 also falls back to
    // A.
    workerType = current != a && current != b && current != 0 ? current : a;
    armedType = b;
    // Only noted here, since the buff has to wait until the ability is on the unit's list; OnAdded
    // acts on it.
    madeArmed = armedType != 0 && current == armedType;
}

void AbilityAmil::OnAdded() {
    AbilityAcal::OnAdded();
    if (!madeArmed) return;
    // Cleared before the change so that one load leads to one Transform. When the row names two
    // different types, the unit already stands in the armed one, and ToArmedForm skips the type
    // change and shifts only the disable counts.
    madeArmed = false;
    if (Unit* const owner = OwnerUnitOfAbility()) Transform(*owner, duration[level].Value());
}

std::int32_t AbilityAmil::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kGoOrder) return kStatusRefused;
    // A null target and a target that is no unit both give null here and are refused below. The
    // player is not compared at this stage but on arrival.
    const auto* const building = dynamic_cast<const Unit*>(target);
    if (building == nullptr || building->IsDead() || !IsCallingBuilding(*building)) return kStatusRefused;
    return 0;
}

void AbilityAmil::DeliverOrder(const OrderId orderId, Order& order) {
    Unit* const building = orderId == kGoOrder ? TargetUnitOf(order) : nullptr;
    // The same test runs again at delivery, because the building may have died or its call may
    // have been held since the order was given.
    if (building == nullptr || CheckTargetOrderForm(orderId, building) != 0) return;
    GoToBuilding(*building);
}

void AbilityAmil::GoToBuilding(Unit& building) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Real range = CallRange(building);
    // Pushed bottom first, so run from the last: the worker walks into the building's range
    // (unless it stands there already), arrives, and stands again.
    CreateUnitAnimTask(*owner, kStandAnimationTask);
    CreateUnitTask(*owner, move_plan::kUnitStepB);
    CreateUnitTask(*owner, move_plan::kUnitStepA);
    // This task comes back through DeliverEvent and leads to ArriveAtBuilding. It is pushed even
    // when the walk is left out, so a worker already in range changes form too.
    CreateUnitTargetTask(*owner, kArrivalTask, &building, kRealZero);
    if (!WithinCall(*owner, building))
        CreateUnitTargetTask(*owner, move_plan::kTrackListenWalk, &building, range);
    // Pushed after the walk and therefore run before it; moving these lines above the walk would
    // put them behind it in the run.
    CreateUnitTask(*owner, move_plan::kUnitStepD);
    CreateUnitTask(*owner, move_plan::kUnitStepC);
    CreateUnitTask(*owner, move_plan::kEndHold);
    CreateUnitAnimTask(*owner, kApproachAnimationTask);
    CreateUnitTask(*owner, move_plan::kResetWalk);
}

void AbilityAmil::ArriveAtBuilding(Unit& building) {
    Unit* const owner = OwnerUnitOfAbility();
    // The walk takes time, so life, owner and distance are tested afresh: a building that fell or
    // changed hands meanwhile changes nobody.
    if (owner == nullptr || building.IsDead() || building.ownerIndex != owner->ownerIndex) return;
    if (!WithinCall(*owner, building)) return;
    Transform(*owner, duration[level].Value());
}

void AbilityAmil::Transform(Unit& worker, const Real time) {
    // Carrying the buff is what counts as being armed, not the unit's type, so a second arrival
    // takes this branch and turns the worker back.
    if (BuffBmil* const armed = ArmedFormOf(worker)) {
        // Its end turns the worker back and sends it to its site.
        RemoveAbility(worker, armed);
        return;
    }
    auto* const buff = dynamic_cast<BuffBmil*>(CreateAgent(BuffBmil::kTypeCode));
    if (buff == nullptr) return;
    // Runs before the buff joins the list: it lowers the buff's own disable count first, and the
    // unit-wide disable raised inside it then leaves the buff working.
    buff->ArmedFormStart(worker, time, *this);
    AddAbilityAndNotify(worker, *buff);
}

// Works as a counterweight to the unit-wide disable. Starting from 0, the move ability goes to -1
// here and back to 0 with the unit-wide step, while a gathering ability goes from 0 to 1.
void AbilityAmil::ChangeArmedAbilities(Unit& owner, const bool enable) {
    for (Agent* const agent : {static_cast<Agent*>(this), UnitMoveAbility(owner), UnitAttackAbility(owner)})
        ChangeOneAbilityDisable(agent, true, !enable);
}

void AbilityAmil::ToArmedForm() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // The type changes before the counts do, so the move and attack abilities looked up below are
    // those the unit has in its armed type. If the change is skipped the counts still shift, and
    // ToWorkerForm has to follow all the same.
    if (owner->typeRecord == workerType && armedType != 0 && !owner->IsDead())
        ChangeUnitType(*owner, armedType, kSwapOptions, true, true, 2, true);
    // Only walking, fighting and this ability's way back stay: the unit-wide disable takes the
    // gathering and the building.
    ChangeArmedAbilities(*owner, true);
    ChangeAbilityDisableCount(*owner, 1, false, true);
}

void AbilityAmil::ToWorkerForm() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // Undone in this order, the exempted abilities go from 0 to -1 and back to 0 and never rise
    // above zero. Both steps come before the type change, so they reach the abilities that
    // ToArmedForm adjusted.
    ChangeAbilityDisableCount(*owner, 1, false, false);
    ChangeArmedAbilities(*owner, false);
    if (owner->typeRecord == armedType && workerType != 0 && !owner->IsDead())
        ChangeUnitType(*owner, workerType, kSwapOptions, true, true, 2, true);
}

bool AbilityAmil::StraightPathReaches(const Unit& building, Real* const distance) const {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return false;
    const MovingPointRef* const refs[] = {&worker->position, &building.position};
    const Vector3 from = worker->position.GetPosition();
    const Vector3 to = building.position.GetPosition();
    const PathBody* const body = worker->position.ResolveBody();
    // A worker without a body or occupant is traced with an empty mask.
    const std::uint32_t mask = body != nullptr && body->occupant != nullptr ? body->occupant->mask : 0;
    Vector3 stop{};
    const int steps = PathGridTraceLine(from, to, mask, kTraceLimit, refs, 2, nullptr, 0, &stop);
    // Written before the answer is known, so the caller's value changes even when the result is
    // false.
    if (distance != nullptr) *distance = static_cast<Real>(steps);
    // A negative count means that the line was stopped; stop then holds the point that the range
    // test below measures from.
    if (steps >= 0) return true;
    // A building's stamped footprint stops the line at its walls: that still reaches it.
    return building.position.IsWithinRangeOfPoint(building.position.GetRadius() + CallRange(building), stop.x,
                                                  stop.y);
}

Unit* AbilityAmil::FindNearestBuilding() const {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return nullptr;
    Unit* best = nullptr;
    Real bestDistance = kRealZero;
    for (AbilityAmic* const call : CollectAgentsOfType<AbilityAmic>(AbilityAmic::kTypeCode, true)) {
        Unit* const building = call->OwnerUnitOfAbility();
        // Only the worker's own player counts, not an ally, and a call that is not usable or
        // available now is passed over.
        if (building == nullptr || building->IsDead() || building->ownerIndex != worker->ownerIndex ||
            !call->AbilityIsUsable() || !call->AbilityIsAvailable(nullptr))
            continue;
        Real distance = kRealZero;
        // A building the line does not reach is left out however near it is. Among reachable ones
        // at 12, 9 and 9 the second wins, because the comparison is strict.
        if (!StraightPathReaches(*building, &distance)) continue;
        // The first found wins ties: the search runs in handle order on every machine.
        if (best == nullptr || distance < bestDistance) {
            best = building;
            bestDistance = distance;
        }
    }
    return best;
}

void AbilityAmil::SendToBuilding(Unit* building) {
    Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return;
    // A building passed in is taken as it is; the search runs only for null, and finding nothing
    // ends the call without an order.
    if (building == nullptr) building = FindNearestBuilding();
    if (building == nullptr) return;
    OrderTargetArgs args;
    args.target = building;
    const Vector3 at = building->position.GetPosition();
    args.x = at.x;
    args.y = at.y;
    if (Order* const order = CreateTargetOrder(kGoOrder, worker->ownerIndex, args))
        QueueUnitOrder(*worker, order, true, true);
}

bool AbilityAmil::IsGoingToBuilding(const Unit& worker) {
    const Order* const order = ResolveOrder(worker.currentOrder);
    if (order == nullptr || order->orderId != kGoOrder) return false;
    const Unit* const building = TargetUnitOf(*order);
    // Any "Amic" will do here, held or not: the question is where the worker was sent, not whether
    // the building still calls.
    return building != nullptr && CallOf(*building) != nullptr;
}

void AbilityAmil::ResumeGathering(Unit& worker) {
    auto* const gathering =
        dynamic_cast<AbilityAhrr*>(FindAbility(worker, AbilityAhrr::kTypeCode, true, false, true, false));
    // A worker without this ability has no site to return to, so it is stopped instead of being
    // left with its present order.
    if (gathering == nullptr) {
        IssueStopOrder(worker, true);
        return;
    }
    gathering->ResumeGathering();
}

void AbilityAmil::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kArrivalTask) {
        AbilityAcal::DeliverEvent(event);
        return;
    }
    // Each cast may give null, and so may the handle of a building that is gone; the arrival is
    // then dropped without a change of form.
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
    if (auto* const building =
            task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr)
        ArriveAtBuilding(*building);
}

void AbilityAmil::OnEnabled() {
    AbilityAcal::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // The listener is what makes arrivals reach this ability. ChangeArmedAbilities exempts the
        // ability from the unit-wide disable, so an armed worker's next arrival can still turn it
        // back.
        owner->AddListener(kArrivalTask, 0, this);
    }
}

void AbilityAmil::OnDisabled() {
    // Taken off before the base call, the reverse of the order in OnEnabled.
    if (Unit* const owner = OwnerUnitOfAbility()) owner->RemoveListener(kArrivalTask, this);
    AbilityAcal::OnDisabled();
}

TESSERA_BIND_CLASS(AbilityAmil, "Amil")

}  // namespace tessera
