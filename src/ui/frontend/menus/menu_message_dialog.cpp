/*
 * Fills in the dialog's parts when its definition is loaded and refuses the load if one of them is
 * missing.
 */
#include "ui/frontend/menus/menu_message_dialog.h"

namespace tessera {

void MenuMessageDialog::SetText(const char* const text) {
    if (text == nullptr || text_ == nullptr) return;
    text_->SetText(text);
}

bool MenuMessageDialog::LoadFromDefinition(const std::int32_t context, const std::uint32_t /*creatorValue*/) {
    panel_ = FindChild(kMessageDialogPanel, context);
    text_ = dynamic_cast<TextFrame*>(FindChild(kMessageDialogText, context));
    auto* const accept = dynamic_cast<ControlFrame*>(FindChild(kMessageDialogAccept, context));
    // A child of the wrong type fails its cast and counts as missing. The accept button is handed
    // to the base dialog only after this check.
    if (panel_ == nullptr || text_ == nullptr || accept == nullptr) return false;
    SetAcceptButton(accept);
    return true;
}

}  // namespace tessera
