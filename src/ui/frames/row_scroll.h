#pragma once
// The first row shown of more rows than a frame can show, kept in line with a vertical scroll
// bar at the frame's right edge. The bar's values grow upwards, so its top (the largest value)
// shows the first rows and its bottom (0) the last.

#include <cstdint>

#include "ui/frames/scroll_bar_frame.h"

namespace tessera {

// The width of a row frame's scroll bar when its definition gives none.
inline constexpr float kRowScrollBarWidth = 0.012f;

// A vertical scroll bar down the owner's right edge, made on first use; the listener hears its
// value changes.
ScrollBarFrame* MakeRowScrollBar(LayoutFrame& owner, platform::objects::RefPtr<ScrollBarFrame>& slot,
                                 platform::objects::EventListener* listener);

class RowScroll {
  public:
    std::int32_t top() const { return top_; }
    // Kept within 0 and the last first row; true when it changed.
    bool SetTop(std::int32_t top, std::int32_t last);
    // Gives the bar the range 0 to `last` in steps of one row and the value of the top row.
    void SyncBar(ScrollBarFrame* bar, std::int32_t last);
    // Takes the top row from the bar's value; true when it changed. A change made by SyncBar
    // itself is not taken back.
    bool FollowBar(const ScrollBarFrame& bar, std::int32_t last);

  private:
    std::int32_t top_ = 0;
    bool syncing_ = false;
};

}  // namespace tessera
