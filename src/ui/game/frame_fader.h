#pragma once
// Fades one frame in (alpha 0 to 255) or out (255 to 0) over a duration and tells a listener
// frame, through its child-event entry, when the fade has run its course: the event's code is the
// value the fade was started with. The owner embeds the fader and ticks it from its update; the
// fader steps at most every tick interval.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Frame;

class FrameFader final : public platform::objects::RefObject {
  public:
    enum State : std::int32_t { kFadingIn = 0, kFadingOut = 1, kIdle = 2 };
    // Seconds of the clock the fades run on.
    using Clock = float (*)();
    static constexpr float kTickInterval = 0.01f;

    explicit FrameFader(Clock clock = nullptr);
    // Stops without telling anybody.
    ~FrameFader() override;
    FrameFader(const FrameFader&) = delete;
    FrameFader& operator=(const FrameFader&) = delete;

    // Nothing for a null frame or a zero duration; a running fade is finished first (final alpha,
    // listener told).
    void FadeIn(Frame* frame, float duration, Frame* listener, std::int32_t value);
    void FadeOut(Frame* frame, float duration, Frame* listener, std::int32_t value);
    // The current fade ends at its final alpha; with notify the listener hears of it.
    void Stop(bool notify);
    // Back to idle without touching the frame.
    void Reset();
    // The frame's alpha for now.
    void Update();
    // The tick event (code 0): 1 when it was one; past the end the fade stops and notifies.
    int OnTimer(const platform::objects::Event& event);
    // The owner's update: a tick when the tick interval has passed.
    void Poll();

    State state() const { return state_; }
    Frame* frame() const { return frame_; }

  private:
    void Start(Frame* frame, float duration, Frame* listener, std::int32_t value, State state);
    float Now() const;

    Clock clock_;
    bool timerRunning_ = false;
    float lastTick_ = 0.0f;
    float startTime_ = 0.0f;
    float duration_ = 0.0f;
    State state_ = kIdle;
    Frame* frame_ = nullptr;
    Frame* listener_ = nullptr;
    std::int32_t value_ = 0;
};

// The platform clock in seconds, the faders' default.
float FaderClockSeconds();

}  // namespace tessera
