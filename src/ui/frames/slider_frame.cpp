#include "ui/frames/slider_frame.h"

#include <algorithm>
#include <cmath>

#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"

namespace tessera {

namespace {

constexpr std::int32_t kWheelStep = 120;

}  // namespace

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
    thumbStale_ = true;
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
    thumbStale_ = true;
    return MakeButtonPart(thumb_);
}

float SliderFrame::GetFraction() const {
    const float range = maximum_ - minimum_;
    if (!(range > 0.0f)) return 0.0f;
    return std::clamp((value_ - minimum_) / range, 0.0f, 1.0f);
}

float SliderFrame::Snapped(const float value) const {
    if (!(step_ > 0.0f)) return value;
    return minimum_ + std::round((value - minimum_) / step_) * step_;
}

float SliderFrame::ValueAt(const float x, const float y) const {
    UIRect rect;
    if (!GetRect(rect)) return value_;
    const bool vertical = orientation_ == kSliderVertical;
    const float length = vertical ? rect.Height() : rect.Width();
    if (!(length > 0.0f)) return minimum_;
    const float along = vertical ? y - rect.bottom : x - rect.left;
    const float fraction = std::clamp(along / length, 0.0f, 1.0f);
    return Snapped(minimum_ + fraction * (maximum_ - minimum_));
}

void SliderFrame::OnMouseDown(FrameMouseEvent& event) {
    ControlFrame::OnMouseDown(event);
    if (IsEnabled() && HasStateBits(kControlPushed)) SetValue(ValueAt(event.x, event.y), true);
}

void SliderFrame::OnMouseMove(FrameMouseEvent& event) {
    ControlFrame::OnMouseMove(event);
    if (IsEnabled() && HasStateBits(kControlPushed)) SetValue(ValueAt(event.x, event.y), true);
}

void SliderFrame::OnMouseCD(FrameMouseEvent& event) {
    if (!IsEnabled() || event.wheel == 0) {
        ControlFrame::OnMouseCD(event);
        return;
    }
    const float steps = static_cast<float>(event.wheel) / static_cast<float>(kWheelStep);
    SetValue(Snapped(value_ + steps * (step_ > 0.0f ? step_ : 1.0f)), true);
}

bool SliderFrame::MoveWithKey(const std::uint32_t key) {
    const float step = step_ > 0.0f ? step_ : 1.0f;
    switch (key) {
        case kKeyLeft:
        case kKeyDown:
            SetValue(Snapped(value_ - step), true);
            return true;
        case kKeyRight:
        case kKeyUp:
            SetValue(Snapped(value_ + step), true);
            return true;
        case kKeyHome:
            SetValue(minimum_, true);
            return true;
        case kKeyEnd:
            SetValue(maximum_, true);
            return true;
        default:
            return false;
    }
}

void SliderFrame::OnKeyDown(FrameKeyEvent& event) {
    if (!IsEnabled() || !MoveWithKey(event.key)) ControlFrame::OnKeyDown(event);
}

void SliderFrame::OnKey65(FrameKeyEvent& event) {
    if (!IsEnabled() || !MoveWithKey(event.key)) ControlFrame::OnKey65(event);
}

// The thumb keeps its own size (the slider's thickness when it has none) and is centred on the
// value's place along the slider.
void SliderFrame::PlaceThumb() {
    UIRect rect;
    if (thumb_ == nullptr || !GetRect(rect)) return;
    thumbStale_ = false;
    const bool vertical = orientation_ == kSliderVertical;
    const float thickness = vertical ? rect.Width() : rect.Height();
    if (thumb_->GetWidth() <= 0.0f) SetFrameWidth(*thumb_, thickness);
    if (thumb_->GetHeight() <= 0.0f) SetFrameHeight(*thumb_, thickness);
    ClearFramePoints(*thumb_, false);
    constexpr FramePoint kCentre = 4;
    constexpr FramePoint kLeft = 3;
    constexpr FramePoint kBottom = 7;
    const float along = GetFraction() * (vertical ? rect.Height() : rect.Width());
    if (vertical) {
        SetFramePoint(*thumb_, kCentre, *this, kBottom, 0.0f, along, true);
    } else {
        SetFramePoint(*thumb_, kCentre, *this, kLeft, along, 0.0f, true);
    }
}

bool SliderFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (thumbStale_ && thumb_ != nullptr && PlacesThumb()) PlaceThumb();
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void SliderFrame::OnRectChanging(const UIRect& newRect) {
    thumbStale_ = true;
    ControlFrame::OnRectChanging(newRect);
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
