#pragma once
// "AEbu" (below "ANbu"): the build ability of the second race's workers, a kind of "ANbu".

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_anbu_build_inside_site.h"

namespace tessera {

class AbilityAEbu : public AgentClass<AbilityAEbu, AbilityANbu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEbu");
    static constexpr const char* kClassName = "AEbu";
};

}  // namespace tessera
