/*
 * Gives a summoned unit its timed life, remembers the spell that summoned it, and on the expiry
 * event ends the unit together with the buff. Other events go straight to the base class.
 */
#include "sim/abilities/classes/buffs/buff_bosf_summon_timed_life.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/buffs/buff_attach_and_notify.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBOsf::SummonApply(Unit& unit, const Real time, Ability* const spell) {
    BuffAttachAndNotify(*this, unit, time);
    SetToLiveAgent(spiritHandle, spell);
}

void BuffBOsf::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kExpiryEvent) {
        BuffBTLF::DeliverEvent(event);
        return;
    }
    // The owner and the spell are looked up before the base handles the expiry, because that takes
    // the buff off its unit.
    Unit* const unit = OwnerUnitOfAbility();
    // Held: the buff leaves its unit's list before the unit leaves the game.
    const platform::objects::RefPtr<Agent> held(this);
    GetAbilityServices().RefreshUnitAfterBuff(*this);
    auto* const spell = dynamic_cast<Ability*>(ResolveHandle(spiritHandle.Handle()));
    BuffBTLF::DeliverEvent(event);
    if (unit == nullptr || unit->IsDead() || (unit->unitFlags & kUnitFlagCarried) != 0) return;
    const Vector3 at = unit->position.GetPosition();
    // A spell that no longer resolves is null here, and the buff itself then stands in as the
    // ability whose effect is shown.
    GetAbilityServices().CreateAbilityEffectAt(spell != nullptr ? *spell : static_cast<Ability&>(*this), at.x,
                                               at.y, at.z);
    PushOutOfPlayTasks(*unit, true, false);
}

TESSERA_BIND_CLASS(BuffBOsf, "BOsf")

}  // namespace tessera
