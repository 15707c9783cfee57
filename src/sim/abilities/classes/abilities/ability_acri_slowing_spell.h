#pragma once
// "Acri" (below "AAsm"): a targeted spell that puts the slowing buff "Bcri" on its target for a
// time of its level: slower movement and attacks, and less weapon damage.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAcri : public AgentClass<AbilityAcri, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acri");
    static constexpr const char* kClassName = "Acri";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00DD, 0x100008};

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    // A new "Bcri" for the target's time (heroDuration on a hero, else duration plus
    // durationBonus) with the level's movement, attack and damage fractions (dataA to dataC); a
    // target that carries one already only has its time renewed.
    void SpellEffect() override;
};

}  // namespace tessera
