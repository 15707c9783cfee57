/*
 * Sorts each key press in an enabled box into a hot key, sent to the listener as an event, or
 * ordinary typing, passed to EditBoxFrame.
 */
#include "ui/frontend/online/online_chat_edit_box.h"

#include "platform/app/input_events.h"
#include "ui/frames/frame_input.h"

namespace tessera {

std::int32_t OnlineChatEditBox::HotKeyOf(const std::uint32_t key, const bool altHeld, const bool listening) {
    if (!listening) return kNoHotKey;
    // Tested before Alt, so F1 works with or without it.
    if (key == platform::app::kInterfaceKeyF1) return kServiceText;
    if (!altHeld) return kNoHotKey;
    switch (key) {
        case 'N':
        case 'n':
            return kInsertName;
        case 'R':
        case 'r':
            return kWhisperBack;
        case 'W':
        case 'w':
            return kWhisperSelected;
        default:
            return kNoHotKey;
    }
}

void OnlineChatEditBox::SetHotKeyHandler(const std::int32_t handler,
                                         platform::objects::EventListener* const listener) {
    handler_ = handler;
    listener_ = listener;
}

void OnlineChatEditBox::OnKeyDown(FrameKeyEvent& event) {
    // A disabled box takes the key and does nothing with it.
    if (!IsEnabled()) return;
    const std::int32_t hotKey = HotKeyOf(event.key, IsModifierHeld(kKeyModifier2), listener_ != nullptr);
    if (hotKey == kNoHotKey) {
        EditBoxFrame::OnKeyDown(event);
        return;
    }
    platform::objects::Event fired(0, hotKey);
    // The listener cannot be null here: HotKeyOf returns kNoHotKey without one, and that case has
    // already returned. The hot key itself is not passed on as typing.
    listener_->OnEvent(handler_, &fired);
}

}  // namespace tessera
