/*
 * Gives the ability's own unit the shield of "Aams" through the inherited ShieldUnit; without an
 * owner nothing happens.
 */
#include "sim/abilities/classes/passives/ability_aami_self_spell_shield.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAami::SpellEffect() {
    if (Unit* const owner = OwnerUnitOfAbility()) ShieldUnit(*owner);
}

TESSERA_BIND_CLASS(AbilityAami, "Aami")

}  // namespace tessera
