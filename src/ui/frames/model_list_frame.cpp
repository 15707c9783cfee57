#include "ui/frames/model_list_frame.h"

#include "model/model_cache.h"

namespace tessera {

ModelListFrame* ModelListFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    auto* const frame = new ModelListFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ModelListFrame::ModelListFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

void ModelListFrame::LoadFile(const char* const fileName) {
    if (fileName == nullptr || fileName[0] == '\0') return;
    const ModelRef model = ModelCache::Load(fileName, nullptr, nullptr);
    if (model != nullptr) AddModel(*model);
}

void ModelListFrame::AddModel(Model& model) {
    models_.emplace_back(&model);
}

void ModelListFrame::RemoveAllModels() {
    models_.clear();
}

bool ModelListFrame::HitTest(const FrameMouseEvent& event) {
    return LayoutFrame::HitTest(event);
}

// Whole models are posed and drawn by the model layer once it draws them inside frames; until
// then the generated quads are what shows.
void ModelListFrame::Draw() {
    DrawFrameQuads(*this, quads_, alpha());
}

void ModelListFrame::Detach() {
    ClearContent();
    LayoutFrame::Detach();
}

void ModelListFrame::OnRectChanging(const UIRect& newRect) {
    LayoutFrame::OnRectChanging(newRect);
    rect_ = newRect;
    rectValid_ = true;
    RebuildContent();
}

}  // namespace tessera
