#pragma once
// "BHav" (below "BBAR"): the buff of "AHav" that carries its transformation: more armor, life and
// damage, and other units' spells refused. Its field block has 48 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBHav : public AgentClass<BuffBHav, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHav");
    static constexpr const char* kClassName = "BHav";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("armorBonus", self.armorBonus);
        v("lifeBonus", self.lifeBonus);
        v("damageBonus", self.damageBonus);
    }

    RealMember armorBonus;
    RealMember lifeBonus;
    std::uint32_t damageBonus = 0;
};

}  // namespace tessera
