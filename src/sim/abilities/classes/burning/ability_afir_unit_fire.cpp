/*
 * A repeating tick drives the fire: OnEnabled starts it, DeliverEvent passes it to UpdateFire, and
 * that turns the unit's life into a band and the band into an effect code. The handle currentFire
 * is the record of the effect on the unit, so PutOutFire removes the effect and clears the handle
 * together. When the unit leaves play with a fire showing, the effect goes first and then the
 * ability itself.
 */
#include "sim/abilities/classes/burning/ability_afir_unit_fire.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/burning/fire_effects.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

namespace {

constexpr Real kShortestTick = 1.5f;
constexpr Real kLongestTick = 3.0f;
constexpr Real kTickPerLife = 0.0005f;

}  // namespace

std::int32_t FireBand(const Real life, const Real maximum) {
    // A maximum of zero counts as no life left, so it gives band 3 instead of a division by zero.
    const Real fraction = maximum == kRealZero ? kRealZero : life / maximum;
    if (fraction <= 0.25f) return 3;
    if (fraction <= 0.5f) return 2;
    if (fraction <= 0.75f) return 1;
    return 0;
}

Real FireTickInterval(const Real maximum) {
    // The upper bound is reached at a maximum life of 3000: 1.5 + 3000 * 0.0005 = 3.
    const Real interval = kShortestTick + maximum * kTickPerLife;
    if (interval < kShortestTick) return kShortestTick;
    if (interval > kLongestTick) return kLongestTick;
    return interval;
}

void AbilityAfir::OnEnabled() {
    Ability::OnEnabled();
    // The tick is started once, with the unit's maximum life at its attach; a loaded tick runs on.
    if (tickTimer.IsScheduled()) return;
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr) return;
    tickTimer.Start(FireTickInterval(unit->GetLifeMaximum()), kTickEvent, this, true, false);
    ListenForUnitLeavesPlay(*unit, this, true);
}

AbilityAfbs* AbilityAfir::CurrentFire() const {
    return dynamic_cast<AbilityAfbs*>(ResolveHandle(currentFire.Handle()));
}

void AbilityAfir::PutOutFire(Unit& unit) {
    if (AbilityAfbs* const fire = CurrentFire()) RemoveAbility(unit, fire);
    currentFire.Clear();
}

void AbilityAfir::UpdateFire() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr || (unit->unitFlags & kUnitFlagsFireHeld) != 0) return;
    const std::int32_t band = FireBand(unit->GetLife(), unit->GetLifeMaximum());
    if (band == 0) {
        PutOutFire(*unit);
        return;
    }
    const FireEffectCodes* const codes = FireCodes();
    // Band 0 has returned above, so bands 1 to 3 index entries 0 to 2. A class without codes gets
    // 0, which puts out a fire and makes none.
    const TypeCode wanted = codes != nullptr ? (*codes)[static_cast<std::size_t>(band - 1)] : 0;
    const AbilityAfbs* const shown = CurrentFire();
    if (shown != nullptr && wanted != 0 && shown->GetTypeCode() == wanted) return;
    // The old fire goes before the new one is made, as the handle holds just one. If the creation
    // fails, the unit shows no fire and the next tick tries again.
    PutOutFire(*unit);
    if (wanted == 0) return;
    auto* const fire = dynamic_cast<AbilityAfbs*>(CreateAgent(wanted));
    if (fire == nullptr) return;
    fire->AttachFire(*unit);
    AddAbility(*unit, *fire);
    SetToLiveAgent(currentFire, fire);
}

void AbilityAfir::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kTickEvent) {
        UpdateFire();
        return;
    }
    if (event.code == kEventUnitLeavesPlay) {
        Unit* const unit = OwnerUnitOfAbility();
        if (unit == nullptr || CurrentFire() == nullptr) return;
        PutOutFire(*unit);
        // Last: this removes the ability itself.
        RemoveAbility(*unit, this);
        return;
    }
    Ability::DeliverEvent(event);
}

void AbilityAfir::OnRemoval() {
    // The timer and the listener both name this ability as their receiver, so both end before the
    // base's removal.
    tickTimer.Cancel();
    if (Unit* const unit = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*unit, this, false);
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAfir, "Afir")
TESSERA_BIND_CLASS(AbilityAfih, "Afih")
TESSERA_BIND_CLASS(AbilityAfio, "Afio")
TESSERA_BIND_CLASS(AbilityAfiu, "Afiu")
TESSERA_BIND_CLASS(AbilityAfin, "Afin")

}  // namespace tessera
