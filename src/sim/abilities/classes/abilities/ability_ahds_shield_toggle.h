#pragma once
// "AHds" (below "AAsp"): a toggled shield on its own owner (buff "BHds"): it strips the owner's
// dispellable buffs and holds one count of the owner's hide counter while it lasts; switching it
// off removes the buff, and the buff running out switches it off.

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

class AbilityAHds : public AgentClass<AbilityAHds, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHds");
    static constexpr const char* kClassName = "AHds";
    static constexpr AbilityAnswers<5> kAnswers = {0xD007A, 0xD007B, 2, 2, 1};
};

}  // namespace tessera
