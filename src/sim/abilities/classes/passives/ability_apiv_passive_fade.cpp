/*
 * Runs the owner's fade for as long as the ability is enabled. OnEnabled begins it and OnDisabled
 * ends it, while an attack or a cast of the owner ends it and begins it anew.
 */
#include "sim/abilities/classes/passives/ability_apiv_passive_fade.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {

namespace {

constexpr std::int32_t kDurationSlot = 5;

}  // namespace

void AbilityApiv::ApivBeginFade() {
    if (Unit* const owner = OwnerUnitOfAbility()) BeginUnitTimedState(*owner, LevelValue(kDurationSlot));
}

void AbilityApiv::ApivEndFade() {
    if (Unit* const owner = OwnerUnitOfAbility()) EndUnitTimedState(*owner, kRealZero);
}

void AbilityApiv::ApivRestartFade() {
    // OnDisabled has ended the fade already; a restart here would hide the owner again with the
    // ability off.
    if (disableCount > 0) return;
    ApivEndFade();
    ApivBeginFade();
}

void AbilityApiv::OnEnabled() {
    AbilityABon::OnEnabled();
    ApivBeginFade();
}

void AbilityApiv::OnDisabled() {
    ApivEndFade();
    AbilityABon::OnDisabled();
}

void AbilityApiv::OnUnitNotification(Agent* /*value*/) {
    ApivRestartFade();
}

void AbilityApiv::OnOwnerCast(Ability& /*spell*/) {
    ApivRestartFade();
}

TESSERA_BIND_CLASS(AbilityApiv, "Apiv")

}  // namespace tessera
