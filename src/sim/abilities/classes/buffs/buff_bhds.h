/*
 * Declares a buff that adds only its code, class name and answers to Buff. It has no fields or
 * overrides, so attach, expiry and removal run as the base class defines them.
 */
#pragma once
// "BHds" (below "buff").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class BuffBHds : public AgentClass<BuffBHds, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHds");
    static constexpr const char* kClassName = "BHds";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

}  // namespace tessera
