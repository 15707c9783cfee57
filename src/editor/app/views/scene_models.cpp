/*
 * Keeps one model instance per holder, places it on the view camera's target each update, gives it
 * the owner's time and renders it for the step. Lighting models exist for their lights, which stay
 * as last requested between updates; the backdrop is drawn on demand with its lights on just for
 * that draw. Light switching during use goes through SetModelLightsIfAllowed, while a lighting
 * model's teardown and model change turn lights off directly.
 */
#include "editor/app/views/scene_models.h"

#include "base/default_light.h"
#include "model/model.h"
#include "model/model_cache.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_instance_properties.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

// Returns an instance without a model for a null, empty or unloadable name, and null only when the
// instance itself cannot be created; callers test for both.
platform::objects::RefPtr<SceneModelInstance> LoadInstance(const char* const modelFile) {
    platform::objects::RefPtr<SceneModelInstance> instance = SceneModelInstance::Create(true);
    if (instance && modelFile != nullptr && modelFile[0] != '\0') {
        // The composite form keeps the model's lights.
        instance->SetModel(modelFile, nullptr, nullptr, nullptr, kLoadComposite);
        // The model's first sequence is its default animation.
        if (instance->GetModel() != nullptr) instance->PlaySequence(0, 0);
    }
    return instance;
}

// Raises the target by the view's height offset: a target at z 100 with an offset of 20 gives 120.
Vector3 TargetOf(const ViewCamera& camera) {
    const Vector3& target = camera.Target();
    return {target.x, target.y, target.z + camera.View().heightOffset};
}

}  // namespace

void SetModelLightsIfAllowed(SceneModelInstance* const instance, const bool on) {
    // The null test comes first, so without an instance the light selection is not refreshed
    // either.
    if (instance != nullptr && RefreshLightSelection() == 1) instance->SetLightsEnabled(on);
}

// --- what both share ----------------------------------------------------------------------------

SceneModelHolder::SceneModelHolder(const char* const modelFile, const ViewCamera* const source)
    : instance_(LoadInstance(modelFile)), source_(source) {}

SceneModelHolder::~SceneModelHolder() = default;

void SceneModelHolder::Load(const char* const modelFile) {
    // The new instance starts without the old one's position, so a holder without a source needs
    // SetPosition again; time_ stays.
    instance_ = LoadInstance(modelFile);
}

void SceneModelHolder::SetPosition(const Vector3& position) {
    if (instance_) instance_->SetPosition(position);
}

Vector3 SceneModelHolder::Position() const {
    return instance_ ? instance_->GetPosition() : Vector3{};
}

bool SceneModelHolder::HasModel() const {
    return instance_ && instance_->GetModel() != nullptr;
}

// Callers must have checked instance_, which is used here without a test.
void SceneModelHolder::Follow() {
    if (source_ != nullptr) instance_->SetPosition(TargetOf(*source_));
    instance_->SetFloatProperty(kInstanceTimeProperty, time_);
}

// --- lighting models ------------------------------------------------------------------------------

LightingModel::~LightingModel() {
    // Its lights go out with it: a model kept in the cache must not go on lighting the scene.
    if (instance_) instance_->SetLightsEnabled(false);
}

void LightingModel::SetModel(const char* const modelFile) {
    // The old model's lights go out before its instance is replaced, and without asking the light
    // selection, so they cannot stay lit after it.
    if (instance_) instance_->SetLightsEnabled(false);
    Load(modelFile);
    lightState_ = false;
}

void LightingModel::Update(const float step) {
    if (!enabled_ || !instance_) return;
    // Position and time are set before rendering, so the pose belongs to this step and not to the
    // one before.
    Follow();
    instance_->Render(step, nullptr, 0, false);
    SetLights(lightState_);
}

void LightingModel::SetLights(const bool on) {
    if (!enabled_) return;
    SetModelLightsIfAllowed(instance_.Get(), on);
    // Remembers the request even when the selection refused it; the next Update applies it once
    // switching is allowed again.
    lightState_ = on;
}

// --- the backdrop -------------------------------------------------------------------------------

BackdropModel::BackdropModel(const char* const modelFile, const ViewCamera* const source)
    : SceneModelHolder(modelFile, source), modelFile_(modelFile != nullptr ? modelFile : "") {
    camera_ = platform::objects::RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
}

BackdropModel::~BackdropModel() = default;

void BackdropModel::SetModel(const char* const modelFile) {
    modelFile_ = modelFile != nullptr ? modelFile : "";
    Load(modelFile);
}

void BackdropModel::Update(const float step) {
    if (!instance_) return;
    if (source_ != nullptr && camera_) {
        // The camera looks at the same raised target on which Follow places the model, so the two
        // stay aligned.
        camera_->SetVector3PropertyMasked(kCameraTarget, TargetOf(*source_));
        camera_->SetVector3PropertyMasked(kCameraEye, source_->Eye());
        // The view holds its angle in degrees and the camera gets radians: 90 becomes about 1.571.
        camera_->SetFloatProperty(kCameraFieldOfView, source_->View().fieldOfView * 3.14159265f / 180.0f);
        camera_->SetFloatProperty(kCameraFar, source_->View().farDistance);
        camera_->SetFloatProperty(kCameraNear, source_->View().nearDistance);
    }
    Follow();
    // Posed whether or not the view's frustum holds it: it surrounds the camera.
    instance_->Render(step, camera_.Get(), 0, true);
}

void BackdropModel::Draw() {
    Model* const model = instance_ ? instance_->GetModel() : nullptr;
    if (model == nullptr) return;
    SetModelLightsIfAllowed(instance_.Get(), true);
    model->DrawImmediate();
    // Lights go off again at once, so that they do not light what is drawn after the backdrop.
    SetModelLightsIfAllowed(instance_.Get(), false);
}

}  // namespace tessera
