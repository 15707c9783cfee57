#pragma once
// Frames made of other frames: a backdrop with up to two buttons (message boxes), a scrolling
// edit box; the text area has its own header, included here for the callers of this one.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/scroll_bar_frame.h"
#include "ui/frames/text_area_frame.h"

namespace tessera {

class BackdropWithButtonsFrame : public LayoutFrame {
  public:
    BackdropWithButtonsFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : LayoutFrame(parent, creationValue, orderValue) {}
    // Made over the whole frame on first use.
    BackdropFrame* GetBackdropPart();
    // Buttons made as frames of their own: index 0 the first, 1 the second.
    void SetButton(int index, LayoutFrame* button);
    LayoutFrame* button(int index) const { return index >= 0 && index < 2 ? buttons_[index].Get() : nullptr; }

  protected:
    ~BackdropWithButtonsFrame() override = default;

  private:
    platform::objects::RefPtr<BackdropFrame> backdrop_;
    platform::objects::RefPtr<LayoutFrame> buttons_[2];
};

class ScrollEditFrame : public ControlFrame {
  public:
    ScrollEditFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}
    ScrollBarFrame* GetScrollBarPart();
    EditBoxFrame* GetEditBoxPart();
    void SetScrollStep(float step) { scrollStep_ = step; }
    void SetScrollDelay(float delay) { scrollDelay_ = delay; }
    float scrollStep() const { return scrollStep_; }
    float scrollDelay() const { return scrollDelay_; }

  protected:
    ~ScrollEditFrame() override = default;

  private:
    platform::objects::RefPtr<ScrollBarFrame> scrollBar_;
    platform::objects::RefPtr<EditBoxFrame> editBox_;
    float scrollStep_ = 0.01f;
    float scrollDelay_ = 0.01f;
};

}  // namespace tessera
