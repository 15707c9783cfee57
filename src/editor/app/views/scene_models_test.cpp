/*
 * Tests the two model holders against a small new map, with graphics services and a default light
 * set installed for each test. The light tests read the switch of a model's light or count the
 * lights chosen at a point, which shows whether a request really reached the scene. The last test
 * moves up to the world view, which creates its backdrop lazily and again for another workspace.
 */
#include "editor/app/views/scene_models.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/default_light.h"
#include "base/game_text.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "gfx/graphics_services.h"
#include "gfx/lights.h"
#include "gfx/render_device.h"
#include "model/model.h"
#include "model/scene_model_instance.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

// Light set, graphics services and the string-file flag are set up globally, so SetUp and TearDown
// have to stay paired.
class SceneModelsTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        DemoDocumentTest::SetUp();
        // The editor's own texts name the scene's models.
        SetLoadAllStringFiles(1);
        // The flag above has to be set before the table is loaded, or the editor's texts would not
        // be part of it.
        LoadStringTable();
        GraphicsServicePort::Install(GraphicsServices());
        CreateDefaultLightSet();
        MapCreationRecord record;
        record.width = 32;
        record.height = 32;
        record.cliffLevel = 2;
        workspace_.NewMap(record);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the light set goes while the graphics services are still
        // installed.
        ReleaseDefaultLightSet();
        GraphicsServicePort::TakeBack();
        SetLoadAllStringFiles(0);
        DemoDocumentTest::TearDown();
    }
    // The switch of the model's first light.
    static int ModelLight(const LightingModel& model) {
        // Gives -1 for a model without lights, so that it cannot pass for a light that is switched
        // off, which is 0.
        const Model* const m = model.Instance()->GetModel();
        return m != nullptr && !m->lights.empty() ? GetLightSwitch(m->lights[0]) : -1;
    }

    EditorWorkspace workspace_;
};

TEST_F(SceneModelsTest, TheSceneModelsComeFromTheEditorsTextsAndTheirClockFromTheTimeOfDay) {
    EXPECT_EQ(BackdropModelFile(0), "environment\\editor_sky.model");
    EXPECT_EQ(BackdropModelFile(1), "environment\\editor_dusk.model");
    // A number without a text gives an empty name, not the first backdrop's.
    EXPECT_TRUE(BackdropModelFile(77).empty());
    EXPECT_EQ(LightingModelFile(false), "environment\\ground_light.model");
    EXPECT_EQ(LightingModelFile(true), "environment\\object_light.model");
    // At noon the clock stands at 12: an hour of the day counts as one second of animation here.
    EXPECT_FLOAT_EQ(SceneModelTime(12.0f), 12.0f);
}

TEST_F(SceneModelsTest, ALightingModelsLightShinesDownFromItsPivotAndSwitchesOnlyWhileAllowed) {
    LightingModel light(LightingModelFile(false).c_str(), nullptr);
    ASSERT_TRUE(light.HasModel());
    const Model& model = *light.Instance()->GetModel();
    ASSERT_EQ(model.lights.size(), 1u);
    // Copies the record while holding a reference, which the next line gives back to keep the
    // light's count balanced.
    const LightRecord record = *LightAddRef(model.lights[0]);
    LightRelease(model.lights[0]);
    // From above and behind: it travels down.
    EXPECT_LT(record.z, -0.5f);
    // The squared length is about 1, so the direction is a unit vector and the z check above
    // compares a true slope.
    EXPECT_NEAR(record.x * record.x + record.y * record.y + record.z * record.z, 1.0f, 1e-4f);
    light.SetLights(true);
    EXPECT_EQ(ModelLight(light), 1);
    light.SetLights(false);
    EXPECT_EQ(ModelLight(light), 0);
    // With the scene's default light switched on, the models' lights are left alone.
    SetDefaultLightSwitch(0);
    ASSERT_EQ(RefreshLightSelection(), 0);
    light.SetLights(true);
    // The request to switch on is refused, so the light keeps the 0 from the step before, while
    // the holder still records the request.
    EXPECT_EQ(ModelLight(light), 0);
    EXPECT_TRUE(light.LightState());
    SetDefaultLightSwitch(1);
}

// The lights the scene's selection chooses at a point: every light switched on anywhere.
std::size_t LightsChosenAt(const float x, const float y) {
    // Drops the lights applied earlier, so that the count comes from a fresh selection.
    InvalidateAppliedLights();
    SelectLights(kDeviceLightCount, x, y, 0.0f);
    Light* chosen[kDeviceLightCount] = {};
    return GetCellLights(x, y, chosen, kDeviceLightCount);
}

// Two holders of one file must switch independently: the counts go from 0 to 1, to 2 and back to
// 0.
TEST_F(SceneModelsTest, OnlyTheLightsSwitchedOnLightTheSceneWhateverTheModelCacheHolds) {
    // The first model is read and cached, the second is a copy of the cache's own; neither the
    // cached one nor a copy lights anything that was not switched on.
    LightingModel ground(LightingModelFile(false).c_str(), nullptr);
    LightingModel again(LightingModelFile(false).c_str(), nullptr);
    ASSERT_TRUE(ground.HasModel() && again.HasModel());
    // Starts from a known state, with both models' lights off, before anything is counted.
    ground.SetLights(false);
    again.SetLights(false);
    EXPECT_EQ(LightsChosenAt(0.0f, 0.0f), 0u);
    ground.SetLights(true);
    // Each count is taken at a new point, so it cannot be one remembered from an earlier point.
    EXPECT_EQ(LightsChosenAt(600.0f, 0.0f), 1u);
    again.SetLights(true);
    EXPECT_EQ(LightsChosenAt(1200.0f, 0.0f), 2u);
    ground.SetLights(false);
    again.SetLights(false);
    EXPECT_EQ(LightsChosenAt(1800.0f, 0.0f), 0u);
}

TEST_F(SceneModelsTest, ALightingModelFollowsItsSourceAndADisabledOneNeitherMovesNorSwitches) {
    ViewCamera& camera = *workspace_.GetViewCamera();
    camera.Update();
    // Without a source, Update leaves the position given by hand as it is.
    LightingModel loose(LightingModelFile(true).c_str(), nullptr);
    loose.SetPosition({10.0f, 20.0f, 30.0f});
    loose.Update(0.1f);
    EXPECT_EQ(loose.Position(), (Vector3{10.0f, 20.0f, 30.0f}));
    LightingModel follower(LightingModelFile(true).c_str(), &camera);
    follower.Update(0.1f);
    // Only x and y are compared, because the holder adds the view's height offset to z.
    EXPECT_EQ(follower.Position().x, camera.Target().x);
    EXPECT_EQ(follower.Position().y, camera.Target().y);
    // Disabled: the position stays, the lights stay as they are.
    follower.SetLights(true);
    follower.SetEnabled(false);
    // Moves the camera far enough that a follower still updating would show it in x.
    camera.SetTarget({camera.Target().x + 256.0f, camera.Target().y, camera.Target().z});
    follower.Update(0.1f);
    EXPECT_NE(follower.Position().x, camera.Target().x);
    follower.SetLights(false);
    // The request to switch off was ignored as a whole: the light stays on and the recorded state
    // stays true.
    EXPECT_EQ(ModelLight(follower), 1);
    EXPECT_TRUE(follower.LightState());
}

TEST_F(SceneModelsTest, ABackdropThatDoesNotLoadDrawsNothingAndTheViewMakesItsModelsPerWorkspace) {
    BackdropModel missing("environment\\no_such_backdrop.model", workspace_.GetViewCamera());
    EXPECT_FALSE(missing.HasModel());
    // An instance without a model still goes through Update and Draw, and neither may fail on it.
    missing.Update(0.1f);
    missing.Draw();
    InputDispatcher dispatcher;
    EditorWorldView view(dispatcher);
    view.SetWorkspace(&workspace_);
    // Setting a workspace makes no models yet; the first UpdateSceneModels does.
    EXPECT_EQ(view.Backdrop(), nullptr);
    view.UpdateSceneModels(0.1f);
    ASSERT_NE(view.Backdrop(), nullptr);
    EXPECT_TRUE(view.Backdrop()->HasModel());
    EXPECT_EQ(view.Backdrop()->Position().x, workspace_.GetViewCamera()->Target().x);
    // The chosen number takes effect at once here and outlasts the change of workspace below.
    view.SetBackdropNumber(1);
    EXPECT_EQ(view.Backdrop()->ModelFile(), "environment\\editor_dusk.model");
    EXPECT_TRUE(view.Backdrop()->HasModel());
    // Another map: the models are made again for its camera.
    EditorWorkspace other;
    other.NewMap(MapCreationRecord{});
    view.SetWorkspace(&other);
    EXPECT_EQ(view.Backdrop(), nullptr);
    view.UpdateSceneModels(0.1f);
    EXPECT_EQ(view.Backdrop()->ModelFile(), "environment\\editor_dusk.model");
}

}  // namespace
}  // namespace tessera
