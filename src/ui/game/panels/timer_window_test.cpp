#include "ui/game/panels/timer_window.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(CountdownTextTest, SecondsRoundToTheNearestAndSplitIntoHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        float scale;
        const char* expected;
    };
    const Case cases[] = {
        {3725.0f, 1.0f, "1:02:05"},
        {3725.0f, 0.5f, "0:31:03"},  // 1862.5 rounds up
        {59.4f, 1.0f, "0:00:59"},
        {59.6f, 1.0f, "0:01:00"},
        {90000.0f, 1.0f, "25:00:00"},
        // No time left, or less than none, shows nothing.
        {0.0f, 1.0f, ""},
        {-5.0f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountdownText(c.seconds, c.scale, "%s:%s:%s"), c.expected) << c.seconds << " x " << c.scale;
    }
    // The format is data: a placeholder without a part shows nothing, nothing else is read.
    EXPECT_EQ(CountdownText(3725.0f, 1.0f, "%s h %s m %s s %s %n"), "1 h 02 m 05 s  %n");
}

}  // namespace
}  // namespace tessera
