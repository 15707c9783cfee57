/*
 * Runs an ability that waits until its player may use it, then acts on its owner and takes itself
 * off. Loading starts either a short check timer or the wait for notices, and both lead through
 * DeliverEvent to TryNow. A successful try ends the wait and starts the change timer, whose event
 * calls PerformChange and then removes the ability. The derived classes replace only PerformChange
 * and read targetType when it runs.
 */
#include "sim/abilities/classes/deferred/ability_achb_deferred_change.h"

#include "game/player.h"
#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/level_type_code.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/burrow/ability_abtl_battle_stations.h"
#include "sim/abilities/classes/deferred/availability_wait.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/lifecycle/unit_type_change.h"

namespace tessera {

void AbilityAchb::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    ReadTargetType(row);
    if (AbilityIsAvailable(nullptr)) {
        checkTimer.Start(kStepDelay, kCheckEvent, this, false, false);
    } else {
        Wait(unit, true);
    }
}

// A new level only replaces the type; a change still to come uses the new one.
void AbilityAchb::AbilityLevelUp() {
    Ability::AbilityLevelUp();
    const AbilityDataRow row(code);
    ReadTargetType(row);
}

void AbilityAchb::ReadTargetType(const AbilityDataRow& row) {
    targetType = LevelDataATypeCode(row, level);
}

void AbilityAchb::Wait(Unit& owner, const bool on) {
    ListenForPlayerAvailability(*this, owner.OwnerPlayerIndex(), on);
    ListenForOwnerChange(owner, *this, on);
}

void AbilityAchb::TryNow(const bool fromTimer) {
    Unit* const owner = OwnerUnitOfAbility();
    // A try that stops here leaves the wait and the timers as they were.
    if (owner == nullptr || (owner->unitFlags & Unit::kFlagRefusesOrders) != 0) return;
    if (AbilityIsAvailable(nullptr)) {
        // The wait ends before the change timer starts, so further notices do not start it again
        // during the 0.01 s.
        Wait(*owner, false);
        changeTimer.Start(kStepDelay, kChangeEvent, this, false, false);
    } else if (fromTimer) {
        // A load that found the ability available started no wait. If the check then fails,
        // listening must begin here, or no notice would bring another try.
        Wait(*owner, true);
    }
}

void AbilityAchb::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kPlayerAvailabilityChanged:
            TryNow(false);
            return;
        case kCheckEvent:
            TryNow(true);
            return;
        case kOwnerChangeEvent: {
            // The wait goes with the unit to its new player, and the new player is asked once
            // at once: one that already meets the requirements sends no notice of its own.
            const auto& change = static_cast<const OwnerChangeEvent&>(event);
            // The old player comes from the event, since the unit may already answer with its new
            // one. Listening to the unit's own changes of hands stays on.
            ListenForPlayerAvailability(*this, change.oldOwner, false);
            ListenForPlayerAvailability(*this, change.newOwner, true);
            // A second change of hands within 0.01 s shares the check already scheduled.
            if (!checkTimer.IsScheduled()) checkTimer.Start(kStepDelay, kCheckEvent, this, false, false);
            return;
        }
        case kChangeEvent: {
            Unit* const owner = OwnerUnitOfAbility();
            if (owner == nullptr) return;
            PerformChange(*owner);
            // Removal comes last: the change needs the ability's targetType, and nothing of this
            // object is touched afterwards.
            RemoveAbility(*owner, this);
            return;
        }
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAchb::OnRemoval() {
    // The wait is looked up through the owner, so it is ended before the base class's removal;
    // cancelling both timers keeps their events from reaching a removed ability.
    if (Unit* const owner = OwnerUnitOfAbility()) Wait(*owner, false);
    checkTimer.Cancel();
    changeTimer.Cancel();
    Ability::OnRemoval();
}

void AbilityAcha::PerformChange(Unit& owner) {
    auto* const hero =
        dynamic_cast<AbilityAHer*>(FindAbility(owner, AbilityAHer::kTypeCode, false, false, true, false));
    HeroSnapshot kept;
    if (hero != nullptr) hero->HeroExport(kept);
    // Only the bits of 0x503 survive from the old flags: 0x10F is cut to 0x103 before the count
    // flag is added.
    ChangeUnitType(owner, targetType, (owner.countFlags & kKeptChangeFlags) | kChangeCountFlag, true, true, 2,
                   true);
    // The type change may have replaced the hero ability; the state goes to the one it has now.
    if (hero != nullptr) {
        // The old pointer now only tells that there was a hero and is never followed; the ability
        // is searched for again.
        if (auto* const now = dynamic_cast<AbilityAHer*>(
                FindAbility(owner, AbilityAHer::kTypeCode, false, false, true, false)))
            now->HeroImport(kept);
    }
    NotifyUnitInterface(owner, UnitShownPart::kAbilityButtons);
    NotifyUnitInterface(owner, UnitShownPart::kUnitPanels);
    if (hero != nullptr) NotifyUnitInterface(owner, UnitShownPart::kHeroBar);
}

// The two abilities are looked up separately, so an owner with just one of them still has that one
// set. A targetType of 0 is handed on like any other.
void AbilityAchl::PerformChange(Unit& owner) {
    if (auto* const load =
            dynamic_cast<AbilityAloa*>(FindAbility(owner, AbilityAloa::kTypeCode, false, false, true, false)))
        load->allowedUnitType = targetType;
    if (auto* const alarm =
            dynamic_cast<AbilityAbtl*>(FindAbility(owner, AbilityAbtl::kTypeCode, false, false, true, false)))
        alarm->unitType = targetType;
}

TESSERA_BIND_CLASS(AbilityAchb, "Achb")
TESSERA_BIND_CLASS(AbilityAcha, "Acha")
TESSERA_BIND_CLASS(AbilityAchl, "Achl")

}  // namespace tessera
