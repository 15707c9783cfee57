#pragma once
// The replay control panel's clock and speed: the elapsed time split into hours, minutes and
// seconds with the stored factors, and the time multiplier the faster and slower buttons ask for.

#include <cstdint>
#include <string>

namespace tessera {

namespace replay_clock_names {
// Game constants of [Interface].
inline constexpr const char* kSection = "Interface";
inline constexpr const char* kMsToSecondsKey = "ReplayMillisecondsToSeconds";
inline constexpr const char* kRoundingKey = "ReplayTimeRounding";
inline constexpr const char* kHourFactorKey = "ReplayHourFactor";
inline constexpr const char* kMinuteFactorKey = "ReplayMinuteFactor";
}  // namespace replay_clock_names

struct ReplayClockFactors {
    float msToSeconds = 0.001f;
    float rounding = 0.5f;
    float hourFactor = 1.0f / 3600.0f;
    float minuteFactor = 1.0f / 60.0f;
};

// The factors of the game constants.
ReplayClockFactors LoadReplayClockFactors();

struct ReplayClockTime {
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    friend bool operator==(const ReplayClockTime&, const ReplayClockTime&) = default;
};

// The elapsed time rounded to whole seconds and split. The products are taken in double so that
// a whole hour or minute is not lost to the float factors' last bit.
ReplayClockTime SplitReplayTime(std::uint32_t elapsedMs, const ReplayClockFactors& factors);
// "h:mm:ss".
std::string FormatReplayTime(const ReplayClockTime& time);

// The multiplier after a press of faster (or slower): one step, within 1 to kMaxTimeMultiplier.
std::int32_t SteppedTimeMultiplier(std::int32_t multiplier, bool faster);

}  // namespace tessera
