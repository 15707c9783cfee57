/*
 * Declares the class for "AUsl" with its type code, its class name and the one id it answers; all
 * its behaviour is inherited from AbilityAAsm.
 */
#pragma once
// "AUsl" (below "AAsm").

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
