#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"

namespace tessera {

bool DepotTakesGold(const Unit& depot) {
    return (depot.unitFlags & kUnitFlagTakesGold) != 0;
}

bool DepotTakesLumber(const Unit& depot) {
    return (depot.unitFlags & kUnitFlagTakesLumber) != 0;
}

void AbilityArtn::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    MarkOwner(unit);
}

void AbilityArtn::MarkOwner(Unit& unit) const {
    // The first level's values decide, whatever level the ability is at.
    if (LevelTriple(kGoldSlot)[0].Value() != kRealZero) unit.unitFlags |= kUnitFlagTakesGold;
    if (LevelTriple(kLumberSlot)[0].Value() != kRealZero) unit.unitFlags |= kUnitFlagTakesLumber;
}

TESSERA_BIND_CLASS(AbilityArtn, "Artn")

}  // namespace tessera
