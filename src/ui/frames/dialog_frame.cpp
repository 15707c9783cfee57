/*
 * Funnels button clicks and the Enter and Escape keys into two events fired to the dialog's
 * listeners. Bind registers the dialog on a button with a value, and OnEvent uses that value to
 * choose between Accept and Cancel. The keys work only while the matching button is set and
 * enabled.
 */
#include "ui/frames/dialog_frame.h"

#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"

namespace tessera {

namespace {

constexpr std::int32_t kCancelValue = 0;
constexpr std::int32_t kAcceptValue = 1;

}  // namespace

DialogFrame::DialogFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

Frame* DialogFrame::FindChild(const char* const name, const std::int32_t context) {
    return GetFrameByName(name, context);
}

// The old registration is removed with the same value it was made with before the new one is
// added, so binding the same button again leaves it registered.
void DialogFrame::Bind(ControlFrame*& slot, ControlFrame* const button, const std::int32_t value) {
    if (slot != nullptr) slot->SetHandler(kControlClickEvent, this, value, false);
    slot = button;
    if (slot != nullptr) slot->SetHandler(kControlClickEvent, this, value, true);
}

void DialogFrame::SetAcceptButton(ControlFrame* const button) {
    Bind(accept_, button, kAcceptValue);
}

void DialogFrame::SetCancelButton(ControlFrame* const button) {
    Bind(cancel_, button, kCancelValue);
}

void DialogFrame::Accept() {
    FrameEvent event(kDialogAcceptEvent);
    FireEvent(event);
}

void DialogFrame::Cancel() {
    FrameEvent event(kDialogCancelEvent);
    FireEvent(event);
}

int DialogFrame::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    if (value == kAcceptValue) {
        Accept();
    } else {
        Cancel();
    }
    return 1;
}

// A key whose button is missing or disabled falls through to the base class.
void DialogFrame::OnKeyDown(FrameKeyEvent& event) {
    if (event.key == kKeyEnter && accept_ != nullptr && accept_->IsEnabled()) {
        Accept();
        return;
    }
    if (event.key == kKeyEscape && cancel_ != nullptr && cancel_->IsEnabled()) {
        Cancel();
        return;
    }
    LayoutFrame::OnKeyDown(event);
}

// Takes the dialog off both buttons before the base detaches, so neither goes on sending clicks to
// it.
void DialogFrame::Detach() {
    SetAcceptButton(nullptr);
    SetCancelButton(nullptr);
    LayoutFrame::Detach();
}

}  // namespace tessera
