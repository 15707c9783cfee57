/*
 * Carries units inside another unit: it decides who may board, lists units on their way, stores
 * them and puts them out again. AddBoarding enters an approaching unit, LoadUnit moves it into a
 * passenger slot, and ReleasePassenger reverses the loading. Two totals go with the slots:
 * usedCapacity for the units inside, which drives the room test and the owner's attack, and
 * reservedCapacity for those boarding. CheckLoad is the common gate and runs again at each stage,
 * since a unit accepted earlier may not fit later. What the data load sets up on the owner,
 * OnRemoval takes back.
 */
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"

#include <limits>

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/burrow/ability_abtl_battle_stations.h"
#include "sim/abilities/classes/cargo/cargo_hold_support.h"
#include "sim/abilities/classes/transformation/buff_bply_transformation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_carrier_link.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

using namespace cargo_hold;

constexpr TypeCode kLoadAbility = CodeFromString("Aloa");
constexpr std::uint32_t kUnitFlagSpellsLocked = 0x40000000;
constexpr std::uint32_t kNoFit = 0xFFFFFFFFu;

}  // namespace

std::int32_t GetUnitCargoSize(const Unit& unit) {
    // A transformed unit takes the room of what it was before the change.
    if (const auto* const transformed =
            dynamic_cast<const BuffBply*>(FindAbility(unit, BuffBply::kTypeCode, false, false, true, true)))
        return transformed->keptCargoSize;
    // A type without a record gives -1, which is kept apart from a recorded size of 0 here;
    // GetUnitTransportSize brings the two together.
    const UnitTypeRecord* const record = FindUnitTypeRecord(unit.typeRecord);
    return record != nullptr ? record->cargoSize : -1;
}

std::uint32_t GetUnitTransportSize(const Unit& unit) {
    const std::int32_t size = GetUnitCargoSize(unit);
    // Size 0 becomes kNoFit, and -1 turns into the same word 0xFFFFFFFF in the cast, so RoomCheck
    // refuses both. A size of 3 stays 3.
    return size == 0 ? kNoFit : static_cast<std::uint32_t>(size);
}

void AbilityAcar::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityPowr::AbilityLoadData(unit, row);
    unit.SetFlags(unit.Flags() | kOwnerFlagCarrying);
    ListenForUnitLeavesPlay(unit, this, true);
    ListenForOwnerChange(unit, *this, true);
    unit.AddListener(kEventTasksAborted, 0, this);
    // The hold starts out empty, so an attack that depends on cargo is disabled at once; the first
    // passenger lifts this.
    HoldAttackWhileEmpty(true);
}

void AbilityAcar::OnRemoval() {
    AbilityPowr::OnRemoval();
    boardingTimer.Cancel();
    unloadTimer.Cancel();
    // Comes before the owner test, so passengers get out even when no owner is found. It also has
    // to precede the last line of this method: the last passenger leaving puts the disable for an
    // empty hold back, and that line then takes it off.
    for (std::int32_t slot = 0; slot < kSlots; ++slot) ReleasePassenger(slot, true);
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    owner->SetFlags(owner->Flags() & ~kOwnerFlagCarrying);
    ListenForUnitLeavesPlay(*owner, this, false);
    ListenForOwnerChange(*owner, *this, false);
    owner->RemoveListener(kEventTasksAborted, this);
    HoldAttackWhileEmpty(false);
}

void AbilityAcar::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventHoldTimer) {
        OnHoldTimer();
        return;
    }
    if (event.code == kEventTasksAborted) {
        // Only the abort of the owner's tasks (no task with it) is a new order; a task program's
        // own step of that code is not.
        const auto* const aborted = dynamic_cast<const AgentEvent*>(&event);
        // Both conditions matter: without an unloading in progress there is nothing to cancel, and
        // an event with a task as its subject leaves the unloading alone.
        if ((flags & kFlagUnloading) != 0 && (aborted == nullptr || aborted->subject == nullptr))
            CancelUnload();
        return;
    }
    if (event.code == kOwnerChangeEvent) {
        if (const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event))
            PassOnToNewOwner(change->oldOwner, change->newOwner);
        return;
    }
    // Null for any other code and also for an event of this code that is not an AgentEvent; both
    // go to the base class.
    const auto* const notice =
        event.code == kEventUnitLeavesPlay ? dynamic_cast<AgentEvent*>(&event) : nullptr;
    if (notice == nullptr) {
        AbilityPowr::DeliverEvent(event);
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    // The carrier itself is leaving, so the whole hold is emptied; the slot search below is for a
    // single passenger that leaves.
    if (owner != nullptr && notice->subject == owner) {
        EmptyOutOfPlay();
        return;
    }
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const Unit* const passenger = Passenger(slot);
        // Passing false keeps the unit hidden: it is leaving play and must not be shown on the map
        // again.
        if (passenger != nullptr && notice->subject == passenger) ReleasePassenger(slot, false);
    }
    if (owner != nullptr) {
        UpdateUnitShareMaskCache(*owner);
        RefreshPanels(*owner);
    }
}

Vector2 AbilityAcar::ExitPoint() const {
    const Unit* carrier = OwnerUnitOfAbility();
    if (carrier == nullptr) return {};
    // A transport inside another one: the passenger comes out where the outermost one stands.
    for (int depth = 0; (carrier->unitFlags & kUnitFlagCarried) != 0 && depth < kSlots; ++depth) {
        const auto* const outer = dynamic_cast<const Unit*>(GetUnitCarrier(*carrier));
        if (outer == nullptr) break;
        carrier = outer;
    }
    const Vector3 at = carrier->position.GetPosition();
    return {at.x, at.y};
}

void AbilityAcar::ReleasePassenger(const std::int32_t slot, const bool putDown, const Vector2* const at) {
    // Read before the slot is cleared, as the rest of the method works on this pointer. If the
    // slot holds no live unit, clearing it is all that happens.
    Unit* const passenger = Passenger(slot);
    passengers[slot].Set(nullptr, 0);
    unloadPosition[slot] = 0;
    unloadMode[slot] = 0;
    if (passenger == nullptr) return;
    ListenForUnitLeavesPlay(*passenger, this, false);
    DetachUnitFromCarrier(*passenger);
    const std::int32_t before = usedCapacity;
    // The size is looked up again and not remembered from loading, so it has to come out the same
    // as then; this is why a transformed unit reports the size it kept.
    AddToWord(usedCapacity, GetUnitTransportSize(*passenger), false);
    // The same flag test as in LoadUnit: a passenger that did not raise the attack rate on
    // entering must not lower it on leaving.
    if ((passenger->unitFlags & kUnitFlagSpellsLocked) == 0) FollowCargoWithAttack(before, usedCapacity);
    const Vector2 point = at != nullptr ? *at : ExitPoint();
    // The unit is moved while still hidden, so ShowUnit finds it at the exit point and not where
    // it boarded.
    passenger->position.SetPosition(point);
    // Takes back the one disable that LoadUnit added; a second call for the same unit would upset
    // the count, which the cleared slot prevents.
    ChangeAbilityDisableCount(*passenger, 1, false, false);
    KeepHeroAbilitiesUsable(*passenger, false);
    if (putDown && !passenger->IsDead()) ShowUnit(*passenger);
    OnPassengerLeft(*passenger);
}

std::int32_t AbilityAcar::Capacity() const {
    // Whatever the data holds: a value out of range (or not a number) is no room at all.
    const Real value = LevelValue(kCapacitySlot);
    constexpr Real kLargest = 1 << 30;
    // The fraction is cut off, so 8.7 gives 8, while -1 gives 0. The upper bound keeps the cast
    // within the range of the integer. A value that is not a number fails both comparisons.
    return value >= 0.0f && value <= kLargest ? static_cast<std::int32_t>(value) : 0;
}

std::int32_t AbilityAcar::RoomCheck(const std::uint32_t size) const {
    if (size == kNoFit) return kStatusRefused;
    // With this flag the size does not matter: anything already inside fills the hold.
    if ((flags & kFlagSinglePassenger) != 0) return usedCapacity != 0 ? kStatusNoRoom : 0;
    // Unsigned, as the words are kept: a saved game's odd used capacity wraps rather than overflows.
    const std::uint32_t free =
        static_cast<std::uint32_t>(Capacity()) - static_cast<std::uint32_t>(usedCapacity);
    // With a capacity of 8 and 6 in use, 2 are free: a unit of size 2 fits and one of size 3 does
    // not. Reserved room is not counted, so several boarding units can pass for the same space,
    // and the test in LoadUnit decides.
    return free < size ? kStatusNoRoom : 0;
}

// Zero means accepted. The first test that fails sets the status returned, so changing the order
// of the tests changes the reason given for a refusal.
std::int32_t AbilityAcar::CheckLoad(Unit* const unit) {
    if (blockCount > 0) return kStatusBlocked;
    const Unit* const owner = OwnerUnitOfAbility();
    // A transport takes neither itself nor a unit that already rides in one.
    // A transport that rides in another one takes nobody: no two holds ever hold each other.
    if (unit == nullptr || owner == nullptr || unit == owner || (unit->unitFlags & kUnitFlagCarried) != 0 ||
        (owner->unitFlags & kUnitFlagCarried) != 0)
        return kStatusRefused;
    if (unit->IsDead()) {
        // Only a hold for the fallen takes the dead, and a body is lifted in, not walked.
        if (HoldClass() != kHoldClassFallen) return kStatusDead;
    } else if (TakesOnlyWalkers() && unit->AcceptsOrders() != 0 && !UnitCanMove(*unit, false, false)) {
        // A unit that takes orders walks in.
        return kStatusRefused;
    }
    if (const auto* const load = dynamic_cast<const AbilityAloa*>(FindAbility(*owner, kLoadAbility))) {
        // A type of 0 sets no limit. The flag test below applies only to a hold that names a type.
        if (load->allowedUnitType != 0 && load->allowedUnitType != unit->typeRecord) return kStatusRefused;
        if (load->allowedUnitType != 0 && (unit->unitFlags & kUnitFlagSpellsLocked) != 0)
            return kStatusSpellsLocked;
    }
    // Battle stations names the one type its owner shelters.
    if (const auto* const stations =
            dynamic_cast<const AbilityAbtl*>(FindAbility(*owner, AbilityAbtl::kTypeCode))) {
        // A wrong type becomes the general refusal; other reasons from the battle stations pass
        // through unchanged.
        const std::int32_t refusal = stations->CheckPassenger(*unit);
        if (refusal != 0) return refusal == AbilityAbtl::kStatusWrongType ? kStatusRefused : refusal;
    }
    return RoomCheck(GetUnitTransportSize(*unit));
}

std::int32_t AbilityAcar::BoardingSlotOf(const Unit& unit) const {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        // Compares handles and not live units, so an entry is found even when its unit is no
        // longer live.
        if (boarding[slot].Handle() == unit.Handle()) return slot;
    }
    return -1;
}

void AbilityAcar::DropBoardingSlot(const std::int32_t slot, const Unit& unit) {
    // The room given back is worked out from the unit, which is why the caller has to pass the
    // unit that stands in this slot.
    AddToWord(reservedCapacity, GetUnitTransportSize(unit), false);
    boarding[slot].Set(nullptr, 0);
}

bool AbilityAcar::AddBoarding(Unit& unit) {
    if (CheckLoad(&unit) != 0) return false;
    Unit* const owner = OwnerUnitOfAbility();
    // A transport that cannot move is walked up to but keeps no list.
    if (UnitMoveAbility(*owner) == nullptr) return true;
    // A repeated request changes nothing, so the same unit never reserves its room twice.
    if (BoardingSlotOf(unit) >= 0) return true;
    const Real distance = DistanceBetween(*owner, unit);
    std::int32_t pick = -1;
    Real farthest = -1.0f;
    // Prefers a free place. Both this loop and the next stop on pick, so the search for the
    // farthest unit runs only when every slot holds a live unit, which makes its dereference
    // valid.
    for (std::int32_t slot = 0; slot < kSlots && pick < 0; ++slot) {
        if (LiveUnit(boarding[slot]) == nullptr) pick = slot;
    }
    // All places taken: the farthest boarding unit (the first of equals) is the candidate.
    std::int32_t candidate = -1;
    for (std::int32_t slot = 0; slot < kSlots && pick < 0; ++slot) {
        const Real d = DistanceBetween(*owner, *LiveUnit(boarding[slot]));
        if (d > farthest) {
            farthest = d;
            candidate = slot;
        }
    }
    if (pick < 0) {
        // The nearest eight keep their places: a unit no nearer than the farthest one is refused.
        if (distance >= farthest) return false;
        // Takes the place of the farthest unit: with the farthest at 900, a newcomer at 700
        // replaces it and its reserved room is given back first.
        DropBoardingSlot(candidate, *LiveUnit(boarding[candidate]));
        pick = candidate;
    } else if (boarding[pick].index >= 0) {
        // A unit gone from the world leaves no reservation behind.
        boarding[pick].Set(nullptr, 0);
    }
    AddToWord(reservedCapacity, GetUnitTransportSize(unit), true);
    boarding[pick].Set(GetAgentLink(&unit), 0);
    // The timer restarts only for a new nearest unit. The call also clears listed units that
    // CheckLoad now refuses.
    if (NearestBoarding() == &unit) RestartBoardingTimer();
    return true;
}

void AbilityAcar::CancelBoarding(const Unit& unit) {
    const std::int32_t slot = BoardingSlotOf(unit);
    if (slot >= 0) DropBoardingSlot(slot, unit);
}

bool AbilityAcar::LoadUnit(Unit& unit) {
    // The boarding entry goes before the test, so a refused unit does not stay listed either. For
    // a unit that was never listed this does nothing.
    CancelBoarding(unit);
    if (CheckLoad(&unit) != 0) return false;
    Unit* const owner = OwnerUnitOfAbility();
    std::int32_t slot = 0;
    while (slot < kSlots && LiveUnit(passengers[slot]) != nullptr) ++slot;
    if (slot == kSlots) {
        RefreshPanels(*owner);
        RestartBoardingTimer();
        return true;
    }
    if (unit.AcceptsOrders() != 0) IssueStopOrder(unit, true);
    passengers[slot].Set(GetAgentLink(&unit), 0);
    AttachUnitToCarrier(unit, owner);
    ListenForUnitLeavesPlay(unit, this, true);
    // The old total is kept because FollowCargoWithAttack needs both values: the difference sets
    // the rate, and a start from 0 marks the first passenger.
    const std::int32_t before = usedCapacity;
    AddToWord(usedCapacity, GetUnitTransportSize(unit), true);
    if ((unit.unitFlags & kUnitFlagSpellsLocked) == 0) FollowCargoWithAttack(before, usedCapacity);
    HideUnit(unit);
    // Must be matched by the removal in ReleasePassenger, or the unit would come out with its
    // abilities still held.
    ChangeAbilityDisableCount(unit, 1, false, true);
    KeepHeroAbilitiesUsable(unit, true);
    PostUnitLoadedEvent(unit, owner);
    UpdateUnitShareMaskCache(*owner);
    RefreshPanels(*owner);
    RefreshOwnerCommandCard();
    RestartBoardingTimer();
    OnPassengerLoaded(unit);
    return true;
}

Unit* AbilityAcar::NearestBoarding() {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    Unit* nearest = nullptr;
    Real best = std::numeric_limits<Real>::max();
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        Unit* const unit = LiveUnit(boarding[slot]);
        if (unit == nullptr) continue;
        // Its reservation stays: the walk that made it gives it up.
        if (CheckLoad(unit) != 0) {
            boarding[slot].Set(nullptr, 0);
            continue;
        }
        const Real distance = DistanceBetween(*owner, *unit);
        // The strict comparison lets the lower slot win when two units are equally far away.
        if (distance < best) {
            best = distance;
            nearest = unit;
        }
    }
    return nearest;
}

void AbilityAcar::FollowCargoWithAttack(const std::int32_t before, const std::int32_t after) {
    // The level's cooldown value serves here as the change of attack rate for each point of cargo;
    // 0 means that the attack does not depend on cargo.
    const Real step = LevelCooldown();
    const Unit* const owner = OwnerUnitOfAbility();
    auto* const attack = owner != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)) : nullptr;
    if (step == 0 || attack == nullptr || before == after) return;
    // The attack comes with the first passenger and goes with the last, whatever their size.
    if (before == 0) attack->AbilityRemoveDisable(true, 1);
    // With a step of 0.5, loading a unit of size 2 into an empty hold enables the attack and adds
    // 1.0; its release adds -1.0 and then disables the attack. The changes cancel out because
    // loading and release use the same size.
    attack->AttackAddRateDelta(step * static_cast<Real>(after - before));
    if (after == 0) attack->AbilityAddDisable(true, 1);
}

void AbilityAcar::HoldAttackWhileEmpty(const bool hold) {
    const Unit* const owner = OwnerUnitOfAbility();
    auto* const attack = owner != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)) : nullptr;
    // The same condition as in FollowCargoWithAttack. If the two differed, a disable could be
    // added that is never taken off.
    if (LevelCooldown() == 0 || attack == nullptr) return;
    if (hold) {
        attack->AbilityAddDisable(true, 1);
    } else {
        attack->AbilityRemoveDisable(true, 1);
    }
}

void AbilityAcar::RestartBoardingTimer() {
    // Loading takes over from unloading: a pending unload step is cancelled before the next
    // boarding step is set. The timer's event comes back through DeliverEvent to OnHoldTimer.
    unloadTimer.Cancel();
    boardingTimer.Start(0.01f, kEventHoldTimer, this, false, false);
}

Unit* AbilityAcar::Passenger(const std::int32_t slot) const {
    // A slot outside the range gives null like an empty one, so callers need no range test of
    // their own.
    return slot >= 0 && slot < kSlots ? LiveUnit(passengers[slot]) : nullptr;
}

std::int32_t AbilityAcar::PassengerCount() const {
    std::int32_t count = 0;
    // Counts live units and not cargo points: two passengers of size 3 give 2, while usedCapacity
    // stands at 6.
    for (std::int32_t slot = 0; slot < kSlots; ++slot) count += Passenger(slot) != nullptr ? 1 : 0;
    return count;
}

std::uint32_t AbilityAcar::PassengerShareMask() const {
    std::uint32_t mask = 0;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        // Masks are joined bit by bit, so passengers with 1 and 4 give 5; an empty hold gives 0.
        // UpdateUnitShareMaskCache is called after loading and after a passenger leaves play, when
        // this value may have changed.
        if (const Unit* const passenger = Passenger(slot)) mask |= GetUnitShareMask(*passenger);
    }
    return mask;
}

TESSERA_BIND_CLASS(AbilityAcar, "Acar")

}  // namespace tessera
