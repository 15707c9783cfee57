/*
 * Fades its unit out and, once the fade is complete, stops its attack from acquiring targets.
 * kFlagFading separates the two phases: set from the attach until the completed fade is noticed,
 * cleared afterwards. Only in the second phase do the owner's attacks and casts break the buff,
 * and only then does the removal have a suspended attack to resume.
 */
#include "sim/abilities/classes/passives/buff_binv_fading_invisibility.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/passives/ability_aivi_self_fade.h"
#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {

namespace {

AttackAbility* CarrierAttack(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

void BuffBinv::BinvAttach(Unit& unit, const Real lifetime, const Real fade) {
    fadeTime = fade;
    BuffAttach(unit, lifetime, true);
}

void BuffBinv::OnBuffAttach() {
    Unit* const carrier = OwnerUnitOfAbility();
    if (carrier == nullptr) return;
    // The listener and the flag are in place before the fade begins, so that a notice sent from
    // the start of the fade already finds the buff ready.
    ListenForUnitFadeChange(*carrier, this, true);
    flags |= kFlagFading;
    BeginUnitTimedState(*carrier, fadeTime);
}

void BuffBinv::BinvFadeComplete() {
    // Later notices for a unit already faded stop here, so the attack is suspended once and the
    // single resume in OnBuffRemove matches it.
    if ((flags & kFlagFading) == 0) return;
    if (const Unit* const carrier = OwnerUnitOfAbility()) {
        if (AttackAbility* const attack = CarrierAttack(*carrier)) {
            attack->AttackSuspendAcquire();
            attack->AttackStopEngaging(true);
        }
    }
    flags &= ~kFlagFading;
}

void BuffBinv::BinvBreak() {
    // An attack or cast during the fade-out leaves the buff on.
    if ((flags & kFlagFading) != 0) return;
    if (fadeTime > kBreakFadeTime && RealAbs(fadeTime - kBreakFadeTime) >= 0.001f) fadeTime = kBreakFadeTime;
    if (Unit* const carrier = OwnerUnitOfAbility()) RemoveAbility(*carrier, this);
}

void BuffBinv::OnBuffRemove() {
    Unit* const carrier = OwnerUnitOfAbility();
    if (carrier == nullptr) return;
    EndUnitTimedState(*carrier, kRealZero);
    ListenForUnitFadeChange(*carrier, this, false);
    // A buff removed before its fade completed never suspended the attack, so it must not resume
    // it.
    if ((flags & kFlagFading) != 0) return;
    if (AttackAbility* const attack = CarrierAttack(*carrier)) attack->AttackResumeAcquire();
}

void BuffBinv::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitFadeChange) {
        // The notice also comes when another fade joins; only a completed fade counts.
        const Unit* const carrier = OwnerUnitOfAbility();
        if (carrier != nullptr && (carrier->unitFlags & Unit::kFlagFaded) != 0) BinvFadeComplete();
        return;
    }
    Buff::DeliverEvent(event);
}

void BuffBinv::OnUnitNotification(Agent* /*value*/) {
    BinvBreak();
}

void BuffBinv::OnOwnerCast(Ability& spell) {
    // The two spells that give this buff do not break it, so a faded unit can cast them and stay
    // faded.
    if (dynamic_cast<AbilityAivs*>(&spell) != nullptr || dynamic_cast<AbilityAIvi*>(&spell) != nullptr)
        return;
    BinvBreak();
}

TESSERA_BIND_CLASS(BuffBinv, "Binv")

}  // namespace tessera
