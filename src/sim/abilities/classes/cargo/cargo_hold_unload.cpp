// The cargo hold's way out: the unload queue and its timer, the search for a free spot near the
// transport, the passengers of a transport that leaves play or changes hands, the hold's own order
// that puts one passenger down, and the boarding timer that sends a transport that moves to fetch
// its nearest boarding unit.

#include "game/game_random.h"
#include "object/agent_event.h"
#include "object/map_rect.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_achd_wreck_daze.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/abilities/classes/cargo/cargo_hold_support.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_carrier_link.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {

namespace {

using namespace cargo_hold;

// The path flag of ground placement.
constexpr std::uint8_t kGroundPlacement = 2;
constexpr std::uint32_t kDamageFlagNotice = 16;
// The default order on a target: the transport's load takes it on a boarding unit.
constexpr OrderId kDefaultTargetOrder = 0xD0003;
// A computer player's job order.
constexpr OrderId kComputerJobOrder = 0xD0006;

bool BlockedForGround(const Real x, const Real y) {
    return !IsPointPathableHigh(Vector2{x, y}, kGroundPlacement, nullptr);
}

Real ScatterDraw(const Real width) {
    return RandomFloatInRange(AbilityAcar::kScatterStream) * width - width / 2;
}

// A passenger that refuses orders (a corpse, say) comes down scattered around the transport, or
// nearer when the first scatter lands on blocked ground.
Vector2 ScatteredPoint(const Vector2 at) {
    Vector2 point = at;
    point.y += ScatterDraw(150);
    point.x += ScatterDraw(150);
    if (BlockedForGround(point.x, point.y)) {
        point = at;
        point.x += ScatterDraw(100);
        point.y += ScatterDraw(100);
    }
    return point;
}

// A unit put down among the others forgets what it did inside and takes up its default tasks.
void ResumeAfterPutDown(Unit& unit) {
    if (unit.RefusesOrders() != 0) return;
    AbortUnitTasks(unit);
    PushUnitDefaultTasks(unit);
    RunUnitTasks(unit);
}

}  // namespace

void AbilityAcar::AfterPutDown(Unit& passenger, const std::int32_t mode) {
    ResumeAfterPutDown(passenger);
    if ((mode & kModeResumeGathering) == 0) return;
    if (auto* const gathering = dynamic_cast<AbilityAhrr*>(
            FindAbility(passenger, AbilityAhrr::kTypeCode, true, false, true, false)))
        gathering->ResumeGathering();
}

void AbilityAcar::CancelUnload() {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) unloadPosition[slot] = 0;
    unloadQueueLength = 0;
    if (Unit* const owner = OwnerUnitOfAbility()) RefreshPanels(*owner);
    RefreshOwnerCommandCard();
    flags &= ~kFlagUnloading;
}

std::int32_t AbilityAcar::PassengerSlotOf(const Unit& unit) const {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        if (Passenger(slot) == &unit) return slot;
    }
    return -1;
}

bool AbilityAcar::IsQueued(const Unit& passenger) const {
    const std::int32_t slot = PassengerSlotOf(passenger);
    return slot >= 0 && unloadPosition[slot] != 0;
}

Unit* AbilityAcar::FirstToUnload() const {
    Unit* first = nullptr;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        Unit* const passenger = Passenger(slot);
        if (passenger == nullptr) continue;
        if (unloadPosition[slot] == 1) return passenger;
        if (first == nullptr) first = passenger;
    }
    return first;
}

std::int32_t AbilityAcar::FindPutDownPoint(Unit* const passenger, Real& x, Real& y, const bool noLimit) {
    const Unit* const owner = OwnerUnitOfAbility();
    // A transport that stays where it is (a building) puts its units down where it is asked.
    if (owner == nullptr || UnitMoveAbility(*owner) == nullptr) return 0;
    if (BlockedForGround(x, y)) return kStatusNoPlace;
    if (passenger == nullptr || passenger->RefusesOrders() != 0) return 0;
    Real spotX = x;
    Real spotY = y;
    if (!FindWidgetPlacement(*passenger, spotX, spotY, true, GetTerrainLevelAtPoint(x, y)))
        return kStatusNoPlace;
    const Real dx = spotX - x;
    const Real dy = spotY - y;
    if (!noLimit && dx * dx + dy * dy > kMostPutDownDistanceSquared) return kStatusNoPlace;
    x = spotX;
    y = spotY;
    return 0;
}

bool AbilityAcar::QueueUnload(Unit& passenger, const std::int32_t mode) {
    const std::int32_t slot = PassengerSlotOf(passenger);
    if (slot < 0 || unloadPosition[slot] != 0) return false;
    unloadPosition[slot] = ++unloadQueueLength;
    unloadMode[slot] = mode;
    if (Unit* const owner = OwnerUnitOfAbility()) RefreshPanels(*owner);
    flags |= kFlagUnloading;
    // The queue goes on at its own pace: a new entry does not hurry the next put-down.
    Real wait = unloadTimer.IsScheduled() ? unloadTimer.GetRemaining() : kRealZero;
    if (wait < 0.01f) wait = 0.01f;
    boardingTimer.Cancel();
    unloadTimer.Start(wait, kEventHoldTimer, this, false, false);
    return true;
}

std::int32_t AbilityAcar::UnloadAll(const std::int32_t mode, std::int32_t* const counter) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return 0;
    const Vector3 at = owner->position.GetPosition();
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        Unit* const passenger = Passenger(slot);
        if (passenger == nullptr) continue;
        Real x = at.x;
        Real y = at.y;
        if (const std::int32_t status = FindPutDownPoint(passenger, x, y, true); status != 0) return status;
        if (QueueUnload(*passenger, mode) && counter != nullptr) ++*counter;
    }
    return 0;
}

namespace {

void QueueJobOrder(Unit& owner) {
    if (Order* const job = CreateOrder(kComputerJobOrder, owner.OwnerPlayerIndex()))
        QueueUnitOrder(owner, job, true, true);
}

// A computer player's transport with nobody to fetch: those aboard go to their stored point, and an
// empty one asks for a job.
void ComputerTransportGoesOn(Unit& owner, const bool carrying) {
    if ((owner.unitFlags & Unit::kFlagComputerControlled) == 0) return;
    if (!carrying) {
        QueueJobOrder(owner);
        return;
    }
    if (auto* const drop = dynamic_cast<AbilityAdro*>(FindAbility(owner, AbilityAdro::kTypeCode)))
        drop->UnloadAtStoredPoint(false);
}

}  // namespace

void AbilityAcar::OnHoldTimer() {
    if ((flags & kFlagUnloading) != 0) {
        UnloadStep();
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    Unit* const nearest = NearestBoarding();
    if (nearest == nullptr) {
        ComputerTransportGoesOn(*owner, PassengerCount() > 0);
        return;
    }
    // The transport goes to fetch it: its load takes the unit in once it is near.
    OrderTargetArgs aim;
    aim.target = nearest;
    QueueUnitOrder(*owner, CreateTargetOrder(kDefaultTargetOrder, owner->OwnerPlayerIndex(), aim), true,
                   true);
}

void AbilityAcar::UnloadStep() {
    Unit* const owner = OwnerUnitOfAbility();
    if (unloadQueueLength <= 0 || owner == nullptr) {
        unloadQueueLength = 0;
        flags &= ~kFlagUnloading;
        return;
    }
    const Vector3 here = owner->position.GetPosition();
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        Unit* const passenger = Passenger(slot);
        if (passenger == nullptr || unloadPosition[slot] == 0 || --unloadPosition[slot] != 0) continue;
        const std::int32_t mode = unloadMode[slot];
        unloadMode[slot] = 0;
        --unloadQueueLength;
        Vector2 point{here.x, here.y};
        if (passenger->RefusesOrders() != 0) point = ScatteredPoint(point);
        // Without room it stays aboard; its place in the queue is spent.
        if (FindPutDownPoint(passenger, point.x, point.y, false) != 0) continue;
        ReleasePassenger(slot, false, &point);
        Real x = point.x;
        Real y = point.y;
        PlaceUnitAtPoint(*passenger, x, y, 1, true, -1);
        ShowUnit(*passenger);
        // A unit that changed sides inside knows who carried it.
        if (IsUnitEnemyOf(*passenger, *owner)) {
            DamageInfo notice = InitDamageInfo(kRealZero, 0, owner, kDamageFlagNotice, 0);
            ApplyDamageToUnit(*passenger, notice);
        }
        AfterPutDown(*passenger, mode);
    }
    UpdateUnitShareMaskCache(*owner);
    RefreshPanels(*owner);
    RefreshOwnerCommandCard();
    boardingTimer.Cancel();
    unloadTimer.Cancel();
    if (unloadQueueLength > 0) {
        unloadTimer.Start(LevelValue(kUnloadIntervalSlot), kEventHoldTimer, this, false, false);
        return;
    }
    unloadQueueLength = 0;
    flags &= ~kFlagUnloading;
    if (NearestBoarding() != nullptr) {
        RestartBoardingTimer();
        return;
    }
    // A computer player's transport that put everyone down has reached its point and asks for a job.
    if ((owner->unitFlags & Unit::kFlagComputerControlled) == 0) return;
    if (auto* const drop = dynamic_cast<AbilityAdro*>(FindAbility(*owner, AbilityAdro::kTypeCode)))
        drop->ClearStoredPoint();
    QueueJobOrder(*owner);
}

void AbilityAcar::EmptyOutOfPlay() {
    PutEveryoneOut(nullptr);
}

void AbilityAcar::PutEveryoneOut(const Agent* const hand) {
    Unit* const owner = OwnerUnitOfAbility();
    // A transport with "Achd" leaves the passengers it puts down dazed.
    auto* const daze =
        owner != nullptr ? dynamic_cast<AbilityAchd*>(FindAbility(*owner, AbilityAchd::kTypeCode)) : nullptr;
    boardingTimer.Cancel();
    unloadTimer.Cancel();
    unloadQueueLength = 0;
    flags &= ~kFlagUnloading;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        Unit* const passenger = Passenger(slot);
        if (passenger == nullptr) continue;
        const Vector2 exit = ExitPoint();
        Vector2 point = exit;
        const bool room = FindPutDownPoint(passenger, point.x, point.y, false) == 0;
        ReleasePassenger(slot, room, &point);
        Real x = point.x;
        Real y = point.y;
        PlaceUnitAtPoint(*passenger, x, y, 1, room, -1);
        if (!room) {
            // No room around the wreck: the passenger dies with it, by the same hand.
            if (hand != nullptr) {
                SetToLiveAgent(passenger->killer, hand);
            } else if (owner != nullptr) {
                passenger->killer = owner->killer;
            }
            KillUnit(*passenger);
            passenger->unitFlags |= kUnitFlagSkipsDecayStage1;
            continue;
        }
        if (daze != nullptr && passenger->RefusesOrders() == 0) daze->DazePassenger(*passenger);
        ResumeAfterPutDown(*passenger);
    }
    if (owner != nullptr) UpdateUnitShareMaskCache(*owner);
}

void AbilityAcar::PassOnToNewOwner(const std::int32_t oldOwner, const std::int32_t newOwner) {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        Unit* const passenger = Passenger(slot);
        if (passenger != nullptr && passenger->RefusesOrders() == 0 &&
            passenger->OwnerPlayerIndex() == oldOwner)
            ChangeUnitOwner(*passenger, newOwner, true);
    }
}

std::int32_t AbilityAcar::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kOrderUnloadOne) return kStatusRefused;
    auto* const passenger = dynamic_cast<Unit*>(target);
    if (passenger == nullptr || PassengerSlotOf(*passenger) < 0 || IsQueued(*passenger))
        return kStatusRefused;
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusRefused;
    const Vector3 at = owner->position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    return FindPutDownPoint(passenger, x, y, true);
}

void AbilityAcar::DeliverOrder(const OrderId orderId, Order& order) {
    const auto* const targeted = dynamic_cast<const TargetOrder*>(&order);
    if (orderId != kOrderUnloadOne || targeted == nullptr) {
        AbilityPowr::DeliverOrder(orderId, order);
        return;
    }
    if (auto* const passenger = dynamic_cast<Unit*>(ResolveHandle(targeted->target.Handle())))
        QueueUnload(*passenger, 0);
}

}  // namespace tessera
