#pragma once
// The online service's chat, the service frame's default sub-screen, with three tabs. Tab 0, the
// chat: the channel's lines, the chat edit box, the channel's users and, in their place, the
// player's contacts with a box to add one; typed lines go to the service (the screen's own slash
// commands stay here) and the service's chat events fill the lines and the user list. Tab 1, the
// service's news, newest first. Tab 2, the channels: the service's list, a box for a channel's
// name and Join. Leave (or Escape, which on tab 2 only goes back) leaves the service.

#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "net/online_connection.h"
#include "ui/frontend/online/online_screen_frame.h"

namespace tessera {

class BannerFrame;
class FileFrame;
class ServiceTextPopup;
class UserListFrame;
class UserMenuFrame;
class UserMenuChoice;
class OnlineChatEditBox;
class ControlFrame;
class EditBoxFrame;
class InvitationPanel;
class NewsListFrame;
class TextAreaFrame;
class TextFrame;
namespace frontend {
class ListBoxFrame;
}
namespace protocol {
struct ChannelList;
struct ChatEvent;
struct ContactList;
struct Invitation;
struct NewsItem;
}  // namespace protocol

namespace online_chat_names {
inline constexpr const char* kChannelTitle = "ChatChannelTitle";
inline constexpr const char* kLines = "ChatLines";
inline constexpr const char* kEditArea = "ChatEditArea";
inline constexpr const char* kUserArea = "ChatUserArea";
inline constexpr const char* kContactArea = "ChatContactArea";
inline constexpr const char* kUsersButton = "ChatUsersButton";
inline constexpr const char* kContactsButton = "ChatContactsButton";
inline constexpr const char* kUsersCaption = "ChatUsersText";
inline constexpr const char* kContactsCaption = "ChatContactsText";
inline constexpr const char* kContactNameBox = "ChatContactNameBox";
inline constexpr const char* kAddContactButton = "ChatAddContactButton";
inline constexpr const char* kLeaveButton = "ChatLeaveButton";
inline constexpr const char* kListDefinition = "ChatNameList";
inline constexpr const char* kContactListDefinition = "ChatContactList";
inline constexpr const char* kUserListDefinition = "ChatUserList";
inline constexpr const char* kDefaultChannel = "ChatDefaultChannel";
inline constexpr const char* kTitleFormat = "ChatTitleFormat";
inline constexpr const char* kJoinedFormat = "ChatJoinedFormat";
inline constexpr const char* kFloodedString = "ChatFlooded";
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
inline constexpr const char* kInvitationArea = "ChatInvitationArea";
inline constexpr const char* kBannerArea = "ChatBannerArea";
// The tabs: their panels and the buttons between them.
inline constexpr const char* kChatPanel = "ChatTabPanel";
inline constexpr const char* kNewsPanel = "ChatNewsPanel";
inline constexpr const char* kChannelPanel = "ChatChannelPanel";
inline constexpr const char* kNewsButton = "ChatNewsButton";
inline constexpr const char* kChannelsButton = "ChatChannelsButton";
inline constexpr const char* kNewsBackButton = "ChatNewsBackButton";
inline constexpr const char* kNewsTitle = "ChatNewsTitle";
inline constexpr const char* kNewsArea = "ChatNewsArea";
inline constexpr const char* kNewsListDefinition = "ChatNewsList";
// The newest news item the player was shown (its stamp), so that later visits mark only newer ones.
inline constexpr const char* kNewsSeenValue = "NewsSeen";
inline constexpr const char* kNewsCount = "ChatNewsCount";
inline constexpr const char* kChannelArea = "ChatChannelArea";
inline constexpr const char* kChannelNameBox = "ChatChannelNameBox";
inline constexpr const char* kJoinButton = "ChatJoinButton";
inline constexpr const char* kChannelBackButton = "ChatChannelBackButton";
inline constexpr const char* kNewsOneFormat = "ChatNewsOne";
inline constexpr const char* kNewsMoreFormat = "ChatNewsMore";
inline constexpr const char* kNewsUnavailableString = "ChatNewsUnavailable";
inline constexpr const char* kChannelEmptyString = "ChatChannelEmpty";
inline constexpr const char* kChannelRefusedString = "ChatChannelRefused";
inline constexpr const char* kInvitationJoinedFormat = "ChatInvitationJoined";
inline constexpr const char* kInvitationClosedString = "ChatInvitationClosed";
inline constexpr const char* kInvitationWithdrawnFormat = "ChatInvitationWithdrawn";
// The service's text in its popup, and the service's web address (a game constant), opened after
// one question.
inline constexpr const char* kServiceTextButton = "ChatServiceTextButton";
inline constexpr const char* kWebButton = "ChatWebButton";
// The game screens of the service.
inline constexpr const char* kGamesButton = "ChatGamesButton";
inline constexpr const char* kCreateGameButton = "ChatCreateGameButton";
inline constexpr const char* kArrangedButton = "ChatArrangedButton";
inline constexpr const char* kTeamButton = "ChatTeamButton";
inline constexpr const char* kWebQuestionString = "ChatWebQuestion";
inline constexpr const char* kWebAddressSection = "FrontEnd";
inline constexpr const char* kWebAddressKey = "ServiceWebAddress";
inline constexpr const char* kSettingsSection = "Online";
inline constexpr const char* kWebAskedValue = "WebAddressAsked";
}  // namespace online_chat_names

class OnlineChatScreen final : public OnlineScreenFrame {
  public:
    static constexpr int kChatTab = 0;
    static constexpr int kNewsTab = 1;
    static constexpr int kChannelTab = 2;

    enum Handler : std::int32_t {
        kShowGames = kFirstScreenHandler + 2,
        kShowCreateGame = kFirstScreenHandler + 3,
        kShowArranged = kFirstScreenHandler + 4,
        kShowTeam = kFirstScreenHandler + 5,
        kGroupFormed = kFirstScreenHandler + 37,
        kWebAddress = kFirstScreenHandler + 6,
        kShowNews = kFirstScreenHandler + 7,
        kShowChannels = kFirstScreenHandler + 8,
        kShowChat = kFirstScreenHandler + 9,
        kLeave = kFirstScreenHandler + 10,
        kServiceText = kFirstScreenHandler + 11,
        kJoinTyped = kFirstScreenHandler + 12,
        kChannelBack = kFirstScreenHandler + 13,
        kChannelChosen = kFirstScreenHandler + 14,
        kUserClicked = kFirstScreenHandler + 16,
        kUserActivated = kFirstScreenHandler + 17,
        kContactClicked = kFirstScreenHandler + 18,
        kContactActivated = kFirstScreenHandler + 19,
        kUserMenuChoice = kFirstScreenHandler + 20,
        kUsers = kFirstScreenHandler + 21,
        kContacts = kFirstScreenHandler + 22,
        kSend = kFirstScreenHandler + 23,
        kCancelKey = kFirstScreenHandler + 24,
        kHotKey = kFirstScreenHandler + 25,
        kInvitationAnswered = kFirstScreenHandler + 26,
        kWebAnswer = kFirstScreenHandler + 29,
        kAddContact = kFirstScreenHandler + 30,
        kChatEvent = kFirstScreenHandler + 33,
        kNewsItem = kFirstScreenHandler + 31,
        kChannelList = kFirstScreenHandler + 32,
        kInvitationArrived = kFirstScreenHandler + 34,
        kInvitationWithdrawn = kFirstScreenHandler + 36,
        kLowerLeftShown = kFirstScreenHandler + 48,
        kLowerLeftHidden = kFirstScreenHandler + 49,
        kAnswer = kFirstScreenHandler + 50,
        kServiceTextClosed = kFirstScreenHandler + 51,
    };

    explicit OnlineChatScreen(Frame* parent);
    // The profile screen for the user of the product (the user menu's profile action).
    void ShowProfile(const std::string& name, TypeCode product = CodeFromString("QRLX"));
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void Activate() override;
    void Deactivate() override;
    void OnServiceNoticeAnswered() override;

    // Shows tab 0, 1 or 2; the shown tab again changes nothing.
    void ShowTab(int tab);
    int tab() const { return tab_; }
    NewsListFrame* newsList() const { return newsList_; }
    TextFrame* newsTitle() const { return newsTitle_; }
    frontend::ListBoxFrame* channelList() const { return channels_; }

    // Sends the typed line as the edit box's Enter does.
    void Send(const std::string& typed);
    // The last player who whispered to this one.
    const std::string& lastWhisperer() const { return lastWhisperer_; }
    bool showingContacts() const { return showingContacts_; }
    UserListFrame* userList() const { return users_; }
    frontend::ListBoxFrame* contactList() const { return contacts_; }
    TextAreaFrame* lines() const { return lines_; }
    OnlineChatEditBox* editBox() const { return edit_; }
    InvitationPanel* invitationPanel() const { return invitation_; }
    BannerFrame* banner() const { return banner_; }
    // The service's text popup, made when it is first opened.
    ServiceTextPopup* serviceTextPopup() const { return serviceText_; }
    void OpenServiceText();
    // The user menu, made when it is first opened.
    UserMenuFrame* userMenu() const { return userMenu_; }
    // Opens the user menu for the list's item at the point (interface units).
    void OpenUserMenu(std::int32_t index, bool fromContacts, float x, float y);
    // The profile of the list's item, for a player of this product whose name has no '#'.
    void ShowListedProfile(std::int32_t index, bool fromContacts);
    // The user flags the channel's events gave the name (0 for a name it did not list).
    std::uint32_t UserFlagsOf(const std::string& name) const;
    TypeCode ProductOf(const std::string& name) const;
    // An invitation is shown in the user list's place.
    bool showingInvitation() const { return !invitationFrom_.empty(); }
    // The lower-left area fades from the user list to the invitation or back; Escape waits.
    bool lowerLeftChanging() const { return lowerLeftChanging_; }

  protected:
    ~OnlineChatScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void JoinChannel(const std::string& channel);
    void OnChat(const protocol::ChatEvent& chat);
    void ShowContacts(bool on);
    void FillContacts(const protocol::ContactList& list);
    void AddLine(const std::string& sender, const std::string& text, int kind);
    void RefreshTitle();
    void RunHotKey(std::int32_t code);
    std::string SelectedName() const;
    void OnInvitation(const protocol::Invitation& invitation);
    // A team for an arranged game formed with this player invited: its screen shows.
    void OnGroupFormed(const OnlineEvent& event);
    void CloseInvitation();
    // Fades the lower-left area over to the invitation (true) or the lists (false).
    void SwitchLowerLeft(bool invitation);
    void ShowLowerLeft();
    LayoutFrame* ShownLowerLeft() const;
    void AnswerInvitation(bool accept);
    void OnInvitationAnswer(const OnlineEvent& answer);
    void Leave();
    void Unregister();
    void EnterTab(int tab);
    void StartNews();
    void StopNews();
    void OnNewsItem(const protocol::NewsItem& item);
    void FillChannels(const protocol::ChannelList& list);
    void JoinTyped();
    void Tell(const char* stringName);
    void AskForWebAddress();
    void OnUserMenuChoice(const UserMenuChoice& choice);
    void CloseUserMenu();
    void OpenWebAddress();

    TextFrame* title_ = nullptr;
    TextAreaFrame* lines_ = nullptr;
    OnlineChatEditBox* edit_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> editHolder_;
    LayoutFrame* userArea_ = nullptr;
    LayoutFrame* contactArea_ = nullptr;
    UserListFrame* users_ = nullptr;
    // The lower tabs' captions: the shown list's stands out.
    TextFrame* usersCaption_ = nullptr;
    TextFrame* contactsCaption_ = nullptr;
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
    ControlFrame* leaveButton_ = nullptr;
    bool lowerLeftInvitation_ = false;
    bool lowerLeftChanging_ = false;
    FrameFader lowerLeftFader_;
    // Who invited the player (empty: no invitation open), and the answer under way.
    std::string invitationFrom_;
    std::uint32_t answerNumber_ = 0;
    bool answerAccepts_ = false;
    std::string lastWhisperer_;
    bool showingContacts_ = false;
    bool contactsRunning_ = false;
    // The tabs.
    int tab_ = -1;
    int previousTab_ = kChatTab;
    LayoutFrame* panels_[3] = {};
    TextFrame* newsTitle_ = nullptr;
    NewsListFrame* newsList_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> newsHolder_;
    TextFrame* newsCountLine_ = nullptr;
    bool newsRunning_ = false;
    // The newest stamp shown in an earlier visit, and in this one.
    std::uint64_t newsSeen_ = 0;
    std::uint64_t newsNewest_ = 0;
    std::uint32_t newsRequest_ = 0;
    int newsCount_ = 0;
    frontend::ListBoxFrame* channels_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> channelsHolder_;
    EditBoxFrame* channelName_ = nullptr;
    ControlFrame* webButton_ = nullptr;
    std::int32_t context_ = 0;
    platform::objects::RefPtr<FileFrame> shade_;
    platform::objects::RefPtr<LayoutFrame> serviceTextHolder_;
    ServiceTextPopup* serviceText_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> userMenuHolder_;
    UserMenuFrame* userMenu_ = nullptr;
    // The listed users' flags, and the player's own.
    std::uint32_t ownFlags_ = 0;
};

void RegisterOnlineFrames();

}  // namespace tessera
