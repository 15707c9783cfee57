#pragma once
// "Bbar" (below "Bdef"): the timed buff that "Abar" puts on a unit: the armor buff of "Bdef" with a
// value of the spell's level; a second cast renews its time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/buffs/buff_bdef_armor_bonus.h"

namespace tessera {

class BuffBbar : public AgentClass<BuffBbar, BuffBdef> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bbar");
    static constexpr const char* kClassName = "Bbar";
};

}  // namespace tessera
