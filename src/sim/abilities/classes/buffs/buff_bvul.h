#pragma once
// "Bvul" (below "BINV"): its field block has 44 items for the whole object.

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
