#include "ui/frames/slider_frame.h"

#include <cmath>

namespace tessera {

SliderFrame* SliderFrame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new SliderFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

SliderFrame::SliderFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {}

void SliderFrame::SetMinimum(const float minimum) {
    minimum_ = minimum;
    Refresh();
}

void SliderFrame::SetMaximum(const float maximum) {
    maximum_ = maximum;
    Refresh();
}

void SliderFrame::SetStep(const float step) {
    step_ = std::fabs(step);
}

void SliderFrame::SetOrientation(const std::int32_t orientation) {
    orientation_ = orientation;
    Refresh();
}

void SliderFrame::SetValue(const float value, const bool notify) {
    float kept = value < minimum_ ? minimum_ : value;
    if (kept > maximum_) kept = maximum_;
    const bool changed = kept != value_;
    value_ = kept;
    if (changed && notify) {
        FrameEvent event(kSliderValueChangedEvent);
        FireEvent(event);
    }
}

void SliderFrame::Refresh() {
    SetValue(value_, true);
}

ButtonFrame* SliderFrame::MakeButtonPart(platform::objects::RefPtr<ButtonFrame>& slot) {
    if (slot == nullptr) {
        slot = platform::objects::RefPtr<ButtonFrame>::Adopt(ButtonFrame::Create(this, 0, 1));
        SetFrameAllPoints(*slot, *this, true);
    }
    return slot.Get();
}

ButtonFrame* SliderFrame::GetThumbPart() {
    return MakeButtonPart(thumb_);
}

ScrollBarFrame* ScrollBarFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    auto* const frame = new ScrollBarFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ScrollBarFrame::ScrollBarFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : SliderFrame(parent, creationValue, orderValue) {}

ButtonFrame* ScrollBarFrame::GetButtonPart(const int index) {
    if (index < 0 || index > 1) return nullptr;
    return MakeButtonPart(buttons_[index]);
}

}  // namespace tessera
