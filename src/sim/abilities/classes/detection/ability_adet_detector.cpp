/*
 * Keeps one detection count, made for detectorPlayer, on each unit the range listener has reported
 * inside the radius. The listener's own list of attached units is the record of who was counted:
 * the in-range event adds a count and attaches the unit's position, while the out-of-range event
 * and ClearDetected undo both. Counts must go back under the player they were made for, so
 * detectorPlayer changes only after ClearDetected has run. Losing the listener first would lose
 * that record.
 */
#include "sim/abilities/classes/detection/ability_adet_detector.h"

#include <vector>

#include "object/classes/class_binding.h"
#include "object/typed_ref.h"
#include "pathing/watcher_objects.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {

void AbilityAdet::OnEnabled() {
    AbilityAAbt::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // Once, however often the detector is enabled again.
        Listen(*owner, false);
        Listen(*owner, true);
    }
    StartDetecting();
}

// The subscriptions made by Listen stay in place while disabled; OnRemoval takes them off.
void AbilityAdet::OnDisabled() {
    StopDetecting();
    AbilityAAbt::OnDisabled();
}

void AbilityAdet::OnRemoval() {
    StopDetecting();
    if (Unit* const owner = OwnerUnitOfAbility()) Listen(*owner, false);
    AbilityAAbt::OnRemoval();
}

void AbilityAdet::Listen(Unit& owner, const bool on) {
    ListenForOwnerChange(owner, *this, on);
    ListenForUnitLeavesPlay(owner, this, on);
}

bool AbilityAdet::StartDetecting() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || (owner->unitFlags & kUnitFlagRefusesOrders) != 0) return false;
    // Counts go back while the old listener still exists, because ClearDetected finds the counted
    // units through it.
    ClearDetected();
    if (detectorListener) detectorListener->UnregisterAll();
    detectorListener = nullptr;
    detectorPlayer = owner->OwnerPlayerIndex();
    // Zero stands for a radius not yet set, and the first level's value is filled in. A radius set
    // earlier survives later starts, but setting it to zero brings the level's value back.
    if (detectorRadius.Value() == kRealZero) detectorRadius.SetValue(LevelTriple(kRadiusSlot)[0].Value());
    owner->position.CreatePositionListenerRef(detectorListener, static_cast<std::int32_t>(kUnitInRangeEvent),
                                              nullptr, this, detectorRadius.Value(), 0);
    return true;
}

void AbilityAdet::ClearDetected() {
    if (!detectorListener) return;
    std::vector<TypedRef<CodeFromString("+aga")>> agents;
    detectorListener->CollectAgents(agents);
    const Unit* const owner = OwnerUnitOfAbility();
    // The loop walks a collected list, so detaching units from the listener does not disturb it.
    for (TypedRef<CodeFromString("+aga")>& held : agents) {
        Unit* const unit = AsUnit(held.Get());
        // The owner heads the list as the listener's body; it was never reported.
        if (unit == nullptr || unit == owner) continue;
        RemoveUnitDetection(*unit, detectorPlayer);
        detectorListener->DetachFrom(unit->position, this);
    }
}

void AbilityAdet::StopDetecting() {
    ClearDetected();
    if (detectorListener) detectorListener->UnregisterAll();
    detectorListener = nullptr;
}

void AbilityAdet::SetDetectorRadius(const Real value) {
    detectorRadius.SetValue(value);
    // With no listener the value is just stored, and the next start uses it.
    if (detectorListener) StartDetecting();
}

void AbilityAdet::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kUnitInRangeEvent: {
            Unit* const unit = ReportedUnit(event);
            // A unit whose position is already attached holds its count. Counting a repeated
            // report would leave one count behind, since a single leave takes back one.
            if (unit == nullptr || !detectorListener || detectorListener->ContainsRef(&unit->position))
                return;
            CreateDetectionRecord(*unit, detectorPlayer);
            detectorListener->AttachTo(unit->position, static_cast<std::int32_t>(kUnitOutOfRangeEvent), this);
            return;
        }
        case kUnitOutOfRangeEvent: {
            Unit* const unit = ReportedUnit(event);
            if (unit == nullptr || !detectorListener) return;
            RemoveUnitDetection(*unit, detectorPlayer);
            detectorListener->DetachFrom(unit->position, this);
            return;
        }
        case kEventUnitLeavesPlay:
            StopDetecting();
            return;
        case kOwnerChangeEvent: {
            // The old player's counts go back; the units inside report again, for the new one.
            ClearDetected();
            Unit* const owner = OwnerUnitOfAbility();
            // With disableCount at 1 or more nothing starts for the new owner; the start in
            // OnEnabled reads the player index afresh.
            if (owner == nullptr || disableCount >= 1) return;
            // Set before the units report again, because new counts are made for detectorPlayer.
            // When the owner passes from player 2 to player 5, ClearDetected has taken back the
            // counts for 2 and the coming reports count for 5.
            detectorPlayer = owner->OwnerPlayerIndex();
            if (ListenerObject* const watch = detectorListener ? detectorListener->Object() : nullptr) {
                watch->inRange.clear();
            } else {
                StartDetecting();
            }
            return;
        }
        default:
            AbilityAAbt::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(AbilityAdet, "Adet")
TESSERA_BIND_CLASS(AbilityAtru, "Atru")
TESSERA_BIND_CLASS(AbilityAgyv, "Agyv")
TESSERA_BIND_CLASS(AbilityAdts, "Adts")

}  // namespace tessera
