/*
 * Checks the filter's clock and interpolation through its public getters, without drawing: the
 * corner order, the halfway values, the stop at the end set, the restart on switching on, and a
 * duration of zero.
 */
#include "ui/game/command/screen_filter.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using TexCoords = ScreenFilter::TexCoords;

TEST(ScreenFilterTest, TheSetsMoveFromStartToEndOverTheDurationAndSwitchingOnRestarts) {
    ScreenFilter filter;
    filter.SetStartTexCoords(0.0f, 0.0f, 1.0f, 1.0f);
    filter.SetEndTexCoords(0.5f, 0.5f, 1.5f, 1.5f);
    filter.SetStartColours({0x00000000u, 0x00000000u, 0xFF000000u, 0xFF0000FFu});
    filter.SetEndColours({0xFF000000u, 0xFF000000u, 0xFF000000u, 0x000000FFu});
    filter.SetDuration(2.0f);
    filter.SetEnabled(true);
    // Vertex 0 bottom-left (b, a), 1 bottom-right (d, a), 2 top-left (b, c), 3 top-right (d, c).
    EXPECT_EQ(filter.CurrentTexCoords(), (TexCoords{{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}}));
    // One second of two makes the progress 0.5, so the top-right corner goes from 1.0 to 1.25 on
    // its way to 1.5.
    filter.Advance(1.0f);
    EXPECT_EQ(filter.CurrentTexCoords()[3], (ScreenFilter::TexCoord{1.25f, 1.25f}));
    EXPECT_EQ(filter.CurrentColours()[0], 0x7F000000u) << "each byte halfway, cut toward zero";
    EXPECT_EQ(filter.CurrentColours()[3], 0x7F0000FFu);
    // The clock now stands at 6 of 2 seconds, a ratio of 3 that is held at 1.
    filter.Advance(5.0f);
    EXPECT_EQ(filter.Progress(), 1.0f) << "past the duration the end set stays";
    filter.SetEnabled(true);
    EXPECT_EQ(filter.Progress(), 0.0f) << "switching on again restarts";
}

TEST(ScreenFilterTest, AZeroDurationShowsTheStartUntilTheFirstAdvance) {
    // The duration is left at its default of 0.
    ScreenFilter filter;
    filter.SetEnabled(true);
    EXPECT_EQ(filter.Progress(), 0.0f) << "0/0 is the start set";
    filter.Advance(0.02f);
    EXPECT_EQ(filter.Progress(), 1.0f);
    filter.SetEnabled(false);
    EXPECT_FALSE(filter.enabled());
    filter.Draw();  // off: draws nothing, needs no device
}

}  // namespace
}  // namespace tessera
