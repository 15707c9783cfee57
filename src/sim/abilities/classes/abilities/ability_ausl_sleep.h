#pragma once
// "AUsl" (below "AAsm"): puts a target unit to sleep (buff "BUsl", which ends early when the unit
// is damaged), with a short stun ("BUst") that keeps it from being woken at once.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAUsl : public AgentClass<AbilityAUsl, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUsl");
    static constexpr const char* kClassName = "AUsl";
    static constexpr AbilityAnswers<1> kAnswers = {0xD0103};
};

}  // namespace tessera
