#pragma once
// "Aroa" (below "AAsp"): a roar: every unit around the caster that the ability may target gets the
// damage buff "Broa" for a time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAroa : public AgentClass<AbilityAroa, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aroa");
    static constexpr const char* kClassName = "Aroa";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00C4, 0x100001};
};

}  // namespace tessera
