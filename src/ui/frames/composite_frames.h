#pragma once
// Frames made of other frames: a backdrop with up to two buttons (message boxes), a scrolling
// edit box, and a text area of lines with its scroll bar.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/slider_frame.h"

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

class TextAreaFrame : public ControlFrame {
  public:
    TextAreaFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}
    ScrollBarFrame* GetScrollBarPart();
    // With a line limit the oldest lines go first.
    void AppendLine(const char* text);
    const std::vector<std::string>& lines() const { return lines_; }
    struct Look {
        float lineGap = 0.0f;
        float inset = 0.0f;
        float margin = 0.0f;
    };
    // Every change lays the text out again.
    Look& ChangeLook() {
        relayout_ = true;
        return look_;
    }
    const Look& look() const { return look_; }
    void SetMaxLines(std::int32_t lines);
    std::int32_t maxLines() const { return maxLines_; }

  protected:
    ~TextAreaFrame() override = default;

  private:
    platform::objects::RefPtr<ScrollBarFrame> scrollBar_;
    std::vector<std::string> lines_;
    Look look_;
    std::int32_t maxLines_ = 0;
    bool relayout_ = false;
};

}  // namespace tessera
