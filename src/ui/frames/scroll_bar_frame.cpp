/*
 * Adds end buttons and images to a slider, each made on first request. PlaceButton ties a button
 * to its end of the bar for the present direction, and PreDraw gives it a length if it has none.
 * GetTrackRect cuts the buttons out of the bar's rectangle to get the room for the thumb, so a new
 * direction or button length marks the thumb stale. Clicks on the buttons come back to the bar
 * through OnEvent, which turns them into steps.
 */
#include "ui/frames/scroll_bar_frame.h"

#include <algorithm>

#include "ui/frames/pending_layouts.h"

namespace tessera {

namespace {

// Points of a rectangle (frame_layout.h).
constexpr FramePoint kTopPoint = 1;
constexpr FramePoint kLeftPoint = 3;
constexpr FramePoint kRightPoint = 5;
constexpr FramePoint kBottomPoint = 7;

}  // namespace

ScrollBarFrame* ScrollBarFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    auto* const frame = new ScrollBarFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

ScrollBarFrame::ScrollBarFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : SliderFrame(parent, creationValue, orderValue) {
    keepThumbInside_ = true;
}

// Stretches a new image frame over the whole owner when the slot is empty. The slot keeps it, so
// setting another file later changes the same frame instead of stacking a second one.
FileFrame* ScrollBarFrame::ImageOver(LayoutFrame& owner, platform::objects::RefPtr<FileFrame>& slot) {
    if (slot == nullptr) {
        // Order 0 puts it under the owner's other parts.
        slot = platform::objects::RefPtr<FileFrame>::Adopt(FileFrame::Create(&owner, 0, 0));
        SetFrameAllPoints(*slot, owner, true);
        slot->SetMode(kFileFrameImage);
    }
    return slot.Get();
}

void ScrollBarFrame::SetTrackFile(const char* const fileName) {
    if (fileName == nullptr || fileName[0] == '\0') return;
    track_ = fileName;
    ImageOver(*this, trackImage_)->SetFileName(fileName);
}

void ScrollBarFrame::SetThumbFile(const char* const fileName) {
    if (fileName == nullptr || fileName[0] == '\0') return;
    thumbFile_ = fileName;
    ImageOver(*GetThumbPart(), thumbImage_)->SetFileName(fileName);
}

ButtonFrame* ScrollBarFrame::GetButtonPart(const int index) {
    if (index < 0 || index > 1) return nullptr;
    if (buttons_[index] == nullptr) {
        MakeButtonPart(buttons_[index]);
        buttons_[index]->SetHandler(kControlClickEvent, this, index, true);
        PlaceButton(index);
    }
    return buttons_[index].Get();
}

void ScrollBarFrame::SetOrientation(const std::int32_t orientation) {
    // The base class switches first, because PlaceButton reads orientation() to choose the ends.
    SliderFrame::SetOrientation(orientation);
    for (int i = 0; i < 2; ++i) {
        if (buttons_[i] != nullptr) PlaceButton(i);
    }
    thumbStale_ = true;
}

// Across the whole thickness at its end; its length comes at the first drawing when it has none.
void ScrollBarFrame::PlaceButton(const int index) {
    ButtonFrame& button = *buttons_[index];
    // Points from the former direction must go, or the button would stay tied to its old end as
    // well.
    ClearFramePoints(button, false);
    const bool vertical = orientation() == kSliderVertical;
    const bool start = index == kScrollDecreaseButton;
    const FramePoint end = vertical ? (start ? kBottomPoint : kTopPoint) : (start ? kLeftPoint : kRightPoint);
    SetFramePoint(button, end, *this, end, 0.0f, 0.0f, false);
    // The two corners of that end fix the thickness.
    const FramePoint corners[2] = {end - (vertical ? 1 : 3), end + (vertical ? 1 : 3)};
    // A corner is 1 away from the middle of a horizontal edge and 3 away from that of a vertical
    // one: the bottom point 7 gives 6 and 8, the left point 3 gives 0 and 6.
    for (const FramePoint corner : corners) SetFramePoint(button, corner, *this, corner, 0.0f, 0.0f, false);
    QueueFrameLayout(button, true);
}

// Starts from the bar's own rectangle and moves each end inwards to the inner edge of its button:
// a vertical bar from 0 to 0.10 with buttons 0.02 long leaves 0.02 to 0.08. A button that is
// missing or has no rectangle yet takes nothing away.
bool ScrollBarFrame::GetTrackRect(UIRect& out) {
    if (!GetRect(out)) return false;
    const bool vertical = orientation() == kSliderVertical;
    UIRect button;
    if (buttons_[kScrollDecreaseButton] != nullptr && buttons_[kScrollDecreaseButton]->GetRect(button)) {
        if (vertical) {
            out.bottom = std::min(button.top, out.top);
        } else {
            out.left = std::min(button.right, out.right);
        }
    }
    if (buttons_[kScrollIncreaseButton] != nullptr && buttons_[kScrollIncreaseButton]->GetRect(button)) {
        if (vertical) {
            // Compared with the bottom already raised above, so overlapping buttons leave an empty
            // track and not an inverted one: a lower button ending at 0.06 and an upper one
            // starting at 0.04 give 0.06 for both edges.
            out.top = std::max(button.bottom, out.bottom);
        } else {
            out.right = std::max(button.left, out.left);
        }
    }
    return true;
}

bool ScrollBarFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    UIRect rect;
    if (GetRect(rect)) {
        const bool vertical = orientation() == kSliderVertical;
        const float thickness = vertical ? rect.Width() : rect.Height();
        for (const auto& button : buttons_) {
            if (button == nullptr) continue;
            const float length = vertical ? button->GetHeight() : button->GetWidth();
            // A length that is already set is kept, so a button given the thickness here is passed
            // over in later drawings and does not mark the thumb stale again.
            if (length > 0.0f) continue;
            if (vertical) {
                SetFrameHeight(*button, thickness);
            } else {
                SetFrameWidth(*button, thickness);
            }
            thumbStale_ = true;
        }
    }
    return SliderFrame::PreDraw(elapsedSeconds, depth, clip);
}

int ScrollBarFrame::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    const auto* const click = dynamic_cast<ControlEvent*>(event);
    if (click != nullptr && click->code == kControlClickEvent) {
        for (int i = 0; i < 2; ++i) {
            // A click from another control, or one that comes while the bar is disabled, ends the
            // loop without a match and goes on to the base class.
            if (click->control != buttons_[i].Get() || !IsEnabled()) continue;
            // The sign depends on the button alone, so the decrease button lowers the value in
            // both directions of the bar.
            MoveBySteps(i == kScrollDecreaseButton ? -1.0f : 1.0f);
            return 1;
        }
    }
    return SliderFrame::OnEvent(value, event);
}

}  // namespace tessera
