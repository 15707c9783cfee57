/*
 * Holds an edit's text rules: a length limit, a character filter, a selection and the change
 * event. Text set by code through SetText is cut to the limit but not filtered, while typed or
 * replaced text passes both. The selection is a begin and end offset into the text; when they are
 * equal, they mark the caret.
 */
#include "platform/toolkit/text_controls.h"

#include <algorithm>

namespace tessera::platform::toolkit {

void WidgetEdit::SetText(const std::string_view text) {
    const std::string_view kept = limit_ > 0 ? text.substr(0, limit_) : text;
    if (kept == Text()) return;
    Control::SetText(kept);
    selBegin_ = selEnd_ = Text().size();
    Notify(kEventChanged, 0);
}

void WidgetEdit::SetTextLimit(const std::size_t limit) {
    limit_ = limit;
    // Text that is already too long is cut through SetText, so the cut is reported as a change. A
    // limit of 0 means none.
    if (limit_ > 0 && Text().size() > limit_) SetText(Text());
}

bool WidgetEdit::Accepts(const char character) const {
    // The cast lets bytes from 0x80 up pass where char is signed; as negative values they would
    // fail the comparison along with the control characters.
    if (!filterOn_ || filterClasses_ == 0) return static_cast<unsigned char>(character) >= 0x20;
    if (character >= '0' && character <= '9') return (filterClasses_ & kCharDigits) != 0;
    if (character == '-' || character == '+') return (filterClasses_ & kCharSign) != 0;
    if (character == '.') return (filterClasses_ & kCharDecimalPoint) != 0;
    if (character == '_') return (filterClasses_ & kCharUnderscore) != 0;
    const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    return letter && (filterClasses_ & kCharLetters) != 0;
}

std::string WidgetEdit::Filtered(const std::string_view text) const {
    std::string kept;
    for (const char character : text) {
        if (Accepts(character)) kept.push_back(character);
    }
    return kept;
}

void WidgetEdit::SelectAll() {
    Select(0, Text().size());
}

void WidgetEdit::Select(const std::size_t begin, const std::size_t end) {
    selBegin_ = std::min(begin, Text().size());
    selEnd_ = std::clamp(end, selBegin_, Text().size());
}

void WidgetEdit::ReplaceSelection(const std::string_view text) {
    std::string inserted = Filtered(text);
    const std::size_t begin = std::min(selBegin_, Text().size());
    const std::size_t end = std::clamp(selEnd_, begin, Text().size());
    // Room is the limit less the text that stays. With limit 5, "abcd" and one character selected,
    // 3 stay and 2 fit, so "xyz" goes in as "xy". The inner min stops the unsigned subtraction
    // from wrapping when the remaining text exceeds the limit.
    const std::size_t room =
        limit_ == 0 ? inserted.size() : limit_ - std::min(limit_, Text().size() - (end - begin));
    inserted.resize(std::min(inserted.size(), room));
    std::string next = Text();
    next.replace(begin, end - begin, inserted);
    if (next == Text()) return;
    Control::SetText(next);
    selBegin_ = selEnd_ = begin + inserted.size();
    Notify(kEventChanged, 0);
}

void WidgetEdit::UserType(const std::string_view characters) {
    if (!AcceptsInput()) return;
    SetFocus();
    for (const char character : characters) {
        if (character == '\b') {
            // With nothing selected, the selection is widened one to the left and then erased:
            // "abc" with the caret at 3 becomes "ab" with the caret at 2. At 0 nothing changes.
            if (selEnd_ == selBegin_ && selBegin_ > 0) --selBegin_;
            ReplaceSelection("");
            continue;
        }
        ReplaceSelection(std::string_view(&character, 1));
    }
}

void WidgetEdit::UserSetText(const std::string_view text) {
    if (!AcceptsInput()) return;
    SetFocus();
    SelectAll();
    // Whatever the drawing's buffer let through, the filter and the limit still hold.
    std::string kept = Filtered(text);
    // Cutting after filtering makes the limit count accepted characters only: digits only with
    // limit 3 turns "1a2b34" into "123".
    if (limit_ > 0 && kept.size() > limit_) kept.resize(limit_);
    if (kept == Text()) return;
    Control::SetText(kept);
    selBegin_ = selEnd_ = Text().size();
    Notify(kEventChanged, 0);
}

void WidgetEdit::OnFocusLost() {
    Notify(kEventFocusLost, 0);
}

}  // namespace tessera::platform::toolkit
