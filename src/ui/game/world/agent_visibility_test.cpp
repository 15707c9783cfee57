/*
 * Checks the roster slicing, the sight decision and the cursor test on plain values, without a
 * game or a fog grid. The slicing is checked both by exact slices and by counting how often each
 * unit is reached; the sight rules are a table of named situations.
 */
#include "ui/game/world/agent_visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tessera {
namespace {

TEST(OffscreenRosterSlice, EightFramesAnimateEveryUnitOnce) {
    // Ten units: one a frame for k = 0..6, the last three on k = 7.
    for (std::uint32_t k = 0; k < 7; ++k) {
        const RosterSlice slice = OffscreenRosterSlice(10, k);
        EXPECT_EQ(slice.start, k);
        EXPECT_EQ(slice.count, 1u);
    }
    EXPECT_EQ(OffscreenRosterSlice(10, 7).start, 7u);
    EXPECT_EQ(OffscreenRosterSlice(10, 7).count, 3u);
    EXPECT_EQ(OffscreenRosterSlice(10, 15).count, 3u) << "the frame counts modulo 8";
    // Sizes on both sides of 8, with and without a remainder.
    for (const std::size_t n : {0u, 1u, 7u, 8u, 9u, 63u, 200u}) {
        std::vector<int> seen(n, 0);
        // Starts at 100, which is 4 modulo 8, so the cycle is entered in the middle and wraps: any
        // eight frames in a row must cover the roster.
        for (std::uint32_t k = 100; k < 108; ++k) {
            const RosterSlice slice = OffscreenRosterSlice(n, k);
            // A small roster is returned whole on every frame, so counting each unit once does not
            // apply to it.
            if (n < 8) {
                EXPECT_EQ(slice.start, 0u);
                EXPECT_EQ(slice.count, n);
                continue;
            }
            for (std::size_t i = slice.start; i < slice.start + slice.count; ++i) ++seen[i];
        }
        if (n >= 8) {
            for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(seen[i], 1) << "unit " << i << " of " << n;
        }
    }
}

TEST(DecideAgentSight, FogHidesWhatTheLocalPlayerDoesNotSee) {
    struct Case {
        const char* what;
        bool fog, exempt, shown, remembered, allied, seenBefore;
        std::uint16_t seeing, known;
        bool visible, draw;
    };
    // The bit of player index 1, so that a mask of 0x1 stands for somebody else.
    constexpr std::uint16_t kLocal = 0x2;
    const Case cases[] = {
        {"fog off draws every model", false, false, true, false, true, false, 0, 0, true, true},
        {"fog off draws a hidden model from memory", false, false, false, false, true, false, 0, 0, false, true},
        {"seen now", true, false, true, false, true, false, kLocal, kLocal, true, true},
        {"seen by another player only", true, false, true, false, true, false, 0x1, 0xFFFF, false, false},
        {"exempt from the vision test", true, true, true, false, true, false, 0, 0, true, true},
        {"exempt but not allied", true, true, true, false, false, false, 0, 0, false, false},
        {"remembered, explored, seen before", true, false, true, true, true, true, 0, kLocal, false, true},
        {"remembered but never seen by us", true, false, true, true, true, false, 0, kLocal, false, false},
        {"remembered but not explored", true, false, true, true, true, true, 0, 0x1, false, false},
    };
    for (const Case& c : cases) {
        AgentSightInput in;
        in.fogEnabled = c.fog;
        in.exemptFromVision = c.exempt;
        in.shownModel = c.shown;
        // Fixed to true, and concealed keeps its default of false, so the table's own columns
        // decide each result.
        in.hasModel = true;
        in.remembered = c.remembered;
        in.allied = c.allied;
        in.seenByLocal = c.seenBefore;
        in.seeingMask = c.seeing;
        in.knownMask = c.known;
        in.localMask = kLocal;
        const AgentSight sight = DecideAgentSight(in);
        EXPECT_EQ(sight.visible, c.visible) << c.what;
        // A case with visible false and draw true is one drawn from memory, so the two checks
        // together tell memory from sight.
        EXPECT_EQ(sight.draw, c.draw) << c.what;
    }
}

TEST(InsideCursorRadius, MeasuresFromTheBodysEdgeAndRefusesNaN) {
    // The edge is 100 - 20 = 80 away, exactly the radius, which still counts; at 101 it is 81 and
    // falls outside.
    EXPECT_TRUE(InsideCursorRadius(100.0f, 0.0f, 20.0f, 80.0f * 80.0f));
    EXPECT_FALSE(InsideCursorRadius(101.0f, 0.0f, 20.0f, 80.0f * 80.0f));
    // Both axes count: 30 and 40 make a distance of 50.
    EXPECT_TRUE(InsideCursorRadius(30.0f, 40.0f, 0.0f, 50.0f * 50.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN passes through the root and the square, and comparing it gives false even against a
    // huge radius.
    EXPECT_FALSE(InsideCursorRadius(nan, 0.0f, 0.0f, 1.0e9f));
}

}  // namespace
}  // namespace tessera
