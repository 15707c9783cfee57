#pragma once
// "Acyc" (below "AAsm"): a targeted spell that takes its target out of play for a time (buff
// "Bcyc"): lifted up, out of reach and unable to use its abilities, then put back.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAcyc : public AgentClass<AbilityAcyc, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acyc");
    static constexpr const char* kClassName = "Acyc";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00B0};
    // Refused: a target that is lifted already or cannot move.
    static constexpr std::int32_t kStatusCannotLift = 13;
    // Refused: a target of a type that flies (the flying path flag both ways).
    static constexpr std::int32_t kStatusFlying = 85;
    static constexpr std::int32_t kFlyingPathFlag = 4;

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The spell's effect on the target, its buffs of the removable kinds taken off, then (unless
    // it refuses orders) a "Bcyc" for heroDuration on a hero, else duration plus durationBonus.
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
    }

    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

}  // namespace tessera
