#include "game/day_clock.h"

#include <cmath>

#include "base/game_constants.h"

namespace tessera {
namespace {

constexpr const char* kTimeSection = "Time";

}  // namespace

void DayClock::Configure(const Real dayLengthSeconds, const Real dawnHour, const Real duskHour) {
    dayLength_ = dayLengthSeconds;
    dawn_ = dawnHour;
    dusk_ = duskHour;
}

void DayClock::ConfigureFromGameConstants() {
    Configure(GetGameConstReal(kTimeSection, "DayLength"), GetGameConstReal(kTimeSection, "DawnHour"),
              GetGameConstReal(kTimeSection, "DuskHour"));
    SetHour(GetGameConstReal(kTimeSection, "StartHour"));
}

void DayClock::SetHour(const Real hour) {
    // Not a number or endless (a command's hour is outside input): the hour stays as it was.
    if (!std::isfinite(hour)) return;
    // fmod is exact, so every machine takes the same hour.
    Real wrapped = std::fmod(hour, kHoursPerDay);
    if (wrapped < Real(0)) wrapped += kHoursPerDay;
    // A tiny negative hour may round up to 24 itself.
    hour_ = wrapped < kHoursPerDay ? wrapped : Real(0);
}

void DayClock::Advance(const Real seconds) {
    if (!Runs() || !(seconds > Real(0))) return;
    SetHour(hour_ + seconds * kHoursPerDay / dayLength_);
}

}  // namespace tessera
