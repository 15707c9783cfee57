#pragma once
// The rules the console's small panels show numbers by: the colour of a life number or bar by the
// life left, the hours and minutes of the time of day, and a timer's remaining time in hours,
// minutes and seconds.

#include <cstdint>
#include <string>

#include "base/real.h"

namespace tessera {

// The four numbers of the life ramp: above the upper threshold the colour runs from yellow to
// green over the upper span; at or below it, from red to yellow, over the threshold itself down to
// the lower threshold and over the lower span below that.
struct LifeRamp {
    Real upperThreshold = 0.5f;
    Real lowerThreshold = 0.25f;
    Real upperSpan = 0.5f;
    Real lowerSpan = 0.5f;
};
// ARGB, alpha 255 and blue 0; a maximum of 0 counts as no life left.
std::uint32_t LifeRampColour(Real current, Real maximum, const LifeRamp& ramp = {});

struct HoursMinutes {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
};
inline constexpr float kMinutesPerHour = 60.0f;
// Both truncated: 13.999 is 13 hours and 59 minutes.
HoursMinutes SplitTimeOfDay(float hours);

struct HoursMinutesSeconds {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};
// Rounded to the nearest second after the scale; a negative time counts as none.
HoursMinutesSeconds SplitRemainingTime(Real seconds, float scale);
// "1:02:05": the hours as they are, minutes and seconds with two digits.
std::string FormatRemainingTime(const HoursMinutesSeconds& time);

}  // namespace tessera
