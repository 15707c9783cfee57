#pragma once
// "Afbs" (below "ABon"): the base of the fire effects that a burning unit shows as its life falls
// (a small, a medium and a large fire for each race variant). Its field block has 43 items for the
// whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class AbilityAfbs : public AgentClass<AbilityAfbs, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afbs");
    static constexpr const char* kClassName = "Afbs";

    // Put on the unit with its effect art.
    void AttachFire(Unit& unit);
    // Taken off, it lets its art go.
    void OnRemoval() override;
};

}  // namespace tessera
