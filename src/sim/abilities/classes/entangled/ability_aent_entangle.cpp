/*
 * Checks an entangle order, brings the building to the mine if it must walk, and covers the gold
 * mine with an entangled one. DeliverOrder either calls Entangle at once or queues tasks through
 * WalkToMine, whose kTaskMineReached comes back through DeliverEvent to OnMineReached for a second
 * check. The entangledMine handle ties it together: Entangle sets it, further orders are refused
 * while it names a live unit, and Release clears it when either unit leaves play or the ability is
 * removed.
 */
#include "sim/abilities/classes/entangled/ability_aent_entangle.h"

#include <algorithm>

#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {
namespace {

constexpr std::uint32_t kStandAnimation = 0;
constexpr std::uint32_t kWalkAnimation = 7;
// The owner's unit flag while its roots are down, and the task at which a rooting building puts
// them down ("Aroo").
constexpr std::uint32_t kUnitFlagRooted = 0x8000000;
constexpr std::uint32_t kTaskRootArrived = 0xD018F;
constexpr TypeCode kRootingCode = CodeFromString("Aroo");

}  // namespace

void AbilityAent::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityPowr::AbilityLoadData(unit, row);
    unit.SetFlags(unit.Flags() | kOwnerFlagEntangles);
    // WithinReach measures with this stored value, not with LevelValue.
    entangleRange.SetValue(LevelValue(kRangeSlot));
    // The walk's kTaskMineReached gets to DeliverEvent through this listener; OnRemoval takes it
    // off again, along with the flag set above.
    unit.AddListener(kTaskMineReached, 0, this);
}

// A dead entangled mine counts as none even while its handle still resolves, so IsEntangling can
// turn false before Release has cleared the field.
Unit* AbilityAent::EntangledMine() const {
    auto* const mine = dynamic_cast<Unit*>(ResolveHandle(entangledMine.Handle()));
    return mine != nullptr && !mine->IsDead() ? mine : nullptr;
}

bool AbilityAent::IsEntangling() const {
    return EntangledMine() != nullptr;
}

std::int32_t AbilityAent::CheckEntangleTarget(const Agent* const target) const {
    const auto* const unit = dynamic_cast<const Unit*>(target);
    const Unit* const owner = OwnerUnitOfAbility();
    if (unit == nullptr || owner == nullptr || unit->IsDead()) return kStatusNoMine;
    const auto* const mine = dynamic_cast<const AbilityAgld*>(
        FindAbility(*unit, AbilityAgld::kTypeCode, false, false, true, true));
    // A mine another building (or structure) covers already is no mine to take.
    if (mine == nullptr || ResolveHandle(mine->coverUnit.Handle()) != nullptr) return kStatusNoMine;
    // The mine's plain refusal (170) is turned into kStatusNoMine (41); any other status of the
    // mine, 0 included, passes through unchanged.
    const std::int32_t status = mine->CheckMineUser(*owner);
    return status == kStatusRefused ? kStatusNoMine : status;
}

// The smart order is refused here and accepted only with a target, in CheckTargetOrderForm.
std::int32_t AbilityAent::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId != kOrderEntangle || IsEntangling()) return kStatusRefused;
    return order_status::kTargetFlagged;
}

std::int32_t AbilityAent::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if ((orderId != kOrderEntangle && orderId != kOrderSmart) || IsEntangling()) return kStatusRefused;
    const std::int32_t status = CheckEntangleTarget(target);
    // A smart order on something that is no mine gives 170 where the explicit entangle order gives
    // the exact status, such as 41. Past this line the target is known to be a live Unit and the
    // owner to exist, which the unchecked cast and the dereference of owner below rely on.
    if (status != 0) return orderId == kOrderSmart ? kStatusRefused : status;
    const Unit* const owner = OwnerUnitOfAbility();
    // A building that walks goes up to a mine beyond its reach.
    if (!WithinReach(*static_cast<const Unit*>(target)) && !IsUnitMoveAbilityEnabled(*owner))
        return kStatusOutOfReach;
    return 0;
}

// The mine's radius widens the range, so a large mine is reached from further off: a range of 500
// and a radius of 100 test the mine's centre against 600.
bool AbilityAent::WithinReach(const Unit& mine) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const Vector3 at = mine.position.GetPosition();
    return owner != nullptr && owner->position.IsWithinRangeOfPoint(
                                   entangleRange.Value() + mine.position.GetRadius(), at.x, at.y);
}

Vector2 AbilityAent::SpotBeside(const Unit& mine) const {
    const Vector3 at = mine.position.GetPosition();
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return Vector2{at.x, at.y};
    const Vector3 from = owner->position.GetPosition();
    Real dx = from.x - at.x;
    Real dy = from.y - at.y;
    const Real length = RealSqrt(dx * dx + dy * dy);
    // Within one unit of the mine's centre the direction is unreliable, and at the centre itself
    // the division would be by zero, so the spot is then put on the negative y side.
    if (length > 1.0f) {
        dx /= length;
        dy /= length;
    } else {
        dx = kRealZero;
        dy = -1.0f;
    }
    // Half the diagonal of the mine's footprint keeps the spot clear of it from every side.
    const GridRect rect = GetWidgetFootprintRect(mine);
    // For a square, half the diagonal is about 0.71 of a side, so 0.75 of the longer side covers
    // any rectangle. A footprint of 256 by 256 gives 192; with an owner radius of 100 and the gap
    // of 32 the spot lies 324 from the mine's centre.
    const Real mineReach = 0.75f * std::max(rect.x1 - rect.x0, rect.y1 - rect.y0);
    const Real distance = mineReach + owner->position.GetRadius() + kSpotGap;
    return Vector2{at.x + dx * distance, at.y + dy * distance};
}

void AbilityAent::DeliverOrder(const OrderId /*orderId*/, Order& order) {
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    auto* const mine =
        aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
    Unit* const owner = OwnerUnitOfAbility();
    // The target is checked again on delivery, since the mine may have died or been covered after
    // the order was first accepted.
    if (mine == nullptr || owner == nullptr || CheckTargetOrderForm(kOrderEntangle, mine) != 0) return;
    // A building whose roots are down entangles a mine in its reach where it stands; one that walks
    // goes beside the mine and roots there first.
    if ((owner->unitFlags & kUnitFlagRooted) != 0 || !IsUnitMoveAbilityEnabled(*owner)) {
        Entangle(*mine);
        return;
    }
    WalkToMine(*owner, *mine);
}

void AbilityAent::WalkToMine(Unit& owner, Unit& mine) {
    const Vector2 spot = SpotBeside(mine);
    // Pushed bottom first, so run from the last: the walk to the spot, the roots put down there
    // (by the building's rooting, when it has one), then the entangling.
    CreateUnitAnimTask(owner, kStandAnimation);
    CreateUnitTask(owner, move_plan::kUnitStepA);
    CreateUnitTask(owner, move_plan::kUnitStepB);
    // Created before the root task so that it runs after it: OnMineReached turns down a building
    // with "Aroo" whose rooted flag is not yet set. The task carries the mine itself, which
    // DeliverEvent resolves again on arrival.
    CreateUnitTargetTask(owner, kTaskMineReached, &mine, kRealZero);
    CreateUnitPointTask(owner, kTaskRootArrived, spot.x, spot.y, kRealZero);
    CreateUnitPointTask(owner, move_plan::kWalkForced, spot.x, spot.y, kRealZero);
    CreateUnitAnimTask(owner, kWalkAnimation);
    CreateUnitTask(owner, move_plan::kUnitStepD);
    CreateUnitTask(owner, move_plan::kUnitStepC);
    CreateUnitTask(owner, move_plan::kEndHold);
    CreateUnitTask(owner, move_plan::kResetWalk);
}

// The mine may have been taken, and the building may have stopped short, during the walk, so
// target, roots and reach are all tested anew. A bad target is reported with its own status;
// missing roots or reach are both reported as 74.
void AbilityAent::OnMineReached(Unit& mine) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || IsEntangling()) return;
    const std::int32_t status = CheckEntangleTarget(&mine);
    // A building that roots entangles only once its roots are down.
    const bool rooted =
        FindAbility(*owner, kRootingCode) == nullptr || (owner->unitFlags & kUnitFlagRooted) != 0;
    if (status == 0 && rooted && WithinReach(mine)) {
        Entangle(mine);
        return;
    }
    // Told to the owner's player on its own machine.
    AppendGameEvent(JobMessageDue{owner->ownerIndex, status != 0 ? status : kStatusOutOfReach,
                                  GetUnitTypeRace(owner->typeRecord)});
}

void AbilityAent::Entangle(Unit& mine) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    HideUnit(mine);
    const Vector3 at = mine.position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    Real facing = kRealZero;
    Unit* const entangled =
        CreateUnit(owner->ownerIndex, kEntangledMineType, x, y, facing, kCreateOptions, 1, -1);
    // The gold mine was hidden before the creation, so a failed creation has to show it again;
    // nothing else has been changed by then.
    if (entangled == nullptr) {
        ShowUnit(mine);
        return;
    }
    // Bind gives the new unit's "Aegm" the gold mine it is to work.
    if (auto* const worked = dynamic_cast<AbilityAegm*>(
            FindAbility(*entangled, AbilityAegm::kTypeCode, true, false, true, false)))
        worked->Bind(mine);
    entangledMine.Set(GetAgentLink(entangled), 0);
    // Both units are watched, because the loss of either one ends the entangling through the same
    // event.
    ListenForUnitLeavesPlay(*entangled, this, true);
    ListenForUnitLeavesPlay(*owner, this, true);
    RefreshOwnerCommandCard();
}

// Does nothing when no link is held, so the event and OnRemoval may both call it. The test is on
// the handle and not on the resolved unit: when the entangled mine no longer resolves, the owner's
// listener must still go and the command card still be refreshed.
void AbilityAent::Release() {
    auto* const entangled = dynamic_cast<Unit*>(ResolveHandle(entangledMine.Handle()));
    if (entangledMine.IsEmpty()) return;
    // The link is cleared and the listeners are dropped before the entangled mine is killed, so a
    // report of its death finds nothing left to release.
    entangledMine.Clear();
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    if (entangled != nullptr) {
        ListenForUnitLeavesPlay(*entangled, this, false);
        if (!entangled->IsDead()) entangled->SetLife(kRealZero);
    }
    RefreshOwnerCommandCard();
}

void AbilityAent::DeliverEvent(platform::objects::Event& event) {
    // The event's sender is not looked at: whether the building or the entangled mine left,
    // Release does the same work.
    if (event.code == kEventUnitLeavesPlay) {
        Release();
        return;
    }
    if (event.code == kTaskMineReached) {
        const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
        const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
        if (auto* const mine =
                task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr)
            OnMineReached(*mine);
        return;
    }
    AbilityPowr::DeliverEvent(event);
}

// Release comes first, while the link and its listeners are still in place; the flag and the task
// listener from AbilityLoadData follow, and the base class runs last.
void AbilityAent::OnRemoval() {
    Release();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->SetFlags(owner->Flags() & ~kOwnerFlagEntangles);
        owner->RemoveListener(kTaskMineReached, this);
    }
    AbilityPowr::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAent, "Aent")

}  // namespace tessera
