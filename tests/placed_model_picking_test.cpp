// Placed objects pick by their models' triangles, not by their boxes; the fallback model that a
// placed object shows when its own does not load is in the demo data.
#include <gtest/gtest.h>

#include "demo_map_fixture.h"
#include "entry/placed_model_loader.h"
#include "model/model_cache.h"
#include "model/model_draw_state.h"
#include "world/placed/placed_model.h"

namespace tessera {
namespace {

using testing::DemoMapTest;

TEST_F(DemoMapTest, APlacedModelIsPickedByItsTrianglesAndItsSequencesEndThroughItsNotifications) {
    ClearModelCache();
    ResetModelDrawState();
    RegisterPlacedModelLoader();
    PlacedModelLoader* const loader = GetPlacedModelLoader();
    ASSERT_NE(loader, nullptr);
    // A post of 12 x 12 under a four-sided pyramid whose corners reach 18 along the axes.
    auto placeholder = loader->Load("models\\placeholder", 0);
    ASSERT_TRUE(placeholder);
    Matrix4 placed = Matrix4::Identity();
    placed.m[12] = 1000;
    float t = 0;
    EXPECT_TRUE(placeholder->IntersectSegment(placed, 1.0f, {1000, 0, 100}, {1000, 0, -100}, t));
    EXPECT_NEAR(t, 0.26f, 1e-3f) << "the pyramid's top at height 48";
    EXPECT_FALSE(placeholder->IntersectSegment(placed, 1.0f, {1014, 14, 100}, {1014, 14, -100}, t))
        << "inside the box, beside every triangle";
    EXPECT_FALSE(placeholder->IntersectSegment(placed, 1.0f, {1000, 0, 100}, {1000, 0, 60}, t))
        << "a segment that ends above the model";

    auto figure = loader->Load("units\\kindred\\kfot.model", 0);
    ASSERT_TRUE(figure);
    int ended = 0;
    figure->BindNotifications([&](int) { ++ended; });
    ASSERT_TRUE(figure->PlaySequence("Death", false));
    EXPECT_FALSE(figure->CurrentSequenceLoops());
    figure->Advance(600);
    EXPECT_EQ(ended, 0);
    figure->Advance(600);
    figure->Advance(600);
    EXPECT_EQ(ended, 1) << "a sequence that plays once ends once";
    UnregisterPlacedModelLoader();
    ClearModelCache();
    ResetModelDrawState();
}

}  // namespace
}  // namespace tessera
