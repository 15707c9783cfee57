#pragma once
// "Aloa" (below "AAsm"): the order that loads a unit into its owner's cargo hold ("Acar"), or only
// units of one type. Its field block has 59 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAloa : public AgentClass<AbilityAloa, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aloa");
    static constexpr const char* kClassName = "Aloa";
    static constexpr std::uint32_t kOrderId = 0xD004E;

    std::uint32_t GetOrderId() const override { return kOrderId; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("allowedUnitType", self.allowedUnitType);
    }

    // The one unit type the ability may load (a type code); 0 loads any.
    std::uint32_t allowedUnitType = 0;
};

}  // namespace tessera
