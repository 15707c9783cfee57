// The day clock: hours taken into one day, game time turned into hours, and a held or
// unconfigured clock standing still.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/day_clock.h"

namespace tessera {
namespace {

// 480 seconds a day: 20 seconds of game time an hour.
DayClock DemoClock() {
    DayClock clock;
    // Day runs from 6 up to 18. Configure leaves the hour alone, so the clock starts at 0.
    clock.Configure(480.0f, 6.0f, 18.0f);
    return clock;
}

TEST(DayClock, HoursAreTakenIntoOneDay) {
    struct Case {
        float set;
        float hour;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {23.5f, 23.5f},
        {24.0f, 0.0f},
        {25.0f, 1.0f},
        {-1.0f, 23.0f},
        {-24.0f, 0.0f},
        {1e30f, std::fmod(1e30f, 24.0f)},
    };
    for (const Case& c : cases) {
        DayClock clock = DemoClock();
        clock.SetHour(c.set);
        // Exact comparison holds because fmod does not round; the expected value for 1e30 comes
        // from the same call.
        EXPECT_EQ(clock.Hour(), c.hour) << c.set;
        EXPECT_GE(clock.Hour(), 0.0f);
        EXPECT_LT(clock.Hour(), kHoursPerDay);
    }
}

TEST(DayClock, AnHourThatIsNoNumberOrEndlessLeavesTheClock) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        DayClock clock = DemoClock();
        // An hour other than the initial 0, so that a reset would be noticed as well as a bad
        // value.
        clock.SetHour(7.0f);
        clock.SetHour(bad);
        EXPECT_EQ(clock.Hour(), 7.0f);
    }
}

TEST(DayClock, GameTimeRunsTheHoursAndWrapsPastMidnight) {
    DayClock clock = DemoClock();
    clock.SetHour(17.0f);
    EXPECT_TRUE(clock.IsDay());
    clock.Advance(20.0f);
    EXPECT_EQ(clock.Hour(), 18.0f);
    EXPECT_FALSE(clock.IsDay()) << "night from the dusk hour on";
    // 140 seconds are 7 hours: 18 + 7 is 25, which wraps to 1. The next 100 seconds add 5 and land
    // exactly on dawn.
    clock.Advance(140.0f);
    EXPECT_EQ(clock.Hour(), 1.0f);
    clock.Advance(100.0f);
    EXPECT_EQ(clock.Hour(), 6.0f);
    EXPECT_TRUE(clock.IsDay()) << "day from the dawn hour on";
    clock.Advance(-5.0f);
    EXPECT_EQ(clock.Hour(), 6.0f) << "time does not run back";
}

TEST(DayClock, AHeldOrUnconfiguredClockStandsStill) {
    DayClock held = DemoClock();
    held.SetHour(9.0f);
    held.Suspend();
    held.Advance(100.0f);
    EXPECT_EQ(held.Hour(), 9.0f);
    held.Resume();
    // Only these 20 seconds count, one hour from 9 to 10; the 100 that passed while held are not
    // made up.
    held.Advance(20.0f);
    EXPECT_EQ(held.Hour(), 10.0f);

    // Without Configure the day length is 0, so Advance returns before it would divide by it,
    // while SetHour still works.
    DayClock bare;
    bare.SetHour(9.0f);
    bare.Advance(100.0f);
    EXPECT_EQ(bare.Hour(), 9.0f);
    EXPECT_FALSE(bare.Configured());
}

}  // namespace
}  // namespace tessera
