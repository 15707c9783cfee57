#pragma once
// "AIdm" (below "AAsm"): an item spell on a unit with its own order id; nothing more of its effect
// is known.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAIdm : public AgentClass<AbilityAIdm, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIdm");
    static constexpr const char* kClassName = "AIdm";
    static constexpr AbilityAnswers<2> kAnswers = {0xD012C, 0x1000004};

    Real GetLevelSlot1() const { return LevelValue(1); }
};

}  // namespace tessera
