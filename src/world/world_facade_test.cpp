/*
 * Checks the world facade's free functions against a flat world and a fake platform with known
 * answers. The fixture builds 32 x 32 cells at cliff level 2, which is height 0, so the world
 * spans -2048 to 2048 and its pathing grid has 128 cells a side. The tests then install platforms
 * through InstallPlatformList and compare what the facade answers with the ground alone. The
 * facade works on one shared world, so the steps inside a test build on each other and their order
 * matters.
 */
#include "world/world_facade.h"

#include <gtest/gtest.h>

#include "world/terrain/terrain_test_support.h"
#include "world/placed/walkable_platforms.h"

namespace tessera {
namespace {

using testing::TerrainTest;

// One platform over a square of the world: its top height and its pathing level.
class SquarePlatform : public PlatformList {
  public:
    // The square runs from 0 to 256 in world units, edges included. In pathing cells it is 64 to
    // 71: the grid's centre is cell 64, and 8 cells of 32 units make 256.
    SquarePlatform(const float top, const std::int32_t level) : top_(top), level_(level) {}
    bool GetPlatformHeight(const float x, const float y, float& height) const override {
        if (x < 0 || x > 256 || y < 0 || y > 256) return false;
        height = top_;
        return true;
    }
    bool GetPlatformCellLevel(const std::int32_t col, const std::int32_t row,
                              std::int32_t& level) const override {
        if (col < 64 || col >= 72 || row < 64 || row >= 72) return false;
        level = level_;
        return true;
    }
    // Measures straight down and ignores x, y and the second point, so it gives a true distance
    // only for vertical rays: from z 500 to a top of 100 it answers 400.
    bool RayTest(const Vector3& start, const Vector3& /*through*/, float& distance) const override {
        distance = start.z - top_;
        return true;
    }

  private:
    float top_;
    std::int32_t level_;
};

class WorldFacadeTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        // A fatal assertion, since the next line dereferences the world.
        ASSERT_NE(GetWorld(), nullptr);
        SetUpFlat(*GetWorld(), 32, 32, 2);
    }
};

TEST_F(WorldFacadeTest, PlatformsRaiseTheGroundOnlyWhenStrictlyAbove) {
    // Grid point (16, 16) is the middle of 32 cells and so the world's origin, where the queries
    // below sample. Heights are kept in quarter units, so 10.0 survives encoding exactly.
    GetWorld()->Grid().GetCellAt(16, 16)->SetRawHeight(EncodeHeight(10.0f));
    GetWorld()->BuildHeightLayers(true, 0);
    std::int32_t on = -1;
    EXPECT_EQ(GetGroundHeight(-1, &on, 0, 0, 0), 10.0f);
    EXPECT_EQ(on, 0) << "no platforms yet";

    InstallPlatformList(std::make_unique<SquarePlatform>(10.5f, 3));
    EXPECT_EQ(GetGroundHeight(-1, &on, 0, 0, 0), 10.5f);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(GetGroundHeight(-2, &on, 0, 0, 0), 10.5f);
    EXPECT_EQ(on, 1);
    // Another selector asks the platforms only when told to.
    EXPECT_EQ(GetGroundHeight(5, &on, 0, 0, 0), 0.0f);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(GetGroundHeight(0, &on, 0, 0, 1), 10.5f);
    EXPECT_EQ(on, 1);
    // Null is accepted for the platform flag. The point lies outside the square, which leaves the
    // flat ground's 0.
    EXPECT_EQ(GetGroundHeight(-1, nullptr, 1000, 1000, 0), 0.0f);

    // The new list takes the place of the 10.5 one, which no longer answers.
    InstallPlatformList(std::make_unique<SquarePlatform>(10.0f, 3));
    EXPECT_EQ(GetGroundHeight(-1, &on, 0, 0, 0), 10.0f);
    EXPECT_EQ(on, 0) << "a platform at the ground's height does not count";
}

TEST_F(WorldFacadeTest, CellLevelsTakeTheHigherOfGroundAndPlatform) {
    EXPECT_EQ(GetCellLevel(66, 66), 2);
    InstallPlatformList(std::make_unique<SquarePlatform>(0.0f, 1));
    EXPECT_EQ(GetCellLevel(66, 66), 2);
    InstallPlatformList(std::make_unique<SquarePlatform>(0.0f, 3));
    EXPECT_EQ(GetCellLevel(66, 66), 3);
    EXPECT_EQ(GetCellLevel(-1, 66), -1);
    // 32 cells of 4 pathing cells give columns 0 to 127, so 128 is the first one outside.
    EXPECT_EQ(GetCellLevel(128, 0), -1) << "beyond the pathing grid";
}

TEST_F(WorldFacadeTest, BoundsNormalsAndTheRayTest) {
    float bounds[4] = {};
    GetWorldBounds(bounds);
    EXPECT_EQ(bounds[0], -2048.0f);
    EXPECT_EQ(bounds[1], -2048.0f);
    EXPECT_EQ(bounds[2], 2048.0f);
    EXPECT_EQ(bounds[3], 2048.0f);
    EXPECT_EQ(GetWorldTileset(), 'A');
    EXPECT_EQ(GetWorldMaxHeight(), 1664.0f);
    EXPECT_EQ(GetWorldMinHeight(), -1024.0f);

    // The odd starting value shows that a miss leaves the caller's vector untouched.
    Vector3 normal{9, 9, 9};
    GetGroundNormal(normal, 5000, 0);
    EXPECT_EQ(normal, (Vector3{9, 9, 9})) << "outside the grid";
    GetGroundNormal(normal, 10, 10);
    EXPECT_EQ(normal, (Vector3{0, 0, 1}));

    float distance = -1.0f;
    EXPECT_EQ(WorldRayTest({0, 0, 500}, {0, 0, 0}, &distance), 0) << "no chunk was seen";
    EXPECT_EQ(distance, -1.0f);
    // The ray only meets chunks that a view has taken in; before this update the same ray misses
    // and leaves the distance at -1.
    GetWorld()->Update(testing::BoxView({-100, -100, -1000}, {100, 100, 1000}));
    EXPECT_EQ(WorldRayTest({0, 0, 500}, {0, 0, 0}, &distance), 1);
    EXPECT_FLOAT_EQ(distance, 500.0f);
    InstallPlatformList(std::make_unique<SquarePlatform>(100.0f, 3));
    EXPECT_EQ(WorldRayTest({0, 0, 500}, {0, 0, 0}, &distance), 1);
    EXPECT_FLOAT_EQ(distance, 400.0f);
}

TEST_F(WorldFacadeTest, SwitchesChangeOneOptionAndTheWorldGoesWithTheFacade) {
    Terrain* const world = GetWorld();
    const std::uint32_t options = world->Options();
    WorldToggleGroundDrawn();
    EXPECT_EQ(world->Options(), options ^ kOptionGroundDrawn);
    // The second toggle restores the options, so the next comparison can start from the saved
    // value.
    WorldToggleGroundDrawn();
    SetWorldDisplayBit(kOptionSplats, false);
    EXPECT_EQ(world->Options(), options & ~kOptionSplats);
    WorldSetTerrainMode(0);
    EXPECT_EQ(world->Mode(), 0);

    ReleaseWorldFacade();
    EXPECT_EQ(FindWorld(), nullptr);
    SetWorldDisplayBit(kOptionSplats, true);  // no world: nothing to do, and none is made
    WorldSetTerrainMode(1);
    EXPECT_EQ(FindWorld(), nullptr);
    // The old pointer is not used after the release. The new world starts with an empty grid, and
    // the mode 0 set earlier does not carry over.
    Terrain* const fresh = GetWorld();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Grid().Width(), 0);
    EXPECT_EQ(fresh->Mode(), 1);
}

}  // namespace
}  // namespace tessera
