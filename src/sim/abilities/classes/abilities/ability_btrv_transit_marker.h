#pragma once
// "Btrv" (below "abil"): a marker without behaviour that a unit carries while in transit, so that a
// group transport never picks it again.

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

class AbilityBtrv : public AgentClass<AbilityBtrv, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Btrv");
    static constexpr const char* kClassName = "Btrv";
    static constexpr AbilityAnswers<1> kAnswers = {0};
};

}  // namespace tessera
