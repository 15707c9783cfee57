// The raised surfaces the structures register: the highest one under a point, its move when its id
// registers again, and its removal.

#include <gtest/gtest.h>

#include "world/placed/raised_surfaces.h"

namespace tessera {
namespace {

// The two squares overlap from 50 to 100 on both axes, which gives points under one surface, under
// both and under none.
TEST(RaisedSurfaces, ThePointFindsTheHighestSurfaceOverItAndNoneBeyondTheirEdges) {
    RaisedSurfaceList surfaces;
    surfaces.Register(7, WorldRect{0, 0, 100, 100}, 40);
    surfaces.Register(9, WorldRect{50, 50, 150, 150}, 60);
    struct Case {
        const char* what;
        float x, y;
        bool found;
        float height;
    };
    // The point at 100, 0 lies on the first square's far x edge and near y edge, so both count as
    // inside; the second square starts at y 50 and plays no part.
    const Case cases[] = {
        {"inside the first alone", 10, 10, true, 40},
        {"where both stand: the higher", 75, 75, true, 60},
        {"on the first's edge", 100, 0, true, 40},
        {"beyond both", 200, 200, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float height = -1;
        EXPECT_EQ(surfaces.FindAt(c.x, c.y, height), c.found);
        // The height means something only when a surface was found; the 0 in the last case is
        // never compared.
        if (c.found) {
            EXPECT_EQ(height, c.height);
        }
    }
}

// Both ids start on the same square, with id 3 the higher at 20. Finding 10 there after id 3 moves
// shows that its old rectangle no longer counts.
TEST(RaisedSurfaces, AnIdRegisteredAgainMovesItsSurfaceAndItsRemovalTakesOnlyIt) {
    RaisedSurfaceList surfaces;
    surfaces.Register(3, WorldRect{0, 0, 10, 10}, 20);
    surfaces.Register(4, WorldRect{0, 0, 10, 10}, 10);
    surfaces.Register(3, WorldRect{100, 100, 110, 110}, 30);
    EXPECT_EQ(surfaces.Count(), 2u) << "moved, not added";
    float height = 0;
    ASSERT_TRUE(surfaces.FindAt(5, 5, height));
    EXPECT_EQ(height, 10) << "the first left this place";
    ASSERT_TRUE(surfaces.FindAt(105, 105, height));
    EXPECT_EQ(height, 30);
    surfaces.Remove(4);
    // No surface has the id 12, so this call must leave id 3 in place.
    surfaces.Remove(12);
    EXPECT_FALSE(surfaces.FindAt(5, 5, height));
    EXPECT_TRUE(surfaces.FindAt(105, 105, height));
}

}  // namespace
}  // namespace tessera
