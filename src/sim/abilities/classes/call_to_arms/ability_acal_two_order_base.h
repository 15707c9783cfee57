#pragma once
// "Acal" (below "powr"): the base of abilities with two orders and two command buttons, such as the
// call to arms of a building ("Amic") and its workers ("Amil"). Its field block has 42 items for
// the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAcal : public AgentClass<AbilityAcal, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acal");
    static constexpr const char* kClassName = "Acal";
    static constexpr AbilityAnswers<8> kAnswers = {kNoOrderId, kNoOrderId, 2, 2, 1, 1, 0, 0};
};

}  // namespace tessera
