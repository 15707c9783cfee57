#pragma once
// "Afae" (below "AAat"): a targeted spell, cast by hand or automatically, that puts the buff "Bfae"
// on a unit: lower armor, and the caster's player detects the unit.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityAfae : public AgentClass<AbilityAfae, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afae");
    static constexpr const char* kClassName = "Afae";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00B6, 0xD00B7, 0xD00B5, 0};
};

}  // namespace tessera
