#include "ui/game/selection/console_panel_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessera {
namespace {

TEST(ConsolePanelRules, TheLifeColourRunsFromGreenThroughYellowToRed) {
    struct Case {
        Real current;
        Real maximum;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {450, 450, 0xFF00FF00u},  // full: green
        {300, 400, 0xFF7FFF00u},  // three quarters: on the way to green
        {200, 400, 0xFFFFFF00u},  // half: yellow
        {150, 400, 0xFFFFBF00u},  // above the lower threshold: over the upper one
        {50, 400, 0xFFFF3F00u},   // below it: over the lower span
        {0, 400, 0xFFFF0000u},    // none: red
        {10, 0, 0xFFFF0000u},     // no maximum counts as no life left
        {900, 450, 0xFF00FF00u},  // above the maximum stays green, never wraps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LifeRampColour(c.current, c.maximum), c.colour) << c.current << " / " << c.maximum;
    }
}

TEST(ConsolePanelRules, TheTimeOfDayIsCutToHoursAndMinutes) {
    struct Case {
        float hours;
        std::int32_t wholeHours;
        std::int32_t minutes;
    };
    const Case cases[] = {{13.999f, 13, 59}, {0.0f, 0, 0}, {6.5f, 6, 30}, {23.25f, 23, 15}};
    for (const Case& c : cases) {
        const HoursMinutes split = SplitTimeOfDay(c.hours);
        EXPECT_EQ(split.hours, c.wholeHours) << c.hours;
        EXPECT_EQ(split.minutes, c.minutes) << c.hours;
    }
}

TEST(ConsolePanelRules, ATimersRemainingTimeShowsRoundedHoursMinutesAndSeconds) {
    struct Case {
        Real seconds;
        float scale;
        const char* shown;
    };
    const Case cases[] = {
        {3725.0f, 1.0f, "1:02:05"},
        {3725.0f, 0.5f, "0:31:03"},  // 1862.5 rounds up
        {59.6f, 1.0f, "0:01:00"},
        {0.4f, 1.0f, "0:00:00"},
        {-30.0f, 1.0f, "0:00:00"},
        {360000.0f, 1.0f, "100:00:00"},
        {std::numeric_limits<float>::max(), 1.0f, "596523:14:07"},  // held at the counters' most
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRemainingTime(SplitRemainingTime(c.seconds, c.scale)), c.shown) << c.seconds;
    }
}

}  // namespace
}  // namespace tessera
