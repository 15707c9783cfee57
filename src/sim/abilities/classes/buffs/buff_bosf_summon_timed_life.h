#pragma once
// "BOsf" (below "BTLF"): the timed life of a unit that "AOsf" summoned, with the effects it shows.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBOsf : public AgentClass<BuffBOsf, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOsf");
    static constexpr const char* kClassName = "BOsf";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spiritHandle", self.spiritHandle);
    }

    AgentHandleField spiritHandle;
};

}  // namespace tessera
