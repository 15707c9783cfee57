#pragma once
// "Agmb" (below "abil"): the mine ability, which holds the amount of the first resource a mine
// unit has left ("Agld" and "Apgm" stand below it).

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kMineAbilityCode = CodeFromString("Agmb");

class AbilityAgmb : public AgentClass<AbilityAgmb, Ability> {
  public:
    static constexpr TypeCode kTypeCode = kMineAbilityCode;
    static constexpr const char* kClassName = "Agmb";

    // 0 when the unit may use the mine, else the refusing status.
    virtual std::int32_t CheckMineUser(const Unit& /*unit*/) const { return 0; }

    std::int32_t goldRemaining = 0;
};

}  // namespace tessera
