#pragma once
// "Abrf" (below "Amor"): a form change of a caster (a kind of "Amor") with a timer of its own; a
// computer player uses it when another caster of the same type with at least as much mana stands
// near, and turns back once its mana is full.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"

namespace tessera {

class AbilityAbrf : public AgentClass<AbilityAbrf, AbilityAmor> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abrf");
    static constexpr const char* kClassName = "Abrf";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00AA, 0xD00AB, 2, 2};

    // The change into the second form, and the way back.
    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    std::uint32_t GetAlternateOrderId() const override { return kAnswers[1]; }

    // Every item of Amor's state, then formTimer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.formTimer);
    }

    TimerMember formTimer;
};

}  // namespace tessera
