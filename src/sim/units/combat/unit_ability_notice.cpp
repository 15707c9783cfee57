/*
 * Passes one value to the abilities on a unit's list; the callback returns true so that the walk
 * goes on.
 */
#include "sim/units/combat/unit_ability_notice.h"

#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"

namespace tessera {

void NotifyUnitAbilities(const Unit& unit, Agent* const value) {
    ForEachAbility(unit, [value](UnitOwnedAgent&, AbilityOperations& ops) {
        ops.OnUnitNotification(value);
        return true;
    });
}

}  // namespace tessera
