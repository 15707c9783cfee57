#include "sim/abilities/classes/abilities/ability_adev_devour.h"

#include "object/classes/class_binding.h"

namespace tessera {

void AbilityAdev::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAloa::AbilityLoadData(unit, row);
    allowedUnitType = 0;
}

TESSERA_BIND_CLASS(AbilityAdev, "Adev")

}  // namespace tessera
