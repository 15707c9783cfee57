#pragma once
// "Bvul" (below "BINV"): the buff that the item spell "AIpm" gives its own owner for a time, the
// timed form of the passive "Avul" that holds one count of its unit's hide counter. Its field block
// has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

// Hides the unit it is attached to while attached (as every "BINV" buff).
class BuffBvul : public AgentClass<BuffBvul, BuffBINV> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bvul");
    static constexpr const char* kClassName = "Bvul";
};

}  // namespace tessera
