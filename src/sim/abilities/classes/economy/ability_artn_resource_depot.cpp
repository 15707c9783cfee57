/*
 * Marks units as depots for gold, lumber or both, and tells workers when one comes into use. The
 * marks are bits in the unit's own flags, so the return trip can test a depot without looking up
 * its ability.
 */
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"

#include "object/classes/class_binding.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/units/core/unit.h"

namespace tessera {

bool DepotTakesGold(const Unit& depot) {
    return (depot.unitFlags & kUnitFlagTakesGold) != 0;
}

bool DepotTakesLumber(const Unit& depot) {
    return (depot.unitFlags & kUnitFlagTakesLumber) != 0;
}

void AnnounceDepot(const Unit& depot, Unit* const builder) {
    if (!DepotTakesGold(depot) && !DepotTakesLumber(depot)) return;
    // In handle order, alike on every machine.
    for (AbilityAhrr* const gatherer : CollectAgentsOfType<AbilityAhrr>(AbilityAhrr::kTypeCode, true)) {
        const Unit* const worker = gatherer->OwnerUnitOfAbility();
        if (worker != nullptr && worker->ownerIndex == depot.ownerIndex) gatherer->OnDepotAvailable(depot);
    }
    // The builder comes after the gatherers and only if it belongs to the same player; true means
    // that a queued order keeps it from being sent, while a current one does not.
    if (builder != nullptr && builder->ownerIndex == depot.ownerIndex)
        AbilityAhrr::NotifyWorkerOfDepot(*builder, depot, true);
}

// The marks follow the base class's load because they are read from the level values.
void AbilityArtn::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    MarkOwner(unit);
}

// Bits are only ever set here, not cleared.
void AbilityArtn::MarkOwner(Unit& unit) const {
    // The first level's values decide, whatever level the ability is at.
    if (LevelTriple(kGoldSlot)[0].Value() != kRealZero) unit.unitFlags |= kUnitFlagTakesGold;
    if (LevelTriple(kLumberSlot)[0].Value() != kRealZero) unit.unitFlags |= kUnitFlagTakesLumber;
}

TESSERA_BIND_CLASS(AbilityArtn, "Artn")

}  // namespace tessera
