/*
 * Keeps a list of models and draws them in two steps: PreDraw works out the camera and poses the
 * models, then Draw issues them. Alpha is pushed to a model when it is added and again at each
 * change. A new rectangle is stored and then followed by RebuildContent, where subclasses can
 * generate their content.
 */
#include "ui/frames/model_list_frame.h"

#include "base/matrix4.h"
#include "base/vector3.h"
#include "model/model_cache.h"
#include "model/scene_camera.h"

namespace tessera {

// The frame is returned with one reference already counted; the caller adopts it rather than
// adding another.
ModelListFrame* ModelListFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    auto* const frame = new ModelListFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ModelListFrame::ModelListFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

void ModelListFrame::AddModelByName(const char* const fileName, const ModelLoadOptions* const options) {
    if (fileName == nullptr || fileName[0] == '\0') return;
    const ModelRef model = ModelCache::Load(fileName, options, nullptr);
    if (model != nullptr) AddModel(*model);
}

void ModelListFrame::AddModel(Model& model) {
    models_.emplace_back(&model);
    model.SetGeosetAlpha(alpha(), false);
}

void ModelListFrame::OnAlphaChanged() {
    LayoutFrame::OnAlphaChanged();
    for (const ModelRef& model : models_) model->SetGeosetAlpha(alpha(), false);
}

void ModelListFrame::RemoveAllModels() {
    models_.clear();
}

bool ModelListFrame::HitTest(const FrameMouseEvent& event) {
    return LayoutFrame::HitTest(event);
}

bool ModelListFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (!LayoutFrame::PreDraw(elapsedSeconds, depth, clip)) return false;
    if (models_.empty()) return true;
    ApplyCamera();
    // Without a camera both points stay at the origin.
    Vector3 eye{};
    Vector3 target{};
    if (SceneCamera* const camera = GetCamera()) {
        camera->GetVector3Property(kCameraEye, eye);
        camera->GetVector3Property(kCameraTarget, target);
    }
    const Matrix4 world = ModelPlacement();
    for (const ModelRef& model : models_) {
        model->AdvanceAnimationFrozen();
        model->Draw(world, 1.0f, eye, target);
    }
    return true;
}

void ModelListFrame::Draw() {
    for (const ModelRef& model : models_) model->DrawImmediate();
}

void ModelListFrame::Detach() {
    // Runs before the base class detaches; being virtual, it also reaches what a subclass
    // generated.
    ClearContent();
    LayoutFrame::Detach();
}

void ModelListFrame::OnRectChanging(const UIRect& newRect) {
    LayoutFrame::OnRectChanging(newRect);
    // Stored before RebuildContent, since overrides read it through contentRect, which is null
    // until rectValid_ is set.
    rect_ = newRect;
    rectValid_ = true;
    RebuildContent();
}

}  // namespace tessera
