#include "ui/game/selection/console_panel_rules.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

std::uint32_t ColourByte(const float value) {
    // The ramp's bytes are cut to an integer and kept inside 0 to 255, so a ratio past 1 (a unit
    // above its maximum for a moment) cannot wrap into another colour.
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f));
}

std::string TwoDigits(const std::int32_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

std::uint32_t LifeRampColour(const Real current, const Real maximum, const LifeRamp& ramp) {
    const float ratio = maximum != 0.0f ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
    std::uint32_t red = 255;
    std::uint32_t green = 255;
    if (ratio > static_cast<float>(ramp.upperThreshold)) {
        const float span = static_cast<float>(ramp.upperSpan);
        red = ColourByte(255.0f - (ratio - span) * 255.0f / span);
    } else if (ratio > static_cast<float>(ramp.lowerThreshold)) {
        green = ColourByte(ratio / static_cast<float>(ramp.upperThreshold) * 255.0f);
    } else {
        green = ColourByte(ratio / static_cast<float>(ramp.lowerSpan) * 255.0f);
    }
    return 0xFF000000u | red << 16 | green << 8;
}

HoursMinutes SplitTimeOfDay(const float hours) {
    HoursMinutes split;
    split.hours = static_cast<std::int32_t>(hours);
    split.minutes = static_cast<std::int32_t>((hours - static_cast<float>(split.hours)) * kMinutesPerHour);
    return split;
}

HoursMinutesSeconds SplitRemainingTime(const Real seconds, const float scale) {
    const double scaled = static_cast<double>(seconds) * static_cast<double>(scale) + 0.5;
    // A time beyond what the counters hold is shown as the largest they do, never wrapped.
    const double bounded = std::clamp(scaled, 0.0, 2147483647.0);
    const auto total = static_cast<std::int32_t>(bounded);
    HoursMinutesSeconds split;
    split.hours = total / 3600;
    split.minutes = (total - split.hours * 3600) / 60;
    split.seconds = total - split.hours * 3600 - split.minutes * 60;
    return split;
}

std::string FormatRemainingTime(const HoursMinutesSeconds& time) {
    return std::to_string(time.hours) + ":" + TwoDigits(time.minutes) + ":" + TwoDigits(time.seconds);
}

}  // namespace tessera
