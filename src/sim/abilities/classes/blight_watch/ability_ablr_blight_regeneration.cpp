/*
 * Looks at intervals whether the owner stands on blighted ground and switches its life
 * regeneration to match. OnEnabled sets up the listeners and the timer, and DeliverEvent then
 * sends timer ticks, owner changes and leaving or returning to play on to the start, stop and
 * update methods. One bit in the ability's flags holds the last answer, so a look that finds
 * nothing new switches nothing.
 */
#include "sim/abilities/classes/blight_watch/ability_ablr_blight_regeneration.h"

#include "object/classes/class_binding.h"
#include "object/map_rect.h"
#include "sim/abilities/classes/blight/blight_painting.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"

namespace tessera {

namespace {

// A unit carried in a transport stands nowhere.
constexpr std::uint32_t kUnitFlagCarried = 0x10;
// In play but held between two places (a unit being moved in), it is not looked at.
constexpr std::uint32_t kUnitFlagPlacing = 0x2000000;
// Ends the hold: a unit with both this flag and kUnitFlagPlacing is looked at again.
constexpr std::uint32_t kUnitFlagPlaced = 0x4000000;

bool BeingPlaced(const Unit& unit) {
    return unit.IsInPlayStrict() && (unit.unitFlags & kUnitFlagPlacing) != 0 &&
           (unit.unitFlags & kUnitFlagPlaced) == 0;
}

}  // namespace

// Both directions live here so that what enabling listens to is also taken off on removal; an
// event added to one branch needs its counterpart in the other.
void AbilityAblr::ListenToOwner(const bool on) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (on) {
        owner->AddListener(kEventReturnedToPlay, 0, this);
    } else {
        owner->RemoveListener(kEventReturnedToPlay, this);
    }
    ListenForUnitLeavesPlay(*owner, this, on);
    ListenForOwnerChange(*owner, *this, on);
}

void AbilityAblr::OnEnabled() {
    Ability::OnEnabled();
    ListenToOwner(true);
    StartBlightCheck();
}

void AbilityAblr::OnRemoval() {
    ListenToOwner(false);
    // The timer sends its event to this ability, so it must not outlast it.
    blightCheckTimer.Cancel();
    Ability::OnRemoval();
}

void AbilityAblr::StartBlightCheck() {
    // A change between two owners that are not neutral arrives here with the timer running and
    // leaves its rhythm alone.
    if (blightCheckTimer.IsScheduled()) return;
    // The timer first fires after a full interval; without this look a unit already on blight
    // would wait 2 seconds to regenerate.
    UpdateBlightState();
    blightCheckTimer.Start(kCheckInterval, kEventCheck, this, true, false);
}

void AbilityAblr::StopBlightCheck() {
    if (OnBlight()) {
        // Clearing the bit lets a later start see blight as a change and switch regeneration on
        // again.
        flags &= ~kFlagOnBlight;
        if (Unit* const owner = OwnerUnitOfAbility()) StopLifeRegeneration(*owner);
    }
    blightCheckTimer.Cancel();
}

void AbilityAblr::UpdateBlightState() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Vector3 at = owner->position.GetPosition();
    // The blight flag set in the cell is what the free test refuses.
    const bool blighted = !IsPointPathableMasked(Vector2{at.x, at.y}, kPathFlagBlight, nullptr) &&
                          (owner->unitFlags & kUnitFlagCarried) == 0;
    // For a unit being placed the bit stays as it was, so a later tick still finds the difference
    // and acts on it.
    if (blighted == OnBlight() || BeingPlaced(*owner)) return;
    if (blighted) {
        flags |= kFlagOnBlight;
        StartLifeRegeneration(*owner);
    } else {
        flags &= ~kFlagOnBlight;
        StopLifeRegeneration(*owner);
    }
}

void AbilityAblr::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventUnitLeavesPlay:
            StopBlightCheck();
            return;
        case kOwnerChangeEvent: {
            const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event);
            // An event that fails the cast counts as not neutral and so starts the check. Owner 14
            // is not neutral here either.
            const bool neutral = change != nullptr && (change->newOwner == kNeutralVictimOwner ||
                                                       change->newOwner == kNeutralPassiveOwner);
            if (neutral) {
                StopBlightCheck();
            } else {
                StartBlightCheck();
            }
            return;
        }
        case kEventReturnedToPlay:
            UpdateBlightState();
            // Leaving play cancelled the timer through StopBlightCheck, so coming back has to
            // start it again.
            blightCheckTimer.Start(kCheckInterval, kEventCheck, this, true, false);
            return;
        case kEventCheck:
            UpdateBlightState();
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(AbilityAblr, "Ablr")

}  // namespace tessera
