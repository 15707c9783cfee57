#include <gtest/gtest.h>

#include <vector>

#include "world/placed/placed_object_layer.h"
#include "world/placed/placed_test_support.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::BoxView;
using testing_support::Key;
using testing_support::SphereLoader;
using testing_support::TestLayer;

// A terrain whose chunks are seen only where the test says.
class ChunkTerrain : public testing_support::FakeTerrain {
  public:
    float hiddenBelowX = -1.0f;
    bool IsChunkVisibleAt(float x, float) const override { return x >= hiddenBelowX; }
};

// Sphere models of radius 1 (scaled by the record's model scale 1): boxes from (x - 1) to (x + 1).
struct VisibilityTest : ::testing::Test {
    SphereLoader loader;
    ChunkTerrain terrain;
    TestLayer layer{0, &terrain};

    VisibilityTest() { layer.types[CodeFromString("Drck")].model = "rock"; }

    std::int32_t Add(const float x, const float y) {
        PlacedObject* const record = layer.AddObject(Key("Drck", x, y, 0.0f), nullptr, false, nullptr, 0);
        EXPECT_NE(record, nullptr);
        return record->index;
    }
};

TEST_F(VisibilityTest, AnObjectOfTwoSeenCellsIsListedOnce) {
    const std::int32_t wide = Add(510.0f, 100.0f);
    layer.GridInsertArea(wide, 400.0f, 50.0f, 600.0f, 150.0f);  // its footprint spans two cells
    ASSERT_EQ(layer.GridCell(0, 0).size(), 1u);
    ASSERT_EQ(layer.GridCell(1, 0).size(), 1u);
    layer.UpdateVisibility(BoxView({0, 0, -100}, {2000, 2000, 100}));
    EXPECT_EQ(layer.VisibleList(), std::vector<std::int32_t>{wide});
    EXPECT_NE(layer.At(wide).flags & kPlacedDrawn, 0u);
    EXPECT_EQ(layer.VisibilityFrame(), 1);
}

TEST_F(VisibilityTest, BoxesTouchingTheViewsEdgeOrOutsideAPlaneAreNotVisible) {
    const std::int32_t touching = Add(99.0f, 300.0f);  // box maximum x 100: the view's minimum x
    const std::int32_t inside = Add(150.0f, 300.0f);
    const std::int32_t abovePlane = Add(150.0f, 350.0f);
    layer.At(abovePlane).key.z = 500.0f;  // out of the view's z range: the plane test refuses it
    layer.UpdateTransform(layer.At(abovePlane));
    layer.UpdateVisibility(BoxView({100, 0, -100}, {400, 400, 100}));
    EXPECT_EQ(layer.VisibleList(), std::vector<std::int32_t>{inside});
    EXPECT_EQ(layer.At(touching).flags & kPlacedDrawn, 0u);
    EXPECT_EQ(layer.At(abovePlane).flags & kPlacedDrawn, 0u);
}

TEST_F(VisibilityTest, OnlyWhatTheViewShowsCanBePicked) {
    const std::int32_t shown = Add(150.0f, 300.0f);
    const std::int32_t away = Add(1500.0f, 300.0f);
    const auto picks = [&](const float x) {
        std::int32_t index = -1;
        Vector3 point;
        float distance = 0.0f;
        return layer.Pick({x, 300.0f, 100.0f}, {x, 300.0f, -100.0f}, index, point, distance, false);
    };
    // Before any view nothing is picked.
    EXPECT_FALSE(picks(150.0f));
    layer.UpdateVisibility(BoxView({100, 0, -100}, {400, 400, 100}));
    EXPECT_TRUE(picks(150.0f));
    EXPECT_FALSE(picks(1500.0f));
    // The view moves on: what it left behind is no longer picked.
    layer.UpdateVisibility(BoxView({1000, 0, -100}, {2000, 400, 100}));
    EXPECT_EQ(layer.At(shown).flags & kPlacedPickable, 0u);
    EXPECT_NE(layer.At(away).flags & kPlacedPickable, 0u);
}

TEST_F(VisibilityTest, UnseenChunksAreSkippedAndLongUnseenModelsReleasedOnlyWhenFreeing) {
    const std::int32_t far = Add(1500.0f, 100.0f);
    const std::int32_t hidden = Add(100.0f, 100.0f);
    layer.UpdateVisibility(BoxView({0, 0, -100}, {2000, 2000, 100}));
    ASSERT_NE(layer.At(hidden).flags & kPlacedDrawn, 0u);
    terrain.hiddenBelowX = 512.0f;
    layer.UpdateVisibility(BoxView({0, 0, -100}, {2000, 2000, 100}));
    EXPECT_EQ(layer.VisibleList(), std::vector<std::int32_t>{far});
    EXPECT_NE(layer.At(hidden).flags & kPlacedDrawn, 0u) << "an unseen chunk's objects keep their bit";

    // Its cell is looked at, but its box lies outside the view.
    const ViewVolume elsewhere = BoxView({0, 200, -100}, {2000, 2000, 100});
    for (const bool freeing : {false, true}) {
        layer.SetModelFreeing(freeing);
        for (int i = 0; i <= world_names::kUnseenModelFrames + 1; ++i) layer.UpdateVisibility(elsewhere);
        EXPECT_EQ(layer.At(far).model == nullptr, freeing) << freeing;
    }
    layer.UpdateVisibility(BoxView({0, 0, -100}, {2000, 2000, 100}));
    EXPECT_NE(layer.At(far).model, nullptr) << "loaded again when seen";
}

}  // namespace
}  // namespace tessera
