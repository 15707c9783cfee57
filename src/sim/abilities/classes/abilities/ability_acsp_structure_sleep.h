#pragma once
// "ACsp" (below "Asla"): the sleep of structures: the variant of "Asla" that a structure gets when
// its type asks for it, and that also wakes on two further occasions.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"

namespace tessera {

class AbilityACsp : public AgentClass<AbilityACsp, AbilityAsla> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACsp");
    static constexpr const char* kClassName = "ACsp";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    // Set while the owner is asleep by this ability.
    static constexpr std::uint32_t kFlagAsleep = 0x100;

    // Clears kFlagAsleep and wakes the owner.
    void Wake();
    // Sets kFlagAsleep and puts the owner to sleep.
    void Sleep();
};

}  // namespace tessera
