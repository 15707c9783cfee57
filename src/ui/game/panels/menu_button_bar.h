#pragma once
// The row of buttons that open the game menu and the alliance, quest and message dialogs. A
// click is posted to the bar's receiver as a frame event of the button's action code; the
// receiver (the interface root) opens what the action names. The chat button, enabled in network
// games, shows or hides the root's chat target panel itself; the panel's send button then opens
// the chat box, which writes to the target chosen there.

#include <array>
#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layered_object.h"

namespace tessera {

class ChatTargetPanel;
class ControlFrame;

namespace menu_bar_names {
inline constexpr const char* kButtons[5] = {"MenuBarMenuButton", "MenuBarAlliesButton", "MenuBarQuestsButton",
                                            "MenuBarLogButton", "MenuBarChatButton"};
}  // namespace menu_bar_names

// The action codes the bar posts: the game menu, the alliance dialog, the quest log and the
// message log (the chat dialog in network games).
inline constexpr std::uint32_t kMenuBarGameMenu = 20;
inline constexpr std::uint32_t kMenuBarAllies = 21;
inline constexpr std::uint32_t kMenuBarQuests = 22;
inline constexpr std::uint32_t kMenuBarLog = 23;

class MenuButtonBar final : public LayeredObject, private platform::objects::EventListener {
  public:
    enum Button : int {
        kMenuButton = 0,
        kAlliesButton = 1,
        kQuestsButton = 2,
        kLogButton = 3,
        kChatButton = 4
    };

    explicit MenuButtonBar(Frame* parent);

    // Binds the five buttons (false when one is missing) and enables them.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void SetReceiver(Frame* receiver) { receiver_ = receiver; }

    // Menu and log always; the alliances and the chat targets only in a network game; the quest
    // log when it is available (and never in a replay).
    void EnableAll();
    void DisableAll();
    void SetQuestsAvailable(bool available);
    bool enabled() const { return barEnabled_; }
    ControlFrame* button(Button which) const { return buttons_[which]; }
    // A button's click: its action goes to the receiver (the chat button's to the chat target
    // panel).
    void Press(Button which);

  protected:
    ~MenuButtonBar() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void ToggleChatTargets();
    void OpenChatBox();

    std::array<ControlFrame*, 5> buttons_{};
    // The panel the bar hears the send button of; kept so that it never tells a bar that is gone.
    platform::objects::RefPtr<ChatTargetPanel> chatPanel_;
    Frame* receiver_ = nullptr;
    bool barEnabled_ = true;
    bool questsAvailable_ = false;
};

}  // namespace tessera
