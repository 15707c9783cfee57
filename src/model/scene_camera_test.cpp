/*
 * Checks the scene camera, the fog and the lights through the global device state they write. The
 * fixture resets that state around each test and makes a render device, so no test sees the
 * matrices, fog or lights of another. Camera tests set properties, apply a rectangle and compare
 * the resulting matrices with ones built directly, or turn screen points back into world points.
 * Fog and light tests go through the free element functions and read back the fog settings and the
 * light records.
 */
#include "model/scene_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/matrix4.h"
#include "gfx/device_facade.h"
#include "gfx/display_mode.h"
#include "gfx/lights.h"
#include "gfx/view_matrices.h"
#include "model/scene_camera_elements.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr float kPi = std::numbers::pi_v<float>;

// Distance of p from the line through a and b.
float DistanceFromLine(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    const Vector3 v{p.x - a.x, p.y - a.y, p.z - a.z};
    // The cross product's length is the area spanned by v and d, and dividing by the length of d
    // leaves the height. For p {0, 3, 0} and a line from the origin to {2, 0, 0}, c is {0, 0, -6}
    // and the distance 6 / 2 = 3. The points a and b must differ, or the divisor is zero.
    const Vector3 c{v.y * d.z - v.z * d.y, v.z * d.x - v.x * d.z, v.x * d.y - v.y * d.x};
    return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SceneCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDeviceFacade();
        ResetLights();
        // A fatal failure here keeps the test body from running without a device.
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    }
    void TearDown() override {
        ResetDeviceFacade();
        ResetLights();
    }

    // As a member it is constructed before SetUp makes the device and destroyed after TearDown's
    // resets, so its constructor and destructor must not need a device.
    RefPtr<SceneCamera> camera_ = RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
};

TEST_F(SceneCameraTest, ANewCameraLooksFromItsDistanceAtTheOrigin) {
    EXPECT_EQ(camera_->RefCount(), 1);
    Vector3 eye;
    ASSERT_TRUE(camera_->GetVector3Property(kCameraEye, eye));
    EXPECT_EQ(eye, (Vector3{kDefaultCameraDistance, 0, 0}));
    EXPECT_EQ(camera_->GetFloatProperty(kCameraDistance), kDefaultCameraDistance);
    camera_->SetFloatProperty(kCameraFieldOfView, -kPi / 2);
    // The negative angle reads back one full turn higher: -pi/2 + 2 pi = 3 pi/2.
    EXPECT_NEAR(camera_->GetFloatProperty(kCameraFieldOfView), 3 * kPi / 2, 1e-5f);
}

TEST_F(SceneCameraTest, WithoutRollTheUpDirectionIsZWhateverTheYaw) {
    for (const float yaw : {0.0f, 1.0f, 2.5f, -4.0f}) {
        camera_->SetFloatProperty(kCameraYaw, yaw);
        ExpectNear(camera_->UpVector(), {0, 0, 1}, 1e-6f);
    }
    camera_->SetFloatProperty(kCameraYaw, kPi / 2);
    camera_->SetFloatProperty(kCameraRoll, kPi / 2);
    // At a yaw of pi/2 the camera looks along +y, and a quarter turn of roll about that axis tips
    // the up direction from +z to +x.
    ExpectNear(camera_->UpVector(), {1, 0, 0}, 1e-6f);
}

TEST_F(SceneCameraTest, ApplyMakesTheProjectionAndViewOfTheRectangle) {
    camera_->SetVector3PropertyMasked(kCameraEye, {100, -50, 80});
    camera_->SetVector3PropertyMasked(kCameraTarget, {10, 20, 0});
    camera_->Apply(UIRect{0.1f, 0.0f, 0.4f, 0.4f});

    Matrix4 projection;
    // The rectangle spans 0.4 - 0.1 = 0.3 between its first and third values and 0.4 - 0.0 = 0.4
    // between its second and fourth. The expected ratio is the second span over the first, so a
    // mix-up of the two axes would fail here.
    PerspectiveMatrix(projection, kDefaultCameraFieldOfView, 0.4f / 0.3f, kDefaultCameraNear, kDefaultCameraFar);
    EXPECT_TRUE(Matrix4::Equals(GetProjectionMatrix(), projection));
    Matrix4 view;
    LookAtMatrix({100, -50, 80}, {10, 20, 0}, {0, 0, 1}, view);
    EXPECT_TRUE(Matrix4::Equals(GetViewMatrix(), view));

    const Matrix4 before = GetViewMatrix();
    // The eye moves first, so an Apply that did not ignore the rectangle would give a different
    // view matrix. The rectangle is empty because its first and third values are both 0.3.
    camera_->SetVector3PropertyMasked(kCameraEye, {0, 0, 0});
    camera_->Apply(UIRect{0.3f, 0.2f, 0.3f, 0.5f});
    EXPECT_TRUE(Matrix4::Equals(GetViewMatrix(), before)) << "an empty rectangle changes nothing";
}

TEST_F(SceneCameraTest, UnprojectingFindsTheCornersAndTheViewAxis) {
    const Vector3 eye{300, 200, 150};
    const Vector3 target{-20, 40, 10};
    camera_->SetVector3PropertyMasked(kCameraEye, eye);
    camera_->SetVector3PropertyMasked(kCameraTarget, target);
    camera_->Apply(UIRect{0.0f, 0.0f, 0.6f, 0.8f});

    Vector3 nearPoint;
    Vector3 farPoint;
    // The middle of the screen lies on the view axis, so both points must fall on the line from
    // eye to target. The far point gets a wider tolerance, as rounding errors grow with distance.
    UnprojectScreenPoint(nearPoint, farPoint, 0.5f, 0.5f);
    EXPECT_LT(DistanceFromLine(nearPoint, eye, target), 1e-2f);
    EXPECT_LT(DistanceFromLine(farPoint, eye, target), 1.0f);

    Vector3 corners[8];
    ComputeFrustumPoints(GetViewMatrix(), GetProjectionMatrix(), corners);
    UnprojectScreenPoint(nearPoint, farPoint, 0.0f, 0.0f);
    // Ties the corner order to the screen: corners 0 and 4 are the near and far points at (0, 0),
    // and corner 2 is the near point at (1, 1).
    ExpectNear(nearPoint, corners[0], 1e-3f);
    ExpectNear(farPoint, corners[4], 1e-1f);
    UnprojectScreenPoint(nearPoint, farPoint, 1.0f, 1.0f);
    ExpectNear(nearPoint, corners[2], 1e-3f);
}

TEST_F(SceneCameraTest, EyeAndTargetFollowFromEachOtherAlongPitchAndYaw) {
    camera_->SetFloatProperty(kCameraPitch, kPi / 6);
    camera_->SetFloatProperty(kCameraYaw, kPi / 2);
    camera_->SetFloatProperty(kCameraDistance, 10.0f);
    camera_->SetVector3PropertyMasked(kCameraTarget, {1, 2, 3});
    const Vector3 eye = CameraEyeFromTarget(*camera_);
    // The eye lies 10 units back along the view direction. The pitch of 30 degrees takes 10 * 0.5
    // = 5 off z, and the yaw of 90 degrees puts the whole remaining 8.66 on y, giving about {1,
    // -6.66, -2}.
    ExpectNear(eye, {1, 2 - 10 * std::cos(kPi / 6), 3 - 5}, 1e-4f);
    camera_->SetVector3PropertyMasked(kCameraEye, eye);
    ExpectNear(CameraTargetFromEye(*camera_), {1, 2, 3}, 1e-4f);
}

TEST_F(SceneCameraTest, ACloneHoldsTheValuesWithoutTheBindings) {
    camera_->BindProperty(
        kCameraDistance, [](void*, void* value, float) { *static_cast<float*>(value) = 42.0f; }, nullptr, 0.0f);
    camera_->SetVector3PropertyMasked(kCameraTarget, {5, 6, 7});
    const auto clone = RefPtr<SceneCamera>::Adopt(CloneSceneCamera(*camera_));
    // The test never calls Update, so the getter must have run while binding or cloning for the
    // clone to hold 42.
    EXPECT_EQ(clone->GetFloatProperty(kCameraDistance), 42.0f);
    Vector3 target;
    clone->GetVector3Property(kCameraTarget, target);
    EXPECT_EQ(target, (Vector3{5, 6, 7}));
    PropertyBinding binding;
    clone->GetPropertyBinding(kCameraDistance, binding);
    EXPECT_EQ(binding.getter, nullptr);
}

TEST_F(SceneCameraTest, TheScreenProjectionMapsTheRectangleOntoClipSpace) {
    const UIRect rect{0.1f, 0.2f, 0.3f, 0.6f};
    const Vector3 origin{0.25f, 0.15f, 0};
    ApplyScreenProjection(rect, origin);
    const Matrix4 viewProjection = GetViewProjectionMatrix();
    // A model point p lands at p + origin on the screen.
    const Vector4 low = TransformVector4({rect.left - origin.x, rect.bottom - origin.y, 0, 1}, viewProjection);
    const Vector4 high = TransformVector4({rect.right - origin.x, rect.top - origin.y, 0, 1}, viewProjection);
    // Opposite corners landing on -1 and 1 fix both the scale and the offset of each axis.
    EXPECT_NEAR(low.x, -1.0f, 1e-5f);
    EXPECT_NEAR(low.y, -1.0f, 1e-5f);
    EXPECT_NEAR(high.x, 1.0f, 1e-5f);
    EXPECT_NEAR(high.y, 1.0f, 1e-5f);
    const Vector4 front = TransformVector4({0, 0, kScreenProjectionDepth, 1}, GetProjectionMatrix());
    EXPECT_NEAR(front.z, -1.0f, 1e-5f) << "depth is turned towards the viewer";
}

TEST_F(SceneCameraTest, AFogKeepsTheSettingsItReplacesUntilItIsAppliedAgain) {
    SetFog(2, 10, 20, 0.5f, 0xFF102030u);
    const auto fog = RefPtr<SceneFog>::Adopt(CreateSceneFog());
    fog->SetIntProperty(kFogStyle, 4);
    fog->SetFloatProperty(kFogStart, 100);
    fog->SetFloatProperty(kFogEnd, 900);
    fog->SetColorValueProperty(kFogColor, 0xFF808080u);
    ApplySceneElement(*fog);
    // The density was not set on the fog, so its starting 0 replaces the device's 0.5.
    EXPECT_EQ(GetFog(), (FogSettings{1, 100, 900, 0, 0xFF808080u})) << "style 4 applies style 1";
    RemoveSceneElement(*fog);
    EXPECT_EQ(GetFog(), (FogSettings{2, 10, 20, 0.5f, 0xFF102030u}));

    fog->SetIntProperty(kFogStyle, -1);
    ApplySceneElement(*fog);
    EXPECT_EQ(GetFog().mode, -1) << "the remainder keeps the sign";
    // Without a Remove in between, this saves the mode -1 that the fog itself set, and the
    // original mode 2 is lost to it.
    ApplySceneElement(*fog);
    RemoveSceneElement(*fog);
    EXPECT_EQ(GetFog().mode, -1) << "the second apply kept the fog's own settings";
}

TEST_F(SceneCameraTest, LightsFillTheirRecordWhileAppliedAndGoWithTheirHost) {
    EXPECT_EQ(PackLightColor({1.0f, 0.5f, 0.0f}), 0xFF007FFFu);
    {
        const auto light = RefPtr<SceneLight>::Adopt(CreateSceneLight());
        const auto point = RefPtr<ScenePointLight>::Adopt(CreatePointLight());
        EXPECT_EQ(GetLightListSize(), 2u);
        EXPECT_EQ(GetLightSwitch(light->light()), 0) << "off until applied";
        EXPECT_EQ(point->light()->record.kind, 1);

        light->SetColor3Property(kLightColor, {0.5f, 0.25f, 1.0f});
        light->SetVector3PropertyMasked(kLightDirection, {0, 0, -1});
        ApplySceneElement(*light);
        const LightRecord& record = light->light()->record;
        EXPECT_EQ(record.enabled, 1);
        EXPECT_EQ(record.ambientColor, 0xFFFFFFFFu);
        // Blue is highest and red lowest: 1.0 gives FF, 0.25 * 255 = 63.75 gives 3F and 0.5 gives
        // 7F.
        EXPECT_EQ(record.diffuseColor, 0xFFFF3F7Fu);
        EXPECT_EQ((Vector3{record.x, record.y, record.z}), (Vector3{0, 0, -1}));
        RemoveSceneElement(*light);
        EXPECT_EQ(record.enabled, 0);

        point->SetVector3PropertyMasked(kLightDirection, {1, 1, 1});
        point->SetVector3PropertyMasked(kLightPosition, {64, 32, 16});
        ApplySceneElement(*point);
        const LightRecord& pointRecord = point->light()->record;
        // The direction {1, 1, 1} set above goes to the same three fields, so this also shows that
        // the position is written last.
        EXPECT_EQ((Vector3{pointRecord.x, pointRecord.y, pointRecord.z}), (Vector3{64, 32, 16}))
            << "a point light stands at its position";
        EXPECT_EQ(pointRecord.ambientColor, 0xFF000000u);
        EXPECT_TRUE(IsSameSceneElement(light.Get(), light.Get()));
        EXPECT_FALSE(IsSameSceneElement(light.Get(), point.Get()));
    }
    EXPECT_EQ(GetLightListSize(), 0u);
}

}  // namespace
}  // namespace tessera
