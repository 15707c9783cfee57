/*
 * Adds an armor amount to a unit and later subtracts the same amount. Apply stores the amount in
 * armorBonus before using it, and RemoveBuff and Report read it from there.
 */
#include "sim/abilities/classes/buffs/buff_bdef_armor_bonus.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBdef::Apply(Unit& unit, Real time, Real armor) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttach(*this, unit, time, 1);
    armorBonus.SetValue(armor);
    // The bonus is a difference, not a saved total: armor 2 with a bonus of 3 becomes 5, and if
    // something else adds 1 meanwhile, removal turns 6 into 3.
    unit.armor.SetValue(unit.armor.Value() + armorBonus.Value());
}

void BuffBdef::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    owner->armor.SetValue(owner->armor.Value() - armorBonus.Value());
}

void BuffBdef::Report(Real* first, Real* second) const {
    if (first == nullptr || second == nullptr) return;
    const Unit* const owner = OwnerUnit(*this);
    const bool toSecond = owner != nullptr && (owner->unitFlags & kUnitFlagSecondRecord) != 0;
    *(toSecond ? second : first) = armorBonus.Value();
}

TESSERA_BIND_CLASS(BuffBdef, "Bdef")

}  // namespace tessera
