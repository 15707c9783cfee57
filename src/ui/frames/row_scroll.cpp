/*
 * Keeps the first shown row and a scroll bar in step, in both directions. SyncBar writes the row
 * into the bar and FollowBar reads it back, while syncing_ makes FollowBar ignore the changes
 * SyncBar causes. Both go through SetTop, which clamps the row.
 */
#include "ui/frames/row_scroll.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

constexpr FramePoint kTopRight = 2;
constexpr FramePoint kBottomRight = 8;

}  // namespace

ScrollBarFrame* MakeRowScrollBar(LayoutFrame& owner, platform::objects::RefPtr<ScrollBarFrame>& slot,
                                 platform::objects::EventListener* const listener) {
    if (slot == nullptr) {
        slot = platform::objects::RefPtr<ScrollBarFrame>::Adopt(ScrollBarFrame::Create(&owner, 0, 1));
        SetFramePoint(*slot, kTopRight, owner, kTopRight, 0.0f, 0.0f, false);
        SetFramePoint(*slot, kBottomRight, owner, kBottomRight, 0.0f, 0.0f, false);
        SetFrameWidth(*slot, kRowScrollBarWidth);
        slot->SetOrientation(kSliderVertical);
        slot->RegisterHandler(kSliderValueChangedEvent, listener, 0);
    }
    return slot.Get();
}

bool RowScroll::SetTop(const std::int32_t top, const std::int32_t last) {
    const std::int32_t kept = std::clamp(top, 0, std::max(last, 0));
    if (kept == top_) return false;
    top_ = kept;
    return true;
}

void RowScroll::SyncBar(ScrollBarFrame* const bar, const std::int32_t last) {
    // Clamped before the bar is looked at, so a shorter list moves the top row even without a bar:
    // top 8 with last 5 becomes 5.
    SetTop(top_, last);
    if (bar == nullptr || syncing_) return;
    syncing_ = true;
    // A definition may not have said the list's bar is vertical.
    if (bar->orientation() != kSliderVertical) bar->SetOrientation(kSliderVertical);
    bar->SetMinimum(0.0f);
    bar->SetMaximum(static_cast<float>(std::max(last, 0)));
    bar->SetStep(1.0f);
    // Turned round because the bar's top is its largest value: with last 10, row 3 gives the value
    // 7, and FollowBar turns 7 back into row 3.
    bar->SetValue(static_cast<float>(std::max(last, 0) - top_), false);
    syncing_ = false;
}

bool RowScroll::FollowBar(const ScrollBarFrame& bar, const std::int32_t last) {
    if (syncing_) return false;
    const auto value = static_cast<std::int32_t>(std::lround(bar.value()));
    return SetTop(std::max(last, 0) - value, last);
}

}  // namespace tessera
