/*
 * Turns a unit coming within LevelValue(8) of the owner into a hit of zero amount on the owner,
 * with that unit named in it. Loading only starts a timer with a random delay; its event runs
 * StartWatching, which sets up a range listener and a unit alert listener. Both lead to Alert,
 * which tests the pair before it sends the hit. Removal cancels the timer and takes down the
 * listeners before the base class does its part.
 */
#include "sim/abilities/classes/alerts/ability_aalr_proximity_alert.h"

#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

namespace {

bool MayWatch(const Unit& owner) {
    return (owner.unitFlags & AbilityAalr::kOwnerFlagActive) != 0 &&
           (owner.unitFlags & AbilityAalr::kOwnerFlagRefusesOrders) == 0;
}

}  // namespace

void AbilityAalr::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    startTimer.Start(RandomFloatInRange(kStartStream), kStartEvent, this, false, false);
    ListenForOwnerChange(unit, *this, true);
}

void AbilityAalr::StartWatching() {
    startTimer.Cancel();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !MayWatch(*owner)) return;
    // An earlier range listener is unregistered before its reference is dropped, so a repeated
    // start leaves one registration, not two.
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
    owner->position.CreatePositionListenerRef(rangeListener, static_cast<std::int32_t>(kUnitInRangeEvent),
                                              nullptr, this, LevelValue(8), 0);
    owner->AddListener(kEventUnitAlert, 0, this);
}

void AbilityAalr::Alert(Unit& unit) {
    Unit* const owner = OwnerUnitOfAbility();
    // The owner's flags may have changed since the listeners were set up, so they are tested again
    // for each alert.
    if (owner == nullptr || !MayWatch(*owner)) return;
    if (!GameRelationQuery(*owner, unit, 0, 4)) return;
    if (CheckTargetAllowed(unit, targetFlags, owner, -1) != 0) return;
    auto* const attack = dynamic_cast<UnitOwnedAgent*>(UnitAttackAbility(unit));
    const AbilityOperations* const operations = attack != nullptr ? attack->AsAbility() : nullptr;
    // A unit with no attack ability, or with one whose disable count is above zero, raises no
    // alert.
    if (operations == nullptr || operations->AbilityDisableCount() > 0) return;
    DamageInfo hit = InitDamageInfo(kRealZero, 0, &unit, kAlertDamageFlags, 0);
    GetUnitServices().DamageUnit(*owner, hit);
}

void AbilityAalr::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kOwnerChangeEvent:
            return;
        case kStartEvent:
            StartWatching();
            return;
        case kUnitInRangeEvent:
            if (Unit* const unit = ReportedUnit(event)) Alert(*unit);
            return;
        case kEventUnitAlert: {
            Unit* const unit = AlertedUnit(event);
            Unit* const owner = OwnerUnitOfAbility();
            // The owner's own alert is dropped, as its distance to itself would always pass the
            // range test.
            if (unit == nullptr || owner == nullptr || unit == owner) return;
            // A unit that shows up right next to the owner never crossed the listener's edge.
            if (owner->position.IsWithinRange(unit->position, LevelValue(8))) Alert(*unit);
            return;
        }
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAalr::OnRemoval() {
    startTimer.Cancel();
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
    if (Unit* const owner = OwnerUnitOfAbility()) {
        ListenForOwnerChange(*owner, *this, false);
        owner->RemoveListener(kEventUnitAlert, this);
    }
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAalr, "Aalr")

}  // namespace tessera
