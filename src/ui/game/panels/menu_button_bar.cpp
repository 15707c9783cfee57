/*
 * Binds five named buttons, has each report its clicks with its index as the value, and turns a
 * click into an event for the receiver or a toggle of the chat target panel. Clicks and the
 * panel's send notice both arrive in OnEvent, where the value tells them apart. SetEnabled on the
 * buttons is the gate: Press drops whatever the enabling rules have switched off.
 */
#include "ui/game/panels/menu_button_bar.h"

#include "net/net_session.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/game/dialogs/chat_target_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/chat_entry_box.h"

namespace tessera {
namespace {

// The chat target panel's send notice, told to the bar with this value.
constexpr std::int32_t kChatTargetSend = 100;

}  // namespace

MenuButtonBar::MenuButtonBar(Frame* const parent) : LayeredObject(parent, 0, 0, Mouse::kTaken) {}

MenuButtonBar::~MenuButtonBar() {
    // The panel may have been given another owner since; then that owner's registration must stay.
    if (chatPanel_ != nullptr && chatPanel_->owner() == this) chatPanel_->Unregister();
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool MenuButtonBar::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = dynamic_cast<ControlFrame*>(GetFrameByName(menu_bar_names::kButtons[i], context));
        if (buttons_[i] == nullptr) return false;
    }
    // Handlers are set in a second pass, so a load that fails on a missing button leaves none of
    // them hooked up.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetHandler(kControlClickEvent, this, static_cast<std::int32_t>(i), true);
    }
    EnableAll();
    return true;
}

void MenuButtonBar::EnableAll() {
    if (buttons_[0] == nullptr) return;
    buttons_[kMenuButton]->SetEnabled(true);
    buttons_[kLogButton]->SetEnabled(true);
    buttons_[kAlliesButton]->SetEnabled(NetIsRemoteGame());
    buttons_[kChatButton]->SetEnabled(NetIsRemoteGame());
    if (!NetIsReplayRecordActive()) buttons_[kQuestsButton]->SetEnabled(questsAvailable_);
    barEnabled_ = true;
}

void MenuButtonBar::DisableAll() {
    for (ControlFrame* const button : buttons_) {
        if (button != nullptr) button->SetEnabled(false);
    }
    barEnabled_ = false;
}

void MenuButtonBar::SetQuestsAvailable(const bool available) {
    questsAvailable_ = available;
    // While the bar is disabled the flag is only remembered; EnableAll reads it later.
    if (barEnabled_ && available && !NetIsReplayRecordActive() && buttons_[kQuestsButton] != nullptr) {
        buttons_[kQuestsButton]->SetEnabled(true);
    }
}

void MenuButtonBar::Press(const Button which) {
    if (buttons_[which] == nullptr || !buttons_[which]->IsEnabled()) return;
    if (which == kChatButton) {
        ToggleChatTargets();
        return;
    }
    if (receiver_ == nullptr) return;
    // The action codes follow the order of Button: kLogButton is 3, so 20 + 3 gives 23,
    // kMenuBarLog. Reordering either list alone sends the wrong action.
    FrameEvent action(kMenuBarGameMenu + static_cast<std::uint32_t>(which));
    action.frame = this;
    receiver_->OnChildEvent(action);
}

void MenuButtonBar::ToggleChatTargets() {
    GameUI* const root = GetGameUI();
    ChatTargetPanel* const panel = root != nullptr ? root->chatTargetPanel() : nullptr;
    // A panel that is not null implies a root, so the root can be used here without its own check.
    if (panel == nullptr || !root->inputEnabled()) return;
    if (panel->IsVisible()) {
        panel->Hide();
        return;
    }
    panel->SetOwner(this, kChatTargetSend);
    chatPanel_ = platform::objects::RefPtr<ChatTargetPanel>(panel);
    panel->RefreshPlayers();
    panel->Show();
}

void MenuButtonBar::OpenChatBox() {
    GameUI* const root = GetGameUI();
    if (root == nullptr) return;
    if (ChatTargetPanel* const panel = root->chatTargetPanel()) panel->Hide();
    if (ChatEntryBox* const box = root->chatBox()) box->SetShown(true);
}

int MenuButtonBar::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    // The notice is known by its value alone, so it is tested before the event's code. 100 lies
    // outside the button indices 0 to 4 and cannot be mistaken for one.
    if (value == kChatTargetSend) {
        OpenChatBox();
        return 1;
    }
    if (event->code != kControlClickEvent) return 0;
    // Press uses the value as an index into buttons_, so the range must be checked first.
    if (value < kMenuButton || value > kChatButton) return 0;
    Press(static_cast<Button>(value));
    return 1;
}

}  // namespace tessera
