#pragma once
// "AHav" (below "AAsp"): a spell without a target that transforms its owner for a time (buff
// "BHav"): the model grows, armor, life and damage rise, removable buffs go and other units' spells
// are refused; during the one-second change at each end the owner can use almost none of its
// abilities.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAHav : public AgentClass<AbilityAHav, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHav");
    static constexpr const char* kClassName = "AHav";
    static constexpr AbilityAnswers<3> kAnswers = {0xD0076, 2, 1};
    // While this GameAgent flag is set the ability's value is zero.
    static constexpr std::uint32_t kFlagSuppressed = 0x10000;

    // Zero while kFlagSuppressed is set, else one half.
    Real GetAvatarValue() const { return (flags & kFlagSuppressed) != 0 ? kRealZero : 0.5f; }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.avatarTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("avatarHandle", self.avatarHandle);
    }

    AgentHandleField avatarHandle;
    TimerMember avatarTimer;
};

}  // namespace tessera
