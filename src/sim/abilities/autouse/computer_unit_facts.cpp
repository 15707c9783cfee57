/*
 * Tells whether a unit is computer-controlled by testing one bit of its flags.
 */
#include "sim/abilities/autouse/computer_unit_facts.h"

#include "sim/units/core/unit.h"

namespace tessera {

bool IsComputerControlled(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagComputerControlled) != 0;
}

}  // namespace tessera
