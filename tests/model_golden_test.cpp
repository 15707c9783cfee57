// Demo models from the bundled data drawn off-screen on the OpenGL device: a building, two
// figures (one standing, one fallen at the end of its death) in their own textures with the team
// colours only on their roof and tabards, and a tree in its own textures, lit by one light and
// posed at a fixed time, through the model draw queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gfx/device_facade.h"
#include "gfx/golden_image.h"
#include "gfx/lights.h"
#include "gfx/textures.h"
#include "gfx/view_matrices.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_pose.h"
#include "offscreen_gl_fixture.h"
#include "entry/placed_model_loader.h"
#include "world/placed/doodad_layer.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_frame_hooks.h"

namespace tessera {
namespace {

class ModelGoldenTest : public testing::OffscreenGlTest {
  protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        ResetModelDrawState();
        ResetLights();
        ClearModelCache();
    }
    void TearDown() override {
        if (!device_.open()) return;
        ClearModelDrawQueues();
        ClearModelCache();
        ResetLights();
        ResetModelDrawState();
        OffscreenGlTest::TearDown();
    }
    static ModelRef Load(const char* name) {
        const ModelLoadOptions options{kLoadCollisionShapes};
        ModelRef model = ModelCache::Load(name, &options, nullptr);
        EXPECT_TRUE(model) << name;
        return model;
    }
};

std::int32_t SequenceNamed(const Model& model, const char* name) {
    SequenceInfo info;
    for (std::int32_t i = 0; model.GetSequenceInfo(i, info); ++i) {
        if (info.name == name) return i;
    }
    return -1;
}

TEST_F(ModelGoldenTest, DemoModelsAreDrawnLitAndPosedThroughTheQueues) {
    ModelRef building = Load("units\\kindred\\kbar.model");
    ModelRef standing = Load("units\\kindred\\kfot.model");
    ModelRef fallen = Load("units\\kindred\\kfot.model");
    ModelRef tree = Load("doodads\\trees\\ashwillow\\ashwillow0.model");
    ASSERT_TRUE(building && standing && fallen && tree);
    building->SetReplaceableTexture(1, GetSolidColorTexture(0xFF3060D0u), true);
    standing->SetReplaceableTexture(1, GetSolidColorTexture(0xFFD03030u), true);
    fallen->SetReplaceableTexture(1, GetSolidColorTexture(0xFF30B040u), true);

    // Half way through the breath of Stand; the fall is over 600 ticks into Death and holds.
    ASSERT_TRUE(standing->SetSequence(SequenceNamed(*standing, "Stand"), 1));
    standing->AdvanceAnimation(500);
    ASSERT_TRUE(fallen->SetSequence(SequenceNamed(*fallen, "Death"), 1));
    fallen->AdvanceAnimation(2000);

    Light* const sun = CreateLight();
    LightRecord& record = *LightAddRef(sun);
    record.enabled = 1;
    record.kind = 0;
    record.x = 0.4f, record.y = 0.6f, record.z = -0.7f;
    record.ambientColor = 0xFF404040u;
    record.diffuseColor = 0xFFFFFFFFu;
    LightRelease(sun);

    Matrix4 projection, view;
    PerspectiveMatrix(projection, 0.9f, 1.0f, 10.0f, 2000.0f);
    const Vector3 eye{0, -700, 420};
    LookAtMatrix(eye, Vector3{0, 0, 40}, Vector3{0, 0, 1}, view);
    SetProjectionMatrix(projection);
    SetViewMatrix(view);
    SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    SetRenderFlag(kRenderFlagFog, false);
    SetBackgroundColor(0xFF000000u);
    SetDrawCameraPosition(eye);
    UpdateFrustumPlanes();

    RequestScreenshot();
    PresentFrame(1);  // clears
    const struct {
        Model* model;
        Vector3 at;
        float angle;
        float scale;  // the building stands at its type's scale, as a unit draws it
    } placed[] = {{building.Get(), {-220, 260, 0}, 0.4f, 2.0f},
                  {standing.Get(), {40, -40, 0}, 0.0f, 1.0f},
                  {fallen.Get(), {120, 20, 0}, 1.2f, 1.0f},
                  {tree.Get(), {-10, 160, 0}, 0.0f, 1.0f}};
    for (const auto& p : placed) {
        Matrix4 world;
        BuildModelTransform(p.at, Vector3{0, 0, 1}, p.angle, p.scale, world);
        EXPECT_TRUE(p.model->IsVisible(world, true));
        p.model->Draw(world, p.scale, {}, {});
        p.model->Update();
    }
    EXPECT_FALSE(GetLayerQueue().empty());
    FlushModelDrawQueues();
    RequestScreenshot();
    PresentFrame(1);
    const DeviceScreenshot shot = *GetScreenshot();
    ASSERT_EQ(shot.width, 128);
    int lit = 0;
    for (std::size_t i = 0; i + 3 < shot.pixels.size(); i += 4) lit += shot.pixels[i] + shot.pixels[i + 1] + shot.pixels[i + 2] > 60;
    EXPECT_GT(lit, 500) << "the models cover part of the picture";
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "demo_models", 8));
}

// The demo map's doodads and destructables get their models through the placed-object loader and
// are drawn by the world's own frame steps, over the ground, seen from straight above.
TEST_F(ModelGoldenTest, TheDemoMapsPlacedObjectsDrawThroughTheWorldFrame) {
    RegisterPlacedModelLoader();
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 0, 1, 0), 1);
    Terrain* const world = GetWorld();
    ASSERT_NE(world, nullptr);
    // From 3000 above a point, looking down with y up the picture, half a width across.
    Vector3 eye;
    Vector3 corners[8];
    auto look = [&](float x, float y, float half) {
        eye = Vector3{x, y, 3000.0f};
        Matrix4 projection, view;
        OrthoMatrix(projection, -half, half, -half, half, 10.0f, 6000.0f);
        LookAtMatrix(eye, Vector3{x, y, 0.0f}, Vector3{0, 1, 0}, view);
        SetProjectionMatrix(projection);
        SetViewMatrix(view);
        ComputeFrustumPoints(view, projection, corners);
    };
    SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    SetRenderFlag(kRenderFlagLighting, false);
    SetRenderFlag(kRenderFlagFog, false);
    SetRenderFlag(kRenderFlagCulling, false);
    SetBackgroundColor(0xFF000000u);
    auto frame = [&](bool withObjects) {
        RequestScreenshot();
        PresentFrame(1);  // clears
        WorldFrameStart();
        WorldSetView(corners, 8);
        WorldUpdate(eye, Vector3{0, 0, -1}, 0.5f);
        WorldDrawLayer(0);
        if (withObjects) WorldDrawLayer(3);
        EXPECT_TRUE(GetLayerQueue().empty() && GetSortedQueue().empty()) << "flushed after the placed objects";
        RequestScreenshot();
        PresentFrame(1);
        return *GetScreenshot();
    };
    // The whole map first, to find a placed object in view; then close around it.
    const WorldRect bounds = world->Grid().Bounds();
    const float halfMap = std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY) * 0.5f;
    look(bounds.minX + halfMap, bounds.minY + halfMap, halfMap);
    frame(true);
    DoodadLayer* const doodads = GetWorldDoodadLayer();
    ASSERT_NE(doodads, nullptr);
    ASSERT_FALSE(doodads->VisibleList().empty()) << doodads->Count() << " placed objects, none in view";
    const Matrix4& first = doodads->At(doodads->VisibleList().front()).transform;
    look(first.m[12], first.m[13], 320.0f);
    const DeviceScreenshot ground = frame(false);
    const DeviceScreenshot shot = frame(true);
    ASSERT_EQ(shot.width, 128);
    ASSERT_EQ(ground.pixels.size(), shot.pixels.size());
    int changed = 0;
    for (std::size_t i = 0; i + 3 < shot.pixels.size(); i += 4) {
        changed += shot.pixels[i] != ground.pixels[i] || shot.pixels[i + 1] != ground.pixels[i + 1] ||
                   shot.pixels[i + 2] != ground.pixels[i + 2];
    }
    EXPECT_GT(changed, 20) << "the placed objects' models stand on the ground";
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "demo_map_placed_models", 8));
    WorldUnloadMap();
    UnregisterPlacedModelLoader();
}

}  // namespace
}  // namespace tessera
