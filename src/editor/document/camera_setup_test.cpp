/*
 * Checks the camera arithmetic against worked numbers: preset lookup, clamping, the eye and up
 * vectors, and the transfer to a view camera and to a scene camera. The geometry tests start from
 * a preset and compute the expected eye a second way, by hand-written trigonometry or through
 * ComputeCameraEye. Values that are looked up or clamped are compared exactly, while results that
 * pass through sines and cosines get a tolerance.
 */
#include "editor/document/camera_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/scene_camera.h"
#include "platform/objects/ref_object.h"

namespace tessera {
namespace {

TEST(CameraSetup, PresetsByIndex) {
    struct Case {
        int index;
        float angleOfAttack, distance, rotation;
    };
    // The out-of-range rows probe both ends of each rotation run: 6 and 11 give 20, 12 and 17 give
    // 160, and 18 and -1 fall back to 90.
    for (const Case& c : {Case{0, 304, 1650, 90}, Case{1, 311, 1600, 90}, Case{2, 318, 1500, 90},
                          Case{3, 325, 1400, 90}, Case{4, 332, 1275, 90}, Case{5, 335, 1200, 90},
                          // Outside the presets: preset 0's angle and distance, the rotation table's row.
                          Case{6, 304, 1650, 20}, Case{11, 304, 1650, 20}, Case{12, 304, 1650, 160},
                          Case{17, 304, 1650, 160}, Case{18, 304, 1650, 90}, Case{-1, 304, 1650, 90}}) {
        const CameraSetup setup = GetCameraPreset(c.index);
        EXPECT_EQ(setup.angleOfAttack, c.angleOfAttack) << c.index;
        EXPECT_EQ(setup.distance, c.distance) << c.index;
        EXPECT_EQ(setup.rotation, c.rotation) << c.index;
        EXPECT_EQ(setup.zOffset, 0.0f);
        EXPECT_EQ(setup.roll, 0.0f);
        EXPECT_EQ(setup.fieldOfView, 70.0f);
        EXPECT_EQ(setup.farClip, 5000.0f);
        EXPECT_EQ(setup.nearClip, 100.0f);
    }
    // Indices 6 to 17 still pick a rotation but do not count as presets.
    EXPECT_EQ(CameraPresetCount(), 6);
}

TEST(CameraSetup, EveryPresetLiesInsideBothTablesOfLimits) {
    for (int index = 0; index < CameraPresetCount(); ++index) {
        for (const bool game : {false, true}) {
            CameraSetup clamped = GetCameraPreset(index);
            // The clamp must change nothing here, even for values on a limit, such as the near
            // clip of 100.
            ClampCameraSetup(clamped, game);
            EXPECT_EQ(clamped, GetCameraPreset(index)) << index << (game ? " game" : " editor");
        }
    }
}

TEST(CameraSetup, ClampWrapsAnglesOneStepThenClamps) {
    struct Case {
        int channel;
        bool game;
        float in, out;
    };
    // A value is wrapped once and then clamped: 800 becomes 440 and ends at 360, and -500 becomes
    // -140 and ends at 0. A roll of exactly 360 stays, so the upper limit itself does not wrap. In
    // the game's table the expected angles fit a step as wide as the span 270 to 360: 370 less 90
    // is 280, while 10 plus 90 is 100, which the clamp lifts to 270.
    for (const Case& c :
         {Case{kChannelRotation, false, 370, 10}, Case{kChannelRotation, false, -30, 330},
          Case{kChannelRotation, false, 800, 360}, Case{kChannelRotation, true, -500, 0},
          Case{kChannelRoll, false, 360, 360}, Case{kChannelDistance, false, 250000, 100000},
          Case{kChannelDistance, true, 250000, 100000}, Case{kChannelNearClip, false, 0.5f, 1},
          Case{kChannelNearClip, true, 0.5f, 1},
          // The game looks down: its angles of attack keep to their own span.
          Case{kChannelAngleOfAttack, false, 45, 45}, Case{kChannelAngleOfAttack, true, 370, 280},
          Case{kChannelAngleOfAttack, true, 10, 270}, Case{kChannelFarClip, false, 50000, 50000},
          Case{kChannelFarClip, true, 50000, 10000}, Case{kChannelFarClip, true, 5, 101},
          Case{kChannelDistance, false, NAN, 1}}) {
        float value = c.in;
        ClampCameraField(value, c.channel, c.game);
        // NaN compares false with everything, so a clamp that merely tests for below and above
        // would let it through; the last row requires 1 instead.
        EXPECT_EQ(value, c.out) << "channel " << c.channel << " of " << c.in << (c.game ? " (game)" : "");
    }
    // The channel count is one past the last channel, so the call must leave the value alone.
    float untouched = 12345.0f;
    ClampCameraField(untouched, kCameraChannelCount, false);
    EXPECT_EQ(untouched, 12345.0f);
}

TEST(CameraSetup, EyeLiesAboveAndBehindTheTargetAndUpIsPerpendicular) {
    CameraSetup setup = GetCameraPreset(3);
    setup.zOffset = 50.0f;
    const Vector3 target{100.0f, 200.0f, 10.0f};
    const Vector3 eye = ComputeCameraEye(setup, target);
    const float a = 325.0f * 0.017453292f;
    // Rotation 90 looks along +y: the eye stands on the target's x, south of it, above it.
    EXPECT_NEAR(eye.x, 100.0f, 1e-3f);
    // With cos 325 at about 0.819 the eye stands some 1147 units south, at y of about -947.
    EXPECT_NEAR(eye.y, 200.0f - 1400.0f * std::cos(a), 1e-2f);
    // The 60 is the target's z of 10 plus the z offset of 50; sin 325 is negative, so subtracting
    // it raises the eye to about 863.
    EXPECT_NEAR(eye.z, 60.0f - 1400.0f * std::sin(a), 1e-2f);
    EXPECT_GT(eye.z, target.z);
    for (const float roll : {0.0f, 30.0f, 200.0f}) {
        setup.roll = roll;
        const Vector3 up = ComputeCameraUp(setup);
        // The view vector ends at the raised target and is 1400 long, so a dot product within 0.5
        // still means nearly perpendicular.
        const Vector3 view{target.x - eye.x, target.y - eye.y, target.z + setup.zOffset - eye.z};
        EXPECT_NEAR(up.x * view.x + up.y * view.y + up.z * view.z, 0.0f, 0.5f) << roll;
        EXPECT_NEAR(up.x * up.x + up.y * up.y + up.z * up.z, 1.0f, 1e-4f) << roll;
    }
}

TEST(CameraSetup, TheViewCameraSeesTheSameViewAsTheSetup) {
    for (int index = 0; index < CameraPresetCount(); ++index) {
        const CameraSetup setup = GetCameraPreset(index);
        const CameraView view = ToCameraView(setup);
        // The round trip is exact, so an angle of attack of 304 must come back as 304 and not as
        // the equivalent -56.
        EXPECT_EQ(FromCameraView(view), setup) << index;
        // The view camera's forward direction: along +y at yaw 0, tipped down by the pitch.
        const float yaw = view.yaw * 0.017453292f;
        const float pitch = view.pitch * 0.017453292f;
        const Vector3 eye{std::sin(yaw) * std::cos(pitch) * view.distance,
                          -std::cos(yaw) * std::cos(pitch) * view.distance, std::sin(pitch) * view.distance};
        // A target at the origin leaves just the eye's offset, which is what the view camera's
        // formula yields.
        const Vector3 expected = ComputeCameraEye(setup, {});
        EXPECT_NEAR(eye.x, expected.x, 0.1f) << index;
        EXPECT_NEAR(eye.y, expected.y, 0.1f) << index;
        EXPECT_NEAR(eye.z, expected.z, 0.1f) << index;
    }
}

TEST(CameraSetup, ASceneCameraTakesTheSetupAndPutsItsEyeWhereTheSetupDoes) {
    const auto owned = platform::objects::RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
    SceneCamera* const camera = owned.Get();
    CameraSetup setup = GetCameraPreset(2);
    setup.zOffset = 300.0f;  // not carried
    const Vector3 target{-40.0f, 75.0f, 12.0f};
    ApplyCameraSetup(*camera, setup, target);
    EXPECT_NEAR(camera->GetFloatProperty(kCameraDistance), 1500.0f, 1e-3f);
    EXPECT_NEAR(camera->GetFloatProperty(kCameraFar), 5000.0f, 1e-3f);
    EXPECT_NEAR(camera->GetFloatProperty(kCameraNear), 100.0f, 1e-3f);
    Vector3 eye;
    ASSERT_TRUE(camera->GetVector3Property(kCameraEye, eye));
    // The scene camera never received the offset; leaving 300 here would put the expected eye 300
    // units too high.
    setup.zOffset = 0.0f;
    const Vector3 expected = ComputeCameraEye(setup, target);
    EXPECT_NEAR(eye.x, expected.x, 0.1f);
    EXPECT_NEAR(eye.y, expected.y, 0.1f);
    EXPECT_NEAR(eye.z, expected.z, 0.1f);
    // The setter has to move the eye as well: halving the distance lowers it from about 1015.7 to
    // 513.9.
    SetSceneCameraDistance(*camera, 750.0f);
    ASSERT_TRUE(camera->GetVector3Property(kCameraEye, eye));
    setup.distance = 750.0f;
    EXPECT_NEAR(eye.z, ComputeCameraEye(setup, target).z, 0.1f);
}

}  // namespace
}  // namespace tessera
