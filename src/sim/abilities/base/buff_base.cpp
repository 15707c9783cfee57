/*
 * Keeps a buff on a unit together with its effect objects, and takes both off again. Attaching
 * starts expiryTimer, whose kExpiryEvent comes back through DeliverEvent and takes the buff out of
 * its owner's list. The removal that follows goes from RemoveBuff through the ability services to
 * BuffRemove by default, which ends in AbonDetach. The effects array and effectContext are shared
 * by creation, release and refresh, so that a change of the owner's type can rebuild the art.
 */
#include "sim/abilities/base/buff_base.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

using platform::objects::MemoryStream;

// --- "ABon". ---
void AbilityABon::AbonAttach(Unit& unit, const bool withEffects) {
    AttachAbilityToOwner(unit);
    if (withEffects) AbonCreateEffects(0, true);
    ListenForUnitTypeChange(unit, this, true);
}

void AbilityABon::AbonAttachWithData(Unit& unit, const AbilityDataRow& row, const bool withEffects) {
    AbilityLoadData(unit, row);
    if (withEffects) AbonCreateEffects(0, true);
    ListenForUnitTypeChange(unit, this, true);
}

void AbilityABon::AbonDetach() {
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitTypeChange(*owner, this, false);
    AbonReleaseEffects();
    AbilityDisableAndStop();
}

// Old effects go first, so a second call replaces them instead of adding to them. The context is
// stored even when there is no owner to attach effects to.
void AbilityABon::AbonCreateEffects(const std::uint32_t context, bool /*quiet*/) {
    AbonReleaseEffects();
    effectContext = context;
    if (Unit* const owner = OwnerUnitOfAbility()) GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
}

// Effect objects are told to end, other agents that still resolve are removed outright, and empty
// slots are skipped.
void AbilityABon::AbonReleaseEffects() {
    for (std::uint32_t i = effects.Count(); i-- > 0;) {
        Agent* const agent = effects[i].Get();
        if (auto* const effect = dynamic_cast<EffectObject*>(agent)) {
            EffectEnd(*effect);
        } else if (agent != nullptr) {
            RemoveAgent(agent);
        }
    }
    effects.RemoveAll();
}

// A holder without effects stays without them: a buff attached with withEffects false gains none
// from its owner's type change.
void AbilityABon::AbonRefreshEffects() {
    if (effects.IsEmpty()) return;
    AbonReleaseEffects();
    AbonCreateEffects(effectContext, false);
}

void AbilityABon::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kOwnerTypeChangedEvent) {
        AbonRefreshEffects();
        return;
    }
    Ability::DeliverEvent(event);
}

// --- "buff". ---
void Buff::BuffAttach(Unit& unit, const Real time, const bool callAttachHook) {
    AbonAttach(unit, false);
    if (callAttachHook) OnBuffAttach();
    flags |= kFlagTimed;
    BuffSetExpiry(time, false);
}

// Remaining is zeroed before OnResumed, which then finds no time to schedule and leaves
// expiryTimer alone.
void Buff::BuffAttachUntimed(Unit& unit, const bool callAttachHook) {
    AbonAttach(unit, false);
    if (callAttachHook) OnBuffAttach();
    remaining.SetValue(kRealZero);
    OnResumed();
}

// The pending expiry is cancelled first, so the new time replaces the old one, even when it is
// shorter.
void Buff::BuffSetExpiry(const Real time, const bool replay) {
    expiryTimer.Cancel();
    expiryTimer.Start(time, kExpiryEvent, this, false, false);
    if (replay) AbonRefreshEffects();
}

// With 3 seconds left, a time of 5 restarts the timer at 5; with 8 left, nothing changes.
void Buff::BuffExtendTo(const Real time) {
    if (expiryTimer.GetRemaining() < time) BuffSetExpiry(time, ReplaysEffects());
}

// The time left has to be read before the cancel that ends the countdown.
void Buff::OnPaused() {
    remaining.SetValue(expiryTimer.GetRemaining());
    expiryTimer.Cancel();
}

void Buff::OnResumed() {
    if (remaining.Value() > kRealZero) BuffSetExpiry(remaining.Value(), false);
    remaining.SetValue(kRealZero);
}

// The hook and the unit refresh run while the effects and the type listener are still in place;
// AbonDetach drops those last.
void Buff::BuffRemove() {
    OnBuffRemove();
    GetAbilityServices().RefreshUnitAfterBuff(*this);
    expiryTimer.Cancel();
    OnBuffAfterRemove();
    AbonDetach();
}

void Buff::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kExpiryEvent) {
        AbilityABon::DeliverEvent(event);
        return;
    }
    // Handled even when the owner has dropped the buff already.
    if (Unit* const owner = OwnerUnitOfAbility()) RemoveAbility(*owner, this);
}

void Buff::ApplyBuffValue(Real value) {
    GetAbilityServices().BuffApplyValue(*this, value);
}

void Buff::ApplyToUnit(Agent& unit, Real duration) {
    GetAbilityServices().ApplyBuffToUnit(*this, unit, duration);
}

void Buff::RemoveBuff() {
    GetAbilityServices().BuffRemove(*this);
}

TESSERA_BIND_CLASS(AbilityABon, "ABon")
TESSERA_BIND_CLASS(Buff, "buff")

}  // namespace tessera
