#pragma once
// "Abar" (below "AAms"): a targeted spell, cast by hand or automatically, that puts the timed buff
// "Bbar" on a unit, or renews the one the unit already carries.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aams_ready_watch_spell_base.h"

namespace tessera {

class AbilityAbar : public AgentClass<AbilityAbar, AbilityAAms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abar");
    static constexpr const char* kClassName = "Abar";
    static constexpr AbilityAnswers<5> kAnswers = {1, 0xD00A8, 0xD00A9, 0xD00A7, 8};
};

}  // namespace tessera
