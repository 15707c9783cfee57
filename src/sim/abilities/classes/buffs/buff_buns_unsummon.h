#pragma once
// "Buns" (below "BlDT"): the buff of unsummon "Auns": its building loses life each second, and its
// player is paid back a share of the building's cost.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBuns : public AgentClass<BuffBuns, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Buns");
    static constexpr const char* kClassName = "Buns";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 0x400000};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unsValue1", self.unsValue1);
        v("unsValue2", self.unsValue2);
        v("unsValue3", self.unsValue3);
    }

    RealMember unsValue1;
    RealMember unsValue2;
    RealMember unsValue3;
};

}  // namespace tessera
