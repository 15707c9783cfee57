/*
 * Moves a building between rooted and walking. Loading puts it in the rooted state directly; after
 * that an order starts a change, a timer runs, and the timer's event finishes it. An uproot order
 * starts its change at once, while a root order only pushes tasks, and the arrival task's event
 * starts the rooting. The state lives in two places, the owner's rooted flag and the ability's
 * changing flag, and both the movement hold and the weapon masks are worked out from them.
 */
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {
namespace {

// Bit 0 stands for the first weapon and bit 1 for the second.
constexpr std::uint32_t kBothWeaponsMask = 0x3;
// The animation tasks of the root chain: standing at its end, walking on the way.
constexpr std::uint32_t kStandAnimation = 0;
constexpr std::uint32_t kWalkAnimation = 7;

// The first level's cell of a per-level value: what the ability keeps whatever its level.
Real FirstLevelValue(const Ability& ability, const std::int32_t slot) {
    // Cell 0 is the first level's, so a higher level of the ability reads the same value.
    return ability.LevelTriple(slot)[0].Value();
}

}  // namespace

void AbilityAroo::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAbt::AbilityLoadData(unit, row);
    // Data cells hold reals, so a mask is cut to an integer first: 3.0 becomes 3, both weapons.
    const auto mask = [this](const std::int32_t slot) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(FirstLevelValue(*this, slot)));
    };
    // The base has to load the row first, because these values are read back from the ability's
    // level cells and not from the row.
    InitRooting(unit, mask(1), mask(2), FirstLevelValue(*this, 5), FirstLevelValue(*this, 6),
                FirstLevelValue(*this, 3) != Real(0));
}

void AbilityAroo::InitRooting(Unit& unit, const std::uint32_t rootedMask, const std::uint32_t uprootedMask,
                              const Real rootSeconds, const Real uprootSeconds, const bool stopMove) {
    rootedWeaponMask = rootedMask;
    uprootedWeaponMask = uprootedMask;
    rootTime.SetValue(rootSeconds);
    uprootTime.SetValue(uprootSeconds);
    // Set before the first hold below, since this flag picks the way movement is held and the
    // release must later take the same way.
    if (stopMove) flags |= kFlagStopMove;
    // The hold and the weapons both look the owner up through the ability, and without an owner
    // they would do nothing.
    if (OwnerUnitOfAbility() != &unit) AttachAbilityToOwner(unit);
    ListenOnOwner(unit, true);
    // Rooted where it was made, without a change.
    unit.unitFlags |= kUnitFlagRooted;
    HoldMovement(true);
    ApplyWeapons();
}

bool AbilityAroo::OffersButton() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return true;
    const auto* const training =
        dynamic_cast<const AbilityATrn*>(FindAbility(*owner, AbilityATrn::kTypeCode));
    // Slot 0 alone is tested: an occupied first training slot is enough to withdraw the button.
    if (training != nullptr && training->IsSlotOccupied(0)) return false;
    const auto* const research =
        dynamic_cast<const AbilityARes*>(FindAbility(*owner, AbilityARes::kTypeCode));
    return research == nullptr || !research->IsResearching();
}

void AbilityAroo::ListenOnOwner(Unit& owner, const bool on) {
    if (on) {
        owner.AddListener(kTaskArrived, 0, this);
    } else {
        owner.RemoveListener(kTaskArrived, this);
    }
}

void AbilityAroo::OnRemoval() {
    stateTimer.Cancel();
    computerTimer.Cancel();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // Both steps need the owner, so they come before the base class's removal.
        ListenOnOwner(*owner, false);
        // A building that loses the ability keeps its state, but not a hold of the ability's.
        if (IsRooted() || IsChanging()) HoldMovement(false);
    }
    AbilityAAbt::OnRemoval();
}

bool AbilityAroo::IsRooted() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr && (owner->unitFlags & kUnitFlagRooted) != 0;
}

std::int32_t AbilityAroo::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId != kOrderUproot || IsChanging()) return kStatusRefused;
    return IsRooted() ? 0 : kStatusRefused;
}

std::int32_t AbilityAroo::CheckPointOrderForm(const std::uint32_t orderId, Real /*x*/, Real /*y*/) {
    if (orderId != kOrderRoot || IsChanging()) return kStatusRefused;
    return IsRooted() ? kStatusRefused : 0;
}

// Repeats the state tests of the order checks, so an order delivered after the state has changed
// does nothing.
void AbilityAroo::DeliverOrder(const OrderId orderId, Order& order) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || IsChanging()) return;
    if (orderId == kOrderUproot) {
        if (IsRooted()) StartUprooting();
        return;
    }
    const auto* const point = dynamic_cast<const PointOrder*>(&order);
    if (orderId != kOrderRoot || point == nullptr || IsRooted()) return;
    const Real x = point->x.Value();
    const Real y = point->y.Value();
    // Pushed bottom first, so run from the last: the walk's set-up, the walk to the point when it
    // is not there yet, the arrival, which roots, and the unit's closing steps.
    CreateUnitAnimTask(*owner, kStandAnimation);
    CreateUnitTask(*owner, move_plan::kUnitStepA);
    CreateUnitTask(*owner, move_plan::kUnitStepB);
    CreateUnitPointTask(*owner, kTaskArrived, x, y, kRealZero);
    // Within 16 of the point no walk is pushed and the arrival task follows the set-up directly.
    // Farther off, the walk animation is pushed after the walk and so runs before it.
    if (!owner->position.IsWithinRangeOfPoint(kRootSlack, x, y)) {
        CreateUnitPointTask(*owner, move_plan::kWalkForced, x, y, kRealZero);
        CreateUnitAnimTask(*owner, kWalkAnimation);
    }
    CreateUnitTask(*owner, move_plan::kUnitStepD);
    CreateUnitTask(*owner, move_plan::kUnitStepC);
    CreateUnitTask(*owner, move_plan::kEndHold);
    CreateUnitTask(*owner, move_plan::kResetWalk);
}

void AbilityAroo::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kTaskArrived: {
            const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
            // The target point is read from the finished task, so the ability stores none of its
            // own.
            const auto* const task = ran != nullptr ? dynamic_cast<const PointTask*>(ran->subject) : nullptr;
            Unit* const owner = OwnerUnitOfAbility();
            if (task == nullptr || owner == nullptr || IsRooted() || IsChanging()) return;
            // A building that did not get there stays free to walk.
            if (owner->position.IsWithinRangeOfPoint(kRootSlack, task->x.Value(), task->y.Value()))
                StartRooting();
            return;
        }
        case kEventRooted:
            FinishRooting();
            return;
        case kEventUprooted:
            FinishUprooting();
            return;
        default:
            AbilityAAbt::DeliverEvent(event);
    }
}

// The roots go down at once, so the building stops where it stands; its weapons change at the end.
void AbilityAroo::StartRooting() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    owner->unitFlags |= kUnitFlagRooted;
    // Taken once per rooting and given back once, in FinishUprooting or on removal; an unpaired
    // call would leave the move ability's count uneven.
    HoldMovement(true);
    flags |= kFlagChanging;
    stateTimer.Start(rootTime.Value(), kEventRooted, this, false, false);
}

void AbilityAroo::FinishRooting() {
    // An end event that comes with no change under way is ignored.
    if (!IsChanging()) return;
    flags &= ~kFlagChanging;
    ApplyWeapons();
    RefreshOwnerCommandCard();
}

// The roots come up at once and the weapons change; the building walks once the change is over.
void AbilityAroo::StartUprooting() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    owner->unitFlags &= ~kUnitFlagRooted;
    // Must follow the clearing of the rooted flag, which decides the mask that is applied.
    ApplyWeapons();
    flags |= kFlagChanging;
    stateTimer.Start(uprootTime.Value(), kEventUprooted, this, false, false);
}

void AbilityAroo::FinishUprooting() {
    if (!IsChanging()) return;
    flags &= ~kFlagChanging;
    // The hold taken at rooting lasts through the whole uprooting and ends only here.
    HoldMovement(false);
    RefreshOwnerCommandCard();
}

void AbilityAroo::HoldMovement(const bool hold) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const move = owner != nullptr ? dynamic_cast<AbilityAmov*>(UnitMoveAbility(*owner)) : nullptr;
    // A unit without a move ability has nothing to hold.
    if (move == nullptr) return;
    if ((flags & kFlagStopMove) != 0) {
        if (hold) {
            move->BeginMoveStop();
            move->AbilityAddBlock();
        } else {
            move->EndMoveStop();
            move->AbilityRemoveBlock();
        }
    } else if (hold) {
        move->AbilityAddDisable(true, 1);
    } else {
        move->AbilityRemoveDisable(true, 1);
    }
}

void AbilityAroo::ApplyWeapons() {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const attack = owner != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)) : nullptr;
    if (attack == nullptr) return;
    // Higher bits are dropped, so a mask of 5 counts as 1: the first weapon is switched on and ~1
    // & 3 = 2 switches the second off.
    const std::uint32_t mask = (IsRooted() ? rootedWeaponMask : uprootedWeaponMask) & kBothWeaponsMask;
    attack->AttackSetWeaponsEnabled(mask, true);
    attack->AttackSetWeaponsEnabled(~mask & kBothWeaponsMask, false);
}

void AbilityAroo::SetRootedWeaponMask(const std::uint32_t mask) {
    rootedWeaponMask = mask;
    ApplyWeapons();
}

// While the building is rooted the new mask is only stored; StartUprooting applies it.
void AbilityAroo::SetUprootedWeaponMask(const std::uint32_t mask) {
    uprootedWeaponMask = mask;
    ApplyWeapons();
}

TESSERA_BIND_CLASS(AbilityAroo, "Aroo")

}  // namespace tessera
