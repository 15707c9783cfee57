#pragma once
// "Avul" (below "ABon"): a passive that keeps its unit invulnerable (agent flag 0x8) while it is
// on the unit. Several may be on one unit at once: the flag goes only with the last of them.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class AbilityAvul : public AgentClass<AbilityAvul, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Avul");
    static constexpr const char* kClassName = "Avul";

    // The unit becomes invulnerable; the first holder announces it (0xD01A4), as the unit leaves
    // the reach of whatever attacked it.
    void OnAdded() override;
    // The flag is cleared unless another "Avul" still holds the unit.
    void OnRemoval() override;

    // The "Avul" abilities of the unit other than except.
    static int CountHolders(const Unit& unit, const Agent* except);
};

}  // namespace tessera
