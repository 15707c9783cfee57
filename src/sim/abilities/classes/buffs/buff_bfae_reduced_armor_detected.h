#pragma once
// "Bfae" (below "Bsha"): the buff of "Afae": it lowers its unit's armor and lets the caster's
// player detect the unit.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"

namespace tessera {

class BuffBfae : public AgentClass<BuffBfae, BuffBsha> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bfae");
    static constexpr const char* kClassName = "Bfae";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("fireValue", self.fireValue);
    }

    RealMember fireValue;
};

}  // namespace tessera
