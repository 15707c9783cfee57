// The replay panel's clock: whole hours and minutes survive the float factors, and the speed
// stays within its bounds.
#include "ui/game/dialogs/replay_clock.h"

#include <gtest/gtest.h>

#include "net/net_session.h"

namespace tessera {
namespace {

TEST(ReplayClock, TheElapsedTimeIsRoundedToSecondsAndSplit) {
    struct Case {
        std::uint32_t ms;
        ReplayClockTime time;
        const char* shown;
    };
    // 499 and 500 ms lie on either side of the rounding step, and 59600 ms rounds up into a full
    // minute. The last case is the largest 32-bit time: 4294967 seconds, where 1193 hours leave
    // 167 seconds, shown as 02:47.
    const Case cases[] = {
        {3'725'000, {1, 2, 5}, "1:02:05"},
        {0, {0, 0, 0}, "0:00:00"},
        {499, {0, 0, 0}, "0:00:00"},
        {500, {0, 0, 1}, "0:00:01"},
        {59'600, {0, 1, 0}, "0:01:00"},
        {3'600'000, {1, 0, 0}, "1:00:00"},
        {3'599'499, {0, 59, 59}, "0:59:59"},
        {36'000'000, {10, 0, 0}, "10:00:00"},
        {0xFFFFFFFFu, {1193, 2, 47}, "1193:02:47"},
    };
    // The struct's default factors are used, so the test needs no game constants.
    const ReplayClockFactors factors;
    for (const Case& c : cases) {
        EXPECT_EQ(SplitReplayTime(c.ms, factors), c.time) << c.ms;
        EXPECT_EQ(FormatReplayTime(SplitReplayTime(c.ms, factors)), c.shown) << c.ms;
    }
}

TEST(ReplayClock, TheSpeedStepsWithinItsBounds) {
    EXPECT_EQ(SteppedTimeMultiplier(kMaxTimeMultiplier, true), kMaxTimeMultiplier);
    EXPECT_EQ(SteppedTimeMultiplier(1, false), 1);
    // Stepping from 3 to 4 holds only while kMaxTimeMultiplier is at least 4.
    EXPECT_EQ(SteppedTimeMultiplier(3, true), 4);
    EXPECT_EQ(SteppedTimeMultiplier(3, false), 2);
}

}  // namespace
}  // namespace tessera
