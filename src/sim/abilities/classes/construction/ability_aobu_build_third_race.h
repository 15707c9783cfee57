#pragma once
// "AObu" (below "ANbu"): the build ability of the third race's workers, a kind of "ANbu".

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_anbu_build_inside_site.h"

namespace tessera {

class AbilityAObu : public AgentClass<AbilityAObu, AbilityANbu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AObu");
    static constexpr const char* kClassName = "AObu";
};

}  // namespace tessera
