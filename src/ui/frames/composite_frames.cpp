#include "ui/frames/composite_frames.h"

#include "ui/frames/frame_parts.h"

namespace tessera {

BackdropFrame* BackdropWithButtonsFrame::GetBackdropPart() {
    return PartOver(*this, backdrop_);
}

void BackdropWithButtonsFrame::SetButton(const int index, LayoutFrame* const button) {
    if (index >= 0 && index < 2) buttons_[index].Reset(button);
}

ScrollBarFrame* ScrollEditFrame::GetScrollBarPart() {
    return PartOver(*this, scrollBar_);
}

EditBoxFrame* ScrollEditFrame::GetEditBoxPart() {
    return PartOver(*this, editBox_);
}

ScrollBarFrame* TextAreaFrame::GetScrollBarPart() {
    return PartOver(*this, scrollBar_);
}

void TextAreaFrame::AppendLine(const char* const text) {
    lines_.emplace_back(text != nullptr ? text : "");
    SetMaxLines(maxLines_);
    relayout_ = true;
}

void TextAreaFrame::SetMaxLines(const std::int32_t lines) {
    maxLines_ = lines;
    if (lines > 0 && lines_.size() > static_cast<std::size_t>(lines)) {
        lines_.erase(lines_.begin(), lines_.end() - lines);
    }
}

}  // namespace tessera
