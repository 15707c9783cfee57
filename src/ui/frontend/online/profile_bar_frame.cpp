/*
 * Drives a bar model by binding its clock property to a float kept in the frame. SetValue stores
 * the number and binds on its first call with a model; from then on the model reads the float
 * through ReadBarValue. The model holds that float's address, so the destructor unbinds before the
 * frame goes.
 */
#include "ui/frontend/online/profile_bar_frame.h"

#include "model/scene_model_instance.h"
#include "model/scene_model_instance_properties.h"
#include "ui/frontend/maps/map_preview.h"

namespace tessera {
namespace {

void ReadBarValue(void* const data, void* const value, float /*step*/) {
    *static_cast<float*>(value) = *static_cast<const float*>(data);
}

SceneModelInstance* BarModel(const ModelFrame& frame) {
    return dynamic_cast<SceneModelInstance*>(frame.GetModelFrameInstance());
}

}  // namespace

ProfileBarFrame::ProfileBarFrame(Frame* const parent) : ModelFrame(parent, 0, 0) {}

ProfileBarFrame::~ProfileBarFrame() {
    Unbind();
}

void ProfileBarFrame::SetValue(const float value) {
    value_ = value;
    SceneModelInstance* const model = BarModel(*this);
    // Once bound, a later call only has to store the number. Without a model nothing is bound, and
    // the next call tries again.
    if (model != nullptr && !model->IsPropertyBound(kInstanceTimeProperty))
        model->BindProperty(kInstanceTimeProperty, &ReadBarValue, &value_, 0.0f);
}

void ProfileBarFrame::Unbind() {
    if (SceneModelInstance* const model = BarModel(*this))
        model->BindProperty(kInstanceTimeProperty, nullptr, nullptr, 0.0f);
}

bool ProfileBarFrame::BindsValue() const {
    const SceneModelInstance* const model = BarModel(*this);
    return model != nullptr && model->IsPropertyBound(kInstanceTimeProperty);
}

bool ProfileBarFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The model is fitted again before each draw, so it follows the frame's rectangle.
    FitModelToFrame(*this);
    return ModelFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
