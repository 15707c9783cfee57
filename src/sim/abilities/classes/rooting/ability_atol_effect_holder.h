#pragma once
// "Atol" (below "ABon"): a plain effect holder. A unit type that lists it shows the ability's
// effect art on the unit while it has the ability; the art goes with the ability.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class AbilityAtol : public AgentClass<AbilityAtol, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Atol");
    static constexpr const char* kClassName = "Atol";

    // The class's integer constant (the root's first further query, as for the other classes
    // whose constant is named by what it answers).
    std::int32_t QueryEight() const override { return 3; }
    // Its art is released as it leaves the unit.
    void OnRemoval() override { AbonDetach(); }
};

}  // namespace tessera
