#pragma once
// "Agmb" (below "abil"): the mine ability, which holds the amount of the first resource a mine
// unit has left ("Agld" and "Apgm" stand below it).

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

inline constexpr TypeCode kMineAbilityCode = CodeFromString("Agmb");

class AbilityAgmb : public AgentClass<AbilityAgmb, Ability> {
  public:
    static constexpr TypeCode kTypeCode = kMineAbilityCode;
    static constexpr const char* kClassName = "Agmb";

    std::int32_t mineAmount = 0;
};

}  // namespace tessera
