/*
 * Keeps the unit's armor in step with the aura by differences: the stored auraAmount comes off and
 * the new amount goes on, so repeated changes do not pile up.
 */
#include "sim/abilities/classes/auras/buff_bhad_armor_aura.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBHad::ApplyChangedAmount(const Real amount) {
    Unit* const unit = OwnerUnit(*this);
    // With 2 stored and 3 arriving, an armor of 7 becomes 7 - 2 + 3 = 8.
    if (unit != nullptr && !AbilitiesLocked(*unit))
        unit->armor.SetValue(unit->armor.Value() - auraAmount.Value() + amount);
    auraAmount.SetValue(amount);
}

void BuffBHad::RemoveBuff() {
    Unit* const unit = OwnerUnit(*this);
    if (unit != nullptr && !AbilitiesLocked(*unit))
        unit->armor.SetValue(unit->armor.Value() - auraAmount.Value());
    // Zeroed only after the subtraction that needs it.
    auraAmount.SetValue(kRealZero);
    BuffBAUR::RemoveBuff();
}

void BuffBHad::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const unit = OwnerUnit(*this);
    (unit != nullptr && AbilitiesLocked(*unit) ? extra : shown).armor += auraAmount.Value();
}

TESSERA_BIND_CLASS(BuffBHad, "BHad")

}  // namespace tessera
