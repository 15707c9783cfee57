#pragma once
// "Xdis" (below "+Epr"), the fade-out effect: a countdown over its duration that ends the effect,
// during whose last kFadeTime seconds its target's model fades from whole to gone.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/value_tracker.h"

namespace tessera {

inline constexpr TypeCode kTwoListenerTrackerCode = CodeFromString("Xdis");

class TwoListenerTracker : public AgentClass<TwoListenerTracker, ValueTracker> {
  public:
    static constexpr TypeCode kTypeCode = kTwoListenerTrackerCode;
    static constexpr const char* kClassName = "Xdis";
    static constexpr Real kFadeTime = 25.0f / 10.0f;
    static constexpr std::uint32_t kEventFadeStart = 0xD01C1;
    static constexpr std::uint32_t kEventCountdownEnd = 0xD019F;
    static constexpr std::int32_t kWholeAlpha = 255;
    // The blend mode the target's layers take for the fade, so that a part alpha shows.
    static constexpr std::int32_t kFadeBlendMode = 3;

    // Counts the duration down for the target; the fade starts kFadeTime before the end.
    void StartFadeOut(Agent* target, Real duration);
    // The target's alpha now: whole until the fade, then falling to 0 with the countdown.
    std::int32_t FadeAlpha() const;
    bool Fading() const { return fading_; }
    // Ends the effect early: the target is shown whole again.
    void StopFadeOut();
    // Takes the effect back: the target is shown whole with its layers' own blend modes, and the
    // effect lets go of it before it goes.
    void CancelFadeOut();
    void DeliverEvent(platform::objects::Event& event) override;

    // The tracker's state, then listenerRef2.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.listenerRef2);
    }

    platform::objects::RefPtr<ListenerRef> listenerRef2;

  private:
    Agent* Target() const;
    void Finish();
    // Local to the view: whether the model's alpha is bound to the fade.
    bool fading_ = false;
};

using FadeOutEffect = TwoListenerTracker;

class Unit;
// A dissolving unit's new effect object fades the unit out over the time (DissolveEffectPort); an
// object of another class is left alone.
void StartDissolveEffect(Agent& effect, Unit& unit, Real time);
// A revived unit is no longer dissolving: every fade-out effect on it is cancelled.
void CancelFadeOutsOfRevivedUnit(Unit& unit);

}  // namespace tessera
