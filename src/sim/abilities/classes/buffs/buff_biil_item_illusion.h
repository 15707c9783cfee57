#pragma once
// "BIil" (below "BOmi"): the illusion buff of a copy that the item "AIil" makes.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"

namespace tessera {

class BuffBIil : public AgentClass<BuffBIil, BuffBOmi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BIil");
    static constexpr const char* kClassName = "BIil";
};

}  // namespace tessera
