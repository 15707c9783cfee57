#pragma once
// Controls with a position inside a range: spin, slider, progress bar, scroll bar and splitter.
// Each keeps its position within its range; what a person moves is reported as kind 2 with the new
// position.

#include <cstdint>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

class RangeControl : public Control {
  public:
    // A range given upside down is turned round.
    void SetRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }
    // Clamped into the range; reports nothing.
    void SetValue(std::int32_t position) override;
    std::int32_t GetValue() const override { return position_; }

    // The person moves it to the position (clamped); a move that changes nothing reports nothing.
    void UserMoveTo(std::int32_t position);

  protected:
    RangeControl(WidgetWindow& window, ControlKind kind, int id, std::uint32_t style, std::int32_t minimum,
                 std::int32_t maximum)
        : Control(window, kind, id, style), minimum_(minimum), maximum_(maximum) {}

  private:
    std::int32_t minimum_;
    std::int32_t maximum_;
    std::int32_t position_ = 0;
};

// Up and down arrows: each click moves the position one step and reports it.
class WidgetSpin final : public RangeControl {
  public:
    // +1 up, -1 down.
    void UserStep(int direction);

  private:
    friend class WidgetWindow;
    WidgetSpin(WidgetWindow& window, int id, std::uint32_t style)
        : RangeControl(window, ControlKind::kSpin, id, style, 0, 100) {}
};

class WidgetSlider final : public RangeControl {
  private:
    friend class WidgetWindow;
    WidgetSlider(WidgetWindow& window, int id, std::uint32_t style)
        : RangeControl(window, ControlKind::kSlider, id, style, 0, 100) {}
};

// Shows its position; a person cannot move it.
class WidgetProgressBar final : public RangeControl {
  private:
    friend class WidgetWindow;
    WidgetProgressBar(WidgetWindow& window, int id, std::uint32_t style)
        : RangeControl(window, ControlKind::kProgressBar, id, style, 0, 100) {}
};

// A vertical scroll bar; the page size is how much of the range one view shows.
class WidgetScrollBar final : public RangeControl {
  public:
    void SetPageSize(std::int32_t page) { page_ = page < 0 ? 0 : page; }
    std::int32_t PageSize() const { return page_; }

  private:
    friend class WidgetWindow;
    WidgetScrollBar(WidgetWindow& window, int id, std::uint32_t style)
        : RangeControl(window, ControlKind::kScrollBar, id, style, 0, 0) {}
    std::int32_t page_ = 0;
};

// A bar dragged between two panes; the range is where it may go (pixels), the position where it
// is. Style bit 1: vertical bar (panes side by side).
class WidgetSplitter final : public RangeControl {
  public:
    bool IsVertical() const { return (Style() & 1u) != 0; }

  private:
    friend class WidgetWindow;
    WidgetSplitter(WidgetWindow& window, int id, std::uint32_t style)
        : RangeControl(window, ControlKind::kSplitter, id, style, 0, 0) {}
};

}  // namespace tessera::platform::toolkit
