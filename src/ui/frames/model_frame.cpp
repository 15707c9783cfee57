/*
 * Shows model instances inside a layout frame and passes the frame's alpha, scale and visibility
 * on to them. The frame holds references to its instances, and slot 0 is its main model, which may
 * be empty. PreDraw refills the draw list from the instances, and Draw and HitTest then work on
 * that list, so they see what the last PreDraw collected. Scale and alpha are pushed to the
 * instances when they change, and once more when an instance is added.
 */
#include "ui/frames/model_frame.h"

#include <cmath>

#include "base/vector3.h"
#include "gfx/device_facade.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

}  // namespace

void ModelFrameLoading::Load(ModelInstance& instance, const char* const fileName,
                             const StringIntTable* const animNames) {
    // A name table can only be given to a scene instance. With no table, or with another kind of
    // instance, the pointer is null and the ordinary load is used.
    auto* const scene = animNames != nullptr ? dynamic_cast<SceneModelInstance*>(&instance) : nullptr;
    if (scene == nullptr) {
        GetVisibleModelServices().LoadModelWithPlayerColour(instance, fileName, false, 0, 0);
        return;
    }
    scene->SetModel(fileName, animNames, nullptr, InstanceNodeNames(), 0);
    // Setting the model directly bypasses the service that also colours it, so the player colour
    // is applied here, after the load.
    GetVisibleModelServices().ApplyPlayerColour(instance, 0, false);
}

void LoadFrameModel(ModelInstance& instance, const char* const fileName,
                    const StringIntTable* const animNames) {
    ModelFrameLoadPort::Get().Load(instance, fileName, animNames);
}

ModelFrame* ModelFrame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new ModelFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ModelFrame::ModelFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool ModelFrame::PreDraw(float elapsedSeconds, const float depth, const UIRect& clip) {
    // With a limit of 0.5, a step of 2.0 becomes 0.5 and a negative one 0. The base class gets the
    // clamped step too.
    if (clampStep_) elapsedSeconds = std::fmin(std::fmax(elapsedSeconds, 0.0f), maxStep_);
    if (!LayoutFrame::PreDraw(elapsedSeconds, depth, clip)) return false;
    ApplyCamera();
    // The list is rebuilt on each pass, or the instances of the last one would be drawn again.
    list_->Reset();
    for (const RefPtr<ModelInstance>& instance : instances_) {
        // Slot 0 can be null after SetModel was given no instance.
        if (instance != nullptr) list_->Collect(*instance, elapsedSeconds, GetCamera(), 0, true);
    }
    return true;
}

void ModelFrame::Draw() {
    list_->Draw();
    list_->Flush();
}

void ModelFrame::DrawInOwnRectangle(const bool clearDepth) {
    SceneCamera* const camera = GetCamera();
    UIRect rect;
    if (camera == nullptr || !GetRect(rect)) {
        // Named with its class, so that a derived Draw which calls this method is not entered
        // again.
        ModelFrame::Draw();
        return;
    }
    // Kept whole, because both the rectangle and the depth range are needed to put the device
    // back.
    const DeviceViewport saved = tessera::GetViewport();
    // The device counts y from the bottom edge, as interface units do.
    const UIRect normalised = InterfaceToNormalisedRect(rect);
    // The lower edge goes first, in the place where the restore below passes saved.top, because y
    // counts upwards here. The depth range is unchanged.
    SetViewport(normalised.left, normalised.right, normalised.bottom, normalised.top, saved.nearZ,
                saved.farZ);
    // Comes after the new viewport, so that only this rectangle's depth is cleared. The colour
    // already drawn there stays.
    if (clearDepth) ClearTarget(false, true);
    camera->Apply(rect);
    ModelFrame::Draw();
    SetViewport(saved.left, saved.right, saved.top, saved.bottom, saved.nearZ, saved.farZ);
}

bool ModelFrame::HitTest(const FrameMouseEvent& event) {
    // The rectangle is tested first, and only a point inside it is worth a ray through the models.
    if (!LayoutFrame::HitTest(event)) return false;
    if (GetModelFrameInstance() == nullptr) return HasStateBits(kLayoutWholeRectHits);
    Vector3 nearPoint;
    Vector3 farPoint;
    if (!PickRay(event.x, event.y, nearPoint, farPoint)) return false;
    // Picks among the instances collected by the last PreDraw, so before the first one there is
    // nothing to hit.
    return list_->Pick(nearPoint, farPoint, 1, 0);
}

void ModelFrame::Show() {
    for (const RefPtr<ModelInstance>& instance : instances_) {
        if (instance != nullptr) instance->SetLightsEnabled(true);
    }
    LayoutFrame::Show();
}

// The lights are switched off with the frame, so that hidden models do not go on lighting others.
void ModelFrame::Hide() {
    for (const RefPtr<ModelInstance>& instance : instances_) {
        if (instance != nullptr) instance->SetLightsEnabled(false);
    }
    LayoutFrame::Hide();
}

void ModelFrame::OnAlphaChanged() {
    for (const RefPtr<ModelInstance>& instance : instances_) {
        if (instance != nullptr) instance->SetFloatProperty(kModelAlphaProperty, alpha());
    }
}

void ModelFrame::Detach() {
    // The list goes first, so that it is not left with instances whose last reference is dropped
    // next.
    list_->Reset();
    // The slots are emptied but not removed, so InstanceCount stays the same.
    for (RefPtr<ModelInstance>& instance : instances_) instance = nullptr;
    LayoutFrame::Detach();
}

// Axis 0 is the width and any other the height. Without a model or a bounding box the extent is 0.
float ModelFrame::BoxExtent(const int axis) const {
    const ModelInstance* const model = GetModelFrameInstance();
    Vector3 minimum;
    Vector3 maximum;
    if (model == nullptr || !GetModelInstanceScene().GetBoundingBox(*model, minimum, maximum)) return 0.0f;
    return axis == 0 ? maximum.x - minimum.x : maximum.y - minimum.y;
}

float ModelFrame::GetWidth() const {
    const float own = LayoutFrame::GetWidth();
    // A size of exactly 0 means that none was given, and the model's box then decides.
    return own != 0.0f ? own : BoxExtent(0);
}

float ModelFrame::GetHeight() const {
    const float own = LayoutFrame::GetHeight();
    return own != 0.0f ? own : BoxExtent(1);
}

void ModelFrame::SetScale(const float scale) {
    if (std::fabs(scale - this->scale()) < kLayoutTolerance) return;
    // The base must store the new scale first, as ApplyModelScale reads it back through scale().
    LayoutFrame::SetScale(scale);
    for (const RefPtr<ModelInstance>& instance : instances_) ApplyModelScale(instance.Get());
}

void ModelFrame::SetModelByName(const char* const fileName, const int cameraIndex) {
    const RefPtr<ModelInstance> instance = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    // If no instance can be made, the frame keeps the model it had.
    if (instance == nullptr) return;
    // A null name skips the load but still installs the new, empty instance.
    if (fileName != nullptr) LoadFrameModel(*instance, fileName, GetAnimNameTable());
    ApplyModelScale(instance.Get());
    SetModel(instance.Get(), cameraIndex);
}

void ModelFrame::SetModel(ModelInstance* const instance, const int cameraIndex) {
    // Makes sure slot 0 exists. Only that slot is replaced, and instances added later stay.
    if (instances_.empty()) instances_.emplace_back();
    instances_[0].Reset(instance);
    if (instance != nullptr) {
        instance->SetAlpha(alpha());
        ApplyModelScale(instance);
        if (cameraIndex != kNoModelCamera) {
            // If the model has no camera at this index, the frame keeps its present one.
            if (SceneCamera* const camera = GetModelInstanceScene().GetCamera(*instance, cameraIndex)) {
                SetCamera(camera);
            }
        }
    }
    // Called last, so that the hook sees the model with its alpha, scale and camera in place. It
    // is called with null too when the model is taken away.
    OnModelChanged(instances_[0].Get());
}

// Returns the new count, which is the instance's index plus one: with slot 0 filled, the first
// added instance gives 2. On a frame with no slots it becomes slot 0 and so the main model,
// without a call to OnModelChanged.
std::size_t ModelFrame::AddModelInstance(ModelInstance& instance) {
    ApplyModelScale(&instance);
    instance.SetFloatProperty(kModelAlphaProperty, alpha());
    instances_.emplace_back(&instance);
    return instances_.size();
}

ModelInstance* ModelFrame::GetModelFrameInstance() const {
    return instances_.empty() ? nullptr : instances_[0].Get();
}

void ModelFrame::SetModelScale(const float scale) {
    modelScale_ = scale;
    // Until a scale has been set here, the instances keep their own scale property, even when the
    // frame's scale changes.
    modelScaleSet_ = true;
    for (const RefPtr<ModelInstance>& instance : instances_) ApplyModelScale(instance.Get());
}

void ModelFrame::ApplyModelScale(ModelInstance* const instance) const {
    if (instance == nullptr || !modelScaleSet_) return;
    // The two scales multiply: a model scale of 2 in a frame scaled by 0.5 gives 1.
    instance->SetFloatProperty(kModelScaleProperty, modelScale_ * scale());
}

bool ModelFrame::SetMaxTimeStep(const float step) {
    // A step near 0 would freeze the models, so it turns the limit off instead and leaves the
    // stored value alone.
    if (std::fabs(step) < kLayoutTolerance) {
        clampStep_ = false;
        return false;
    }
    clampStep_ = true;
    maxStep_ = step;
    return true;
}

void ModelFrame::RequestLayout() {
    QueueFrameLayout(*this, false);
}

}  // namespace tessera
