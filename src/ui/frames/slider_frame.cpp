/*
 * Turns presses, drags, wheel turns and keys into a value within a range and keeps a thumb button
 * at the matching place. The input handlers work out a candidate value and hand it to SetValue,
 * which clamps it, stores it and fires the change event. SetValue only marks the thumb stale;
 * PreDraw places it later, when the slider's and the track's rects can be read. FractionAt maps a
 * point to a value and PlaceThumb maps the value back to a point, so both must take the same track
 * and thumb length into account.
 */
#include "ui/frames/slider_frame.h"

#include <algorithm>
#include <cmath>

#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"

namespace tessera {

namespace {

// The wheel amount that makes one step: 240 moves the value by two.
constexpr std::int32_t kWheelStep = 120;

// All four edges count as inside. The bottom is the smaller y, as y grows upwards.
bool Inside(const UIRect& rect, const float x, const float y) {
    return x >= rect.left && x <= rect.right && y >= rect.bottom && y <= rect.top;
}

}  // namespace

SliderFrame* SliderFrame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new SliderFrame(parent, creationValue, orderValue);
    // The returned pointer carries this reference, which the caller takes over with Adopt, as
    // MakeButtonPart does.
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
    // The current value is not snapped again; it meets the new step at the next press, drag, wheel
    // turn or arrow key. A step of 0 turns snapping off.
    step_ = std::fabs(step);
}

void SliderFrame::SetOrientation(const std::int32_t orientation) {
    orientation_ = orientation;
    Refresh();
}

void SliderFrame::SetValue(const float value, const bool notify) {
    float kept = value < minimum_ ? minimum_ : value;
    // Applied after the minimum, so a reversed range of 5 to 3 turns 4 into 5 and then into 3.
    if (kept > maximum_) kept = maximum_;
    const bool changed = kept != value_;
    // Stored before the event fires, so a handler reading value() gets the new one, and a handler
    // setting that same value again fires nothing.
    value_ = kept;
    thumbStale_ = true;
    if (changed && notify) {
        FrameEvent event(kSliderValueChangedEvent);
        FireEvent(event);
    }
}

// Notifies, so narrowing the range can fire the event: with the value at 5, SetMaximum(3) stores 3
// and reports it. An unchanged value still marks the thumb stale, which a new range or orientation
// needs.
void SliderFrame::Refresh() {
    SetValue(value_, true);
}

// Fills the slot once and returns the same button afterwards. The slot owns the button; the
// returned pointer is only borrowed.
ButtonFrame* SliderFrame::MakeButtonPart(platform::objects::RefPtr<ButtonFrame>& slot) {
    if (slot == nullptr) {
        slot = platform::objects::RefPtr<ButtonFrame>::Adopt(ButtonFrame::Create(this, 0, 1));
        SetFrameAllPoints(*slot, *this, true);
    }
    return slot.Get();
}

ButtonFrame* SliderFrame::GetThumbPart() {
    // Set on every call, so a size the caller gives the button is taken into account at the next
    // PreDraw.
    thumbStale_ = true;
    // Must be read before MakeButtonPart fills the slot.
    const bool made = thumb_ == nullptr;
    ButtonFrame* const thumb = MakeButtonPart(thumb_);
    // Presses on the thumb reach the slider, which drags it.
    if (made) thumb->AddStyle(kFrameStyleMouseTransparent);
    return thumb;
}

float SliderFrame::GetFraction() const {
    const float range = maximum_ - minimum_;
    // The negated test also catches a NaN range, so there is no division for it, nor for an empty
    // or reversed one.
    if (!(range > 0.0f)) return 0.0f;
    return std::clamp((value_ - minimum_) / range, 0.0f, 1.0f);
}

float SliderFrame::Snapped(const float value) const {
    if (!(step_ > 0.0f)) return value;
    // Steps count from the minimum, not from zero: with minimum 1 and step 2, 4.2 becomes 5. The
    // result can pass the maximum (0 to 9 by 2 turns 9 into 10), and SetValue brings it back.
    return minimum_ + std::round((value - minimum_) / step_) * step_;
}

float SliderFrame::ThumbLength() const {
    // Without keepThumbInside_ the thumb's centre may reach the track's ends, so no length is
    // taken off.
    if (!keepThumbInside_ || thumb_ == nullptr) return 0.0f;
    UIRect rect;
    if (!thumb_->GetRect(rect)) return 0.0f;
    return orientation_ == kSliderVertical ? rect.Height() : rect.Width();
}

float SliderFrame::FractionAt(const float x, const float y) {
    UIRect track;
    if (!GetTrackRect(track)) return GetFraction();
    const bool vertical = orientation_ == kSliderVertical;
    const float thumb = ThumbLength();
    const float length = (vertical ? track.Height() : track.Width()) - thumb;
    if (!(length > 0.0f)) return 0.0f;
    // A vertical track from 0.12 to 0.38 with a 0.02 thumb leaves 0.24 of travel; y 0.25 lies 0.12
    // along it, which gives 0.5.
    const float along = (vertical ? y - track.bottom : x - track.left) - thumb * 0.5f;
    return std::clamp(along / length, 0.0f, 1.0f);
}

float SliderFrame::ValueAt(const float x, const float y) {
    UIRect track;
    if (!GetTrackRect(track)) return value_;
    const bool vertical = orientation_ == kSliderVertical;
    if (!((vertical ? track.Height() : track.Width()) > 0.0f)) return minimum_;
    return Snapped(minimum_ + FractionAt(x, y) * (maximum_ - minimum_));
}

void SliderFrame::MoveBySteps(const float steps) {
    SetValue(Snapped(value_ + steps * (step_ > 0.0f ? step_ : 1.0f)), true);
}

void SliderFrame::OnMouseDown(FrameMouseEvent& event) {
    ControlFrame::OnMouseDown(event);
    if (!IsEnabled() || !HasStateBits(kControlPushed)) return;
    // A press beside the thumb keeps this 0, so the thumb's centre goes to the point. A press
    // 0.009 above the centre stores 0.009, which each move takes off again, so the press alone
    // does not shift the thumb.
    grip_ = 0.0f;
    UIRect thumb;
    if (thumb_ != nullptr && thumb_->GetRect(thumb) && Inside(thumb, event.x, event.y)) {
        const bool vertical = orientation_ == kSliderVertical;
        grip_ = vertical ? event.y - (thumb.bottom + thumb.top) * 0.5f : event.x - (thumb.left + thumb.right) * 0.5f;
    }
    OnMouseMoveWhilePushed(event);
}

void SliderFrame::OnMouseMove(FrameMouseEvent& event) {
    ControlFrame::OnMouseMove(event);
    if (IsEnabled() && HasStateBits(kControlPushed)) OnMouseMoveWhilePushed(event);
}

void SliderFrame::OnMouseMoveWhilePushed(const FrameMouseEvent& event) {
    const bool vertical = orientation_ == kSliderVertical;
    SetValue(ValueAt(vertical ? event.x : event.x - grip_, vertical ? event.y - grip_ : event.y), true);
}

void SliderFrame::OnMouseCD(FrameMouseEvent& event) {
    if (!IsEnabled() || event.wheel == 0) {
        ControlFrame::OnMouseCD(event);
        return;
    }
    MoveBySteps(static_cast<float>(event.wheel) / static_cast<float>(kWheelStep));
}

bool SliderFrame::MoveWithKey(const std::uint32_t key) {
    switch (key) {
        case kKeyLeft:
        case kKeyDown:
            MoveBySteps(-1.0f);
            return true;
        case kKeyRight:
        case kKeyUp:
            MoveBySteps(1.0f);
            return true;
        case kKeyHome:
            // Home and End set the range's ends without snapping, so End reaches the maximum even
            // when it is no whole number of steps away.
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
// value's place along the track.
void SliderFrame::PlaceThumb() {
    UIRect rect;
    UIRect track;
    if (thumb_ == nullptr || !GetRect(rect) || !GetTrackRect(track)) return;
    // Cleared only once both rects are known; after an early return the next PreDraw tries again.
    thumbStale_ = false;
    placedTrack_ = track;
    const bool vertical = orientation_ == kSliderVertical;
    const float thickness = vertical ? rect.Width() : rect.Height();
    if (thumb_->GetWidth() <= 0.0f) SetFrameWidth(*thumb_, thickness);
    if (thumb_->GetHeight() <= 0.0f) SetFrameHeight(*thumb_, thickness);
    // MakeButtonPart pinned the button over the whole slider; those points must go before the
    // centre is anchored.
    ClearFramePoints(*thumb_, false);
    constexpr FramePoint kCentre = 4;
    constexpr FramePoint kLeft = 3;
    constexpr FramePoint kBottom = 7;
    float thumb = 0.0f;
    if (keepThumbInside_) thumb = vertical ? thumb_->GetHeight() : thumb_->GetWidth();
    const float travel = std::max((vertical ? track.Height() : track.Width()) - thumb, 0.0f);
    // The thumb is anchored to the slider's edge, not the track's. For a bar from 0.1 whose track
    // begins at 0.12 this is 0.02, and a 0.02 thumb at the minimum is centred 0.03 from the edge.
    const float start = vertical ? track.bottom - rect.bottom : track.left - rect.left;
    const float along = start + thumb * 0.5f + GetFraction() * travel;
    if (vertical) {
        SetFramePoint(*thumb_, kCentre, *this, kBottom, 0.0f, along, true);
    } else {
        SetFramePoint(*thumb_, kCentre, *this, kLeft, along, 0.0f, true);
    }
}

bool SliderFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The track moves with the slider's parts too (a scroll bar's buttons resolve after it).
    UIRect track;
    if (GetTrackRect(track) && !(track == placedTrack_)) thumbStale_ = true;
    if (thumbStale_ && thumb_ != nullptr) PlaceThumb();
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void SliderFrame::OnRectChanging(const UIRect& newRect) {
    // Only marked here, so several changes before a draw cost one placement.
    thumbStale_ = true;
    ControlFrame::OnRectChanging(newRect);
}

}  // namespace tessera
