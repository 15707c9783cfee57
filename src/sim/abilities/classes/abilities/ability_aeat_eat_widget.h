#pragma once
// "Aeat" (below "AAsm"): a channelled ability that eats a target widget: the target's life goes to
// 0 at once, the owner's other abilities wait while the channel runs, and the owner gains life when
// it completes.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAeat : public AgentClass<AbilityAeat, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aeat");
    static constexpr const char* kClassName = "Aeat";
    static constexpr AbilityAnswers<4> kAnswers = {0x2108008, 0xD00B2, 0, 1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("eatValue", self.eatValue);
    }

    RealMember eatValue;
};

}  // namespace tessera
