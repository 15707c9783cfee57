#pragma once
// Lines of text, each wrapped at the area's width into rows, with a vertical scroll bar at the
// right edge. An area showing its last row follows the lines appended to it; the wheel, the
// scroll bar and, with the focus, the arrows, the page keys, Home and End scroll it.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/control_frame.h"
#include "ui/frames/row_scroll.h"
#include "ui/frames/text_rows.h"

namespace tessera {

class TextAreaFrame : public ControlFrame {
  public:
    TextAreaFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ScrollBarFrame* GetScrollBarPart();
    // With a line limit the oldest lines go first.
    void AppendLine(const char* text);
    void ClearLines();
    const std::vector<std::string>& lines() const { return lines_; }
    struct Look {
        // Between rows.
        float lineGap = 0.0f;
        // Between the text and the area's edges.
        float inset = 0.0f;
        // Between the text and the scroll bar.
        float margin = 0.0f;
        std::uint32_t colour = 0xFFFFFFFFu;
    };
    // Every change lays the text out again.
    Look& ChangeLook() {
        relayout_ = true;
        return look_;
    }
    const Look& look() const { return look_; }
    // 0 or less keeps every line.
    void SetMaxLines(std::int32_t lines);
    std::int32_t maxLines() const { return maxLines_; }

    // The wrapped rows of every line, as last laid out.
    const std::vector<std::string>& wrappedRows() const { return wrapped_; }
    std::int32_t topRow() const { return scroll_.top(); }
    void ScrollTo(std::int32_t top);
    std::int32_t VisibleRows();
    const FrameTextRows& rows() const { return rows_; }

    // --- Input and drawing. ---
    void OnMouseCD(FrameMouseEvent& event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    // A change of the enabled bit greys the texts or gives their colours back.
    void OnStateBitsChanged(std::uint32_t changed) override;
    void OnRectChanging(const UIRect& newRect) override;

  protected:
    ~TextAreaFrame() override = default;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    FrameRowLayout RowLayout();
    std::int32_t LastTop();
    bool MoveWithKey(std::uint32_t key);
    // Wraps the lines again at the text's width.
    void Wrap();
    void ShowRows();

    platform::objects::RefPtr<ScrollBarFrame> scrollBar_;
    std::vector<std::string> lines_;
    std::vector<std::string> wrapped_;
    Look look_;
    std::int32_t maxLines_ = 0;
    RowScroll scroll_;
    FrameTextRows rows_;
    // The text's width at the last wrapping.
    float wrapWidth_ = 0.0f;
    bool relayout_ = true;
    bool stale_ = true;
    // Appended lines scroll into view while the last row shows.
    bool following_ = true;
};

}  // namespace tessera
