#pragma once
// The per-unit ability a field puts on a unit it counts: one per unit however many fields overlap
// there, each further field raising its overlapCount; the last field to let the unit go removes it.

#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

template <typename PerUnit>
PerUnit* CarriedBy(const Unit& unit) {
    return dynamic_cast<PerUnit*>(FindAbility(unit, PerUnit::kTypeCode, false, false, true, true));
}

template <typename PerUnit>
void LetGo(Unit& unit) {
    PerUnit* const carried = CarriedBy<PerUnit>(unit);
    if (carried == nullptr) return;
    if (carried->overlapCount > 0) {
        --carried->overlapCount;
        return;
    }
    RemoveAbility(unit, carried);
}

}  // namespace tessera
