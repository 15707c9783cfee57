#pragma once
// "Bmil" (below "BBAR"): the armed-form buff of the call to arms: a worker that carries it stays in
// its armed form. Its field block has 46 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBmil : public AgentClass<BuffBmil, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bmil");
    static constexpr const char* kClassName = "Bmil";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sourceAbility", self.sourceAbility);
    }

    AgentHandleField sourceAbility;
};

}  // namespace tessera
