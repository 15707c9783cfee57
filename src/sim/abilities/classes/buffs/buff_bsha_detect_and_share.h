#pragma once
// "Bsha" (below "Bdet"): a detection buff that also shares its unit with one player while it lasts.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBsha : public AgentClass<BuffBsha, BuffBdet> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bsha");
    static constexpr const char* kClassName = "Bsha";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

}  // namespace tessera
