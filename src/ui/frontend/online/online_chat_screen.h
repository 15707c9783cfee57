#pragma once
// The online service's chat, the screen a login leads to: the channel's lines, the chat edit
// box, the channel's users and, in their place, the player's contacts with a box to add one.
// Typed lines go to the service (the screen's own slash commands stay here); the service's chat
// events fill the lines and the user list. Leave (or Escape) leaves the service for the main menu.

#include <cstdint>
#include <string>

#include "net/online_connection.h"
#include "ui/frontend/front_end_screen.h"

namespace tessera {

class BannerFrame;
class OnlineChatEditBox;
class ControlFrame;
class EditBoxFrame;
class InvitationPanel;
class TextAreaFrame;
class TextFrame;
namespace frontend {
class ListBoxFrame;
}
namespace protocol {
struct ChatEvent;
struct ContactList;
struct Invitation;
}  // namespace protocol

namespace online_chat_names {
inline constexpr const char* kChannelTitle = "ChatChannelTitle";
inline constexpr const char* kLines = "ChatLines";
inline constexpr const char* kEditArea = "ChatEditArea";
inline constexpr const char* kUserArea = "ChatUserArea";
inline constexpr const char* kContactArea = "ChatContactArea";
inline constexpr const char* kUsersButton = "ChatUsersButton";
inline constexpr const char* kContactsButton = "ChatContactsButton";
inline constexpr const char* kContactNameBox = "ChatContactNameBox";
inline constexpr const char* kAddContactButton = "ChatAddContactButton";
inline constexpr const char* kLeaveButton = "ChatLeaveButton";
inline constexpr const char* kListDefinition = "ChatNameList";
inline constexpr const char* kDefaultChannel = "ChatDefaultChannel";
inline constexpr const char* kTitleFormat = "ChatTitleFormat";
inline constexpr const char* kJoinedFormat = "ChatJoinedFormat";
inline constexpr const char* kFloodedString = "ChatFlooded";
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
inline constexpr const char* kConnectionLostString = "OnlineConnectionLost";
inline constexpr const char* kOnlineMark = "ChatContactOnline";
inline constexpr const char* kInvitationArea = "ChatInvitationArea";
inline constexpr const char* kBannerArea = "ChatBannerArea";
inline constexpr const char* kInvitationJoinedFormat = "ChatInvitationJoined";
inline constexpr const char* kInvitationClosedString = "ChatInvitationClosed";
inline constexpr const char* kInvitationWithdrawnFormat = "ChatInvitationWithdrawn";
}  // namespace online_chat_names

class OnlineChatScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kLeave = kFirstScreenHandler + 10,
        kUsers = kFirstScreenHandler + 21,
        kContacts = kFirstScreenHandler + 22,
        kSend = kFirstScreenHandler + 23,
        kCancelKey = kFirstScreenHandler + 24,
        kHotKey = kFirstScreenHandler + 25,
        kInvitationAnswered = kFirstScreenHandler + 26,
        kAddContact = kFirstScreenHandler + 30,
        kChatEvent = kFirstScreenHandler + 33,
        kInvitationArrived = kFirstScreenHandler + 34,
        kInvitationWithdrawn = kFirstScreenHandler + 36,
        kAnswer = kFirstScreenHandler + 50,
        kConnectionLost = kFirstScreenHandler + 51,
        kLostClosed = kFirstScreenHandler + 52,
    };

    explicit OnlineChatScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Sends the typed line as the edit box's Enter does.
    void Send(const std::string& typed);
    // The last player who whispered to this one.
    const std::string& lastWhisperer() const { return lastWhisperer_; }
    bool showingContacts() const { return showingContacts_; }
    frontend::ListBoxFrame* userList() const { return users_; }
    frontend::ListBoxFrame* contactList() const { return contacts_; }
    TextAreaFrame* lines() const { return lines_; }
    OnlineChatEditBox* editBox() const { return edit_; }
    InvitationPanel* invitationPanel() const { return invitation_; }
    BannerFrame* banner() const { return banner_; }
    // An invitation is shown in the user list's place.
    bool showingInvitation() const { return !invitationFrom_.empty(); }

  protected:
    ~OnlineChatScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void JoinChannel(const std::string& channel);
    void OnChat(const protocol::ChatEvent& chat);
    void ShowContacts(bool on);
    void FillContacts(const protocol::ContactList& list);
    void AddLine(const std::string& sender, const std::string& text, int kind);
    void RemoveUser(const std::string& name);
    void RefreshTitle();
    void RunHotKey(std::int32_t code);
    std::string SelectedName() const;
    void OnInvitation(const protocol::Invitation& invitation);
    void CloseInvitation();
    void AnswerInvitation(bool accept);
    void OnInvitationAnswer(const OnlineEvent& answer);
    void Leave();
    void Unregister();

    TextFrame* title_ = nullptr;
    TextAreaFrame* lines_ = nullptr;
    OnlineChatEditBox* edit_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> editHolder_;
    LayoutFrame* userArea_ = nullptr;
    LayoutFrame* contactArea_ = nullptr;
    frontend::ListBoxFrame* users_ = nullptr;
    frontend::ListBoxFrame* contacts_ = nullptr;
    EditBoxFrame* contactName_ = nullptr;
    ControlFrame* addContact_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> usersHolder_;
    platform::objects::RefPtr<LayoutFrame> contactsHolder_;
    platform::objects::RefPtr<LayoutFrame> invitationHolder_;
    InvitationPanel* invitation_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> bannerHolder_;
    BannerFrame* banner_ = nullptr;
    LayoutFrame* invitationArea_ = nullptr;
    // Who invited the player (empty: no invitation open), and the answer under way.
    std::string invitationFrom_;
    std::uint32_t answerNumber_ = 0;
    bool answerAccepts_ = false;
    std::string lastWhisperer_;
    bool showingContacts_ = false;
    bool contactsRunning_ = false;
};

void RegisterOnlineFrames();

}  // namespace tessera
