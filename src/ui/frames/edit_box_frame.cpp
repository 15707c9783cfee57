#include "ui/frames/edit_box_frame.h"

namespace tessera {

EditBoxFrame* EditBoxFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    auto* const frame = new EditBoxFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

EditBoxFrame::EditBoxFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {}

TextFrame* EditBoxFrame::GetTextFrame() {
    if (textFrame_ == nullptr) {
        textFrame_ = platform::objects::RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 1));
        SetFrameAllPoints(*textFrame_, *this, true);
        textFrame_->AddStyle(kFrameStyleMouseTransparent);
        ShowText();
    }
    return textFrame_.Get();
}

void EditBoxFrame::ShowText() {
    if (textFrame_ == nullptr) return;
    if (concealed_) {
        textFrame_->SetTextFlags(kTextPassword);
    } else {
        textFrame_->ClearTextFlags(kTextPassword);
    }
    textFrame_->SetText(text_.c_str());
}

void EditBoxFrame::SetText(const char* const text, const bool notify) {
    std::string next = text != nullptr ? text : "";
    if (maxLength_ > 0 && next.size() > static_cast<std::size_t>(maxLength_)) next.resize(static_cast<std::size_t>(maxLength_));
    const bool changed = next != text_;
    text_ = std::move(next);
    ShowText();
    if (changed && notify) {
        FrameEvent event(kEditTextChangedEvent);
        FireEvent(event);
    }
}

void EditBoxFrame::SetMaxLength(const std::int32_t length) {
    maxLength_ = length;
    if (length > 0 && text_.size() > static_cast<std::size_t>(length)) SetText(text_.c_str(), true);
}

void EditBoxFrame::SetConcealed(const bool concealed, const bool always) {
    concealed_ = concealed;
    alwaysConcealed_ = always;
    ShowText();
}

}  // namespace tessera
