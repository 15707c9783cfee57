/*
 * Fades the caster itself by passing its owner to GiveFadeOfSpell, so duration and fade time come
 * from this ability's own level.
 */
#include "sim/abilities/classes/passives/ability_aivi_self_fade.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAIvi::SpellEffect() {
    if (Unit* const owner = OwnerUnitOfAbility()) GiveFadeOfSpell(*this, *owner);
}

TESSERA_BIND_CLASS(AbilityAIvi, "AIvi")

}  // namespace tessera
