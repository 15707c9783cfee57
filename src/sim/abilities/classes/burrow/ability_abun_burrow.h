#pragma once
// "Abun" (below "Acar"): the hold of a burrow, a building its workers shelter in. It holds and
// lets go of its units as any hold does; its hold class tells it apart.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"

namespace tessera {

class AbilityAbun : public AgentClass<AbilityAbun, AbilityAcar> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abun");
    static constexpr const char* kClassName = "Abun";
    static constexpr std::int32_t kHoldClassBurrow = 114;

    std::int32_t HoldClass() const override { return kHoldClassBurrow; }
    // The class's yes-or-no constant (the root's first further query, as for "Atol" and "Awrp").
    std::int32_t QueryEight() const override { return 1; }
};

}  // namespace tessera
