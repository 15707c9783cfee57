#pragma once
// "Bcyc" (below "buff"): the buff of "Acyc": it holds its unit out of play (lifted up, out of
// reach, its abilities unusable) until it ends, then puts the unit back.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class Unit;

class BuffBcyc : public AgentClass<BuffBcyc, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcyc");
    static constexpr const char* kClassName = "Bcyc";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    using EffectRef = TypedRef<EffectObject::kTypeCode>;
    static constexpr std::uint32_t kLandingEvent = 0xD01C1;
    // The damage record the unit gets back with: none of it, but it reacts to the caster.
    static constexpr std::uint32_t kReturnDamageFlags = 16;

    // Out of play for the time: its start point and the caster kept, the landing timer started
    // the landing time before the end, every ability but "Amim" (or derived), "Adet" and this
    // buff disabled, and the unit hidden.
    void BcycApply(Unit& target, const Unit* caster, Real time);
    // A paused lift keeps what its landing timer had left with its own time and lands that much
    // later once resumed.
    void OnPaused() override;
    void OnResumed() override;
    // The landing releases the ground effect; others go to the buff.
    void DeliverEvent(platform::objects::Event& event) override;
    // The unit comes back: shown again, every disable count as it was before the apply, and an
    // empty hit from the caster. Also for a buff that is taken away before its time.
    void OnBuffRemove() override;

    // The buff's state, both effects (each its link index and serial, or -1, -1), then
    // landingTimer.
    // An effect whose stored handle names no effect object comes back empty.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.groundEffect);
        v(self.bodyEffect);
        v(self.landingTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
        v("startX", self.startX);
        v("startY", self.startY);
        v("landingRemainder", self.landingRemainder);
    }

    // The caster.
    AgentHandleField source;
    // Where the target stood when it was struck.
    RealMember startX;
    RealMember startY;
    // What the landing timer had left when the buff was paused.
    RealMember landingRemainder;
    // The effect at the start point and the one that shows the target lifted.
    EffectRef groundEffect;
    EffectRef bodyEffect;
    // Fires (0xD01C1) shortly before the buff ends.
    TimerMember landingTimer;
};

}  // namespace tessera
