#pragma once
// "Alam" (below "AAsm"): the worker's side of a sacrifice: its order sends the unit into a building
// with "Asac", which trains a unit of type "ushd" in its place.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAlam : public AgentClass<AbilityAlam, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Alam");
    static constexpr const char* kClassName = "Alam";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00E9};

    // 2 for 0xD0002, 11 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override;
};

}  // namespace tessera
