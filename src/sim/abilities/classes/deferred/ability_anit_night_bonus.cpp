/*
 * Raises a unit's sight at night by a bonus that is ramped on at dusk and off at dawn. Loading
 * stores the bonus and then either applies it or waits for the player's notice. The applied flag
 * tells the two states apart: set, the ability hears day and night; clear, it listens for
 * availability. Each ramp up must be matched by one down with the same bonus.
 */
#include "sim/abilities/classes/deferred/ability_anit_night_bonus.h"

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/deferred/availability_wait.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/sight/unit_sight.h"

namespace tessera {
namespace {

bool IsNight() {
    return GameDaySetWord() == 0;
}

}  // namespace

void AbilityAnit::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    LoadWithBonus(unit, row, row.GetReal(ability_columns::kDataA[0]));
}

void AbilityAnit::LoadWithBonus(Unit& unit, const AbilityDataRow& row, const Real value) {
    Ability::AbilityLoadData(unit, row);
    // Set before Apply, which at night ramps by this value at once.
    bonus.SetValue(value);
    if (AbilityIsAvailable(nullptr)) {
        Apply();
    } else {
        ListenForPlayerAvailability(*this, unit.OwnerPlayerIndex(), true);
    }
    // Heard in both states, as a new owner can end either of them.
    ListenForOwnerChange(unit, *this, true);
}

// Uses the bonus of the moment: 600 put on and 400 taken off would leave 200 behind, so the bonus
// must not change while it is on.
void AbilityAnit::Ramp(const Real sign) {
    if (Unit* const owner = OwnerUnitOfAbility())
        GetUnitServices().StartUnitValueRamp(*owner, sign * bonus.Value());
}

void AbilityAnit::Apply() {
    if (IsApplied()) return;
    ListenForDayAndNight(Handle(), true);
    // Applied by day, the ability only listens, and the event at nightfall puts the bonus on.
    if (IsNight()) Ramp(1);
    flags |= kFlagApplied;
}

void AbilityAnit::Unapply() {
    if (!IsApplied()) return;
    ListenForDayAndNight(Handle(), false);
    // By day the dawn event has already taken the bonus off, so a second ramp down would cut into
    // the unit's own sight.
    if (IsNight()) Ramp(-1);
    flags &= ~kFlagApplied;
}

void AbilityAnit::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kPlayerAvailabilityChanged:
            if (AbilityIsAvailable(nullptr)) {
                if (const Unit* const owner = OwnerUnitOfAbility())
                    ListenForPlayerAvailability(*this, owner->OwnerPlayerIndex(), false);
                Apply();
            }
            return;
        case kOwnerChangeEvent: {
            // The bonus comes off for the old player and is weighed again for the new one.
            const auto& change = static_cast<const OwnerChangeEvent&>(event);
            // An applied ability has no availability listener to drop; a waiting one has no bonus
            // to take off.
            if (IsApplied()) {
                Unapply();
            } else {
                ListenForPlayerAvailability(*this, change.oldOwner, false);
            }
            if (AbilityIsAvailable(nullptr)) {
                Apply();
            } else {
                ListenForPlayerAvailability(*this, change.newOwner, true);
            }
            return;
        }
        case kEventDayBegins:
            if (IsApplied()) Ramp(-1);
            return;
        case kEventNightBegins:
            if (IsApplied()) Ramp(1);
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAnit::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // Both ways of undoing need the owner, so they run before the base class's removal.
        if (IsApplied()) {
            Unapply();
        } else {
            ListenForPlayerAvailability(*this, owner->OwnerPlayerIndex(), false);
        }
        ListenForOwnerChange(*owner, *this, false);
    }
    Ability::OnRemoval();
}

Real AbilityAult::BonusOfType(const Unit& unit) {
    // Day sight 1400 and night sight 800 give 600; equal sights give 0.
    return GetUnitDaySight(unit) - GetUnitNightSight(unit);
}

void AbilityAult::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    LoadWithBonus(unit, row, BonusOfType(unit));
}

void AbilityAult::Apply() {
    // Checked here as well as in the base class: a new bonus stored while the old one is on would
    // make the later ramp down differ from the ramp up.
    if (IsApplied()) return;
    if (const Unit* const owner = OwnerUnitOfAbility()) bonus.SetValue(BonusOfType(*owner));
    AbilityAnit::Apply();
}

TESSERA_BIND_CLASS(AbilityAnit, "Anit")
TESSERA_BIND_CLASS(AbilityAult, "Ault")

}  // namespace tessera
