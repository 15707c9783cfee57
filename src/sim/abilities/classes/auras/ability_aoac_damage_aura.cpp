/*
 * Supplies the damage aura's own way of making its buff, which needs more arguments than the
 * base's attach.
 */
#include "sim/abilities/classes/auras/ability_aoac_damage_aura.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/auras/buff_boac_weapon_damage_aura.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

// A null result tells AuraGiveBuff that there is no buff to set an amount on.
BuffBAUR* AbilityAOac::AuraCreateBuff(Unit& unit) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const buff = owner != nullptr ? dynamic_cast<BuffBOac*>(CreateAgent(kBuffCode)) : nullptr;
    if (buff == nullptr) return nullptr;
    buff->WeaponAuraAttach(*owner, unit, true, true);
    AddAbilityAndNotify(unit, *buff);
    return buff;
}

TESSERA_BIND_CLASS(AbilityAOac, "AOac")

}  // namespace tessera
