/*
 * Keeps a buff on the units around an owner. Loading reads the radius and amount and subscribes to
 * the owner's events; enabling starts the refresh timer and the range listener. Range reports and
 * the owner's own turn both end in AuraApplyToUnit, which checks the unit and then refreshes its
 * buff or has a new one made. kFlagLive records whether the ability was available when last looked
 * at, and no unit is given the buff while it is off.
 */
#include "sim/abilities/classes/auras/ability_aura_base.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "pathing/watcher_objects.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/search/target_classification.h"

namespace tessera {
namespace {

// The game's rows are read through the services; the framework's defaults keep none.
Real RowReal(const AbilityDataRow& row, const char* column) {
    if (AbilityServicesPort::IsDefault()) return row.GetReal(column);
    return GetAbilityServices().GetRowReal(&row, column);
}

}  // namespace

// 0 lets the unit have the buff. The target flags come first, so a unit they rule out is not
// offered the aura's order.
std::int32_t AuraAbility::AuraCheckTarget(Unit& unit) {
    Unit* const owner = OwnerUnitOfAbility();
    if (const OrderCheckStatus allowed = CheckTargetAllowed(unit, targetFlags, owner, -1); allowed != 0)
        return allowed;
    if (DispatchToAbilities(unit, GetAuraOrderId(), this) != 0) return kStatusRefused;
    if ((unit.unitFlags & kRefusedUnitFlags) != 0) return kStatusRefused;
    if (FindAbility(unit, kTransformedBuff, false, false, true, true) != nullptr) return kStatusRefused;
    return 0;
}

void AuraAbility::AuraApplyNewBuff(BuffBAUR& buff) {
    buff.ApplyChangedAmount(buffAmount.Value());
}

void AuraAbility::AuraRefreshBuff(BuffBAUR& buff) {
    buff.AuraBuffRefresh(buffAmount.Value());
}

// The buff is attached before it joins the unit's list, so the notification finds it already tied
// to owner and unit.
BuffBAUR* AuraAbility::CreateAttachedBuff(Unit& unit) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    auto* const buff = dynamic_cast<BuffBAUR*>(CreateAgent(GetAuraBuffCode()));
    if (buff == nullptr) return nullptr;
    buff->AuraBuffAttach(*owner, unit);
    AddAbilityAndNotify(unit, *buff);
    return buff;
}

void AuraAbility::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    radius.SetValue(RowReal(row, ability_columns::kArea[0]));
    // level counts from 0, so a level of 0 asks for the value of level 1.
    buffAmount.SetValue(RowReal(row, PickLevelValue(level + 1, ability_columns::kDataA)));
    // ABon's attach with the data, without effects yet (this override is the load it runs).
    Ability::AbilityLoadData(unit, row);
    ListenForUnitTypeChange(unit, this, true);
    ListenOnOwner(unit, true);
    AuraUpdateLive();
    RefreshTick();
}

void AuraAbility::ListenOnOwner(Unit& owner, const bool on) {
    ListenForUnitLeavesPlay(owner, this, on);
    ListenForUnitReturnsToPlay(owner, this, on);
    ListenForOwnerChange(owner, *this, on);
}

void AuraAbility::OnRemoval() {
    refreshTimer.Cancel();
    if (Unit* const owner = OwnerUnitOfAbility()) ListenOnOwner(*owner, false);
    AbonDetach();
}

// Acts on changes alone, so repeated calls don't create the effects twice. With a disableCount of
// 1 the flag is set but no effects appear; OnEnabled sees the flag later and creates them.
void AuraAbility::AuraUpdateLive() {
    const bool available = AbilityIsAvailable(nullptr);
    if (available && (flags & kFlagLive) == 0) {
        flags |= kFlagLive;
        if (disableCount <= 0) AbonCreateEffects(0, true);
    } else if (!available && (flags & kFlagLive) != 0) {
        flags &= ~kFlagLive;
        AbonReleaseEffects();
    }
}

void AuraAbility::OnEnabled() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    refreshTimer.Start(kRefreshInterval, kRefreshEvent, this, true, false);
    // The old listener is dropped before the new one is made, so units aren't reported through
    // both when this runs twice in a row.
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
    owner->position.CreatePositionListenerRef(rangeListener, static_cast<std::int32_t>(kUnitInRangeEvent),
                                              nullptr, this, radius.Value(), 0);
    if ((flags & kFlagLive) != 0) {
        AbonCreateEffects(0, true);
        // The owner gets its buff at once, without waiting for a range report.
        AuraApplyToUnit(*owner);
    }
}

// kFlagLive stays as it is: it stands for availability, not for being enabled, and OnEnabled
// relies on it.
void AuraAbility::OnDisabled() {
    refreshTimer.Cancel();
    AbonReleaseEffects();
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
}

void AuraAbility::AbilityLevelUp() {
    Ability::AbilityLevelUp();
    // Buffs already given take the new amount at their next refresh, when AuraRefreshBuff passes
    // it on.
    buffAmount.SetValue(LevelValue(1));
}

void AuraAbility::RefreshTick() {
    Unit* const owner = OwnerUnitOfAbility();
    // The player's usable codes can change at any time; the tick notices it.
    AuraUpdateLive();
    if (owner == nullptr || owner->IsDead() || (flags & kFlagLive) == 0) return;
    // Forgetting who stood in range has the engine report every unit within it again at its
    // next evaluation, each as a unit in range.
    if (rangeListener) {
        if (ListenerObject* const watch = rangeListener->Object()) watch->inRange.clear();
    }
    AuraApplyToUnit(*owner);
}

// The check comes before the search, so a unit that is no longer allowed doesn't have its buff
// refreshed either.
void AuraAbility::AuraApplyToUnit(Unit& unit) {
    if (AuraCheckTarget(unit) != 0) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // An owner with this flag can still give the buff to itself.
    if (&unit != owner && (owner->unitFlags & kOwnerKeepsToItself) != 0) return;
    // Anything found under the buff's code ends the search, even if AuraRefreshFound then can't
    // use it, so no second one is added.
    if (UnitOwnedAgent* const found = FindAbility(unit, GetAuraBuffCode(), false, false, true, true)) {
        AuraRefreshFound(*found);
        return;
    }
    AuraGiveBuff(unit);
}

void AuraAbility::AuraRefreshFound(UnitOwnedAgent& found) {
    if (auto* const buff = dynamic_cast<BuffBAUR*>(&found)) AuraRefreshBuff(*buff);
}

void AuraAbility::AuraGiveBuff(Unit& unit) {
    if (BuffBAUR* const made = AuraCreateBuff(unit)) AuraApplyNewBuff(*made);
}

void AuraAbility::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventUnitLeavesPlay:
            // The hook runs while the timer, effects and range listener are still in place;
            // OnDisabled then takes them down.
            if (Unit* const owner = OwnerUnitOfAbility()) AuraOwnerLeavesPlay(*owner);
            OnDisabled();
            return;
        case kEventUnitReturnsToPlay:
            OnEnabled();
            return;
        case kOwnerChangeEvent:
            AuraUpdateLive();
            return;
        case kRefreshEvent:
            RefreshTick();
            return;
        case kUnitInRangeEvent: {
            // The range listener stays registered when the aura merely becomes unavailable, so its
            // reports have to be dropped here.
            if ((flags & kFlagLive) == 0) return;
            const auto* const report = dynamic_cast<const AgentEvent*>(&event);
            Unit* const unit = report != nullptr ? AsUnit(report->partner) : nullptr;
            if (unit != nullptr && !unit->IsDead()) AuraApplyToUnit(*unit);
            return;
        }
        default:
            AbilityABon::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(AuraAbility, "aura")

}  // namespace tessera
