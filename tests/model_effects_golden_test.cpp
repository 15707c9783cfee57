// The demo brazier drawn off-screen through a scene model instance and the world view's model
// steps: embers from its particle emitter and the wisp of its ribbon emitter, after a second of
// frames on a fixed clock and fixed seeds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/device_facade.h"
#include "gfx/golden_image.h"
#include "gfx/lights.h"
#include "gfx/view_matrices.h"
#include "model/emitter_manager.h"
#include "model/model_cache.h"
#include "model/model_draw_state.h"
#include "model/model_view.h"
#include "model/scene_model_instance.h"
#include "offscreen_gl_fixture.h"

namespace tessera {
namespace {

std::uint32_t gClockMs = 0;
std::uint32_t FixedClock() {
    return gClockMs;
}

class ModelEffectsGoldenTest : public testing::OffscreenGlTest {
  protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        ResetModelDrawState();
        ResetLights();
        ClearModelCache();
        DestroyEmitterManager();
        SeedEmitterSeedSource(1);
        ResetModelEmitterRandom();
        gClockMs = 50000;
        SetRibbonClock(&FixedClock);
    }
    void TearDown() override {
        if (!device_.open()) return;
        SetRibbonClock(nullptr);
        ClearModelDrawQueues();
        ClearModelCache();
        DestroyEmitterManager();
        ResetLights();
        ResetModelDrawState();
        OffscreenGlTest::TearDown();
    }
};

TEST_F(ModelEffectsGoldenTest, TheBraziersEmbersAndWispAreDrawn) {
    const auto brazier = SceneModelInstance::Create(true);
    brazier->SetModel("effects\\brazier.model", nullptr, nullptr, nullptr, 0);
    Model* const model = brazier->GetModel();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->particles.size(), 1u);
    ASSERT_EQ(model->ribbons.size(), 1u);
    brazier->PlaySequence(0, 0);

    Matrix4 projection, view;
    PerspectiveMatrix(projection, 0.9f, 1.0f, 10.0f, 2000.0f);
    const Vector3 eye{0, -260, 160};
    LookAtMatrix(eye, Vector3{0, 0, 70}, Vector3{0, 0, 1}, view);
    SetProjectionMatrix(projection);
    SetViewMatrix(view);
    SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    SetRenderFlag(kRenderFlagFog, false);
    SetRenderFlag(kRenderFlagLighting, false);
    SetBackgroundColor(0xFF000000u);

    RequestScreenshot();
    PresentFrame(1);
    // A second of frames 40 ms apart, as the world view runs them; only the last is kept.
    for (int frame = 0; frame < 25; ++frame) {
        gClockMs += 40;
        BeginModelView(eye);
        SetModelViewStep(0.04f);
        brazier->Render(0.04f, nullptr, 0, true);
        brazier->UpdateInstanceModel();
        if (frame + 1 < 25) ClearModelDrawQueues();
    }
    EXPECT_GT(model->particles[0]->LiveCount(), 10u);
    EXPECT_GT(model->ribbons[0].StripRange()[1], 10);
    FlushModelDrawQueues();
    RequestScreenshot();
    PresentFrame(1);
    const DeviceScreenshot shot = *GetScreenshot();
    ASSERT_EQ(shot.width, 128);
    int coloured = 0;
    for (std::size_t i = 0; i + 3 < shot.pixels.size(); i += 4)
        coloured += std::abs(int{shot.pixels[i]} - int{shot.pixels[i + 2]}) > 80;
    EXPECT_GT(coloured, 40) << "embers and the wisp are coloured over the white stone";
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "model_effects_brazier", 8));
}

}  // namespace
}  // namespace tessera
