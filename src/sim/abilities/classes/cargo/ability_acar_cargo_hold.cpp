#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_carrier_link.h"
#include "sim/units/core/unit_detection.h"
#include "sim/units/core/unit_events.h"
#include "sim/units/core/unit_interface_notices.h"
#include "sim/units/core/unit_level_placement.h"
#include "sim/units/core/unit_notifications.h"
#include "sim/units/core/unit_type_cache.h"
#include "sim/units/core/unit_visibility.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

constexpr TypeCode kLoadAbility = CodeFromString("Aloa");
constexpr TypeCode kHeroAbility = CodeFromString("AHer");
constexpr TypeCode kInventoryAbility = CodeFromString("AInv");
constexpr std::uint32_t kUnitFlagSpellsLocked = 0x40000000;
constexpr std::uint32_t kNoFit = 0xFFFFFFFFu;

Unit* LiveUnit(const AgentHandleField& field) {
    auto* const unit = dynamic_cast<Unit*>(ResolveHandle(field.Handle()));
    return unit != nullptr && IsHeldAgentAlive(unit) ? unit : nullptr;
}

Real DistanceBetween(const Unit& a, const Unit& b) {
    const Vector3 at = b.position.GetPosition();
    return a.position.GetDistanceToPoint(at.x, at.y);
}

// The hero and inventory abilities stay usable inside while the passenger's other abilities are
// switched off (loaded), and follow them again when it is put down.
void KeepHeroAbilitiesUsable(Unit& unit, const bool loaded) {
    for (const TypeCode code : {kHeroAbility, kInventoryAbility}) {
        UnitOwnedAgent* const agent = FindAbility(unit, code);
        AbilityOperations* const ops = agent != nullptr ? agent->AsAbility() : nullptr;
        if (ops == nullptr) continue;
        if (loaded) {
            ops->AbilityRemoveDisable(true, 1);
        } else {
            ops->AbilityAddDisable(true, 1);
        }
    }
}

// The capacity words move by a unit's size as 32-bit words do, without signed overflow.
void AddToWord(std::int32_t& word, const std::uint32_t size, const bool raise) {
    const auto current = static_cast<std::uint32_t>(word);
    word = static_cast<std::int32_t>(raise ? current + size : current - size);
}

void RefreshPanels(Unit& unit) {
    NotifyUnitInterface(unit, UnitShownPart::kUnitState);
}

}  // namespace

std::int32_t GetUnitCargoSize(const Unit& unit) {
    const UnitTypeRecord* const record = FindUnitTypeRecord(unit.typeRecord);
    return record != nullptr ? record->cargoSize : -1;
}

std::uint32_t GetUnitTransportSize(const Unit& unit) {
    const std::int32_t size = GetUnitCargoSize(unit);
    return size == 0 ? kNoFit : static_cast<std::uint32_t>(size);
}

void AbilityAcar::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityPowr::AbilityLoadData(unit, row);
    unit.SetFlags(unit.Flags() | kOwnerFlagCarrying);
    ListenForUnitLeavesPlay(unit, this, true);
}

void AbilityAcar::OnRemoval() {
    AbilityPowr::OnRemoval();
    for (std::int32_t slot = 0; slot < kSlots; ++slot) ReleasePassenger(slot, true);
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    owner->SetFlags(owner->Flags() & ~kOwnerFlagCarrying);
    ListenForUnitLeavesPlay(*owner, this, false);
}

void AbilityAcar::DeliverEvent(platform::objects::Event& event) {
    const auto* const notice =
        event.code == kEventUnitLeavesPlay ? dynamic_cast<AgentEvent*>(&event) : nullptr;
    if (notice == nullptr) {
        AbilityPowr::DeliverEvent(event);
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const Unit* const passenger = Passenger(slot);
        if (passenger == nullptr) continue;
        if (notice->subject == owner) {
            ReleasePassenger(slot, true);
        } else if (notice->subject == passenger) {
            ReleasePassenger(slot, false);
        }
    }
    if (owner != nullptr && notice->subject != owner) RefreshPanels(*owner);
}

void AbilityAcar::ReleasePassenger(const std::int32_t slot, const bool putDown) {
    Unit* const passenger = Passenger(slot);
    passengers[slot].Set(nullptr, 0);
    unloadPosition[slot] = 0;
    unloadMode[slot] = 0;
    if (passenger == nullptr) return;
    ListenForUnitLeavesPlay(*passenger, this, false);
    DetachUnitFromCarrier(*passenger);
    AddToWord(usedCapacity, GetUnitTransportSize(*passenger), false);
    Unit* carrier = OwnerUnitOfAbility();
    // A transport inside another one: the passenger comes out where the outermost one stands.
    for (int depth = 0; carrier != nullptr && (carrier->unitFlags & kUnitFlagCarried) != 0 && depth < kSlots;
         ++depth) {
        auto* const outer = dynamic_cast<Unit*>(GetUnitCarrier(*carrier));
        if (outer == nullptr) break;
        carrier = outer;
    }
    if (carrier != nullptr) {
        const Vector3 at = carrier->position.GetPosition();
        passenger->position.SetPosition(Vector2{at.x, at.y});
    }
    ChangeAbilityDisableCount(*passenger, 1, false, false);
    KeepHeroAbilitiesUsable(*passenger, false);
    if (putDown && !passenger->IsDead()) ShowUnit(*passenger);
}

std::int32_t AbilityAcar::Capacity() const {
    // Whatever the data holds: a value out of range (or not a number) is no room at all.
    const Real value = LevelValue(kCapacitySlot);
    constexpr Real kLargest = 1 << 30;
    return value >= 0.0f && value <= kLargest ? static_cast<std::int32_t>(value) : 0;
}

std::int32_t AbilityAcar::RoomCheck(const std::uint32_t size) const {
    if (size == kNoFit) return kStatusRefused;
    if ((flags & kFlagSinglePassenger) != 0) return usedCapacity != 0 ? kStatusNoRoom : 0;
    // Unsigned, as the words are kept: a saved game's odd used capacity wraps rather than overflows.
    const std::uint32_t free =
        static_cast<std::uint32_t>(Capacity()) - static_cast<std::uint32_t>(usedCapacity);
    return free < size ? kStatusNoRoom : 0;
}

std::int32_t AbilityAcar::CheckLoad(Unit* const unit) {
    if (blockCount > 0) return kStatusBlocked;
    const Unit* const owner = OwnerUnitOfAbility();
    // A transport takes neither itself nor a unit that already rides in one.
    // A transport that rides in another one takes nobody: no two holds ever hold each other.
    if (unit == nullptr || owner == nullptr || unit == owner || (unit->unitFlags & kUnitFlagCarried) != 0 ||
        (owner->unitFlags & kUnitFlagCarried) != 0)
        return kStatusRefused;
    if (unit->IsDead()) return kStatusDead;
    // A unit that takes orders walks in.
    if (unit->AcceptsOrders() != 0 && !UnitCanMove(*unit, false, false)) return kStatusRefused;
    if (const auto* const load = dynamic_cast<const AbilityAloa*>(FindAbility(*owner, kLoadAbility))) {
        if (load->allowedUnitType != 0 && load->allowedUnitType != unit->typeRecord) return kStatusRefused;
        if (load->allowedUnitType != 0 && (unit->unitFlags & kUnitFlagSpellsLocked) != 0)
            return kStatusSpellsLocked;
    }
    return RoomCheck(GetUnitTransportSize(*unit));
}

std::int32_t AbilityAcar::BoardingSlotOf(const Unit& unit) const {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        if (boarding[slot].Handle() == unit.Handle()) return slot;
    }
    return -1;
}

void AbilityAcar::DropBoardingSlot(const std::int32_t slot, const Unit& unit) {
    AddToWord(reservedCapacity, GetUnitTransportSize(unit), false);
    boarding[slot].Set(nullptr, 0);
}

bool AbilityAcar::AddBoarding(Unit& unit) {
    if (CheckLoad(&unit) != 0) return false;
    Unit* const owner = OwnerUnitOfAbility();
    // A transport that cannot move is walked up to but keeps no list.
    if (UnitMoveAbility(*owner) == nullptr) return true;
    if (BoardingSlotOf(unit) >= 0) return true;
    const Real distance = DistanceBetween(*owner, unit);
    std::int32_t pick = -1;
    Real farthest = -1.0f;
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
        DropBoardingSlot(candidate, *LiveUnit(boarding[candidate]));
        pick = candidate;
    } else if (boarding[pick].index >= 0) {
        // A unit gone from the world leaves no reservation behind.
        boarding[pick].Set(nullptr, 0);
    }
    AddToWord(reservedCapacity, GetUnitTransportSize(unit), true);
    boarding[pick].Set(GetAgentLink(&unit), 0);
    return true;
}

void AbilityAcar::CancelBoarding(const Unit& unit) {
    const std::int32_t slot = BoardingSlotOf(unit);
    if (slot >= 0) DropBoardingSlot(slot, unit);
}

bool AbilityAcar::LoadUnit(Unit& unit) {
    CancelBoarding(unit);
    if (CheckLoad(&unit) != 0) return false;
    Unit* const owner = OwnerUnitOfAbility();
    std::int32_t slot = 0;
    while (slot < kSlots && LiveUnit(passengers[slot]) != nullptr) ++slot;
    if (slot == kSlots) {
        RefreshPanels(*owner);
        return true;
    }
    if (unit.AcceptsOrders() != 0) IssueStopOrder(unit, true);
    passengers[slot].Set(GetAgentLink(&unit), 0);
    AttachUnitToCarrier(unit, owner);
    ListenForUnitLeavesPlay(unit, this, true);
    AddToWord(usedCapacity, GetUnitTransportSize(unit), true);
    HideUnit(unit);
    ChangeAbilityDisableCount(unit, 1, false, true);
    KeepHeroAbilitiesUsable(unit, true);
    PostUnitLoadedEvent(unit, owner);
    UpdateUnitShareMaskCache(*owner);
    RefreshPanels(*owner);
    return true;
}

Unit* AbilityAcar::Passenger(const std::int32_t slot) const {
    return slot >= 0 && slot < kSlots ? LiveUnit(passengers[slot]) : nullptr;
}

std::int32_t AbilityAcar::PassengerCount() const {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) count += Passenger(slot) != nullptr ? 1 : 0;
    return count;
}

std::uint32_t AbilityAcar::PassengerShareMask() const {
    std::uint32_t mask = 0;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        if (const Unit* const passenger = Passenger(slot)) mask |= GetUnitShareMask(*passenger);
    }
    return mask;
}

TESSERA_BIND_CLASS(AbilityAcar, "Acar")

}  // namespace tessera
