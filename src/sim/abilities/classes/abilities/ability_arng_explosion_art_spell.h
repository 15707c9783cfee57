#pragma once
// "Arng" (below "AAsp"): a spell with its own order id whose data row also gives the explosion art
// of a unit that blows up; nothing more of its effect is known. Its field block has 48 items for
// the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityArng : public AgentClass<AbilityArng, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arng");
    static constexpr const char* kClassName = "Arng";
    static constexpr AbilityAnswers<1> kAnswers = {2};

    std::uint32_t GetOrderId() const override { return 0xD0111; }
};

}  // namespace tessera
