#pragma once
// "AIvu" (below "AAsm"): an item spell with its own order id; nothing more of its effect is known.
// Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAIvu : public AgentClass<AbilityAIvu, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIvu");
    static constexpr const char* kClassName = "AIvu";
    static constexpr AbilityAnswers<2> kAnswers = {2, 1};

    std::uint32_t GetOrderId() const override { return 0xD0140; }
};

}  // namespace tessera
