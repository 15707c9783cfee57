#pragma once
// "Aami" (below "Aams"): shields its own owner from spells for a time, as "Aams" shields a target.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/passives/ability_aams_spell_shield_spell.h"

namespace tessera {

class AbilityAami : public AgentClass<AbilityAami, AbilityAams> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aami");
    static constexpr const char* kClassName = "Aami";
    static constexpr AbilityAnswers<1> kAnswers = {2};

    // Cast without a target.
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    void SpellEffect() override;
};

}  // namespace tessera
