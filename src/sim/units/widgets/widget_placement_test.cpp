/*
 * Pins down the footprint helpers: first the pure ones (quarter turn, scaled random value,
 * push-out point, rectangle overlap) on fixed numbers, then the two that go through a game's
 * units, on units spawned by the search fixture. The jitters come from a synchronized stream, so
 * the random checks compare sequences: a copy of the stream is advanced by hand and must agree
 * with the game's own. One draw too many or too few shifts everything after it.
 */
#include "sim/units/widgets/widget_placement.h"

#include <gtest/gtest.h>

#include <bit>

#include "base/real_math.h"
#include "game/game.h"
#include "game/game_random.h"
#include "sim/units/search/search_test_fixture.h"

namespace tessera {
namespace {

using testing::SearchTest;

TEST(FootprintQuarter, EachQuarterWithinItsToleranceAndTheLastForEverythingElse) {
    // pi/2 is about 1.5708: 1.5702 lies 0.0006 below it and is quarter 1, while 1.5690 lies 0.0018
    // below it and falls to 3. A full turn is not wrapped back to 0, so 2 pi answers 3 as well.
    const struct {
        Real facing;
        std::int32_t quarter;
    } cases[] = {
        {0.0f, 0},    {0.0009f, 0}, {-0.0009f, 0}, {0.0011f, 3}, {1.5702f, 1}, {kRealPi / 2, 1},
        {1.5690f, 3}, {3.1416f, 2}, {kRealPi, 2},  {4.7f, 3},    {0.8f, 3},    {2 * kRealPi, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(FootprintQuarterOfFacing(c.facing), c.quarter) << c.facing;
}

TEST(RandomRealScaled, TakesTheFractionOfTheGameStreamsNextValue) {
    ASSERT_NE(StartGame(), nullptr);
    GetGameRandom()->SeedAll(99);
    // A copy by value: drawing from it leaves the game's stream where it was, so both go on to
    // yield the same values.
    RandomStream copy = GetGameRandom()->Stream(kPlacementStream);
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t v = copy.Next();
        const Real expected = 128.0f * (std::bit_cast<Real>((v & 0x7FFFFFu) | 0x3F800000u) - 1.0f);
        Real out = -1;
        EXPECT_EQ(&RandomRealScaled(out, 128.0f, kPlacementStream), &out);
        EXPECT_EQ(out, expected);
        EXPECT_GE(out, 0.0f);
        EXPECT_LT(out, 128.0f);
    }
    EndGame();
}

TEST(PushOutPoint, LeavesByTheNearerSideAndTiesGoToTheMaxSide) {
    // {min y, min x, max y, max x}
    const GridRect tall{0, 0, 200, 100};
    const GridRect square{0, 0, 100, 100};
    const struct {
        const char* what;
        GridRect rect;
        Vector2 at;
        Vector2 target;
    } cases[] = {
        {"as near min x as max x, the y sides farther: max x", tall, {50, 100}, {100 + 32 + 3, 100 + 5}},
        {"near min x", tall, {10, 100}, {0 - 32 - 3, 100 + 5}},
        {"centre of a square: dx equals dy, max y", square, {50, 50}, {50 + 3, 100 + 32 + 5}},
        {"near min y", square, {50, 10}, {50 + 3, 0 - 32 - 5}},
        {"near max y", tall, {40, 190}, {40 + 3, 200 + 32 + 5}},
    };
    // For {10, 100} in the tall rectangle min x is 10 away and both y sides are 100 away, so x
    // becomes 0 - 32 - 3 = -35, while y only takes its jitter, 100 + 5 = 105.
    for (const auto& c : cases) {
        const Vector2 target = PushOutPoint(c.at, c.rect, 32, 3, 5);
        EXPECT_EQ(target.x, c.target.x) << c.what;
        EXPECT_EQ(target.y, c.target.y) << c.what;
    }
}

TEST(RectsOverlap, TouchingEdgesDoNotCount) {
    const GridRect r{0, 0, 100, 100};
    EXPECT_TRUE(RectsOverlap({50, 50, 150, 150}, r));
    EXPECT_FALSE(RectsOverlap({100, 0, 200, 100}, r)) << "edge on edge";
    EXPECT_FALSE(RectsOverlap({0, 100, 100, 200}, r));
    EXPECT_TRUE(RectsOverlap({99.5f, 99.5f, 200, 200}, r));
}

// Every unit in the rectangle draws its two jitters, x then y; the widget itself and
// flying units in the air draw nothing.
TEST_F(SearchTest, PushingOutDrawsTwoJittersPerGroundUnit) {
    Unit* const building = Spawn("building", "hbar", 0, 0, 0);
    Unit* const walker = Spawn("walker", "hpea", 0, 20, 20);
    Unit* const flyer = Spawn("flyer", "hpea", 0, -20, 20);
    flyer->movementType = 2;
    flyer->unitFlags |= 0x20000000;
    Unit* const held = Spawn("held flyer", "hpea", 0, 20, -20);
    held->movementType = 2;
    held->unitFlags |= 0x20000000;
    held->heightLockCount = 1;
    Spawn("computer", "hpea", 1, -20, -20)->unitFlags |= 0x4;
    Spawn("outside", "hpea", 0, 500, 500);

    RandomStream expected = GetGameRandom()->Stream(kPlacementStream);
    PushUnitsOutOfRect(building, {-64, -64, 64, 64});
    // Three units times two values; the next values of both streams agree only if the building,
    // the airborne flyer and the unit outside drew nothing.
    for (int i = 0; i < 3 * 2; ++i) expected.Next();
    EXPECT_EQ(GetGameRandom()->Stream(kPlacementStream).Next(), expected.Next())
        << "walker, held flyer and computer unit drew two each";
    EXPECT_TRUE(walker->currentOrder.Handle().IsNone()) << "a unit that refuses the move stays";
}

TEST_F(SearchTest, UnitsOnARectangleAreThoseWhoseGroundOverlapsIt) {
    Unit* const inside = Spawn("inside", "hpea", 0, 0, 0, 16);
    Spawn("far", "hpea", 0, 600, 0, 16);
    Real bounds[4] = {};
    inside->GetPositionRef()->GetBounds(bounds);
    ASSERT_LT(bounds[0], bounds[2]) << "the unit occupies a box";
    const auto found = UnitsOnRect({-100, -100, 100, 100}, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(NameOf(found[0].Get()), "inside");
    // A rectangle that ends where the unit's box begins touches it only.
    EXPECT_TRUE(UnitsOnRect({bounds[2], bounds[1], bounds[2] + 64, bounds[3]}, false).empty());
    // The unit at x 600 lies in this rectangle too, so a single result shows that the search
    // stopped at the first.
    EXPECT_EQ(UnitsOnRect({-1000, -1000, 1000, 1000}, true).size(), 1u);
}

}  // namespace
}  // namespace tessera
