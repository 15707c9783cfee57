#pragma once
// "AEmb" (below "AAsm"): a spell that launches the beam "MEmb" at a unit: the beam takes mana from
// it, deals the same amount as damage and shows the number as floating text.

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

class AbilityAEmb : public AgentClass<AbilityAEmb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEmb");
    static constexpr const char* kClassName = "AEmb";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00D3};

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.embersTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("embersHandle", self.embersHandle);
    }

    AgentHandleField embersHandle;
    TimerMember embersTimer;
};

}  // namespace tessera
