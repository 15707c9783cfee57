#pragma once
// The online service's screen row: it shows one of the service's sub-screens at a time, made
// from the definition its table names (the first, the chat, is kept between switches), watches
// the connection to the service and tells the player when it is lost (at once, or as soon as
// notices are turned on again), and leaves the service for another row.

#include <array>
#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/front_end_screen.h"

namespace tessera {

class OnlineScreenFrame;

namespace online_service_names {
// The sub-screens by the index the screens leave for; entry 0, the chat, is the default, kept
// while others are shown. An entry without a name, or whose definition makes no sub-screen, is
// not shown (the default is).
inline constexpr std::array<const char*, 12> kSubScreens = {"OnlineChatScreen",
                                                            "OnlineGameList",
                                                            "OnlineCreateGame",
                                                            "OnlineCreateSavedGame",
                                                            "",
                                                            "ArrangedGameSearch",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "TeamSearchScreen",
                                                            "ProfileScreen"};
inline constexpr const char* kConnectionLostString = "OnlineConnectionLost";
inline constexpr const char* kConnectionFloodedString = "OnlineConnectionFlooded";
inline constexpr const char* kLeaveChatRefusedString = "OnlineLeaveChatRefused";
inline constexpr const char* kEnterChatRefusedString = "OnlineEnterChatRefused";
inline constexpr const char* kEnterChatFailedString = "OnlineEnterChatFailed";
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
}  // namespace online_service_names

class OnlineServiceScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kPassOn = kFirstScreenHandler + 0,
        kLostAnswered = kFirstScreenHandler + 1,
        kChatEntered = kFirstScreenHandler + 2,
        kConnected = kFirstScreenHandler + 4,
        kConnectionLost = kFirstScreenHandler + 5,
    };

    explicit OnlineServiceScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Hides the shown sub-screen (deleting it unless it is the default) and shows the one of the
    // definition; false (the default shown instead) when the definition makes no sub-screen.
    bool ShowSubScreen(const std::string& definition);
    bool ShowSubScreen(int index);
    // Closes the service frame and switches to the row (the lobby's row 10 keeps the backdrop
    // and brings the player back here after the game).
    void LeaveTo(int row);
    // A joined game may end before the fade out for its lobby does (its host has no place for
    // the player): the front end then comes back to this row, on the sub-screen shown now.
    void ReturnHereIfTheGameEndsFirst();
    // Puts the sub-screens away and stops watching the connection; the frame itself stays.
    void CloseService(bool toLobby);
    // Enters the service's chat unless it was entered already; the names it answers are kept in
    // the online state. False (a popup says why) without a connection.
    bool EnterChat();
    // Leaves the service's chat when the player entered it or is in a channel; false (a popup
    // says why) without a connection.
    bool LeaveChat();
    void SetNotices(bool on);
    bool noticesOn() const { return noticesOn_; }
    bool noticePending() const { return noticePending_; }

    OnlineScreenFrame* currentSubScreen() const { return current_; }
    OnlineScreenFrame* defaultSubScreen() const { return defaultScreen_; }

  protected:
    ~OnlineServiceScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    // Its fade and the backdrop's animation have ended: closes and switches rows.
    void FinishLeaving(int row) override;
    // A closed frame hears no more of the connection.
    void OnClose() override;

  private:
    OnlineScreenFrame* MakeSubScreen(const std::string& definition,
                                     platform::objects::RefPtr<LayoutFrame>& holder);
    void ShowLost(std::int32_t handler, std::uint32_t reason);
    void ChatEntered(const platform::objects::Event* event);
    void UnregisterEvents();

    int targetRow_ = -1;
    OnlineScreenFrame* current_ = nullptr;
    // The definition of the shown sub-screen (the default's when it is the one shown).
    std::string shownDefinition_;
    OnlineScreenFrame* defaultScreen_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> currentHolder_;
    platform::objects::RefPtr<LayoutFrame> defaultHolder_;
    bool noticePending_ = false;
    bool noticesOn_ = false;
};

}  // namespace tessera
