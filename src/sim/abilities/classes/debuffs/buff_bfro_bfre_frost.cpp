/*
 * Keeps a state counter on the unit in step with two frost buffs, and attaches or renews the one
 * that stops it. Both buffs raise the same counter when attached and lower it when removed, so a
 * unit carrying both has two raises to undo.
 */
#include "sim/abilities/classes/debuffs/buff_bfro_bfre_frost.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"

namespace tessera {

void BuffBfro::OnBuffAttach() {
    if (Unit* const owner = OwnerUnit(*this)) UnitRaiseStateCounterA(*owner);
}

void BuffBfro::RemoveBuff() {
    // Taken before the base removal, which may cut the link to the owner; the counter would then
    // stay raised.
    Unit* const owner = OwnerUnit(*this);
    BuffBSPD::RemoveBuff();
    if (owner != nullptr) UnitLowerStateCounterA(*owner);
}

void BuffBfre::OnBuffAttach() {
    if (Unit* const owner = OwnerUnit(*this)) UnitRaiseStateCounterA(*owner);
}

void BuffBfre::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    BuffBSTN::RemoveBuff();
    if (owner != nullptr) UnitLowerStateCounterA(*owner);
}

void AttachOrRenewFrostStop(Unit& unit, const Real duration, Unit* const source) {
    if (auto* const carried =
            dynamic_cast<BuffBfre*>(FindAbility(unit, BuffBfre::kTypeCode, false, false, true, true))) {
        // Changes the carried buff instead of adding a second one.
        carried->StunBuffChange(duration, source, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBfre*>(CreateAgent(BuffBfre::kTypeCode));
    if (buff == nullptr) return;
    buff->StunBuffAttach(unit, source, duration, true, false, false, true);
    AddAbilityAndNotify(unit, *buff);
}

TESSERA_BIND_CLASS(BuffBfro, "Bfro")
TESSERA_BIND_CLASS(BuffBfre, "Bfre")

}  // namespace tessera
