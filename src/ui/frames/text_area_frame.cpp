/*
 * Keeps appended lines, wraps them into rows at the width left for text and shows the window of
 * rows starting at the scroll position. Two flags carry the work to PreDraw: relayout_ asks for a
 * new wrap and stale_ for new row texts. PreDraw serves them in that order, as Wrap itself sets
 * stale_. following_ holds whether the view is at the end, and Wrap then moves the view to the new
 * end.
 */
#include "ui/frames/text_area_frame.h"

#include <algorithm>
#include <cmath>

#include "gfx/text/fonts.h"
#include "ui/frames/frame_keys.h"

namespace tessera {

namespace {

constexpr std::int32_t kWheelStep = 120;
// A font height of 0.02 makes rows 0.025 high, so four fit an area 0.1 high when there is no gap
// or inset.
constexpr float kRowPerFontHeight = 1.25f;
// More rows than this for one line are not shown: a line that long is cut.
constexpr int kMostRowsPerLine = 256;

}  // namespace

TextAreaFrame::TextAreaFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue), rows_(*this) {}

ScrollBarFrame* TextAreaFrame::GetScrollBarPart() {
    // A new bar takes width from the text, so the lines must wrap again.
    if (scrollBar_ == nullptr) relayout_ = true;
    return MakeRowScrollBar(*this, scrollBar_, this);
}

void TextAreaFrame::AppendLine(const char* const text) {
    // A null text becomes an empty line, which still takes up a row.
    lines_.emplace_back(text != nullptr ? text : "");
    SetMaxLines(maxLines_);
    relayout_ = true;
}

void TextAreaFrame::ClearLines() {
    lines_.clear();
    scroll_.SetTop(0, 0);
    // An emptied area is at its end, so lines appended next scroll into view. The old rows stay in
    // wrapped_ until the next Wrap.
    following_ = true;
    relayout_ = true;
}

void TextAreaFrame::SetMaxLines(const std::int32_t lines) {
    maxLines_ = lines;
    if (lines > 0 && lines_.size() > static_cast<std::size_t>(lines)) {
        // Keeps the newest lines: ten lines with a limit of 3 lose the first seven. The size test
        // above keeps the iterator within the vector.
        lines_.erase(lines_.begin(), lines_.end() - lines);
        relayout_ = true;
    }
}

FrameRowLayout TextAreaFrame::RowLayout() {
    FrameRowLayout layout;
    layout.rowHeight = GetFontHeight() * kRowPerFontHeight;
    layout.gap = std::max(look_.lineGap, 0.0f);
    const float inset = std::max(look_.inset, 0.0f);
    layout.left = inset;
    layout.top = inset;
    layout.right = inset;
    if (scrollBar_ != nullptr && scrollBar_->IsVisible()) {
        // The bar's width and the margin replace the inset on this side instead of adding to it.
        layout.right = scrollBar_->GetWidth() + std::max(look_.margin, 0.0f);
    }
    return layout;
}

std::int32_t TextAreaFrame::VisibleRows() {
    UIRect rect;
    if (!GetRect(rect)) return 0;
    return RowsThatFit(rect.Height(), RowLayout());
}

std::int32_t TextAreaFrame::LastTop() {
    // Six rows with four visible give 2. When all rows fit, the result is 0 rather than negative.
    return std::max(static_cast<std::int32_t>(wrapped_.size()) - VisibleRows(), 0);
}

void TextAreaFrame::ScrollTo(const std::int32_t top) {
    // LastTop counts wrapped rows, so pending changes must be wrapped before the top is limited by
    // it.
    if (relayout_) Wrap();
    if (scroll_.SetTop(top, LastTop())) stale_ = true;
    // Compared after SetTop has limited the position, so scrolling past the end also turns
    // following on.
    following_ = scroll_.top() == LastTop();
    scroll_.SyncBar(scrollBar_.Get(), LastTop());
}

void TextAreaFrame::Wrap() {
    relayout_ = false;
    stale_ = true;
    wrapped_.clear();
    UIRect rect;
    const FrameRowLayout layout = RowLayout();
    const float width = GetRect(rect) ? rect.Width() - layout.left - layout.right : 0.0f;
    // Kept so that PreDraw can notice a width change, such as the bar being shown or hidden.
    wrapWidth_ = width;
    Font* const font = GetFont();
    for (const std::string& line : lines_) {
        // Without a font or a width each line stays one row, until PreDraw finds a changed width
        // or another change asks for a new wrap.
        if (font == nullptr || !(width > 0.0f) || line.empty()) {
            wrapped_.push_back(line);
            continue;
        }
        int offsets[kMostRowsPerLine] = {};
        // At least one row, so a line for which no break is reported still shows.
        const int count = std::clamp(
            BreakTextWithFont(font, line.c_str(), GetFontHeight(), width, offsets, kMostRowsPerLine, 0.0f, 0), 1,
            kMostRowsPerLine);
        for (int i = 0; i < count; ++i) {
            // An offset is where its row starts, and a row ends where the next begins. The clamps
            // keep from within the line and to at or after from, as substr needs.
            const auto from = static_cast<std::size_t>(std::clamp(offsets[i], 0, static_cast<int>(line.size())));
            const auto to = i + 1 < count
                                ? static_cast<std::size_t>(std::clamp(offsets[i + 1], static_cast<int>(from),
                                                                      static_cast<int>(line.size())))
                                : line.size();
            std::string row = line.substr(from, to - from);
            // The break's blank stays at the end of the row it ends.
            while (!row.empty() && (row.back() == ' ' || row.back() == '\n')) row.pop_back();
            wrapped_.push_back(std::move(row));
        }
    }
    // When the reader has scrolled up, the top stays put and new lines do not move the text.
    if (following_) scroll_.SetTop(LastTop(), LastTop());
}

int TextAreaFrame::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event != nullptr && event->code == kSliderValueChangedEvent && scrollBar_ != nullptr) {
        if (scroll_.FollowBar(*scrollBar_, LastTop())) {
            stale_ = true;
            // Dragging the bar to its end resumes following, just as ScrollTo does.
            following_ = scroll_.top() == LastTop();
        }
        return 1;
    }
    return ControlFrame::OnEvent(value, event);
}

bool TextAreaFrame::MoveWithKey(const std::uint32_t key) {
    // One row less than is visible, so a row carries over between pages: with four visible, a page
    // is three. At least 1, so the page keys move even a tiny area.
    const std::int32_t page = std::max(VisibleRows() - 1, 1);
    switch (key) {
        case kKeyUp: ScrollTo(scroll_.top() - 1); return true;
        case kKeyDown: ScrollTo(scroll_.top() + 1); return true;
        case kKeyPageUp: ScrollTo(scroll_.top() - page); return true;
        case kKeyPageDown: ScrollTo(scroll_.top() + page); return true;
        case kKeyHome: ScrollTo(0); return true;
        case kKeyEnd: ScrollTo(LastTop()); return true;
        default: return false;
    }
}

void TextAreaFrame::OnKeyDown(FrameKeyEvent& event) {
    if (!IsEnabled() || !MoveWithKey(event.key)) ControlFrame::OnKeyDown(event);
}

void TextAreaFrame::OnKey65(FrameKeyEvent& event) {
    if (!IsEnabled() || !MoveWithKey(event.key)) ControlFrame::OnKey65(event);
}

void TextAreaFrame::OnMouseCD(FrameMouseEvent& event) {
    if (!IsEnabled() || event.wheel == 0) {
        ControlFrame::OnMouseCD(event);
        return;
    }
    // A positive turn goes towards the first row: 240 moves the view two rows back.
    ScrollTo(scroll_.top() - event.wheel / kWheelStep);
}

void TextAreaFrame::ShowRows() {
    stale_ = false;
    scroll_.SyncBar(scrollBar_.Get(), LastTop());
    const std::int32_t visible = VisibleRows();
    std::vector<FrameTextRow> rows;
    // Stops at the last wrapped row too, so a short text gives fewer rows than fit.
    for (std::int32_t i = scroll_.top(); i < scroll_.top() + visible && static_cast<std::size_t>(i) < wrapped_.size();
         ++i) {
        FrameTextRow row;
        row.text = wrapped_[i];
        row.colour = IsEnabled() ? look_.colour : GreyOf(look_.colour);
        rows.push_back(std::move(row));
    }
    rows_.Show(rows, RowLayout());
}

bool TextAreaFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The width also changes with the scroll bar's, and is first known once the layout resolved.
    UIRect rect;
    if (GetRect(rect)) {
        const FrameRowLayout layout = RowLayout();
        // The tolerance keeps rounding differences from wrapping the text again at every draw.
        if (std::fabs(rect.Width() - layout.left - layout.right - wrapWidth_) > kLayoutTolerance) relayout_ = true;
    }
    if (relayout_) Wrap();
    if (stale_) ShowRows();
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void TextAreaFrame::OnRectChanging(const UIRect& newRect) {
    relayout_ = true;
    ControlFrame::OnRectChanging(newRect);
}

void TextAreaFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ControlFrame::OnStateBitsChanged(changed);
    // Only the colours differ, so the rows are shown again without a new wrap.
    if ((changed & kControlEnabled) != 0) stale_ = true;
}

}  // namespace tessera
