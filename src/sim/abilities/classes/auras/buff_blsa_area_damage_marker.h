#pragma once
// "Blsa" (below "BAOE"): the marker of a unit that a "Blsh" tick hurt within the current interval;
// it lasts one interval and differs from "BAOE" by its code alone.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"

namespace tessera {

class BuffBlsa : public AgentClass<BuffBlsa, BuffBAOE> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Blsa");
    static constexpr const char* kClassName = "Blsa";
};

}  // namespace tessera
