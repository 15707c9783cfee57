/*
 * Strips the removable buffs once as the data loads, then answers each offered ability with a
 * refusal or 0. HandleOffer first rules out the cases where the passive does not work, then the
 * codes that may pass, and leaves the rest to SpellBlockRefuses.
 */
#include "sim/abilities/classes/passives/ability_amim_spell_immunity.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The removable buffs a spell-blocker strips when it takes hold.
constexpr BuffFilter kStrippedBuffs{.kind = 1, .bySecond = true, .byFirst = true};

}  // namespace

void AbilityAmim::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAbt::AbilityLoadData(unit, row);
    RemoveBuffsMatching(unit, kStrippedBuffs);
}

std::int32_t AbilityAmim::HandleOffer(const std::uint32_t code, void* const data) {
    const Ability* const incoming = OfferedAbility(code, data);
    const Unit* const owner = OwnerUnitOfAbility();
    // The 0 returned here and below means no objection from this passive.
    if (incoming == nullptr || owner == nullptr || owner->IsDead() || disableCount > 0) return 0;
    if (!AbilityCostCheck(nullptr)) return 0;
    const bool boundOrImage =
        (owner->statusWord & kStatusBound) != 0 || (owner->unitFlags & kUnitFlagImage) != 0;
    // Either owner state is enough to let the passing codes through. With neither, they are judged
    // by SpellBlockRefuses like any other spell.
    if (boundOrImage && PassesSpellBlock(incoming->GetTypeCode())) return 0;
    return SpellBlockRefuses(*incoming) ? kStatusSpellBlocked : 0;
}

TESSERA_BIND_CLASS(AbilityAmim, "Amim")

}  // namespace tessera
