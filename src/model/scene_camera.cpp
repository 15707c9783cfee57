/*
 * Turns the camera's properties into the device's projection and view, and converts between eye,
 * target and screen points. Values are read through the property getters, which settle bindings
 * first. Apply sets both matrices from the lens values, eye, target, roll and yaw; it reads
 * neither pitch nor distance, so a change to those shows only once a caller stores an eye or
 * target worked out from them. UnprojectScreenPoint works on whatever matrices were set last, by
 * Apply or by ApplyScreenProjection.
 */
#include "model/scene_camera.h"

#include <cmath>

#include "base/matrix4.h"
#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"

namespace tessera {
namespace {

// (cos pitch cos yaw, cos pitch sin yaw, sin pitch) times the distance.
Vector3 ViewOffset(SceneCamera& camera) {
    // Angles are in radians. Pitch 0 and yaw 0 give (distance, 0, 0).
    const float pitch = camera.GetFloatProperty(kCameraPitch);
    const float yaw = camera.GetFloatProperty(kCameraYaw);
    const float distance = camera.GetFloatProperty(kCameraDistance);
    const float flat = std::cos(pitch);
    return {distance * flat * std::cos(yaw), distance * flat * std::sin(yaw), distance * std::sin(pitch)};
}

// Does not clamp t, so fractions outside 0 to 1 carry on past the ends.
Vector3 Lerp(const Vector3& a, const Vector3& b, const float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// Ties each node to its index. The type given must suit the getter used for it: seven floats, then
// two vectors.
SceneCamera::SceneCamera() : PropertyHost(kSceneCameraPropertyCount) {
    AttachProperty(pitch_, kCameraPitch, 0, kPropertyFloat);
    AttachProperty(distance_, kCameraDistance, 0, kPropertyFloat);
    AttachProperty(far_, kCameraFar, 0, kPropertyFloat);
    AttachProperty(near_, kCameraNear, 0, kPropertyFloat);
    AttachProperty(fieldOfView_, kCameraFieldOfView, 0, kPropertyFloat);
    AttachProperty(roll_, kCameraRoll, 0, kPropertyFloat);
    AttachProperty(yaw_, kCameraYaw, 0, kPropertyFloat);
    AttachProperty(eye_, kCameraEye, 0, kPropertyVector3);
    AttachProperty(target_, kCameraTarget, 0, kPropertyVector3);
}

// The destructor is private, so callers give the camera up by releasing their reference, not by
// deleting it.
SceneCamera* SceneCamera::Create() {
    auto* const camera = new SceneCamera();
    camera->AddRef();
    return camera;
}

SceneCamera* SceneCamera::Clone(SceneCamera& source) {
    SceneCamera* const camera = Create();
    // Copies values through the getters, so bindings stay with the source. A new property has to
    // join one of these two lists or the clone keeps its default.
    for (const int index : {kCameraPitch, kCameraDistance, kCameraFar, kCameraNear, kCameraFieldOfView,
                            kCameraRoll, kCameraYaw}) {
        camera->SetFloatProperty(index, source.GetFloatProperty(index));
    }
    for (const int index : {kCameraEye, kCameraTarget}) {
        Vector3 value;
        source.GetVector3Property(index, value);
        camera->SetVector3PropertyMasked(index, value);
    }
    return camera;
}

// Reads cached sines and can't settle bindings itself, so roll and yaw must be fetched first, as
// Apply does. The sideways part is at right angles to the yaw heading: yaw 0 with a quarter turn
// of roll gives (0, -1, 0).
Vector3 SceneCamera::UpVector() const {
    return {yaw_.sine() * roll_.sine(), -yaw_.cosine() * roll_.sine(), roll_.cosine()};
}

void SceneCamera::Apply(const UIRect& rect) {
    // An empty rectangle has no aspect; the device keeps the matrices it has.
    if (!(rect.Width() > 0.0f && rect.Height() > 0.0f)) return;
    // The getters settle pending bindings, so the angles' cached sines are current below.
    const float fieldOfView = GetFloatProperty(kCameraFieldOfView);
    const float nearZ = GetFloatProperty(kCameraNear);
    const float farZ = GetFloatProperty(kCameraFar);
    GetFloatProperty(kCameraRoll);
    GetFloatProperty(kCameraYaw);
    Vector3 eye;
    Vector3 target;
    GetVector3Property(kCameraEye, eye);
    GetVector3Property(kCameraTarget, target);

    // The check at the top has ruled out a zero height.
    const float aspect = rect.Width() / rect.Height();
    Matrix4 projection;
    PerspectiveMatrix(projection, fieldOfView, aspect, nearZ, farZ);
    SetProjectionMatrix(projection);

    Matrix4 view;
    LookAtMatrix(eye, target, UpVector(), view);
    SetViewMatrix(view);
}

SceneCamera* CreateSceneCamera() {
    return SceneCamera::Create();
}

SceneCamera* CloneSceneCamera(SceneCamera& source) {
    return SceneCamera::Clone(source);
}

void UpdateSceneCamera(SceneCamera& camera, const float step) {
    camera.Update(step);
}

// Only computes the point; storing it in the eye property is up to the caller. Target (0, 0, 0),
// pitch 0, yaw 0 and distance 100 give (-100, 0, 0).
Vector3 CameraEyeFromTarget(SceneCamera& camera) {
    Vector3 target;
    camera.GetVector3Property(kCameraTarget, target);
    const Vector3 offset = ViewOffset(camera);
    return {target.x - offset.x, target.y - offset.y, target.z - offset.z};
}

Vector3 CameraTargetFromEye(SceneCamera& camera) {
    Vector3 eye;
    camera.GetVector3Property(kCameraEye, eye);
    const Vector3 offset = ViewOffset(camera);
    return {eye.x + offset.x, eye.y + offset.y, eye.z + offset.z};
}

void UnprojectScreenPoint(Vector3& nearPoint, Vector3& farPoint, const float fx, const float fy) {
    Vector3 c[8];
    // The first four points are the near plane's corners, bottom left, top left, top right and
    // bottom right; the last four repeat that order on the far plane.
    ComputeFrustumPoints(GetViewMatrix(), GetProjectionMatrix(), c);
    // Up the left and right edges by fy, then across by fx.
    nearPoint = Lerp(Lerp(c[0], c[1], fy), Lerp(c[3], c[2], fy), fx);
    farPoint = Lerp(Lerp(c[4], c[5], fy), Lerp(c[7], c[6], fy), fx);
}

void ApplyScreenProjection(const UIRect& rect, const Vector3& origin) {
    // The centre is taken off both the box and the view's shift, and the two must agree. For a
    // rectangle from 100 to 300 the box spans -100 to 100, and an origin at x = 100 shifts by
    // -100, onto the left edge.
    const float cx = 0.5f * (rect.left + rect.right);
    const float cy = 0.5f * (rect.bottom + rect.top);
    Matrix4 projection;
    OrthoMatrix(projection, rect.left - cx, rect.right - cx, rect.bottom - cy, rect.top - cy,
                -kScreenProjectionDepth, kScreenProjectionDepth);
    PreScaleMatrix4(projection, Vector3{1.0f, 1.0f, -1.0f});
    SetProjectionMatrix(projection);

    Matrix4 view = Matrix4::Identity();
    // The origin's z is ignored. Both device matrices are replaced, so a scene drawn afterwards
    // needs Apply again.
    PreTranslateMatrix4(view, Vector3{origin.x - cx, origin.y - cy, 0.0f});
    SetViewMatrix(view);
}

}  // namespace tessera
