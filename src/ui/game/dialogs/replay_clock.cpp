/*
 * Turns a replay's elapsed milliseconds into clock text by multiplying with stored factors instead
 * of dividing, and steps the replay speed.
 */
#include "ui/game/dialogs/replay_clock.h"

#include <cmath>
#include <cstdio>

#include "base/game_constants.h"
#include "net/net_session.h"

namespace tessera {

namespace names = replay_clock_names;

ReplayClockFactors LoadReplayClockFactors() {
    return {GetGameConstFloat(names::kSection, names::kMsToSecondsKey),
            GetGameConstFloat(names::kSection, names::kRoundingKey),
            GetGameConstFloat(names::kSection, names::kHourFactorKey),
            GetGameConstFloat(names::kSection, names::kMinuteFactorKey)};
}

ReplayClockTime SplitReplayTime(const std::uint32_t elapsedMs, const ReplayClockFactors& factors) {
    // Negative, NaN and infinite values become 0, and the cap of 4.0e9 keeps the cast within 32
    // bits.
    const auto whole = [](const double value) {
        return value > 0.0 && std::isfinite(value) ? static_cast<std::uint32_t>(std::min(value, 4.0e9)) : 0u;
    };
    // 3725000 ms gives 3725.5 with the default factors, cut to 3725: 1 hour leaves 125, 2 minutes
    // leave 5 seconds.
    const std::uint32_t total =
        whole(elapsedMs * static_cast<double>(factors.msToSeconds) + factors.rounding);
    ReplayClockTime time;
    time.hours = whole(total * static_cast<double>(factors.hourFactor));
    // The min stops the unsigned subtraction from wrapping when a stored factor yields more hours
    // than the total holds.
    const std::uint32_t left = total - std::min(total, 3600u * time.hours);
    time.minutes = whole(left * static_cast<double>(factors.minuteFactor));
    time.seconds = left - std::min(left, 60u * time.minutes);
    return time;
}

std::string FormatReplayTime(const ReplayClockTime& time) {
    char text[100];
    std::snprintf(text, sizeof text, "%u:%02u:%02u", time.hours, time.minutes, time.seconds);
    return text;
}

std::int32_t SteppedTimeMultiplier(const std::int32_t multiplier, const bool faster) {
    if (faster) return multiplier < kMaxTimeMultiplier ? multiplier + 1 : multiplier;
    return multiplier > 1 ? multiplier - 1 : multiplier;
}

}  // namespace tessera
