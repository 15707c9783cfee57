#include "ui/game/panels/menu_button_bar.h"

#include "net/net_session.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_registry.h"

namespace tessera {

MenuButtonBar::MenuButtonBar(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

MenuButtonBar::~MenuButtonBar() {
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool MenuButtonBar::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = dynamic_cast<ControlFrame*>(GetFrameByName(menu_bar_names::kButtons[i], context));
        if (buttons_[i] == nullptr) return false;
    }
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
    if (barEnabled_ && available && !NetIsReplayRecordActive() && buttons_[kQuestsButton] != nullptr) {
        buttons_[kQuestsButton]->SetEnabled(true);
    }
}

void MenuButtonBar::Press(const Button which) {
    if (receiver_ == nullptr || buttons_[which] == nullptr || !buttons_[which]->IsEnabled()) return;
    FrameEvent action(kMenuBarGameMenu + static_cast<std::uint32_t>(which));
    action.frame = this;
    receiver_->OnChildEvent(action);
}

int MenuButtonBar::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr || event->code != kControlClickEvent) return 0;
    if (value < kMenuButton || value > kLogButton) return 0;
    Press(static_cast<Button>(value));
    return 1;
}

}  // namespace tessera
