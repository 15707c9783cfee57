#pragma once
// "BUst" (below "BSTN"): the short stun of "AUsl" that keeps a sleeping unit from being woken at
// once.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBUst : public AgentClass<BuffBUst, BuffBSTN> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUst");
    static constexpr const char* kClassName = "BUst";
};

}  // namespace tessera
