/*
 * Runs the chat screen of the online service: a chat tab with its user and contact lists, a news
 * tab, a channels tab, and a panel for team invitations. Controls, lists, popups, the fader and
 * the connection report to one dispatcher, OnScreenEvent, which passes each code to a small
 * method. Channel, account, team and profile name live in the shared OnlineState, where other
 * sub-screens can find them. LoadFromDefinition has to succeed before the other methods run, since
 * they use most of its frames untested. Leave ends the session in a fixed order.
 */
#include "ui/frontend/online/online_chat_screen.h"

#include <algorithm>
#include <cstdlib>
#include <variant>

#include "base/game_constants.h"
#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/support/registry.h"
#include "protocol/online_status.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/online/banner_frame.h"
#include "ui/frontend/online/chat_commands.h"
#include "ui/frontend/online/contact_list.h"
#include "ui/frontend/online/external_link.h"
#include "ui/frontend/online/info_popup.h"
#include "ui/frontend/online/invitation_panel.h"
#include "ui/frontend/online/news_items.h"
#include "ui/frontend/online/news_list.h"
#include "ui/frontend/online/online_account_screen.h"
#include "ui/frontend/online/online_chat_edit_box.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/profile_bar_frame.h"
#include "ui/frontend/online/profile_portrait_frame.h"
#include "ui/frontend/online/profile_screen.h"
#include "ui/frontend/online/service_text_popup.h"
#include "ui/frontend/online/user_list.h"
#include "ui/frontend/online/user_menu.h"
#include "ui/frontend/online/user_status.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_chat_names;
using platform::objects::Event;
using protocol::ChatEventType;

constexpr std::size_t kLineSize = 512;
// Counts the terminator: RefreshTitle cuts the title to 95 bytes.
constexpr std::size_t kTitleSize = 96;
constexpr std::uint32_t kShadeColour = 0xAA000000u;
constexpr FramePoint kCentrePoint = 4;
constexpr std::int32_t kMenuOrder = 9500;
// These numbers go to the service frame's ShowSubScreen and have to agree with the numbering used
// there.
constexpr int kGameListSubScreen = 1;
constexpr int kCreateGameSubScreen = 2;
constexpr int kArrangedSubScreen = 5;
constexpr int kTeamSubScreen = 10;
constexpr int kProfileSubScreen = 11;

// The lists hold different entry classes, so the text is found by trying each class in turn. A
// null item or an entry of another class gives an empty string, which the callers take as "nothing
// there".
std::string ItemText(const frontend::ListBoxFrame& list, const std::int32_t index) {
    if (const auto* const contact = dynamic_cast<const frontend::ContactListEntry*>(list.GetItem(index)))
        return contact->name;
    if (const auto* const user = dynamic_cast<const frontend::UserListEntry*>(list.GetItem(index)))
        return frontend::UserName(user->user);
    const auto* const entry = dynamic_cast<const frontend::TextListEntry*>(list.GetItem(index));
    return entry != nullptr ? entry->text() : std::string();
}

// Compares whole texts byte for byte and returns the first match, or -1. "Lobby" does not find
// "lobby".
std::int32_t FindItem(const frontend::ListBoxFrame& list, const std::string& text) {
    for (std::int32_t i = 0; i < list.ItemCount(); ++i)
        if (ItemText(list, i) == text) return i;
    return -1;
}

// Replaces the first "%s" only, so a pattern with two places is filled by two nested calls: "%s
// (%s)" with "Lobby" gives "Lobby (%s)", and then with "12" gives "Lobby (12)". The value is put
// in as it stands and is not read as a format. A pattern without "%s" comes back unchanged.
std::string WithValue(std::string pattern, const std::string& value) {
    const std::size_t at = pattern.find("%s");
    if (at != std::string::npos) pattern.replace(at, 2, value);
    return pattern;
}

}  // namespace

// Ties definition names to the frame classes built for them. It has to run before a screen asks
// for one of these definitions, because the screens cast the created frame to the class named
// here. The three profile bars share one class and differ only by definition. The table is static,
// so it stays valid after the call.
void RegisterOnlineFrames() {
    static const CreatorRecord records[] = {
        {names::kListDefinition, CreateScreenFrame<OnlineNameList>, 0},
        {user_menu_names::kDefinition, CreateScreenFrame<UserMenuFrame>, 0},
        {names::kContactListDefinition, CreateScreenFrame<ContactListBox>, 0},
        {names::kUserListDefinition, CreateScreenFrame<UserListFrame>, 0},
        {names::kNewsListDefinition, CreateScreenFrame<NewsListFrame>, 0},
        {kOnlineChatEditBoxDefinition, CreateScreenFrame<OnlineChatEditBox>, 0},
        {service_text_names::kDefinition, CreateScreenFrame<ServiceTextPopup>, 0},
        {online_game_names::kSearchPopup, CreateScreenFrame<InfoPopup>, 0},
        {online_profile_names::kPortrait, CreateScreenFrame<ProfilePortraitFrame>, 0},
        {online_profile_names::kSoloBar, CreateScreenFrame<ProfileBarFrame>, 0},
        {online_profile_names::kTeamBar, CreateScreenFrame<ProfileBarFrame>, 0},
        {online_profile_names::kTeamRowBar, CreateScreenFrame<ProfileBarFrame>, 0},
    };
    RegisterFrameCreators(records, static_cast<int>(std::size(records)));
}

OnlineChatScreen::OnlineChatScreen(Frame* const parent) : OnlineScreenFrame(parent, kTokenMainMenu) {}

// Handlers are registered with this object's address, so they have to be gone before the object
// is. After Leave this repeats work already done there; it matters when the screen is destroyed
// without Leave.
OnlineChatScreen::~OnlineChatScreen() {
    if (banner_ != nullptr) banner_->Stop();
    Unregister();
    FrameRegistry::Unregister(this);
}

// Lists every event code that this class registers, including those registered only for a time,
// such as news items and the channel list. A code newly registered elsewhere in the class has to
// be added here too, or its events would still be sent to a destroyed screen.
void OnlineChatScreen::Unregister() {
    for (const std::uint32_t code :
         {online_event::kChatEvent, online_event::kAnswer, online_event::kInvitation,
          online_event::kInvitationWithdrawn, online_event::kNewsItem, online_event::kChannelList,
          online_event::kGroupFormed})
        NetUnregisterHandler(code, this, 0);
}

// Works in three steps: find or create the frames, return false if a required one is absent, and
// only then set handlers and limits. The checks stand before the first use of the frames they
// cover. The two captions are not checked, which is why ShowContacts tests them before colouring
// them.
bool OnlineChatScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    title_ = FindNamedFrame<TextFrame>(names::kChannelTitle, context);
    lines_ = FindNamedFrame<TextAreaFrame>(names::kLines, context);
    edit_ = CreateUnderArea<OnlineChatEditBox>(kOnlineChatEditBoxDefinition, names::kEditArea, context,
                                               editHolder_);
    userArea_ = FindNamedFrame<LayoutFrame>(names::kUserArea, context);
    contactArea_ = FindNamedFrame<LayoutFrame>(names::kContactArea, context);
    users_ =
        CreateUnderArea<UserListFrame>(names::kUserListDefinition, names::kUserArea, context, usersHolder_);
    contacts_ = CreateUnderArea<frontend::ListBoxFrame>(names::kContactListDefinition, names::kContactArea,
                                                        context, contactsHolder_);
    usersCaption_ = FindNamedFrame<TextFrame>(names::kUsersCaption, context);
    contactsCaption_ = FindNamedFrame<TextFrame>(names::kContactsCaption, context);
    contactName_ = FindNamedFrame<EditBoxFrame>(names::kContactNameBox, context);
    addContact_ = FindNamedFrame<ControlFrame>(names::kAddContactButton, context);
    auto* const usersButton = FindNamedFrame<ControlFrame>(names::kUsersButton, context);
    auto* const contactsButton = FindNamedFrame<ControlFrame>(names::kContactsButton, context);
    auto* const leave = FindNamedFrame<ControlFrame>(names::kLeaveButton, context);
    invitationArea_ = FindNamedFrame<LayoutFrame>(names::kInvitationArea, context);
    invitation_ = CreateUnderArea<InvitationPanel>(invitation_names::kDefinition, names::kInvitationArea,
                                                   context, invitationHolder_);
    banner_ =
        CreateUnderArea<BannerFrame>(banner_names::kDefinition, names::kBannerArea, context, bannerHolder_);
    panels_[kChatTab] = FindNamedFrame<LayoutFrame>(names::kChatPanel, context);
    panels_[kNewsTab] = FindNamedFrame<LayoutFrame>(names::kNewsPanel, context);
    panels_[kChannelTab] = FindNamedFrame<LayoutFrame>(names::kChannelPanel, context);
    newsTitle_ = FindNamedFrame<TextFrame>(names::kNewsTitle, context);
    newsList_ =
        CreateUnderArea<NewsListFrame>(names::kNewsListDefinition, names::kNewsArea, context, newsHolder_);
    newsCountLine_ = FindNamedFrame<TextFrame>(names::kNewsCount, context);
    channels_ = CreateUnderArea<frontend::ListBoxFrame>(names::kListDefinition, names::kChannelArea, context,
                                                        channelsHolder_);
    channelName_ = FindNamedFrame<EditBoxFrame>(names::kChannelNameBox, context);
    auto* const newsButton = FindNamedFrame<ControlFrame>(names::kNewsButton, context);
    auto* const channelsButton = FindNamedFrame<ControlFrame>(names::kChannelsButton, context);
    auto* const newsBack = FindNamedFrame<ControlFrame>(names::kNewsBackButton, context);
    auto* const join = FindNamedFrame<ControlFrame>(names::kJoinButton, context);
    auto* const channelBack = FindNamedFrame<ControlFrame>(names::kChannelBackButton, context);
    auto* const serviceTextButton = FindNamedFrame<ControlFrame>(names::kServiceTextButton, context);
    webButton_ = FindNamedFrame<ControlFrame>(names::kWebButton, context);
    auto* const gamesButton = FindNamedFrame<ControlFrame>(names::kGamesButton, context);
    auto* const createGameButton = FindNamedFrame<ControlFrame>(names::kCreateGameButton, context);
    auto* const arrangedButton = FindNamedFrame<ControlFrame>(names::kArrangedButton, context);
    auto* const teamButton = FindNamedFrame<ControlFrame>(names::kTeamButton, context);
    // Kept because the user menu and the service text popup are created later, on first use, and
    // need the same context as the frames found here.
    context_ = context;
    for (const Frame* const part : std::initializer_list<const Frame*>{
             panels_[0], panels_[1], panels_[2], newsTitle_, newsList_, newsCountLine_, channels_,
             channelName_, newsButton, channelsButton, newsBack, join, channelBack, serviceTextButton,
             webButton_, gamesButton, createGameButton, arrangedButton, teamButton})
        if (part == nullptr) return false;
    if (banner_ == nullptr || invitation_ == nullptr || title_ == nullptr || lines_ == nullptr ||
        edit_ == nullptr || userArea_ == nullptr || contactArea_ == nullptr || users_ == nullptr ||
        contacts_ == nullptr || contactName_ == nullptr || addContact_ == nullptr || usersButton == nullptr ||
        contactsButton == nullptr || leave == nullptr)
        return false;
    leaveButton_ = leave;
    const struct {
        ControlFrame* button;
        std::int32_t handler;
    } buttons[] = {{usersButton, kUsers},
                   {contactsButton, kContacts},
                   {leave, kLeave},
                   {addContact_, kAddContact},
                   {newsButton, kShowNews},
                   {channelsButton, kShowChannels},
                   {newsBack, kShowChat},
                   {join, kJoinTyped},
                   {channelBack, kChannelBack},
                   {serviceTextButton, kServiceText},
                   {webButton_, kWebAddress},
                   {gamesButton, kShowGames},
                   {createGameButton, kShowCreateGame},
                   {arrangedButton, kShowArranged},
                   {teamButton, kShowTeam}};
    // The handler number set here comes back as the value of OnScreenEvent. Some numbers serve
    // several controls: kAddContact comes from the button and from Enter in the name box, so both
    // run the same code.
    for (const auto& [button, handler] : buttons) {
        button->SetHandler(kControlClickEvent, this, handler, true);
        button->SetEnabled(true);
    }
    edit_->SetMaxLength(static_cast<std::int32_t>(frontend::kMaxChatText));
    edit_->SetHandler(kEditEnterEvent, this, kSend, true);
    edit_->SetHandler(kEditEscapeEvent, this, kCancelKey, true);
    edit_->SetHotKeyHandler(kHotKey, this);
    contactName_->SetMaxLength(static_cast<std::int32_t>(frontend::kMaxAccountText));
    contactName_->SetHandler(kEditEnterEvent, this, kAddContact, true);
    channelName_->SetMaxLength(static_cast<std::int32_t>(frontend::kMaxChannelText));
    channelName_->SetHandler(kEditEnterEvent, this, kJoinTyped, true);
    channelName_->SetHandler(kEditEscapeEvent, this, kCancelKey, true);
    channels_->SetSelectionChangeHandler(kChannelChosen, this, true);
    users_->SetItemClickHandler(kUserClicked, this, true);
    users_->SetItemActivateHandler(kUserActivated, this, true);
    contacts_->SetItemClickHandler(kContactClicked, this, true);
    contacts_->SetItemActivateHandler(kContactActivated, this, true);
    // Activating a row sends the same code as the Join button. JoinTyped reads the name box and
    // not the list, and it is kChannelChosen that copies a selected row's name into that box.
    channels_->SetItemActivateHandler(kJoinTyped, this, true);
    // Of the three areas that share the lower left, only the user list is left in view at the
    // start.
    contactArea_->Hide();
    invitationArea_->Hide();
    invitation_->SetAnswerHandler(kInvitationAnswered, this);
    NetRegisterHandler(online_event::kInvitation, kInvitationArrived, this, 0);
    NetRegisterHandler(online_event::kInvitationWithdrawn, kInvitationWithdrawn, this, 0);
    NetRegisterHandler(online_event::kGroupFormed, kGroupFormed, this, 0);
    // Answers without an event of their own: the contact list and refused requests.
    NetRegisterHandler(online_event::kAnswer, kAnswer, this, 0);
    Enter();
    banner_->Start();
    // The service frame shows a tab when it activates the chat.
    for (LayoutFrame* const panel : panels_) panel->Hide();
    return true;
}

// A negative tab_ means that no tab has been shown yet; the remembered view then decides, and any
// value other than the news tab gives the chat. On a later return EnterTab is called directly,
// because ShowTab does nothing for the tab already current, and the news stopped by Deactivate
// would not start again.
void OnlineChatScreen::Activate() {
    FrameRegistry::Register(this, kKeyEscape);
    const int last = frontend::GetOnlineState().lastChatView;
    if (tab_ < 0) {
        ShowTab(last == kNewsTab ? kNewsTab : kChatTab);
        return;
    }
    // Back from another sub-screen opened on the channels tab: the tab before it.
    if (tab_ == kChannelTab) {
        ShowTab(previousTab_ == kNewsTab ? kNewsTab : kChatTab);
        return;
    }
    EnterTab(tab_);
}

// Only the menu, the Escape key and the news end here. The handlers for chat events, invitations
// and answers stay registered, so the user list and the lines keep up while another sub-screen is
// in front.
void OnlineChatScreen::Deactivate() {
    CloseUserMenu();
    FrameRegistry::Unregister(this);
    StopNews();
}

void OnlineChatScreen::OnServiceNoticeAnswered() {
    Leave();
}

// The current tab and numbers outside the three tabs are ignored. previousTab_ is the tab just
// left: going chat, news, channels leaves it at news, and that is where the channels tab goes back
// to. News is stopped on the way out, so its feed runs only while its tab is current.
void OnlineChatScreen::ShowTab(const int tab) {
    if (tab == tab_ || tab < kChatTab || tab > kChannelTab) return;
    CloseUserMenu();
    if (tab_ >= 0) {
        previousTab_ = tab_;
        panels_[tab_]->Hide();
        if (tab_ == kNewsTab) StopNews();
    }
    tab_ = tab;
    panels_[tab]->Show();
    TraceStep("OnlineChatScreen::TabShown");
    EnterTab(tab);
}

// Does the work that a tab needs each time it comes into view, whether through ShowTab or through
// Activate. It does not touch the panels.
void OnlineChatScreen::EnterTab(const int tab) {
    frontend::OnlineState& state = frontend::GetOnlineState();
    switch (tab) {
        case kChatTab:
            // channelJoined is set when a join request has gone out, so coming back to this tab
            // does not join again. If the request failed the flag is still false, and the next
            // entry tries once more, with the remembered channel or else the default one.
            if (!state.channelJoined)
                JoinChannel(state.Channel().empty() ? ScreenText(names::kDefaultChannel) : state.Channel());
            SetFocus(edit_, true, 0, nullptr);
            return;
        case kNewsTab:
            StartNews();
            return;
        default: {
            channels_->Clear();
            NetOnlineConnection* const online = NetGetOnlineConnection();
            // A request number of 0 is read as "not sent", here and for the other requests of the
            // connection. The handler is registered only for a request that went out, and
            // FillChannels removes it when the list comes.
            if (online == nullptr || online->OnlineRequestChannelList() == 0) {
                Tell(names::kNotConnectedString);
                return;
            }
            NetRegisterHandler(online_event::kChannelList, kChannelList, this, 0);
            SetFocus(channelName_, true, 0, nullptr);
            return;
        }
    }
}

// The popup gets no handler, so closing it reports nothing back to this screen.
void OnlineChatScreen::Tell(const char* const stringName) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 0, true);
}

// Does nothing if the feed already runs. The request number is kept so that kAnswer can recognise
// the service's reply to this request; 0 means that there is none to wait for.
void OnlineChatScreen::StartNews() {
    if (newsRunning_) return;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    newsRequest_ = online != nullptr ? online->OnlineStartNews() : 0;
    if (newsRequest_ == 0) {
        Tell(names::kNotConnectedString);
        return;
    }
    NetRegisterHandler(online_event::kNewsItem, kNewsItem, this, 0);
    newsRunning_ = true;
    newsCount_ = 0;
    newsList_->Clear();
    // The stamp is stored as decimal text. The largest 64-bit value has 20 digits, so with its
    // terminator it needs 21 of the 24 bytes.
    char seen[24] = {};
    newsSeen_ =
        platform::support::RegistryGetText(names::kSettingsSection, names::kNewsSeenValue, seen, sizeof seen)
            ? std::strtoull(seen, nullptr, 10)
            : 0;
    // Starting from the stored mark lets StopNews see whether anything newer came: if the two are
    // still equal, nothing is written.
    newsNewest_ = newsSeen_;
}

// May be called at any time, as the flag makes a second call do nothing. The new mark is written
// only here, at the end of a visit, so all items of one visit are measured against the same
// earlier mark. Leave has to call it while the connection is still there, or the service would not
// be told to stop.
void OnlineChatScreen::StopNews() {
    if (!newsRunning_) return;
    newsRunning_ = false;
    newsRequest_ = 0;
    newsCount_ = 0;
    NetUnregisterHandler(online_event::kNewsItem, this, 0);
    newsTitle_->SetText("");
    newsCountLine_->SetText("");
    newsList_->Clear();
    if (newsNewest_ > newsSeen_)
        platform::support::RegistrySetText(names::kSettingsSection, names::kNewsSeenValue,
                                           std::to_string(newsNewest_).c_str());
    if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineStopNews();
}

void OnlineChatScreen::OnNewsItem(const protocol::NewsItem& item) {
    if (!newsRunning_) return;
    // An item with neither time nor number is no news entry: its text becomes the title above the
    // list, and it is neither listed nor counted.
    if (item.itemTime == 0 && item.itemNumber == 0) {
        newsTitle_->SetText(item.text.c_str());
        return;
    }
    // Items newer than those of an earlier visit are new: they are marked and counted.
    const std::uint64_t stamp = frontend::NewsStamp(item.itemTime, item.itemNumber);
    // Compared with the mark of the earlier visit and not with the newest item so far, since items
    // may come in any order. With a mark of 100, stamps 120, 110 and 90 give new, new and old: the
    // count is 2 and newsNewest_ ends at 120.
    const bool isNew = stamp > newsSeen_;
    newsList_->AddItem(item.text, frontend::NewsDateTitle(item.itemTime), stamp, isNew);
    newsNewest_ = std::max(newsNewest_, stamp);
    TraceStep("OnlineChatScreen::NewsShown");
    if (!isNew) return;
    ++newsCount_;
    // The first new item uses the singular text; from the second on, the plural text is filled
    // with the running count.
    const char* const format = newsCount_ == 1 ? names::kNewsOneFormat : names::kNewsMoreFormat;
    newsCountLine_->SetText(WithValue(ScreenText(format), std::to_string(newsCount_)).c_str());
}

// One request brings one list, so the handler goes as soon as it arrives. The next visit to the
// tab clears the rows, asks again and registers anew.
void OnlineChatScreen::FillChannels(const protocol::ChannelList& list) {
    NetUnregisterHandler(online_event::kChannelList, this, 0);
    channels_->Clear();
    for (const protocol::ChannelName& channel : list.channels)
        if (!channel.name.empty()) channels_->AddTextItem(channel.name.c_str());
    // The home channel is always offered, listed or not.
    const std::string& home = frontend::GetOnlineState().HomeChannel();
    if (!home.empty() && FindItem(*channels_, home) < 0) channels_->AddTextItem(home.c_str());
    TraceStep("OnlineChatScreen::ChannelsListed");
}

// Takes the name from the box for the button, for Enter and for an activated row. Markup is
// stripped first, so a text made only of markup counts as empty and is refused. The buffer has one
// byte more than the longest name, for the terminator.
void OnlineChatScreen::JoinTyped() {
    char stripped[frontend::kMaxChannelText + 1];
    const std::string typed = channelName_->GetText();
    StripTextMarkup(typed.c_str(), typed.size(), stripped, sizeof stripped);
    if (stripped[0] == '\0') {
        Tell(names::kChannelEmptyString);
        return;
    }
    channels_->SetSelectedIndex(-1, false);
    channelName_->SetText("", false);
    // Joined before the tab changes: EnterTab would otherwise find channelJoined still false on a
    // first join and send a second request, for the remembered or default channel.
    JoinChannel(stripped);
    ShowTab(kChatTab);
}

// Used for the first channel and for every change of channel. The chat handler is registered only
// on the first successful request, since channelJoined then stays set. A failure is told as a line
// in the chat, and neither the flag nor the current channel changes. The channel name shown is set
// later, when the service confirms the join in OnChat.
void OnlineChatScreen::JoinChannel(const std::string& channel) {
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (online == nullptr || online->OnlineJoinChannel(channel) == 0) {
        AddLine("", ScreenText(names::kNotConnectedString), static_cast<int>(ChatEventType::kError));
        return;
    }
    frontend::OnlineState& state = frontend::GetOnlineState();
    if (!state.channelJoined) NetRegisterHandler(online_event::kChatEvent, kChatEvent, this, 0);
    state.channelJoined = true;
}

// The kind is a plain int because OnChat passes on the event type as received, while this screen's
// own messages use kError or kTalk. The line is built in a fixed buffer of 512 bytes, whose size
// is given to the formatter.
void OnlineChatScreen::AddLine(const std::string& sender, const std::string& text, const int kind) {
    char line[kLineSize];
    FormatChatLine(line, sizeof line, sender.c_str(), text.c_str(), kind);
    lines_->AppendLine(line);
}

// Has to follow each change to the number of listed users. With an empty list, as just after a
// join, the title is the channel name alone; once users are listed it takes the format with the
// name and the count.
void OnlineChatScreen::RefreshTitle() {
    const std::string channel = frontend::GetOnlineState().Channel();
    std::string title = channel;
    if (users_->ItemCount() > 0)
        title = WithValue(WithValue(ScreenText(names::kTitleFormat), channel),
                          std::to_string(users_->ItemCount()));
    title_->SetText(title.substr(0, kTitleSize - 1).c_str());
}

// Looks the user up in the channel's list by name. Someone not listed there has flags 0, which is
// the same as having none set.
std::uint32_t OnlineChatScreen::UserFlagsOf(const std::string& name) const {
    const frontend::UserListEntry* const entry = users_->EntryAt(users_->Find(name));
    return entry != nullptr ? entry->user.userFlags : 0;
}

TypeCode OnlineChatScreen::ProductOf(const std::string& name) const {
    const frontend::UserListEntry* const entry = users_->EntryAt(users_->Find(name));
    return entry != nullptr ? entry->user.product : 0;
}

void OnlineChatScreen::CloseUserMenu() {
    if (userMenu_ != nullptr) userMenu_->CloseMenu();
}

// Opens the menu for one row of either list, at the given position. A row without a name opens
// nothing.
void OnlineChatScreen::OpenUserMenu(const std::int32_t index, const bool fromContacts, const float x,
                                    const float y) {
    frontend::ListBoxFrame& list = fromContacts ? *contacts_ : *users_;
    const std::string name = ItemText(list, index);
    if (name.empty()) return;
    // The menu is made on the first use and then reused. The holder owns it, and userMenu_ only
    // points into it. If the definition gives no menu the pointer stays null, so the next click
    // tries again.
    if (userMenu_ == nullptr) {
        // Above the screen's own frames.
        userMenuHolder_ = CreateFrameFromDefinition(user_menu_names::kDefinition, this, kMenuOrder, context_);
        userMenu_ = dynamic_cast<UserMenuFrame*>(userMenuHolder_.Get());
        if (userMenu_ == nullptr) return;
        userMenu_->SetChoiceHandler(kUserMenuChoice, this);
    }
    // A contact's product is not known here: contacts are players of this service's game.
    userMenu_->Open(x, y, name, fromContacts ? 0 : UserFlagsOf(name),
                    fromContacts ? frontend::kOwnProduct : ProductOf(name), ownFlags_, fromContacts);
    TraceStep("OnlineChatScreen::UserMenuShown");
}

// The product of a contact is in its own entry, while that of a channel user is looked up by name.
// The contact entry is fetched in both cases but used only for contacts.
void OnlineChatScreen::ShowListedProfile(const std::int32_t index, const bool fromContacts) {
    const std::string name = ItemText(fromContacts ? *contacts_ : *users_, index);
    const auto* const contact = dynamic_cast<const frontend::ContactListEntry*>(contacts_->GetItem(index));
    const TypeCode product = fromContacts ? (contact != nullptr ? contact->product : 0) : ProductOf(name);
    // Two conditions for a profile: the product has to be this game's own, and the name may not
    // contain '#'. So "Raven" goes on and "Raven#2" stops here.
    if (product != frontend::kOwnProduct || name.find('#') != std::string::npos) return;
    ShowProfile(name);
}

// Name and product have to be in the online state before the sub-screen is shown, as ShowSubScreen
// is given nothing but a number. Nothing happens without a service frame, while leaving, or for an
// empty name.
void OnlineChatScreen::ShowProfile(const std::string& name, const TypeCode product) {
    if (serviceFrame() == nullptr || leavingService() || name.empty()) return;
    frontend::GetOnlineState().profileName = name;
    frontend::GetOnlineState().profileProduct = product;
    serviceFrame()->ShowSubScreen(kProfileSubScreen);
}

// A whisper is only prepared: the box gets the start of the line and the focus, and the player
// finishes it. A profile opens here, and each other action becomes a command. That command goes
// straight to the connection and not through Send, so a text half typed in the box is left alone.
void OnlineChatScreen::OnUserMenuChoice(const UserMenuChoice& choice) {
    TraceStep("OnlineChatScreen::UserMenuChosen");
    if (choice.action == frontend::kMenuWhisper) {
        edit_->SetText(frontend::MakeWhisperLine(choice.name, "").c_str(), false);
        SetFocus(edit_, true, 0, nullptr);
        return;
    }
    if (choice.action == frontend::kMenuProfile) {
        ShowProfile(choice.name, choice.product);
        return;
    }
    const std::string command = frontend::UserMenuCommand(choice.action, choice.name);
    if (command.empty()) return;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (online == nullptr || online->OnlineSendCommand(command) == 0)
        AddLine("", ScreenText(names::kNotConnectedString), static_cast<int>(ChatEventType::kError));
}

// Changes the user list, the title and the channel from the service's events. Those without a case
// of their own become lines of chat.
void OnlineChatScreen::OnChat(const protocol::ChatEvent& chat) {
    frontend::OnlineState& state = frontend::GetOnlineState();
    switch (static_cast<ChatEventType>(chat.eventType)) {
        case ChatEventType::kUserListed:
        case ChatEventType::kUserJoined:
            // The player's own flags are kept apart from the list because OpenUserMenu hands them
            // to the menu beside those of the chosen user.
            if (chat.name == state.AccountName()) ownFlags_ = chat.userFlags;
            users_->AddOrUpdate(frontend::MakeUserEntry(chat.name, chat.text.c_str(), chat.userFlags));
            RefreshTitle();
            TraceStep("OnlineChatScreen::UserListed");
            return;
        case ChatEventType::kUserLeft:
            // A menu open for the user who left would offer actions on someone no longer in the
            // channel; a menu open for another user stays.
            if (userMenu_ != nullptr && userMenu_->open() && userMenu_->userName() == chat.name)
                CloseUserMenu();
            users_->Remove(chat.name);
            RefreshTitle();
            return;
        case ChatEventType::kWhisperReceived:
            TraceStep("OnlineChatScreen::WhisperReceived");
            // Remembered for the whisper-back hot key, which answers the latest sender whatever is
            // selected in the lists.
            lastWhisperer_ = chat.name;
            AddLine(chat.name, chat.text, chat.eventType);
            return;
        case ChatEventType::kChannelJoined:
            // The first channel joined becomes the home channel, and later joins leave it as it
            // is. FillChannels offers it in the list from then on.
            if (state.HomeChannel().empty()) state.SetHomeChannel(chat.text);
            state.SetChannel(chat.text);
            // Users of the old channel go before the title is refreshed, so it shows the new name
            // without a stale count. The users of the new channel come afterwards as events of
            // their own.
            users_->Clear();
            CloseUserMenu();
            ShowContacts(false);
            RefreshTitle();
            lines_->AppendLine(WithValue(ScreenText(names::kJoinedFormat), state.Channel()).c_str());
            TraceStep("OnlineChatScreen::ChannelJoined");
            return;
        case ChatEventType::kUserFlags:
            if (chat.name == state.AccountName()) ownFlags_ = chat.userFlags;
            users_->Update(frontend::MakeUserEntry(chat.name, nullptr, chat.userFlags), false);
            return;
        default:
            AddLine(chat.name, chat.text, chat.eventType);
            return;
    }
}

// Takes typed lines and also the command that kAddContact builds. A line is read first as a
// command of this program, and what remains goes to the service. When sending fails the box keeps
// its text, so the player can try again; it is emptied only after the request went out.
void OnlineChatScreen::Send(const std::string& typed) {
    const frontend::TypedChat read = frontend::ReadTypedChat(typed);
    if (typed.empty()) return;
    // Commands handled on this side are not sent to the service as chat. Accepting or declining an
    // invitation this way works through the panel, and does nothing if none is showing.
    if (read.command != frontend::LocalChatCommand::kNone) {
        edit_->SetText("", false);
        // The profile command without a name is taken and does nothing.
        if (read.command == frontend::LocalChatCommand::kProfile) ShowProfile(read.text);
        if (read.command == frontend::LocalChatCommand::kAccept) AnswerInvitation(true);
        if (read.command == frontend::LocalChatCommand::kDecline) AnswerInvitation(false);
        return;
    }
    if (read.text.empty()) return;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (online == nullptr || online->OnlineSendCommand(read.text) == 0) {
        AddLine("", ScreenText(names::kNotConnectedString), static_cast<int>(ChatEventType::kError));
        return;
    }
    // The service does not send the player's own talk back: it is shown here. A command's
    // outcome (a whisper's sent line among them) comes from the service.
    if (read.text[0] != '/')
        AddLine(frontend::GetOnlineState().AccountName(), read.text, static_cast<int>(ChatEventType::kTalk));
    edit_->SetText("", false);
}

// Reads the list chosen by showingContacts_, even while an invitation covers it. The name is cut
// to one byte less than kUserNameBytes, and an empty result tells RunHotKey that there is nothing
// to insert.
std::string OnlineChatScreen::SelectedName() const {
    const frontend::ListBoxFrame& list = showingContacts_ ? *contacts_ : *users_;
    return ItemText(list, list.GetSelectedIndex()).substr(0, frontend::kUserNameBytes - 1);
}

void OnlineChatScreen::RunHotKey(const std::int32_t code) {
    switch (code) {
        case OnlineChatEditBox::kInsertName:
            if (const std::string name = SelectedName(); !name.empty()) edit_->InsertText(name);
            return;
        // Both whisper keys pass on what is already in the box, unlike the menu's whisper, which
        // starts with an empty text. Without a known sender the box is left untouched.
        case OnlineChatEditBox::kWhisperBack:
            if (!lastWhisperer_.empty())
                edit_->SetText(frontend::MakeWhisperLine(lastWhisperer_, edit_->GetText()).c_str(), false);
            return;
        case OnlineChatEditBox::kWhisperSelected:
            if (const std::string name = SelectedName(); !name.empty())
                edit_->SetText(frontend::MakeWhisperLine(name, edit_->GetText()).c_str(), false);
            return;
        case OnlineChatEditBox::kServiceText:
            OpenServiceText();
            return;
        default:
            return;
    }
}

// Chooses between users and contacts and also runs the contact feed, which is wanted only while
// contacts are chosen. Calling it again with the same value sends nothing as long as the feed
// already matches.
void OnlineChatScreen::ShowContacts(const bool on) {
    showingContacts_ = on;
    constexpr std::uint32_t kShownCaption = 0xFFFCD211u;
    constexpr std::uint32_t kOtherCaption = 0xFFFFFFFFu;
    if (usersCaption_ != nullptr) usersCaption_->SetColor(on ? kOtherCaption : kShownCaption);
    if (contactsCaption_ != nullptr) contactsCaption_->SetColor(on ? kShownCaption : kOtherCaption);
    // While an invitation holds the place or areas are fading, only the choice is noted. If the
    // old area is still fading out, kLowerLeftHidden reads that choice afterwards and shows the
    // area for it.
    if (!showingInvitation() && !lowerLeftChanging_) ShowLowerLeft();
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (online == nullptr || on == contactsRunning_) return;
    // The flag follows only a request that went out. After a failed start it stays false, so the
    // next call with true tries again.
    if (on ? online->OnlineStartContacts() != 0 : online->OnlineStopContacts() != 0) contactsRunning_ = on;
}

void OnlineChatScreen::FillContacts(const protocol::ContactList& list) {
    // The service sends the whole list after every change, in its own order.
    contacts_->Clear();
    constexpr std::uint32_t kMarked = 1;
    // The position is stored in the entry as one byte, so the list ends at 256 contacts, with
    // positions 0 to 255.
    for (std::size_t i = 0; i < list.contacts.size() && i < 256; ++i) {
        const protocol::ContactEntry& contact = list.contacts[i];
        // The service's accounts are all players of this program.
        const auto entry = platform::objects::RefPtr<frontend::ContactListEntry>(
            new frontend::ContactListEntry(static_cast<std::uint8_t>(i), contact.name, frontend::kOwnProduct,
                                           contact.locationKind, kMarked, contact.location));
        contacts_->InsertItem(-1, entry.Get(), nullptr);
    }
    TraceStep("OnlineChatScreen::ContactsShown");
}

// If an invitation is already showing, the new one replaces its contents and its sender, and
// SwitchLowerLeft finds nothing to change.
void OnlineChatScreen::OnInvitation(const protocol::Invitation& invitation) {
    std::vector<std::string> members;
    for (const protocol::TeamMember& member : invitation.members) members.push_back(member.name);
    invitationFrom_ = invitation.inviter;
    invitation_->ShowInvitation(invitation.inviter, members, frontend::GetOnlineState().AccountName(),
                                invitation.seconds);
    // The invitation takes the user list's place until it is answered.
    SwitchLowerLeft(true);
}

// An invitation goes before either list. The result depends on lowerLeftInvitation_, so a caller
// that wants the area now in view has to ask before changing that flag.
LayoutFrame* OnlineChatScreen::ShownLowerLeft() const {
    if (lowerLeftInvitation_) return invitationArea_;
    return showingContacts_ ? contactArea_ : userArea_;
}

// The three conditions exclude each other, so exactly one area is shown. With an invitation it is
// the invitation area, whichever list is chosen.
void OnlineChatScreen::ShowLowerLeft() {
    SetFrameShown(invitationArea_, lowerLeftInvitation_);
    SetFrameShown(userArea_, !lowerLeftInvitation_ && !showingContacts_);
    SetFrameShown(contactArea_, !lowerLeftInvitation_ && showingContacts_);
}

// Fades the lower left from one area to the other in two steps. The old area fades out and ends in
// kLowerLeftHidden, which shows the new one and fades it in, ending in kLowerLeftShown.
void OnlineChatScreen::SwitchLowerLeft(const bool invitation) {
    if (invitation == lowerLeftInvitation_) return;
    // A switch under way ends where it was going, and this one starts from there.
    lowerLeftFader_.Stop(false);
    // Taken before the flag changes; afterwards ShownLowerLeft would name the area to come, and
    // the wrong one would fade.
    LayoutFrame* const old = ShownLowerLeft();
    lowerLeftInvitation_ = invitation;
    lowerLeftChanging_ = true;
    CloseUserMenu();
    // Leaving is held back until kLowerLeftShown; kCancelKey ignores Escape for the same time.
    leaveButton_->SetEnabled(false);
    const float fade = GetFrontEndFadeTime();
    // Without a fade time the first step is run by hand. It finds the same zero time and runs the
    // second, so the whole change is over before this returns.
    if (fade <= 0.0f) {
        OnScreenEvent(kLowerLeftHidden, nullptr);
        return;
    }
    lowerLeftFader_.FadeOut(old, fade, this, kLowerLeftHidden);
}

// Moves an invited player to the team screen once the team exists. A missing message, a status
// other than kOk or an empty member list is ignored, and the empty list is tested before its front
// is read.
void OnlineChatScreen::OnGroupFormed(const OnlineEvent& event) {
    const auto* const formed = event.message ? std::get_if<protocol::GroupFormed>(&*event.message) : nullptr;
    frontend::OnlineState& state = frontend::GetOnlineState();
    // The leader's own team screen takes his team; an invited player goes to it from here.
    if (formed == nullptr || event.status != protocol::StatusCode(protocol::OnlineStatus::kOk) ||
        formed->members.empty() || formed->members.front().name == state.AccountName())
        return;
    // Only the sub-screen in front may switch. If the player has opened another one, this event
    // neither moves him nor touches the stored team.
    if (serviceFrame() == nullptr || leavingService() || serviceFrame()->currentSubScreen() != this) return;
    state.teamId = formed->group;
    state.teamMembers.clear();
    for (const protocol::TeamMember& member : formed->members) state.teamMembers.push_back(member.name);
    TraceStep("OnlineChatScreen::TeamFormed");
    serviceFrame()->ShowSubScreen(kTeamSubScreen);
}

// Shared by every end of an invitation: answered, withdrawn, not sendable, or left behind. It
// clears the inviter's name, so a caller that still needs it has to use or copy it first.
// ShowContacts is run again with the same choice to bring the lists and the contact feed in line
// with it.
void OnlineChatScreen::CloseInvitation() {
    invitation_->Stop();
    invitationFrom_.clear();
    SwitchLowerLeft(false);
    ShowContacts(showingContacts_);
}

void OnlineChatScreen::AnswerInvitation(const bool accept) {
    if (!showingInvitation()) return;
    // The panel tells its answer back (kInvitationAnswered), which goes to the service.
    invitation_->Answer(accept);
}

void OnlineChatScreen::OnInvitationAnswer(const OnlineEvent& answer) {
    // Copied before CloseInvitation clears it; the line about joining still needs the name.
    const std::string from = invitationFrom_;
    // Back to 0, as kInvitationAnswered takes no further answer while a number is waiting. Without
    // this the next invitation could not be answered.
    answerNumber_ = 0;
    CloseInvitation();
    // A declined invitation closes without a word. An accepted one gets a line either way: joined
    // for kOk, closed for any other status.
    if (!answerAccepts_) return;
    if (answer.status == protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        lines_->AppendLine(WithValue(ScreenText(names::kInvitationJoinedFormat), from).c_str());
        TraceStep("OnlineChatScreen::TeamJoined");
    } else {
        AddLine("", ScreenText(names::kInvitationClosedString), static_cast<int>(ChatEventType::kError));
    }
}

// Builds the popup and its shade on first use and afterwards only shows them again. The edit box's
// hot key and the button both lead here.
void OnlineChatScreen::OpenServiceText() {
    if (serviceText_ == nullptr) {
        // The shade first, so that the popup stands over it.
        shade_ = platform::objects::RefPtr<FileFrame>::Adopt(FileFrame::Create(this, 0, 0));
        SetFrameAllPoints(*shade_, *this, true);
        shade_->SetBlendMode(2);
        shade_->SetColor(kShadeColour);
        serviceTextHolder_ = CreateFrameFromDefinition(service_text_names::kDefinition, this, 0, context_);
        serviceText_ = dynamic_cast<ServiceTextPopup*>(serviceTextHolder_.Get());
        // The shade is already there at this point and would cover the screen with no popup to
        // close it, so it is hidden before giving up.
        if (serviceText_ == nullptr) {
            shade_->Hide();
            return;
        }
        // Any anchors the frame already has are cleared first; kept beside the new one, they could
        // hold the popup away from the centre.
        ClearFramePoints(*serviceText_, false);
        SetFramePoint(*serviceText_, kCentrePoint, *this, kCentrePoint, 0.0f, 0.0f, true);
        serviceText_->SetCloseHandler(kServiceTextClosed, this);
    }
    if (serviceText_->open()) return;
    shade_->Show();
    // Holding both modifier keys is passed on as a choice, together with the name of a local file
    // and the text from the service.
    const bool bothModifiers = IsModifierHeld(kKeyModifier1) && IsModifierHeld(kKeyModifier2);
    serviceText_->Open(frontend::ServiceTextToShow(bothModifiers, service_text_names::kLocalFile,
                                                   frontend::GetOnlineState().ServiceText(2)));
    TraceStep("OnlineChatScreen::ServiceTextShown");
}

void OnlineChatScreen::AskForWebAddress() {
    char asked[8] = {};
    if (platform::support::RegistryGetText(names::kSettingsSection, names::kWebAskedValue, asked,
                                           sizeof asked) &&
        asked[0] == '1') {
        OpenWebAddress();
        return;
    }
    // Asked once: later clicks open the address at once.
    platform::support::RegistrySetText(names::kSettingsSection, names::kWebAskedValue, "1");
    // The answer comes back as kWebAnswer: a value of 1 opens the address, and any other puts the
    // focus back on the web button.
    ShowMessagePopup(kPopupLayoutTwo, ScreenText(names::kWebQuestionString).c_str(), kWebAnswer, this, 1, 2,
                     true);
}

// The address comes from the game's constants, not from the service. Whether it was opened or
// refused is only traced; the player is told nothing.
void OnlineChatScreen::OpenWebAddress() {
    char address[256] = {};
    GetGameConstText(names::kWebAddressSection, names::kWebAddressKey, address, sizeof address);
    const bool opened = frontend::OpenExternalLink(address);
    TraceStep(opened ? "OnlineChatScreen::WebAddressOpened" : "OnlineChatScreen::WebAddressRefused");
}

// The order matters. Everything that still speaks to the service goes first: declining an
// invitation, stopping the news, leaving the chat. Then the provider is reset and the online state
// released, and the change to the main menu comes last. A second call while leaving returns at
// once.
void OnlineChatScreen::Leave() {
    if (leavingService()) return;
    // An open invitation is declined on the player's behalf, so that the inviter is not left
    // waiting for an answer. The reply is not awaited, as Unregister follows.
    if (showingInvitation()) {
        if (NetOnlineConnection* const online = NetGetOnlineConnection())
            online->OnlineAnswerInvitation(false);
        CloseInvitation();
    }
    StopNews();
    Unregister();
    banner_->Stop();
    if (serviceText_ != nullptr) serviceText_->Accept();
    CloseUserMenu();
    FrameRegistry::Unregister(this);
    // The service frame, where there is one, is asked to leave the chat; without it the connection
    // is told directly.
    if (serviceFrame() != nullptr) {
        serviceFrame()->LeaveChat();
    } else if (NetOnlineConnection* const online = NetGetOnlineConnection()) {
        online->OnlineLeaveChat();
    }
    NetResetProvider();
    // From here on references to the old state may not be used. StopNews, CloseInvitation and the
    // other steps that might read it have run by now.
    frontend::ReleaseOnlineState();
    LeaveServiceTo(kMainMenuRow);
}

// The only place where the fader is polled, once for each draw, before the base class draws. The
// two steps of SwitchLowerLeft depend on it.
bool OnlineChatScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    lowerLeftFader_.Poll();
    return OnlineScreenFrame::PreDraw(elapsedSeconds, depth, clip);
}

// Handles Escape when it reaches the screen itself, for which Activate registers this frame. The
// chat and channel boxes report their own Escape with the same code, so both ways end in
// kCancelKey.
void OnlineChatScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || leavingService()) return;
    OnScreenEvent(kCancelKey, nullptr);
}

// Takes every code from controls and from the connection. The screen also calls it directly with a
// null event, to run a step at once, so cases that read the event test it first. The online
// pointer is tested likewise, and a message of another type than the case expects is dropped. The
// result is 1 on every path.
int OnlineChatScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    const OnlineEvent* const online = OnlineEventOf(event);
    switch (value) {
        case kSend:
            Send(edit_->GetText());
            return 1;
        case kCancelKey:
            if (lowerLeftChanging_) return 1;
            PlayInterfaceSoundA();
            // An open user menu takes Escape for itself.
            if (userMenu_ != nullptr && userMenu_->open()) {
                CloseUserMenu();
                return 1;
            }
            // On the channels tab Escape only goes back.
            if (tab_ == kChannelTab) {
                OnScreenEvent(kChannelBack, nullptr);
                return 1;
            }
            Leave();
            return 1;
        case kShowNews:
            ShowTab(kNewsTab);
            return 1;
        case kShowChannels:
            ShowTab(kChannelTab);
            return 1;
        case kShowChat:
            ShowTab(kChatTab);
            return 1;
        case kChannelBack:
            // previousTab_ is where the channels tab was opened from: reached from news, Back
            // gives news. Should it name the channels tab itself, the chat is shown instead.
            ShowTab(previousTab_ == kChannelTab ? kChatTab : previousTab_);
            return 1;
        case kJoinTyped:
            JoinTyped();
            return 1;
        case kChannelChosen: {
            const std::string name = ItemText(*channels_, channels_->GetSelectedIndex());
            // JoinTyped clears the selection, and then there is no name; the box is left as it is.
            if (!name.empty()) channelName_->SetText(name.c_str(), false);
            return 1;
        }
        case kNewsItem:
            if (online != nullptr && online->message)
                if (const auto* const item = std::get_if<protocol::NewsItem>(&*online->message))
                    OnNewsItem(*item);
            return 1;
        case kChannelList:
            if (online != nullptr && online->message)
                if (const auto* const list = std::get_if<protocol::ChannelList>(&*online->message))
                    FillChannels(*list);
            return 1;
        case kHotKey:
            if (event != nullptr) RunHotKey(event->data);
            return 1;
        case kLeave:
            Leave();
            return 1;
        case kShowTeam:
            if (serviceFrame() != nullptr && !leavingService()) serviceFrame()->ShowSubScreen(kTeamSubScreen);
            return 1;
        case kGroupFormed:
            if (online != nullptr) OnGroupFormed(*online);
            return 1;
        case kShowGames:
        case kShowCreateGame:
        case kShowArranged:
            // The chat stays as it is behind the game screens.
            if (serviceFrame() != nullptr && !leavingService())
                serviceFrame()->ShowSubScreen(value == kShowGames        ? kGameListSubScreen
                                              : value == kShowCreateGame ? kCreateGameSubScreen
                                                                         : kArrangedSubScreen);
            return 1;
        case kServiceText:
            OpenServiceText();
            return 1;
        case kUserClicked:
        case kContactClicked: {
            const auto* const click = dynamic_cast<const frontend::ListEvent*>(event);
            // Button code 4 opens the menu here, while kUserActivated needs code 1 for the
            // profile. Other buttons do nothing.
            if (click == nullptr || click->button != 4) return 1;
            float at[3] = {};
            GetMousePosition(at);
            OpenUserMenu(click->index, value == kContactClicked, at[0], at[1]);
            return 1;
        }
        case kUserActivated:
        case kContactActivated: {
            const auto* const activation = dynamic_cast<const frontend::ListEvent*>(event);
            if (activation != nullptr && activation->button == 1)
                ShowListedProfile(activation->index, value == kContactActivated);
            return 1;
        }
        case kUserMenuChoice:
            if (const auto* const choice = dynamic_cast<const UserMenuChoice*>(event))
                OnUserMenuChoice(*choice);
            return 1;
        case kServiceTextClosed:
            if (shade_ != nullptr) shade_->Hide();
            if (!leavingService()) SetFocus(edit_, true, 0, nullptr);
            return 1;
        case kWebAddress:
            AskForWebAddress();
            return 1;
        case kLowerLeftHidden: {
            // The halfway point of the switch. All three areas are hidden and made opaque again,
            // because the one that faded out would otherwise still be transparent when it is next
            // shown.
            for (LayoutFrame* const area : {userArea_, contactArea_, invitationArea_}) {
                area->Hide();
                area->SetAlpha(255, true);
            }
            ShowLowerLeft();
            LayoutFrame* const shown = ShownLowerLeft();
            const float fade = GetFrontEndFadeTime();
            if (fade <= 0.0f) return OnScreenEvent(kLowerLeftShown, nullptr);
            // Set to 0 before the fade begins, so the area, already shown by ShowLowerLeft, does
            // not appear at full strength for a moment.
            shown->SetAlpha(0, true);
            lowerLeftFader_.FadeIn(shown, fade, this, kLowerLeftShown);
            return 1;
        }
        case kLowerLeftShown:
            // Ends what SwitchLowerLeft began: Escape is heard again, and ShowContacts may change
            // the lists at once.
            lowerLeftChanging_ = false;
            if (!leavingService()) leaveButton_->SetEnabled(true);
            // Its buttons take clicks from now on.
            if (lowerLeftInvitation_) TraceStep("OnlineChatScreen::InvitationShown");
            return 1;
        case kWebAnswer:
            if (event != nullptr && event->data == 1) {
                OpenWebAddress();
            } else {
                SetFocus(webButton_, true, 0, nullptr);
            }
            return 1;
        case kUsers:
            ShowContacts(false);
            return 1;
        case kContacts:
            ShowContacts(true);
            return 1;
        case kAddContact: {
            const std::string name = contactName_->GetText();
            if (name.empty()) return 1;
            // Built as a slash command and sent like a typed line, so Send does not show it as the
            // player's own talk. The changed list comes back from the service through
            // FillContacts.
            Send("/friends add " + name);
            contactName_->SetText("", false);
            return 1;
        }
        case kChatEvent:
            if (online != nullptr && online->message)
                if (const auto* const chat = std::get_if<protocol::ChatEvent>(&*online->message))
                    OnChat(*chat);
            return 1;
        case kInvitationArrived:
            if (online != nullptr && online->message)
                if (const auto* const invitation = std::get_if<protocol::Invitation>(&*online->message))
                    OnInvitation(*invitation);
            return 1;
        case kInvitationWithdrawn:
            // A withdrawal may arrive after the invitation has been closed here, and then there is
            // nothing to tell.
            if (!showingInvitation()) return 1;
            // Written before CloseInvitation, which clears the inviter's name.
            lines_->AppendLine(
                WithValue(ScreenText(names::kInvitationWithdrawnFormat), invitationFrom_).c_str());
            CloseInvitation();
            return 1;
        case kInvitationAnswered: {
            // One answer for each invitation: while answerNumber_ waits for the service's reply,
            // further answers are ignored.
            if (!showingInvitation() || answerNumber_ != 0 || event == nullptr) return 1;
            answerAccepts_ = event->code == InvitationPanel::kAcceptedEvent;
            NetOnlineConnection* const connection = NetGetOnlineConnection();
            answerNumber_ = connection != nullptr ? connection->OnlineAnswerInvitation(answerAccepts_) : 0;
            // With a number the panel stays until the reply arrives in kAnswer. With 0 nothing was
            // sent and no reply will come, so it closes now.
            if (answerNumber_ == 0) CloseInvitation();
            return 1;
        }
        case kAnswer:
            if (online == nullptr || !online->message) return 1;
            // Replies are matched by request number first, then by content. The test against 0
            // keeps a reply numbered 0 from matching when nothing is waiting.
            if (answerNumber_ != 0 && online->requestNumber == answerNumber_) {
                OnInvitationAnswer(*online);
                return 1;
            }
            if (newsRequest_ != 0 && online->requestNumber == newsRequest_) {
                // Any reply to the news request ends here, whatever its status, and only
                // kUnavailable changes the title. It is not taken for a contact list or a refused
                // command below.
                if (online->status == protocol::StatusCode(protocol::OnlineStatus::kUnavailable))
                    newsTitle_->SetText(ScreenText(names::kNewsUnavailableString).c_str());
                return 1;
            }
            // Recognised by its type and not by a number, since the list also comes unasked after
            // each change.
            if (const auto* const list = std::get_if<protocol::ContactList>(&*online->message)) {
                FillContacts(*list);
            } else if (online->status == protocol::StatusCode(protocol::OnlineStatus::kFlooded)) {
                AddLine(frontend::GetOnlineState().AccountName(), ScreenText(names::kFloodedString),
                        static_cast<int>(ChatEventType::kError));
            }
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
