/*
 * Carries one strike of a chain from launch to impact. Launching stores the units, the damage and
 * the spell as handles and starts two timers; the hit timer deals the damage and passes control
 * back to the spell, while the removal timer takes the bolt away. The spell may launch a further
 * bolt during the hit, so several can exist at once.
 */
#include "sim/abilities/classes/strikes/effect_xocl_chain_bolt.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/strikes/ability_aocl_chain_bolt_spell.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void TimedObjectXOcl::BoltLaunch(const Unit& from, const Unit& to, const Real damage, const Unit& castBy,
                                 const AbilityAOcl& spell, const Real hitDelay, const Real removalDelay) {
    SetToLiveAgent(sourceHandle, &from);
    SetToLiveAgent(targetHandle, &to);
    hitDamageKind = kBoltDamageKind;
    hitDamage.SetValue(damage);
    SetToLiveAgent(caster, &castBy);
    SetToLiveAgent(nextTarget, &spell);
    hitTimer.Start(hitDelay, kHitEvent, this, false, false);
    removalTimer.Start(removalDelay, kRemovalEvent, this, false, false);
}

void TimedObjectXOcl::BoltHit() {
    // Without the spell the damage is still dealt, but there is no further jump and no block to
    // lower.
    auto* const spell = dynamic_cast<AbilityAOcl*>(ResolveHandle(nextTarget.Handle()));
    auto* const target = dynamic_cast<Unit*>(ResolveHandle(targetHandle.Handle()));
    if (target != nullptr && !target->IsDead()) {
        DamageInfo hit =
            InitDamageInfo(hitDamage.Value(), hitDamageKind, ResolveHandle(sourceHandle.Handle()), 0, 0);
        GetUnitServices().DamageUnit(*target, hit);
    }
    if (spell == nullptr) return;
    // A target gone before the bolt arrived ends the chain; its block is lowered all the same.
    if (target == nullptr || target->IsDead()) {
        spell->AbilityRemoveBlock();
        return;
    }
    spell->Next(*target);
}

void TimedObjectXOcl::DeliverEvent(platform::objects::Event& event) {
    // Holds a reference for the whole call, so that this object outlives its own removal inside
    // BoltRelease.
    const platform::objects::RefPtr<Agent> keep(this);
    if (event.code == kHitEvent) {
        BoltHit();
    } else if (event.code == kRemovalEvent) {
        BoltRelease();
    }
}

void TimedObjectXOcl::BoltRelease() {
    // Releasing a bolt before its hit delay has passed cancels the strike: it deals no damage and
    // asks for no further jump.
    hitTimer.Cancel();
    removalTimer.Cancel();
    if (ResolveHandle(Handle()) == this) RemoveAgent(this);
}

TESSERA_BIND_CLASS(TimedObjectXOcl, "XOcl")

}  // namespace tessera
