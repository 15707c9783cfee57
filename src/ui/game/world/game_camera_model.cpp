// The game camera's mode 1: the view of a camera a model carries, with the model placed where the
// camera looks and turned as the camera is.

#include <cmath>

#include "base/message_log.h"
#include "model/model.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "sim/units/core/unit.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

// A model camera's near clip in the world.
constexpr float kModelCameraNear = 100.0f;

// p in the model's space, turned by the rows of the rotation (row vectors) and moved to at.
Vector3 ToWorld(const Vector3& p, const Matrix4& rotation, const Vector3& at) {
    const float* const m = rotation.m;
    return {at.x + p.x * m[0] + p.y * m[4] + p.z * m[8], at.y + p.x * m[1] + p.y * m[5] + p.z * m[9],
            at.z + p.x * m[2] + p.y * m[6] + p.z * m[10]};
}

Matrix4 RotationAboutZ(const float angle) {
    Matrix4 out = Matrix4::Identity();
    out.m[0] = std::cos(angle);
    out.m[1] = std::sin(angle);
    out.m[4] = -std::sin(angle);
    out.m[5] = std::cos(angle);
    return out;
}

}  // namespace

bool GameCamera::SetModelCamera(const char* const modelName) {
    platform::objects::RefPtr<SceneModelInstance> instance = SceneModelInstance::Create(true);
    instance->SetModel(modelName, nullptr, nullptr, nullptr, 0);
    return UseModelCamera(instance);
}

bool GameCamera::UseModelCamera(platform::objects::RefPtr<SceneModelInstance> instance) {
    Model* const model = instance != nullptr ? instance->GetModel() : nullptr;
    const platform::objects::RefPtr<SceneCamera> node =
        model != nullptr ? model->GetCamera(0) : platform::objects::RefPtr<SceneCamera>();
    if (node == nullptr) {
        LogMessageF(3, "the camera model %s has no camera",
                    instance != nullptr ? instance->GetModelName().c_str() : "(none)");
        return false;
    }
    ReleaseModelCamera();
    const std::uint32_t token = 0;
    instance->PlayAnimation(&token, 1, 0);
    modelCamera_ = std::move(instance);
    modelView_ = platform::objects::RefPtr<SceneCamera>::Adopt(SceneCamera::Clone(*node));
    modelView_->SetFloatProperty(kCameraNear, kModelCameraNear);
    currentCamera_ = modelView_;
    mode_ = 1;
    UpdateModelCamera(0.0f);
    return true;
}

void GameCamera::ReleaseModelCamera() {
    modelCamera_.Reset();
    if (modelView_ != nullptr && currentCamera_ == modelView_) currentCamera_ = ownCamera_;
    modelView_.Reset();
}

void GameCamera::UpdateModelCamera(const float seconds) {
    Model* const model = modelCamera_->GetModel();
    const platform::objects::RefPtr<SceneCamera> node =
        model != nullptr ? model->GetCamera(0) : platform::objects::RefPtr<SceneCamera>();
    if (node == nullptr || modelView_ == nullptr) return;
    // Where the target would be: the followed unit or the target point, in the bounds, raised as
    // the target is.
    bool followingUnit = false;
    Vector3 at = ClampToBounds(FollowedPoint(followingUnit));
    if (absoluteHeightOn_) {
        at.z = std::max(at.z, absoluteHeight_.Value());
    } else {
        if (followingUnit) at = {at.x + unitOffset_.x, at.y + unitOffset_.y, at.z + unitOffset_.z};
        at.z += GetField(kHeightOffset);
    }
    Matrix4 rotation = RotationAboutZ(GetField(kRotation));
    if (const Unit* const unit = LiveTrackedUnit(); unit != nullptr && useUnitRotation_) {
        if (const ModelInstance* const unitModel = unit->GetModel()) rotation = unitModel->GetOrientation();
    }
    modelCamera_->SetPosition(at);
    modelCamera_->SetRotation(rotation);
    modelCamera_->Advance(seconds);
    Vector3 eye;
    Vector3 target;
    node->GetVector3Property(kCameraEye, eye);
    node->GetVector3Property(kCameraTarget, target);
    modelView_->SetVector3PropertyMasked(kCameraEye, ToWorld(eye, rotation, at));
    modelView_->SetVector3PropertyMasked(kCameraTarget, ToWorld(target, rotation, at));
    modelView_->SetFloatProperty(kCameraFieldOfView, node->GetFloatProperty(kCameraFieldOfView));
    modelView_->SetFloatProperty(kCameraFar, node->GetFloatProperty(kCameraFar));
}

}  // namespace tessera
