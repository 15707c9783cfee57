#pragma once
// "AInv" (below "AAin").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

// The unit's six inventory slots.
class AbilityAInv : public AgentClass<AbilityAInv, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AInv");
    static constexpr const char* kClassName = "AInv";
    static constexpr AbilityAnswers<1> kAnswers = {4};
    static constexpr std::int32_t kSlots = 6;

    // 13 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override { return orderId == 0xD0003 ? 13 : 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("items", self.items);
        v("invWord1", self.invWord1);
        v("invWord2", self.invWord2);
    }

    // The item in each slot; (-1, -1) for an empty slot.
    CountedArray<AgentHandleField, kSlots> items;
    std::uint32_t invWord1 = 0;
    std::uint32_t invWord2 = 0;
};

}  // namespace tessera
