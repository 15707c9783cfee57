/*
 * Deals a spell's damage to its target at once and leaves a separate short-lived object behind for
 * the cast's picture. The ability creates that object, hands it both units and two level times,
 * and keeps a handle to the latest one. From then on the object runs on its own timer events,
 * unless disabling the ability removes it early.
 */
#include "sim/abilities/classes/strikes/ability_anfd_direct_damage.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void SpellEffectObject::EffectStart(const Unit& caster, const Unit& target, const Real stageTime,
                                    const Real endTime) {
    SetToLiveAgent(sourceHandle, &caster);
    SetToLiveAgent(targetHandle, &target);
    effectId = kPictureShown;
    stageTimer.Start(stageTime, kStageEvent, this, false, false);
    endTimer.Start(endTime, kEndEvent, this, false, false);
}

void SpellEffectObject::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kStageEvent) {
        // The stage event ends the whole object and cancels the end timer with it. With a stage
        // time of 2 and an end time of 1, the picture goes at 1 and the object at 2.
        EffectRemove();
    } else if (event.code == kEndEvent) {
        effectId = -1;
    }
}

void SpellEffectObject::EffectRemove() {
    stageTimer.Cancel();
    endTimer.Cancel();
    effectId = -1;
    // The handle stops resolving to this object once it is removed, so a repeated call removes
    // nothing twice.
    if (ResolveHandle(Handle()) == this) RemoveAgent(this);
}

void AbilityANfd::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    // A second cast's object replaces the first here; the first runs out by its own timers.
    if (auto* const shown = dynamic_cast<SpellEffectObject*>(CreateAgent(SpellEffectObject::kTypeCode))) {
        shown->EffectStart(*caster, *target, LevelValue(1), LevelValue(2));
        SetToLiveAgent(effectObject, shown);
    }
    // The damage does not wait for the picture.
    DamageInfo hit = InitDamageInfo(LevelValue(3), kDamageKind, caster, kDamageFlags, 0);
    GetUnitServices().DamageUnit(*target, hit);
}

void AbilityANfd::OnDisabled() {
    AbilityAAsm::OnDisabled();
    // The effect may already have removed itself, in which case the handle gives null and only the
    // field is cleared.
    if (auto* const shown = dynamic_cast<SpellEffectObject*>(ResolveHandle(effectObject.Handle())))
        shown->EffectRemove();
    effectObject.Set(nullptr, 0);
}

TESSERA_BIND_CLASS(SpellEffectObject, "MNfd")
TESSERA_BIND_CLASS(AbilityANfd, "ANfd")

}  // namespace tessera
