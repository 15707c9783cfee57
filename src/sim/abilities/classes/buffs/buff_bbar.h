/*
 * Declares BuffBbar, which adds only its own type code and class name to BuffBdef and inherits all
 * its behaviour.
 */
#pragma once
// "Bbar" (below "Bdef").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/buffs/buff_bdef.h"

namespace tessera {

class BuffBbar : public AgentClass<BuffBbar, BuffBdef> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bbar");
    static constexpr const char* kClassName = "Bbar";
};

}  // namespace tessera
