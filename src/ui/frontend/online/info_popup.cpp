/*
 * Binds the text and the button of a popup and passes the button's click on to one registered
 * listener. LoadFromDefinition must succeed before a text is set, the button is switched or a
 * press arrives, since these use the pointers it finds. The popup handles the click itself and
 * forwards it under the number given to SetAcceptHandler.
 */
#include "ui/frontend/online/info_popup.h"

#include "ui/frames/control_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {

namespace names = info_popup_names;

bool InfoPopup::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // Every part must exist, although only parts 1 and 3 are kept.
    for (const char* const part : names::kParts)
        if (GetFrameByName(part, context) == nullptr) return false;
    text_ = FindNamedFrame<TextFrame>(names::kParts[1], context);
    button_ = FindNamedFrame<ControlFrame>(names::kParts[3], context);
    if (text_ == nullptr || button_ == nullptr) return false;
    button_->SetHandler(kControlClickEvent, this, kButtonPressed, true);
    return true;
}

void InfoPopup::SetText(const char* const text) {
    if (text != nullptr) text_->SetText(text);
}

void InfoPopup::EnableButton(const bool enabled) {
    button_->SetEnabled(enabled);
}

void InfoPopup::SetAcceptHandler(const std::int32_t handler,
                                 platform::objects::EventListener* const listener) {
    handler_ = handler;
    listener_ = listener;
}

// Returns 1 for an event it drops, otherwise the listener's own result.
int InfoPopup::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    // A press that reached a disabled button (its click fired by hand) accepts nothing.
    if (value != kButtonPressed || listener_ == nullptr || !button_->IsEnabled()) return 1;
    return listener_->OnEvent(handler_, event);
}

}  // namespace tessera
