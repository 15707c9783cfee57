/*
 * Looks up the dialog's parts by name and, as the mode changes, decides which of them show and
 * with which texts. Loading comes first: until the title is found, SetMode does nothing. The
 * fraction is remembered in every mode but reaches the model only in the progress mode, which
 * applies it again on entry. Input is held from the end of loading until the dialog is detached.
 */
#include "ui/frontend/online/account_dialog.h"

#include <cstdio>

#include "object/classes/visible_model.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/text_button_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {
namespace {

namespace names = account_dialog_names;
constexpr std::size_t kTextSize = 260;
// The model value that the progress drives.
constexpr std::int32_t kProgressProperty = 0;

// Works for plain texts and for buttons, whose caption is a text frame inside them. A null or
// empty name, or a string that is not defined, leaves the current text.
void SetFromString(Frame* const frame, const char* const stringName) {
    if (stringName == nullptr || stringName[0] == '\0') return;
    char text[kTextSize];
    if (GetDefinitionString(stringName, text, sizeof text) == 0) return;
    if (auto* const textFrame = dynamic_cast<TextFrame*>(frame)) textFrame->SetText(text);
    if (auto* const button = dynamic_cast<TextButtonFrame*>(frame)) {
        if (TextFrame* const caption = button->GetTextPart()) caption->SetText(text);
    }
}

}  // namespace

bool AccountDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    title_ = dynamic_cast<TextFrame*>(FindChild(names::kTitle, context));
    text_ = dynamic_cast<TextFrame*>(FindChild(names::kSecondText, context));
    model_ = dynamic_cast<ModelFrame*>(FindChild(names::kProgressModel, context));
    percentage_ = dynamic_cast<TextFrame*>(FindChild(names::kPercentage, context));
    accept_ = dynamic_cast<ControlFrame*>(FindChild(names::kAccept, context));
    if (title_ == nullptr || text_ == nullptr || model_ == nullptr || percentage_ == nullptr || accept_ == nullptr)
        return false;
    // Looked up after the check above, since a definition without this box is still valid.
    passwordBox_ = dynamic_cast<EditBoxFrame*>(FindChild(names::kPasswordBox, context));
    SetAcceptButton(accept_);
    // mode_ starts at 0, so this first call is not taken for a repeat and sets the texts.
    SetMode(kProgressMode);
    SetFocus(accept_, true, 0, nullptr);
    SetAsModal(true);
    return true;
}

void AccountDialog::Detach() {
    // The input is released before the base class detaches the frame.
    SetAsModal(false);
    DialogFrame::Detach();
}

void AccountDialog::SetTexts(const int mode) {
    // Modes count from 1 and rows from 0, so mode 2 reads row 1. SetMode has already checked the
    // range.
    const auto& strings = names::kModeStrings[mode - 1];
    SetFromString(title_, strings[0]);
    SetFromString(text_, strings[1]);
    SetFromString(accept_, strings[2]);
}

void AccountDialog::SetMode(const int mode) {
    if (mode == mode_ || mode < kProgressMode || mode > kErrorMode || title_ == nullptr) return;
    // Set before the rest, because SetProgress below reads it to decide whether the model follows.
    mode_ = mode;
    SetTexts(mode);
    if (passwordBox_ != nullptr) {
        if (mode == kStepMode) {
            passwordBox_->Show();
        } else {
            passwordBox_->Hide();
        }
    }
    if (mode == kProgressMode) {
        model_->Show();
        percentage_->Show();
        text_->Hide();
        // Brings the model up to a fraction that arrived while another mode was shown.
        SetProgress(progress_);
        return;
    }
    if (mode == kStepMode) {
        model_->Hide();
        text_->Show();
        // The password is typed first; its Enter answers as the button does.
        SetFocus(passwordBox_ != nullptr ? static_cast<Frame*>(passwordBox_) : accept_, true, 0, nullptr);
    }
}

void AccountDialog::SetSecondText(const std::string& text) {
    if (text_ != nullptr) text_->SetText(text.c_str());
}

std::string AccountDialog::password() const {
    return passwordBox_ != nullptr ? passwordBox_->GetText() : std::string();
}

void AccountDialog::ClearPassword() {
    if (passwordBox_ == nullptr) return;
    passwordBox_->SetText("", false);
    // Only the second step shows the box, so in other modes the focus stays where it is.
    if (mode_ == kStepMode) SetFocus(passwordBox_, true, 0, nullptr);
}

void AccountDialog::SetProgress(const float fraction) {
    // Written as a negated range so that NaN, which fails both comparisons, is ignored too.
    if (!(fraction >= 0.0f && fraction <= 1.0f)) return;
    progress_ = fraction;
    if (percentage_ != nullptr) {
        char text[16];
        // The cast cuts the fraction off instead of rounding: 0.756 shows as 75%.
        std::snprintf(text, sizeof text, names::kPercentagePattern, static_cast<int>(fraction * names::kDisplayScale));
        percentage_->SetText(text);
    }
    // Only the progress mode's model follows the fraction.
    if (mode_ != kProgressMode || model_ == nullptr) return;
    if (ModelInstance* const model = model_->GetModelFrameInstance())
        model->SetFloatProperty(kProgressProperty, fraction * names::kModelScale);
}

}  // namespace tessera
