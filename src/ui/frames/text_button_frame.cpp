/*
 * Lays one TextFrame over a button, made when the text part or its offset is first needed, and
 * passes the text offset on to it.
 */
#include "ui/frames/text_button_frame.h"

namespace tessera {

TextButtonFrame* TextButtonFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                         const std::int32_t orderValue) {
    auto* const frame = new TextButtonFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

TextButtonFrame::TextButtonFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ButtonFrame(parent, creationValue, orderValue) {}

TextFrame* TextButtonFrame::GetTextPart() {
    if (text_ == nullptr) {
        // Create returns the frame with one reference already counted, so Adopt takes that one
        // over without adding another.
        text_ = platform::objects::RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 1));
        SetFrameAllPoints(*text_, *this, true);
        text_->AddStyle(kFrameStyleMouseTransparent);
    }
    return text_.Get();
}

void TextButtonFrame::SetTextOffset(const float x, const float y) {
    offset_[0] = x;
    offset_[1] = y;
    GetTextPart()->SetTextOffset(x, y);
}

}  // namespace tessera
