#pragma once
// "AEfn" (below "AAsm"): a spell cast on a point that destroys the trees around it and makes one
// timed unit of type "efon" for each, up to a number per level.

#include <cstdint>

#include "base/real.h"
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

class AbilityAEfn : public AgentClass<AbilityAEfn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEfn");
    static constexpr const char* kClassName = "AEfn";
    static constexpr AbilityAnswers<2> kAnswers = {0x1100004, 0xD00D0};

    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }
};

}  // namespace tessera
