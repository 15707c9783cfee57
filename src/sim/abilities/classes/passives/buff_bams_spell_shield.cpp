/*
 * Refuses offered spells for its unit while the buff lasts. The attach and the removal both
 * announce the change, since what may target the unit differs on either side of them.
 */
#include "sim/abilities/classes/passives/buff_bams_spell_shield.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

namespace {

void AnnounceStateChange(Unit& unit) {
    NotifyWidgetGone(unit);
    FireUnitAlert(unit);
}

}  // namespace

void BuffBams::BamsAttach(Unit& unit, const Real lifetime) {
    BuffAttach(unit, lifetime, true);
    AnnounceStateChange(unit);
}

void BuffBams::OnBuffRemove() {
    if (Unit* const owner = OwnerUnitOfAbility()) AnnounceStateChange(*owner);
}

std::int32_t BuffBams::HandleOffer(const std::uint32_t code, void* const data) {
    const Ability* const incoming = OfferedAbility(code, data);
    // The passing codes are let through before SpellBlockRefuses is asked, whatever state the unit
    // is in; "Amim" does this only for a bound unit or an image.
    if (incoming == nullptr || PassesSpellBlock(incoming->GetTypeCode())) return 0;
    return SpellBlockRefuses(*incoming) ? kStatusSpellBlocked : 0;
}

TESSERA_BIND_CLASS(BuffBams, "Bams")

}  // namespace tessera
