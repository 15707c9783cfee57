/*
 * Sends a unit to a work place at a mine and keeps it there until something ends the work. An
 * order is checked, then turned into a chain of tasks; the arrival task's event leads to Arrive,
 * which takes the place and holds the chain at that task. kFlagWorking and workTarget are set
 * together there and cleared together, either by StopWorking or when the mine leaves play.
 * Entering and leaving must stay paired, since the mine's places count on WorkerLeaves.
 */
#include "sim/abilities/classes/economy/ability_aaha_enter_and_work.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/economy/ability_abgm_mine_work_places.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0002;
constexpr OrderId kSmartOrder = 0xD0003;
// The chain's animation tasks: the stand it ends with, and the one the walk begins with.
constexpr std::uint32_t kStandAnimationTask = 0;
constexpr std::uint32_t kApproachAnimationTask = 6;
// At its place the unit stands (model kind 4, with the flag that keeps it playing) with the tag of
// a unit carrying gold.
constexpr std::int32_t kStandKind = 4;
constexpr std::int32_t kKeepPlaying = 1024;
constexpr std::uint32_t kGoldTag = 35;

AbilityAbgm* PlacesOf(const Unit& target) {
    return dynamic_cast<AbilityAbgm*>(FindAbility(target, AbilityAbgm::kTypeCode, true, false, true, false));
}

}  // namespace

// Answers 0 when the unit may start work at the target. The mine's own refusal comes before the
// question of places, and "already there" before "full", so a worker in a full mine is told the
// former.
std::int32_t AbilityAaha::CheckWorkTarget(const Agent* const target) const {
    const auto* const unit = dynamic_cast<const Unit*>(target);
    const Unit* const owner = OwnerUnitOfAbility();
    if (unit == nullptr || owner == nullptr) return kStatusRefused;
    const auto* const mine =
        dynamic_cast<const AbilityAgmb*>(FindAbility(*unit, kMineAbilityCode, true, false, true, false));
    if (mine == nullptr) return kStatusRefused;
    if (const std::int32_t status = mine->CheckMineUser(*owner); status != 0) return status;
    const AbilityAbgm* const places = PlacesOf(*unit);
    if (places == nullptr) return kStatusNoPlaces;
    if (ResolveHandle(workTarget.Handle()) == unit) return kStatusAlreadyThere;
    if (places->IsFull()) return kStatusFull;
    return 0;
}

// Move and smart orders aimed at a mine are taken like the work order. Only the reason differs: on
// a unit that is no mine, the work order answers kStatusNotWorkable and the other two
// kStatusRefused.
std::int32_t AbilityAaha::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kMoveOrder && orderId != kSmartOrder && orderId != kWorkOrder) return kStatusRefused;
    const std::int32_t status = CheckWorkTarget(target);
    return orderId == kWorkOrder && status == kStatusRefused ? kStatusNotWorkable : status;
}

std::int32_t AbilityAaha::CheckOrderForm(const std::uint32_t orderId) {
    return orderId == kWorkOrder ? 0 : kStatusRefused;
}

// The range comes from the first castRange entry, whatever the level. OnRemoval clears the owner
// flag set here.
void AbilityAaha::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityPowr::AbilityLoadData(unit, row);
    workRange.SetValue(castRange[0].Value());
    unit.SetFlags(unit.Flags() | kOwnerFlagWorksInside);
}

void AbilityAaha::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) owner->SetFlags(owner->Flags() & ~kOwnerFlagWorksInside);
    AbilityPowr::OnRemoval();
}

// A refused target returns before StopWorking, so an order to the mine the unit already works in
// does not interrupt it. For a new target the old place is given back first, and the unit never
// holds two.
void AbilityAaha::DeliverOrder(const OrderId /*orderId*/, Order& order) {
    Unit* const owner = OwnerUnitOfAbility();
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    Agent* const target = aimed != nullptr ? ResolveHandle(aimed->target.Handle()) : nullptr;
    if (owner == nullptr || CheckWorkTarget(target) != 0) return;
    StopWorking();
    // Pushed bottom first, so run from the last: the unit stops its work, walks within range and
    // arrives, and stands again when its work ends.
    CreateUnitAnimTask(*owner, kStandAnimationTask);
    CreateUnitTask(*owner, move_plan::kUnitStepB);
    CreateUnitTask(*owner, move_plan::kUnitStepA);
    // Lies under the walk, so it runs when the walk is done; its event is what calls Arrive.
    CreateUnitTargetTask(*owner, kArrivalTask, target, kRealZero);
    CreateUnitTargetTask(*owner, move_plan::kListenWalk, target, workRange.Value());
    CreateUnitTask(*owner, move_plan::kUnitStepD);
    CreateUnitTask(*owner, move_plan::kUnitStepC);
    CreateUnitTask(*owner, move_plan::kEndHold);
    CreateUnitAnimTask(*owner, kApproachAnimationTask);
    CreateUnitTask(*owner, move_plan::kResetWalk);
}

// Checks everything again, since the mine may have filled during the walk. Each early return
// leaves the task free to finish, so the unit goes on to the stand at the chain's end.
void AbilityAaha::Arrive(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    AbilityAbgm* const places = PlacesOf(target);
    if (owner == nullptr || places == nullptr || CheckWorkTarget(&target) != 0) return;
    // The target moved off: the chain goes on without work.
    const Vector3 at = target.position.GetPosition();
    // The range is counted from the target's edge: with a work range of 100 and a radius of 50,
    // the unit may be up to 150 from its centre.
    if (!owner->position.IsWithinRangeOfPoint(workRange.Value() + target.position.GetRadius(), at.x, at.y))
        return;
    // Comes before the look, the flag and the listener, so a refused entry leaves nothing to undo.
    if (!places->WorkerEnters(*owner)) return;
    GetAbilityServices().PlayAbilityEffectSound(*this, *owner);
    AddUnitAnimTag(*owner, kGoldTag);
    owner->AnimationKindFirst(kStandKind, kKeepPlaying, 1);
    NotifyUnitAbilities(*owner, nullptr);
    flags |= kFlagWorking;
    workTarget.Set(GetAgentLink(&target), 0);
    target.AddListener(kTargetLeftPlayEvent, 0, this);
    // The arrival task keeps waiting while the unit works.
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
}

// Shared by both ways of ending work; it takes back the tag and the lasting stand set in Arrive.
void AbilityAaha::EndWorkLook() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        RemoveUnitAnimTag(*owner, kGoldTag);
        owner->AnimationKindFirst(kStandKind, 0, 1);
    }
}

// Returns at once when not working, so the callers need not ask first. It leaves the task stack
// alone: ending the chain is up to whoever calls it.
void AbilityAaha::StopWorking() {
    if (!IsWorking()) return;
    flags &= ~kFlagWorking;
    EndWorkLook();
    // Resolved before workTarget is cleared, because the listener and the place are still to be
    // given back. If the target is gone, the flag and the look have already been reset.
    Unit* const target = dynamic_cast<Unit*>(ResolveHandle(workTarget.Handle()));
    workTarget.Clear();
    if (target == nullptr) return;
    target->RemoveListener(kTargetLeftPlayEvent, this);
    if (const Unit* const owner = OwnerUnitOfAbility()) {
        if (AbilityAbgm* const places = PlacesOf(*target)) places->WorkerLeaves(*owner);
    }
}

void AbilityAaha::DeliverEvent(platform::objects::Event& event) {
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    switch (event.code) {
        case kArrivalTask: {
            const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
            if (auto* const target =
                    task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr)
                Arrive(*target);
            return;
        }
        case kTaskAbortEvent:
        case kOwnerChangeEvent:
            StopWorking();
            return;
        // Unlike StopWorking, this pops the arrival task that was kept waiting, so the rest of the
        // chain runs and the unit stands again.
        case kTargetLeftPlayEvent: {
            if (!IsWorking()) return;
            flags &= ~kFlagWorking;
            EndWorkLook();
            workTarget.Clear();
            if (Unit* const owner = OwnerUnitOfAbility()) {
                PopUnitTask(*owner);
                RunUnitTasks(*owner);
            }
            return;
        }
        default:
            AbilityPowr::DeliverEvent(event);
    }
}

// Listens on the owner for what DeliverEvent needs; OnDisabled removes the same three, so a
// listener added here must be removed there.
void AbilityAaha::OnEnabled() {
    AbilityPowr::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->AddListener(kArrivalTask, 0, this);
        owner->AddListener(kTaskAbortEvent, 0, this);
        ListenForOwnerChange(*owner, *this, true);
    }
}

void AbilityAaha::OnDisabled() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->RemoveListener(kArrivalTask, this);
        owner->RemoveListener(kTaskAbortEvent, this);
        ListenForOwnerChange(*owner, *this, false);
    }
    // Disabling ends the work as well, so the place does not stay taken by a unit whose ability no
    // longer listens.
    StopWorking();
    AbilityPowr::OnDisabled();
}

TESSERA_BIND_CLASS(AbilityAaha, "Aaha")

}  // namespace tessera
