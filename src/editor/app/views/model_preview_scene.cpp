/*
 * Renders a single model into part of a window with its own camera and light. Show builds the
 * instance and Draw advances and renders it, while the setters store their values and pass them on
 * to whatever already exists, so distance, rotation and light time can be set before a model is
 * shown. The light is made by the first Draw that needs it and dropped by Clear. Draw works on
 * viewport and render state shared with the rest of the window, so its setup and restoring steps
 * must stay paired.
 */
#include "editor/app/views/model_preview_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/matrix4.h"
#include "base/shared_constants.h"
#include "base/ui_rect.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/views/scene_models.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "gfx/textures.h"
#include "model/model.h"
#include "model/model_animation.h"
#include "model/model_draw_queue.h"
#include "model/model_loader.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_instance_properties.h"
#include "object/classes/visible_model.h"
#include "platform/toolkit/pictures.h"

namespace tessera {

namespace {

// A pause between two pictures (the pane hidden, a modal dialog) does not jump the animation.
constexpr float kLongestStep = 0.1f;

// Cut to 32 bits, the count wraps after about 49.7 days. Draw subtracts two such values unsigned,
// which still gives the right gap across a wrap.
std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

ModelPreviewScene::ModelPreviewScene()
    : camera_(platform::objects::RefPtr<SceneCamera>::Adopt(CreateSceneCamera())) {
    camera_->SetFloatProperty(kCameraPitch, kAngleOfAttack * kDegreesToRadians);
    camera_->SetFloatProperty(kCameraFieldOfView, kFieldOfView * kDegreesToRadians);
    camera_->SetFloatProperty(kCameraFar, kFarClip);
    camera_->SetFloatProperty(kCameraNear, kNearClip);
    camera_->SetFloatProperty(kCameraRoll, 0.0f);
    camera_->SetFloatProperty(kCameraYaw, 0.0f);
    // Uses the default distance, so the camera has a valid place before SetDistance is first
    // called.
    PlaceCamera();
}

// Defined here because the header only forward-declares LightingModel, and unique_ptr needs the
// complete type to delete it.
ModelPreviewScene::~ModelPreviewScene() = default;

bool ModelPreviewScene::Show(const PreviewModelLook& look) {
    // The old model goes first, so each failure below leaves the scene empty instead of showing
    // the previous object.
    Clear();
    if (look.modelPath.empty()) return false;
    instance_ = SceneModelInstance::Create(true);
    if (!instance_) return false;
    // Team-coloured parts wear the owner's colour; objects of no player wear the first's.
    GetVisibleModelServices().LoadModelWithPlayerColour(*instance_, look.modelPath.c_str(), false, 0,
                                                        std::max(look.playerColour, 0));
    if (instance_->GetModel() == nullptr) {
        instance_ = nullptr;
        return false;
    }
    // The model's first sequence until the preview picks one of its animations.
    instance_->PlaySequence(0, 0);
    instance_->SetScale(look.scale > 0.0f ? look.scale : 1.0f);
    instance_->SetColor(look.tint);
    // A texture already loaded wins over a path. If the path does not load, no replacement is set
    // and Show still succeeds.
    if (look.textureId != 0 && look.texture) {
        instance_->SetReplaceableTexture(look.texture.Get(), look.textureId);
    } else if (look.textureId != 0 && !look.texturePath.empty()) {
        const TextureRef texture = LoadTextureByBaseName(look.texturePath.c_str());
        if (texture) instance_->SetReplaceableTexture(texture.Get(), look.textureId);
    }
    instance_->SetPosition(Vector3{});
    // The stored rotation outlives Clear, but a new instance knows nothing of it and has to be
    // given it again.
    ApplyRotation();
    return true;
}

void ModelPreviewScene::Clear() {
    // Rotation, distance and light time are left alone and apply to the next model.
    instance_ = nullptr;
    // Its lights go with the model: a lighting model left unadvanced would stand among the
    // scene's lights.
    light_.reset();
}

bool ModelPreviewScene::HasModel() const {
    return instance_ && instance_->GetModel() != nullptr;
}

void ModelPreviewScene::SetDistance(const float distance) {
    distance_ = distance;
    PlaceCamera();
}

void ModelPreviewScene::SetLightTime(const float seconds) {
    lightTime_ = seconds;
    // With no light yet the time is only stored; Draw hands it over when it makes the light.
    if (light_ != nullptr) light_->SetTime(seconds);
}

std::vector<std::string> ModelPreviewScene::SequenceNames() const {
    std::vector<std::string> names;
    const Model* const model = instance_ ? instance_->GetModel() : nullptr;
    if (model == nullptr) return names;
    const std::int32_t count = model->GetSequenceCount();
    for (std::int32_t i = 0; i < count; ++i) {
        SequenceInfo info;
        // A sequence without info still takes an empty entry, so that a position in this list
        // stays a valid index for PlaySequence.
        names.push_back(model->GetSequenceInfo(i, info) ? info.name : std::string());
    }
    return names;
}

void ModelPreviewScene::PlaySequence(const std::int32_t sequence) {
    // Without a model the request is dropped, not remembered for the next one.
    if (HasModel()) instance_->PlaySequence(sequence, kPlayFlags);
}

void ModelPreviewScene::SetRotation(const int degrees) {
    // The remainder of a negative number is negative in C++, so a turn is added and reduced again:
    // -90 becomes 270, and 450 becomes 90.
    rotation_ = ((degrees % 360) + 360) % 360;
    ApplyRotation();
}

void ModelPreviewScene::ApplyRotation() {
    if (!instance_) return;
    Matrix4 rotation;
    MakeAxisRotation(rotation, Vector3{0.0f, 0.0f, 1.0f}, static_cast<float>(rotation_) * kDegreesToRadians,
                     true);
    instance_->SetRotation(rotation);
}

Vector3 ModelPreviewScene::EyePosition() const {
    // The camera looks along +x (yaw 0) and down on the target for a negative angle of attack.
    const float pitch = kAngleOfAttack * kDegreesToRadians;
    // At -30 degrees and distance 500 the eye is about 433 behind the target on x and 250 above
    // it, since the sine is negative. The two offsets together always span the full distance.
    return {target_.x - distance_ * std::cos(pitch), target_.y, target_.z - distance_ * std::sin(pitch)};
}

void ModelPreviewScene::PlaceCamera() {
    // Distance, target and eye are written together because the eye is derived from the other two;
    // changing one alone would leave the camera inconsistent.
    camera_->SetFloatProperty(kCameraDistance, distance_);
    camera_->SetVector3PropertyMasked(kCameraTarget, target_);
    camera_->SetVector3PropertyMasked(kCameraEye, EyePosition());
}

void ModelPreviewScene::Draw(const platform::toolkit::ScenePictureArea& area) {
    // The size tests also guard the divisions by the window size below. Leaving here touches
    // neither the clock nor the draw count.
    if (!HasModel() || area.width <= 0 || area.height <= 0 || area.windowWidth <= 0 || area.windowHeight <= 0)
        return;
    const std::uint32_t now = NowMs();
    // The first picture gets a step of 0 because there is no earlier time to measure from. Later,
    // a gap of 16 ms gives 0.016, while one of 2 seconds is cut to 0.1.
    const float step =
        drawnOnce_ ? std::clamp(static_cast<float>(now - lastDrawMs_) / 1000.0f, 0.0f, kLongestStep) : 0.0f;
    lastDrawMs_ = now;
    drawnOnce_ = true;
    RenderDevice* const device = GetRenderDevice();
    // The window's drawing set its own states and gives them back after.
    if (device != nullptr) device->BeginNestedDrawing();
    const DeviceViewport saved = GetViewport();
    // Viewport edges are fractions of the window. An area at 10,20 of 180 by 120 in an 800 by 600
    // window spans 0.0125 to 0.2375 across and, counted from the bottom, about 0.767 to 0.967 up.
    const auto width = static_cast<float>(area.windowWidth);
    const auto height = static_cast<float>(area.windowHeight);
    // Device viewports count y from the window's bottom edge.
    SetViewport(static_cast<float>(area.x) / width, static_cast<float>(area.x + area.width) / width,
                static_cast<float>(area.windowHeight - (area.y + area.height)) / height,
                static_cast<float>(area.windowHeight - area.y) / height, 0.0f, 1.0f);
    SetWorldMatrix(Matrix4::Identity());
    // The height is passed before the width here.
    const UIRect shape{0.0f, 0.0f, static_cast<float>(area.height), static_cast<float>(area.width)};
    camera_->Apply(shape);
    SetRenderFlag(kRenderFlagFog, false);
    SetRenderFlag(kRenderFlagCulling, false);
    SetRenderFlag(kRenderFlagDepthTest, true);
    SetRenderFlag(kRenderFlagDepthWrite, true);
    // Made with the first picture of a model and advanced with every one.
    if (light_ == nullptr) {
        light_ = std::make_unique<LightingModel>(LightingModelFile(true).c_str(), nullptr);
        light_->SetTime(lightTime_);
    }
    light_->Update(step);
    // If the lighting model has no model of its own, lighting is switched off and the object is
    // drawn without it.
    const bool lit = light_->HasModel();
    SetRenderFlag(kRenderFlagLighting, lit);
    if (lit) light_->SetLights(true);
    SetModelLightsIfAllowed(instance_.Get(), true);
    instance_->Render(step, camera_.Get(), 0, true);
    instance_->UpdateInstanceModel();
    // Anything Render left in the queues must go out now, while the viewport, camera and lights of
    // this picture are still set.
    FlushModelDrawQueues();
    SetModelLightsIfAllowed(instance_.Get(), false);
    if (lit) light_->SetLights(false);
    SetRenderFlag(kRenderFlagLighting, false);
    // Put back before the nested drawing ends, so the window's remaining drawing does not land in
    // the preview's rectangle.
    SetViewport(saved.left, saved.right, saved.top, saved.bottom, saved.nearZ, saved.farZ);
    if (device != nullptr) device->EndNestedDrawing();
    ++draws_;
}

}  // namespace tessera
