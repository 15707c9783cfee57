#pragma once
// "AHre" (below "AUan"): the hero's raise of the dead, which brings its own player's units back
// first, to their own players and whole.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"

namespace tessera {

class AbilityAHre : public AgentClass<AbilityAHre, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHre");
    static constexpr const char* kClassName = "AHre";
    static constexpr std::uint32_t kOrderId = 0xD007E;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t RaisePrefersOwnUnits() const override { return 1; }
    std::int32_t RaiseForCaster() const override { return 0; }
};

}  // namespace tessera
