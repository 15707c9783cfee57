/*
 * Exercises the camera through a stub workspace and a recording device that keeps the matrices it
 * is given. The fixture supplies a zoom factor of 2 and installs the device before a test
 * constructs its camera, because the constructor reads the factor and sends matrices at once.
 * Tests change the workspace first, then build the camera and compare its state, calling Update
 * where limits, presets or ground height must take effect. The limit table is checked on its own,
 * without the fixture.
 */
#include "world/view/view_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gfx/view_matrices.h"
#include "world/editor_tools_test_support.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

// Only the distance differs from the built-in view, so comparing whole views tells the presets
// apart.
CameraView Preset(const float distance) {
    CameraView view = DefaultCameraView();
    view.distance = distance;
    return view;
}

class TestWorkspace : public CameraWorkspace {
  public:
    const Terrain* CameraTerrain() const override { return terrain; }
    Vector3 StartPoint() const override { return start; }
    std::vector<CameraView> CameraPresets() const override { return presets; }
    EditorCameraObject* CameraObject() override { return object; }

    // With no terrain, the target is neither clamped nor moved to the ground, so it keeps the
    // start point exactly.
    const Terrain* terrain = nullptr;
    Vector3 start{256.0f, -512.0f, 0.0f};
    std::vector<CameraView> presets{Preset(1000.0f), Preset(2000.0f), Preset(3000.0f)};
    EditorCameraObject* object = nullptr;
};

class ViewCameraTest : public testing::TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        AddText("[EditorCamera]\nZOOM_FACTOR=2\n");
        testing::InstallRecordingDevice();
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: the device goes before the base fixture.
        testing::RemoveRecordingDevice();
        TerrainTest::TearDown();
    }
    TestWorkspace workspace;
};

TEST_F(ViewCameraTest, StartsOnTheDefaultPresetAtTheWorkspacesStartPoint) {
    ViewCamera camera(&workspace);
    // The constructor has already run the limits over the view, so equality also shows that this
    // preset lies within them.
    EXPECT_EQ(camera.View(), workspace.presets[0]);
    EXPECT_FLOAT_EQ(camera.Target().x, 256.0f);
    EXPECT_FLOAT_EQ(camera.Target().y, -512.0f);
    EXPECT_FALSE(camera.PresetMode());
    EXPECT_TRUE(camera.FollowHeight());
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.3333334f);
    EXPECT_FLOAT_EQ(camera.ZoomFactor(), 2.0f);
    // Without presets from the editor the built-in view serves.
    ViewCamera bare(nullptr);
    EXPECT_EQ(bare.View(), DefaultCameraView());
}

TEST_F(ViewCameraTest, PresetModeStepsThroughThePresetsAndGivesTheFreeViewBack) {
    ViewCamera camera(&workspace);
    // The delta is subtracted, so -500 takes the distance from 1000 to 1500, a value that no
    // preset has.
    camera.ChangeDistance(-500.0f);
    camera.Update();
    EXPECT_FLOAT_EQ(camera.View().distance, 1500.0f);

    camera.SetPresetMode(true);
    EXPECT_FLOAT_EQ(camera.SavedView().distance, 1500.0f);
    // Starts at preset 0. The repeated 2 and the repeated 0 show that stepping past either end
    // stays there instead of wrapping.
    const struct {
        bool out;
        int preset;
    } steps[] = {{false, 1}, {false, 2}, {false, 2}, {true, 1}, {true, 0}, {true, 0}};
    for (const auto& step : steps) {
        camera.StepZoom(step.out);
        camera.Update();
        EXPECT_EQ(camera.CurrentPreset(), step.preset);
        // The view follows the index only after the Update above, which copies the preset in.
        EXPECT_EQ(camera.View(), workspace.presets[static_cast<std::size_t>(step.preset)]);
    }
    camera.SetPresetMode(false);
    camera.Update();
    EXPECT_FLOAT_EQ(camera.View().distance, 1500.0f);

    // Outside preset mode the zoom multiplies or divides the distance.
    camera.StepZoom(true);
    EXPECT_FLOAT_EQ(camera.View().distance, 3000.0f);
    // Two steps in divide by 2 twice: 3000 becomes 1500, then 750.
    camera.StepZoom(false);
    camera.StepZoom(false);
    EXPECT_FLOAT_EQ(camera.View().distance, 750.0f);
    camera.RestoreDefault();
    camera.Update();
    EXPECT_EQ(camera.View(), workspace.presets[0]);
}

TEST_F(ViewCameraTest, CommandsMoveTheCameraOnlyInTheirRangeAndWhileEnabled) {
    ViewCamera camera(&workspace);
    std::unique_ptr<UndoAction> undo;
    const float y = camera.Target().y;
    CameraCommandData mouse;
    // The distance equals the default, so the step is not scaled, and the target moves at once
    // without an Update.
    ASSERT_EQ(camera.HandleCommand('T', &mouse, undo), 1);
    // Yaw 0 looks along +y: forward is +y (turned round by an inverted preference).
    EXPECT_FLOAT_EQ(camera.Target().y, y + 64.0f * camera.Invert());
    // 'N' and '}' are the codes just outside the accepted range on either side.
    EXPECT_EQ(camera.HandleCommand('N', &mouse, undo), 0);
    EXPECT_EQ(camera.HandleCommand('}', &mouse, undo), 0);
    EXPECT_EQ(camera.HandleCommand('y', nullptr, undo), 1);
    EXPECT_TRUE(camera.PresetMode());
    EXPECT_EQ(camera.HandleCommand('|', nullptr, undo), 1);
    EXPECT_FALSE(camera.FollowHeight());
    EXPECT_EQ(camera.HandleCommand(']', nullptr, undo), 1);
    // No Update has run since the turn, so an inverted sign shows here as -15 and not as the
    // wrapped 345.
    EXPECT_FLOAT_EQ(camera.View().yaw, 15.0f * camera.Invert());
    EXPECT_EQ(camera.HandleCommand('R', nullptr, undo), 1);
    EXPECT_FALSE(camera.PresetMode());
    // Reset also takes the target back to the start point, undoing the earlier pan.
    EXPECT_FLOAT_EQ(camera.Target().y, y);
    // Camera commands leave no undo record.
    EXPECT_EQ(undo, nullptr);
    camera.EnableCommands(false);
    EXPECT_EQ(camera.HandleCommand('T', &mouse, undo), 0);
    EXPECT_FLOAT_EQ(camera.Target().y, y);
}

TEST_F(ViewCameraTest, UpdateSetsTheDevicesProjectionAndView) {
    ViewCamera camera(&workspace);
    // SetViewRect runs Update itself, so the recorder already holds the new projection.
    camera.SetViewRect(0, {0.0f, 0.0f, 600.0f, 1200.0f});
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    const CameraView& view = camera.View();
    Matrix4 expected;
    PerspectiveMatrix(expected, view.fieldOfView * 0.017453292f, 2.0f, view.nearDistance, view.farDistance);
    EXPECT_TRUE(Matrix4::Equals(testing::Recorder().projection, expected));
    // The eye stands back from the target by the distance.
    const Vector3& eye = camera.Eye();
    const Vector3& target = camera.Target();
    const float dx = eye.x - target.x;
    const float dy = eye.y - target.y;
    const float dz = eye.z - target.z;
    // This holds because the preset has no height offset; an offset would raise the eye without
    // raising the target.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), view.distance, 0.01f);
    EXPECT_GT(dz, 0.0f);
}

TEST_F(ViewCameraTest, TargetFollowsTheGroundWithinTheTerrain) {
    auto terrain = std::make_unique<Terrain>();
    SetUpFlat(*terrain, 32, 32);
    workspace.terrain = terrain.get();
    // Far outside the map to the left, so the constructor's own Update has to pull x back to the
    // edge.
    workspace.start = {-100000.0f, 0.0f, 0.0f};
    ViewCamera camera(&workspace);
    EXPECT_FLOAT_EQ(camera.Target().x, terrain->Grid().Bounds().minX);
    // Inside the map every sample finds the flat ground.
    const float flat = terrain->GetCellHeight({0.0f, 0.0f, 0.0f}, kHeightFull);
    EXPECT_FLOAT_EQ(camera.TerrainHeightAt({0.0f, 0.0f, 0.0f}), flat);
    // The height of 999 is deliberately off the ground: it is replaced while following is on and
    // survives once following is off.
    camera.SetTarget({0.0f, 0.0f, 999.0f});
    camera.Update();
    EXPECT_FLOAT_EQ(camera.Target().z, flat);
    camera.SetFollowHeight(false);
    camera.SetTarget({0.0f, 0.0f, 999.0f});
    camera.Update();
    EXPECT_FLOAT_EQ(camera.Target().z, 999.0f);
}

// Covers wrapping from above, from below and over two full turns, where 720 comes back to 0. The
// other rows pass a limit on one side and expect exactly that limit.
TEST(CameraLimits, WrappingAnglesComeBackAndOthersAreClamped) {
    const CameraValueLimit* const limits = CameraLimits();
    const struct {
        int limit;
        float value, expected;
    } cases[] = {{kLimitYaw, 370.0f, 10.0f},
                 {kLimitYaw, -30.0f, 330.0f},
                 {kLimitPitch, 720.0f, 0.0f},
                 {kLimitDistance, 200000.0f, 100000.0f},
                 {kLimitNear, 0.0f, 1.0f},
                 {kLimitFar, 3.0e6f, 1.0e6f},
                 {kLimitHeightOffset, -1.0e9f, -4096.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ClampCameraValue(limits[c.limit], c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace tessera
