/*
 * Declares AbilityASnP on top of AbilityABbs, adding just the type code and class name; its
 * behaviour is inherited from the base.
 */
#pragma once
// "ASnP" (below "ABbs").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_abbs.h"

namespace tessera {

class AbilityASnP : public AgentClass<AbilityASnP, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ASnP");
    static constexpr const char* kClassName = "ASnP";
};

}  // namespace tessera
