/*
 * Declares a stun buff that adds only its type code and class name and takes all its behaviour
 * from BuffBSTN.
 */
#pragma once
// "BUst" (below "BSTN").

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
