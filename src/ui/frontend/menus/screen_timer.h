#pragma once
// A one-shot timer of a screen: started for a number of seconds with a handler number, it gives
// that number once the time has run out, to the screen's update that polls it.

#include <cstdint>

#include "ui/game/frame_fader.h"

namespace tessera {

class ScreenTimer {
  public:
    static constexpr std::int32_t kNone = -1;

    explicit ScreenTimer(FrameFader::Clock clock = nullptr)
        : clock_(clock != nullptr ? clock : &FaderClockSeconds) {}

    // Replaces a running start; a length of 0 or less runs out at the next poll.
    void Start(const float seconds, const std::int32_t value) {
        end_ = clock_() + (seconds > 0.0f ? seconds : 0.0f);
        value_ = value;
    }
    void Stop() { value_ = kNone; }
    bool running() const { return value_ != kNone; }
    // The handler number when the time has run out, once; kNone otherwise.
    std::int32_t Poll() {
        if (value_ == kNone || clock_() < end_) return kNone;
        const std::int32_t value = value_;
        value_ = kNone;
        return value;
    }

  private:
    FrameFader::Clock clock_;
    float end_ = 0.0f;
    std::int32_t value_ = kNone;
};

}  // namespace tessera
