// How an artillery shell shares its hit between its bands, and where a shell aimed too near lands.

#include "sim/abilities/base/attack_missiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

struct Band {
    Real radius;
    Real amount;
    bool operator==(const Band&) const = default;
};

std::vector<Band> BandsOf(const ArtilleryBands& shell) {
    std::vector<Band> out;
    for (std::int32_t i = 0; i < shell.count; ++i)
        out.push_back({shell.bands[i].radius, shell.bands[i].amount});
    return out;
}

// A hit of 100. The area's rule takes the smallest band reaching a widget (the first of equal
// ones), so each case's bands say what a widget at any distance takes.
TEST(ArtilleryBandsTest, EachBandTakesItsFactorAZeroFactorItsDefaultAndTheSearchEndsAtTheOutermostBand) {
    struct Case {
        const char* what;
        AttackArea area;
        Real search;
        std::vector<Band> bands;
    };
    const Case cases[] = {
        {"the weapon's own factors",
         {0, 40, 90, 150, 0.75f, 0.125f},
         150,
         {{40, 100}, {90, 75}, {150, 12.5f}}},
        {"factors of 0 give a half and a quarter",
         {0, 40, 90, 150, 0, 0},
         150,
         {{40, 100}, {90, 50}, {150, 25}}},
        {"no small band: the search ends at the medium radius",
         {0, 40, 90, 0, 0, 0},
         90,
         {{40, 100}, {90, 50}}},
        {"a small radius within 0.001 of 0 is no band",
         {0, 40, 90, 0.0005f, 0, 0},
         90,
         {{40, 100}, {90, 50}}},
        {"no medium band: the small one follows the full one",
         {0, 40, 0, 150, 0, 0},
         150,
         {{40, 100}, {150, 25}}},
        {"every radius 0: only what touches the point, with the whole hit",
         {0, 0, 0, 0, 0.5f, 0.25f},
         0,
         {{0, 100}}},
        // Out of order: the search still ends at the small radius, and everything it finds within
        // the medium radius takes the medium factor.
        {"a small radius inside the medium one", {0, 40, 150, 90, 0, 0}, 90, {{40, 100}, {90, 50}, {90, 25}}},
        {"a full radius beyond the search", {0, 200, 0, 150, 0, 0}, 150, {{150, 100}, {150, 25}}},
        {"a negative full radius reaches only what touches the point", {0, -5, 0, 0, 0, 0}, 0, {{0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtilleryBands shell = ArtilleryBandsOf(c.area, 100);
        EXPECT_EQ(shell.searchRadius, c.search);
        EXPECT_EQ(BandsOf(shell), c.bands);
    }
}

TEST(ArtilleryBandsTest, AShellAimedNearerThanTheMinimumDistanceLandsThatFarOutAlongItsLine) {
    struct Case {
        const char* what;
        GroundPoint to;
        Real minimum;
        GroundPoint landing;
    };
    const Case cases[] = {
        {"nearer: pushed out along the line", {30, 40}, 100, {60, 80}},
        {"behind the source: pushed out the other way", {-6, 0}, 300, {-300, 0}},
        {"at the minimum distance: where it was aimed", {0, 100}, 100, {0, 100}},
        {"beyond it: where it was aimed", {300, 400}, 100, {300, 400}},
        {"at the source itself: stays there", {0, 0}, 100, {0, 0}},
        {"no minimum distance", {3, 4}, 0, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GroundPoint landing = ArtilleryLandingPoint({0, 0}, c.to, c.minimum);
        EXPECT_NEAR(landing.x, c.landing.x, 0.01f);
        EXPECT_NEAR(landing.y, c.landing.y, 0.01f);
    }
}

}  // namespace
}  // namespace tessera
