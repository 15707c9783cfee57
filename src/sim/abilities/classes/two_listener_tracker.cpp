/*
 * Runs a countdown on a target and fades its model out near the end. StartFadeOut creates the
 * counting value and two listeners on it, whose events come back to DeliverEvent: one binds the
 * target's alpha to this effect, the other ends it. Every ending goes through Finish, which
 * removes the effect object.
 */
#include "sim/abilities/classes/two_listener_tracker.h"

#include <vector>

#include "base/shared_constants.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_unit_display.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

Agent* TwoListenerTracker::Target() const {
    return ResolveHandle(subject.Handle());
}

void TwoListenerTracker::StartFadeOut(Agent* target, const Real duration) {
    SetToLiveAgent(subject, target);
    if (target != nullptr) AppendGameEvent(FadeOutBlendModeSet{target->Handle(), kFadeBlendMode});
    // The countdown runs from the duration down; its end and the fade's start are heard by the
    // effect itself.
    if (!value.Create(this, duration, -1.0f, kMinusLargestFloat, duration)) return;
    value.CreateListenerRef(listenerRef, kRealZero, kMinusLargestFloat, static_cast<std::int32_t>(kEventCountdownEnd),
                            this, 0);
    value.CreateListenerRef(listenerRef2, kFadeTime, kMinusLargestFloat, static_cast<std::int32_t>(kEventFadeStart),
                            this, 0);
}

// Worked out from the time left on each call: with 1.25 of the 2.5 seconds left, 255 * 0.5 is cut
// to 127.
std::int32_t TwoListenerTracker::FadeAlpha() const {
    Real left = value.GetValue();
    if (left >= kFadeTime) return kWholeAlpha;
    // The countdown can run below zero, which would otherwise give a negative alpha.
    if (left < kRealZero) left = kRealZero;
    return static_cast<std::int32_t>(static_cast<Real>(kWholeAlpha) * (left / kFadeTime));
}

void TwoListenerTracker::StopFadeOut() {
    Finish();
}

void TwoListenerTracker::CancelFadeOut() {
    if (Agent* const target = Target()) {
        if (auto* const unit = dynamic_cast<Unit*>(target)) RefreshUnitAppearance(*unit);
        AppendGameEvent(FadeOutAlphaSet{target->Handle(), kWholeAlpha});
        AppendGameEvent(FadeOutBlendModesRestored{target->Handle()});
        // Letting go of the target here keeps Finish from sending the whole alpha a second time,
        // after the blend modes were restored.
        subject.Set(nullptr, 0);
    }
    Finish();
}

// Restores the alpha if the target still exists, drops both listeners and only then removes the
// object, so no members are touched after the removal.
void TwoListenerTracker::Finish() {
    if (Agent* const target = Target()) AppendGameEvent(FadeOutAlphaSet{target->Handle(), kWholeAlpha});
    fading_ = false;
    listenerRef2 = nullptr;
    listenerRef = nullptr;
    RemoveAgent(this);
}

void TwoListenerTracker::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventFadeStart) {
        // A target gone by now is not faded; the listener goes either way.
        if (Agent* const target = Target()) {
            fading_ = true;
            AppendGameEvent(FadeOutAlphaBound{target->Handle(), Handle(), FadeAlpha()});
        }
        // The fade starts once, so its listener is no longer needed; the countdown's end is still
        // heard through the other one.
        listenerRef2 = nullptr;
        return;
    }
    if (event.code == kEventCountdownEnd) {
        Finish();
        return;
    }
    ValueTracker::DeliverEvent(event);
}

void StartDissolveEffect(Agent& effect, Unit& unit, const Real time) {
    if (auto* const fade = dynamic_cast<TwoListenerTracker*>(&effect)) fade->StartFadeOut(&unit, time);
}

void CancelFadeOutsOfRevivedUnit(Unit& unit) {
    // Collected first: a cancel removes the effect while the visit runs.
    struct Found {
        ObjectHandle unit;
        std::vector<ObjectHandle> effects;
    } found{unit.Handle(), {}};
    ForEachAgentOfType(
        kTwoListenerTrackerCode,
        [](Agent* agent, void* data) -> int {
            auto& f = *static_cast<Found*>(data);
            const auto* const effect = dynamic_cast<const TwoListenerTracker*>(agent);
            // Compared by handle, so effects on other units, or whose target was let go, are
            // passed over.
            if (effect != nullptr && effect->subject.Handle() == f.unit)
                f.effects.push_back(effect->Handle());
            return 1;
        },
        &found, true);
    // Each handle is resolved again, because an earlier cancel may have removed something
    // collected with it.
    for (const ObjectHandle handle : found.effects)
        if (auto* const effect = dynamic_cast<TwoListenerTracker*>(ResolveHandle(handle)))
            effect->CancelFadeOut();
}

TESSERA_BIND_CLASS(TwoListenerTracker, "Xdis")

}  // namespace tessera
