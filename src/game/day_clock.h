#pragma once
// The game's time of day: an hour from 0 to 24 that runs on game time only, so every machine of
// a game reads the same hour after the same steps. The day's length and the hours at which day
// and night begin come from the game constants when the game starts (the same data on every
// machine); the hour and whether the clock is held are saved with the game state.

#include <bit>
#include <cstdint>

#include "base/real.h"

namespace tessera {

inline constexpr Real kHoursPerDay = 24.0f;

class DayClock {
  public:
    // The constants of the running data: seconds of game time in a day, the hours at which day
    // and night begin and the hour a new game starts at. A day length of 0 or less stops the
    // clock where it stands.
    void Configure(Real dayLengthSeconds, Real dawnHour, Real duskHour);
    void ConfigureFromGameConstants();

    Real Hour() const { return hour_; }
    // The hour taken into 0 up to 24 (25 is 1, -1 is 23).
    void SetHour(Real hour);
    // A held clock keeps its hour while the game runs on.
    void Suspend() { held_ = true; }
    void Resume() { held_ = false; }
    bool Held() const { return held_; }
    // Whether the data gave the clock a day length; without one it neither runs nor decides
    // between day and night.
    bool Configured() const { return dayLength_ > Real(0); }
    bool Runs() const { return !held_ && Configured(); }

    // Adds `seconds` of game time.
    void Advance(Real seconds);
    // Day from the dawn hour up to the dusk hour.
    bool IsDay() const { return hour_ >= dawn_ && hour_ < dusk_; }

    // Saved form: the hour's bits and the held flag.
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    Real hour_ = 0.0f;
    bool held_ = false;
    Real dayLength_ = 0.0f;
    Real dawn_ = 0.0f;
    Real dusk_ = 0.0f;
};

template <typename Io, typename Self>
void DayClock::Transfer(Io& io, Self& self) {
    auto hour = std::bit_cast<std::uint32_t>(self.hour_);
    io.U32(hour);
    auto held = static_cast<std::uint8_t>(self.held_ ? 1 : 0);
    io.U8(held);
    io.Require(held <= 1);
    if constexpr (Io::kLoading) {
        self.hour_ = std::bit_cast<Real>(hour);
        self.held_ = held != 0;
    }
    // An hour the clock could not have reached (not a number, out of the day).
    io.Require(self.hour_ >= Real(0) && self.hour_ < kHoursPerDay);
}

}  // namespace tessera
