/*
 * Fades one frame at a time in or out by setting its alpha from the elapsed time. Start records
 * the fade, Poll has to be called repeatedly to drive it, and Stop sets the final alpha and can
 * send the listener its event.
 */
#include "ui/game/frame_fader.h"

#include <algorithm>

#include "platform/objects/clock.h"
#include "ui/frames/frame.h"

namespace tessera {

float FaderClockSeconds() {
    return static_cast<float>(platform::objects::GetClockMs()) / 1000.0f;
}

FrameFader::FrameFader(const Clock clock) : clock_(clock != nullptr ? clock : &FaderClockSeconds) {}

FrameFader::~FrameFader() {
    timerRunning_ = false;
    Stop(false);
}

float FrameFader::Now() const {
    return clock_();
}

void FrameFader::FadeIn(Frame* const frame, const float duration, Frame* const listener, const std::int32_t value) {
    Start(frame, duration, listener, value, kFadingIn);
}

void FrameFader::FadeOut(Frame* const frame, const float duration, Frame* const listener, const std::int32_t value) {
    Start(frame, duration, listener, value, kFadingOut);
}

void FrameFader::Start(Frame* const frame, const float duration, Frame* const listener, const std::int32_t value,
                       const State state) {
    // A zero duration is refused because Update divides by it; a fade already running goes on.
    if (frame == nullptr || duration == 0.0f) return;
    // The old fade must finish before the fields are overwritten, so that its own frame and
    // listener get the ending.
    if (state_ != kIdle) Stop(true);
    frame_ = frame;
    state_ = state;
    duration_ = duration;
    listener_ = listener;
    value_ = value;
    startTime_ = Now();
    lastTick_ = startTime_;
    timerRunning_ = true;
}

void FrameFader::Update() {
    if (frame_ == nullptr || state_ == kIdle || duration_ == 0.0f) return;
    const float ratio = std::clamp((Now() - startTime_) / duration_, 0.0f, 1.0f);
    // A quarter of the way through a fade out, alpha is 255 - 63.75 = 191.25, stored as 191.
    const float alpha = state_ == kFadingIn ? ratio * 255.0f : 255.0f - ratio * 255.0f;
    frame_->SetAlpha(static_cast<std::uint8_t>(alpha), false);
}

int FrameFader::OnTimer(const platform::objects::Event& event) {
    if (event.code != 0) return 0;
    Update();
    if (Now() > startTime_ + duration_) Stop(true);
    return 1;
}

void FrameFader::Poll() {
    if (!timerRunning_) return;
    const float now = Now();
    // Late polls lose nothing, since alpha comes from the start time and not from a tick count.
    if (now - lastTick_ < kTickInterval) return;
    lastTick_ = now;
    const platform::objects::Event tick(0);
    OnTimer(tick);
}

void FrameFader::Stop(const bool notify) {
    if (state_ == kIdle) return;
    if (frame_ != nullptr) frame_->SetAlpha(state_ == kFadingIn ? 255 : 0, false);
    // Reset leaves the listener and value alone because they are still needed below.
    Reset();
    if (!notify || listener_ == nullptr) return;
    Frame* const listener = listener_;
    FrameEvent finished(static_cast<std::uint32_t>(value_));
    // Cleared before the call, so that a listener which starts a new fade from its event does not
    // have the new listener and value wiped.
    listener_ = nullptr;
    value_ = 0;
    listener->OnChildEvent(finished);
}

void FrameFader::Reset() {
    timerRunning_ = false;
    state_ = kIdle;
    startTime_ = 0.0f;
    duration_ = 0.0f;
    frame_ = nullptr;
}

}  // namespace tessera
