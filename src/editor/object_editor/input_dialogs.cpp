/*
 * Builds two small dialogs that each collect one value for an owner window, a line of text or a
 * whole number. Both constructors set title and size, centre the window and create the buttons,
 * but the text dialog also shows itself while the number dialog waits for its opener. In the text
 * dialog each control event runs the OK check again, which weighs the current text against the
 * allow-empty flag. The number dialog leaves range and parsing to its value field and only
 * converts between int and float.
 */
#include "editor/object_editor/input_dialogs.h"

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/value_field.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kEditId = 12;
constexpr int kSpinId = 13;
constexpr int kMargin = 10;
constexpr int kPromptHeight = 20;
constexpr int kTextWidth = 300;
constexpr int kTextHeight = 85;
constexpr int kEditHeight = 20;
constexpr int kNumberWidth = 180;
constexpr int kNumberHeight = 55;
constexpr std::size_t kTextSize = 260;

// The result is copied out of a fixed buffer of 260 bytes, whose size is passed on as the limit.
std::string Resolved(const char* const text) {
    char buffer[kTextSize];
    ResolveStringReference(text, buffer, sizeof buffer);
    return buffer;
}

}  // namespace

TextInputDialog::TextInputDialog(tk::WidgetWindow& owner, const char* const prompt,
                                 const std::size_t textLimit, const char* const initial,
                                 const std::uint32_t style)
    : DialogBase(owner, style) {
    Window().SetTitle(ResolveMenuText("TEXT_INPUT_TITLE"));
    // A prompt pushes the edit down and makes the window taller by the same 20: the edit's top
    // goes from 10 to 30 and the height from 85 to 105.
    int offset = 0;
    if (prompt != nullptr) {
        prompt_ =
            CreateLabel(Window(), kMargin, kMargin, kTextWidth - 2 * kMargin, Resolved(prompt).c_str(), 2);
        offset = kPromptHeight;
    }
    edit_ = Window().Create<tk::WidgetEdit>(kEditId, 0u);
    edit_->SetPosition(kMargin, kMargin + offset);
    edit_->SetSize(kTextWidth - 2 * kMargin, kEditHeight);
    edit_->SetTextLimit(textLimit);
    if (initial != nullptr) {
        edit_->SetText(initial);
        edit_->SelectAll();
    }
    Resize(kTextWidth, kTextHeight + offset, 1);
    CenterWindowOnOwner(Window());
    CreateButtons(true);
    edit_->SetFocus();
    Window().Show(true);
}

TextInputDialog::~TextInputDialog() = default;

std::string TextInputDialog::GetText() const {
    return edit_->Text();
}

void TextInputDialog::SetAllowEmpty(const bool allow) {
    // The flag starts as true, so the first call with false is the one that can grey OK for a text
    // that is already empty.
    if (allow == allowEmpty_) return;
    allowEmpty_ = allow;
    UpdateOkButton();
}

void TextInputDialog::UpdateOkButton() {
    // Does nothing while either control is missing, as edit_ is until the constructor has created
    // it.
    if (OkButton() == nullptr || edit_ == nullptr) return;
    OkButton()->SetEnabled(allowEmpty_ || !edit_->Text().empty());
}

int TextInputDialog::OnControlEvent(const tk::WidgetEvent& event) {
    // Runs for every event without looking at its kind, so OK follows the text before the base
    // class handles the event.
    UpdateOkButton();
    return DialogBase::OnControlEvent(event);
}

NumberInputDialog::NumberInputDialog(tk::WidgetWindow& owner, const int minimum, const int maximum,
                                     const char* const title)
    : DialogBase(owner) {
    // Only a title given by the opener goes through Resolved; null selects the default menu text.
    Window().SetTitle(title != nullptr ? Resolved(title) : ResolveMenuText("NUMBER_INPUT_TITLE"));
    Resize(kNumberWidth, kNumberHeight, 1);
    CenterWindowOnOwner(Window());
    CreateButtons(true);
    field_ = std::make_unique<ValueField>(Window(), 5, 5, 45, kEditId, kSpinId, 0);
    field_->SetMinimum(static_cast<float>(minimum));
    field_->SetMaximum(static_cast<float>(maximum));
}

NumberInputDialog::~NumberInputDialog() = default;

int NumberInputDialog::GetValue() const {
    return field_->GetIntValue();
}

void NumberInputDialog::SetValue(const int value) {
    field_->SetValue(static_cast<float>(value));
    // The field may have no edit control, in which case the value is still set and only focus and
    // selection are skipped.
    if (tk::WidgetEdit* const edit = field_->Edit()) {
        edit->SetFocus();
        edit->SelectAll();
    }
}

}  // namespace tessera
