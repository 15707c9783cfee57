// The program's road onto the online service, against a running tessera-online on loopback: the
// main menu's Online Service row connects to the server of the gateway list, the account screen
// shows the service's terms on New Account, creates an account, changes its password (a wrong
// present password is asked again), refuses a wrong password (the account name stays, the password box takes
// the focus) and logs in with the right one; the chat shows the channel's users, a whisper from
// another player of the service, and the contact the player adds; Leave goes back to the menu.
// The row's second use names the account of the first: the service asks for its password at once
// in the menu's login dialog, which takes a wrong password again and the right one to the chat.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "front_end_road_fixture.h"
#include "server_process.h"
#include "service_test_support.h"
#include "sqlite_storage.h"

#include "base/option_store.h"
#include "model/scene_model_instance.h"
#include "net/net_session.h"
#include "net/online_provider.h"
#include "platform/app/input_events.h"
#include "platform/support/registry.h"
#include "protocol/online_client_link.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/menu_frame.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/lan/network_lobby_screen.h"
#include "ui/frontend/menus/main_menu_names.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/online/account_checks.h"
#include "ui/frontend/online/account_dialog.h"
#include "ui/frontend/online/arranged_search_screen.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/online/contact_list.h"
#include "ui/frontend/online/external_link.h"
#include "ui/frontend/online/news_list.h"
#include "ui/frontend/online/online_account_screen.h"
#include "ui/frontend/online/online_chat_edit_box.h"
#include "ui/frontend/online/online_chat_screen.h"
#include "ui/frontend/online/online_create_game_screen.h"
#include "ui/frontend/online/online_game_list_screen.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/profile_bar_frame.h"
#include "ui/frontend/online/profile_portrait_frame.h"
#include "ui/frontend/online/profile_screen.h"
#include "ui/frontend/online/service_text_popup.h"
#include "ui/frontend/online/team_invite_dialog.h"
#include "ui/frontend/online/team_search_screen.h"
#include "ui/frontend/online/user_list.h"
#include "ui/frontend/online/user_menu.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_description.h"

namespace tessera {
namespace {

namespace objects = platform::objects;
namespace account = online_account_names;
namespace chat = online_chat_names;

// A road that gets stuck keeps returning from the same phase until this limit ends the program.
// The check for kDone at the end of the test then fails, along with the values that were not
// reached.
constexpr int kFrameLimit = 9000;
// SetUp writes this version into the service's map pool, and the raw players send it with their
// searches. Both sides use the one constant, so carol, dave and erin name the same pool as the one
// the program reads.
constexpr std::uint32_t kPoolVersion = 7;
// The entry for duels, under game type 0 of the pool. Carol's search has to name it to meet
// alice's.
constexpr std::uint8_t kPoolEntryId = 3;
// The entry for teams of two, under game type 2. It also tells carol's pending search result apart
// from others when she listens for her leader's search.
constexpr std::uint8_t kTeamEntryId = 4;

// The step the road takes next. The cases set their successor themselves, so the order here is not
// quite the order of the walk: kBackFromLobby is entered three times, after the created game, the
// arranged game and the team's game, and kArrangedSearching twice, before and after the cancel.
// The first leave goes through kLeft to the login dialog, the second ends in kLeftAgain.
enum class Phase {
    kMenu,
    kAccount,
    kCreated,
    kPasswordRefused,
    kPasswordChanged,
    kWrongPassword,
    kRightPassword,
    kChat,
    kWhisper,
    kMenuChoice,
    kMenuEscape,
    kMenuOutside,
    kContact,
    kServiceText,
    kNews,
    kChannels,
    kJoined,
    kGameList,
    kGameListed,
    kJoinRefused,
    kTypedSavedGameRefused,
    kCreateScreen,
    kNameTaken,
    kGameCreated,
    kBackFromLobby,
    kArrangedScreen,
    kArrangedSearching,
    kArrangedCancelled,
    kArrangedFound,
    kTeamInvite,
    kTeamForming,
    kTeamReady,
    kTeamSearching,
    kTeamFound,
    kProfileChoice,
    kProfileShown,
    kProfileAgain,
    kProfileSaved,
    kProfileQuickBack,
    kBackBeforeFade,
    kInvitationFading,
    kInvitationShown,
    kInvitationGone,
    kLeft,
    kLoginDialog,
    kLoginWrong,
    kLoginRight,
    kNewsTabEscape,
    kLeftAgain,
    kDone
};

// The other player: a provider of the test's own, logged in as "bob".
struct OtherPlayer {
    OnlineProvider provider;
    // Grows for the whole run and is searched from the front, so an answer is best looked up by
    // its request number. The handler that fills it holds a reference to this struct.
    std::vector<OnlineEvent> events;
    std::uint32_t now = 0;
    // Splits kChat in two: connecting and logging in come first, then waiting for bob to show in
    // alice's user list.
    bool loggedIn = false;
    bool whispered = false;
};

// A third player who speaks the service's protocol itself: it offers and joins games at the
// service without a game transport of its own, which would share the program's session.
struct RawPlayer {
    // Null until LogInRaw has connected it. Ask uses it without a check, so a raw player has to be
    // logged in before it asks for anything.
    std::unique_ptr<protocol::OnlineClientLink> link;
    template <class Message>
    std::optional<protocol::OnlineMessage> Ask(const Message& message) {
        // Waits inside the caller's frame. The service is a process of its own, so it can answer
        // while the program stands still; the program sees nothing of the exchange until its next
        // frames run.
        return link->WaitAnswer(link->Send(message), 10000);
    }
};

// What the walk saw, filled in phase by phase and checked after the program has ended. The
// defaults are values the test does not expect, such as true for blankNameCreating or kSettings
// for firstPanel, so a phase that was not reached fails its checks instead of passing by chance.
struct OnlineRoad {
    Phase phase = Phase::kMenu;
    int frames = 0;
    std::uint16_t port = 0;
    std::string fingerprint;
    // Things the road could not find or do, in words. Each entry becomes a failure of its own at
    // the start of the checks, which tells why the values after it were not reached.
    std::vector<std::string> missing;
    std::string termsShown;
    std::string createdMessage;
    std::string passwordRefusedMessage;
    bool oldPasswordEmptiedAndFocused = false;
    std::string passwordChangedMessage;
    bool backOnLoginPanel = false;
    std::string wrongPasswordMessage;
    std::string nameAfterWrongPassword;
    bool passwordFocusedAfterWrongPassword = false;
    bool chatShown = false;
    bool ownNameListed = false;
    TypeCode ownProduct = 0;
    std::string ownLevel;
    // The names the chat answered as the service frame entered it: own name, status, account.
    std::string chatEnteredNames;
    std::string whisperLine;
    std::string lastWhisperer;
    std::string contactShown;
    std::uint32_t contactColour = 0;
    std::string contactTooltip;
    // A copy of the actions of the menu opened on bob's row, in the order of its rows.
    std::vector<std::int32_t> menuActions;
    std::string menuWhisperLine;
    bool escapeClosedOnlyTheMenu = false;
    bool pressOutsideClosedTheMenu = false;
    // When the user menu was last used. The next phase waits 600 milliseconds from here before it
    // presses again.
    std::chrono::steady_clock::time_point menuAt;
    std::string serviceTextShown;
    bool escapeClosedOnlyThePopup = false;
    std::string webQuestion;
    std::vector<std::string> opened;
    bool backInMenu = false;
    std::string newsTitle;
    std::vector<std::string> newsLines;
    bool channelListed = false;
    std::string channelJoined;
    // -1 also marks that Escape has not been tried on the channels tab yet; kChannels takes its
    // first pass while it is negative.
    std::int32_t tabAfterChannelsEscape = -1;
    bool serviceKeptAfterChannelsEscape = false;
    bool serviceCommandEchoed = true;
    bool bareProfileCommandIgnored = false;
    std::string homeChannel;
    std::string dialogAccount;
    float checkProgress = 0.0f;
    std::string dialogQuestion;
    std::string dialogWrongPassword;
    bool dialogPasswordEmptied = false;
    bool dialogLoggedIn = false;
    // Back on a profile still fading in: the chat takes keys at once.
    bool keysOnAfterQuickBack = false;
    // The portrait model the profile picks.
    std::string portraitModel;
    // What the portrait frame holds: the model loaded, drawn through its own camera.
    std::string portraitShown;
    bool portraitDrawn = false;
    // Escape while the lower-left area fades over to an invitation, with keys on.
    bool escapeIgnoredWhileFading = false;
    // Escape on the chat and news tabs leaves the service for the main menu.
    bool chatTabEscapeLeaves = false;
    bool newsTabEscapeLeaves = false;
    bool backInMenuAgain = false;
    bool gameListShown = false;
    int tabAfterGameList = -1;
    // Compared by address with the chat found after the game list, to show that the same screen
    // came back and not a new one.
    const OnlineChatScreen* chatBeforeGameList = nullptr;
    bool chatKeptThroughGameList = false;
    std::string listedGame;
    std::string listedHost;
    std::string listedOpen;
    std::string typedSavedGameRefusal;
    bool typedSavedGameNotJoined = false;
    std::string nameAfterSelection;
    std::string blankNameRefusal;
    // Starts with a text no box would hold, since the expected value is the empty string and an
    // unread box must not pass for an emptied one.
    std::string blankNameBoxAfter = "(not read)";
    bool blankNameCreating = true;
    // The listing still runs after the rounds that ended with the whole list (status 42).
    bool listingKeptAfterRounds = false;
    // Escape while the join is under way: the screen stays and goes on joining.
    std::string savedGameJoinRefusal;
    bool savedGameNotJoined = false;
    bool escapeIgnoredWhileJoining = false;
    std::string joinRefusal;
    bool controlsBackAfterRefusal = false;
    std::string nameTakenRefusal;
    bool lobbyReached = false;
    std::string lobbyName;
    // The user menu's first row is one of its own, lit with the pointer over it.
    bool menuRowLit = false;
    // The login handed the provider the user's port setting.
    bool providerNumberHanded = false;
    // The create screen: its panel first and after the settings button; the kind boxes ticked
    // after a click on the second and another on it; the created game's flags.
    OnlineCreateGameScreen::Panel firstPanel = OnlineCreateGameScreen::Panel::kSettings;
    OnlineCreateGameScreen::Panel panelAfterButton = OnlineCreateGameScreen::Panel::kMap;
    bool settingsAreaShown = false;
    bool mapAreaHidden = false;
    // Two values a reading, the standard box and then the custom box, read once before and once
    // after each of two clicks: six values in all.
    std::vector<bool> kindsAfterClicks;
    std::uint32_t createdGameFlags = 0;
    std::uint32_t carolJoinStatus = 0;
    std::uint8_t carolSlot = 0;
    bool backInServiceAfterLobby = false;
    std::size_t arrangedEntries = 0;
    std::int32_t arrangedMaps = 0;
    std::uint32_t arrangedMask = 0;
    std::string arrangedStatus;
    std::string searchingText;
    std::int32_t arrangedEntryChosen = -1;
    // Tells the two passes through kArrangedSearching apart: the first cancels the search with
    // Escape, the second lets carol search too.
    bool escapeCancelTried = false;
    std::string cancellingText;
    // A cancelled search is expected to show no message, so the default must be something other
    // than the empty string.
    std::string popupAfterCancel = "(none looked at)";
    bool searchUsableAfterCancel = false;
    std::uint32_t carolSearchStatus = 0;
    bool arrangedLobbyReached = false;
    bool arrangedHost = false;
    // Steers kBackFromLobby: while false, the next stop is the arranged search. Set before the
    // lobby is left, so the way back already finds it.
    bool arrangedDone = false;
    std::vector<std::string> invitable;
    std::uint32_t carolAnswerStatus = 0;
    std::vector<std::string> teamShown;
    bool teamLeader = false;
    std::string emptyInviteMessage;
    bool inviteKeptAfterEmptyChoice = false;
    bool carolHeardTheSearch = false;
    std::uint32_t carolPartStatus = 0;
    std::uint32_t daveTeamStatus = 0;
    bool teamLobbyReached = false;
    bool teamHost = false;
    // As arrangedDone, for the step after it: while false the team search comes next, afterwards
    // the profile.
    bool teamDone = false;
    RawPlayer dave;
    RawPlayer erin;
    // Counts the frames in which the menu on alice's own row did not open yet; the road gives up
    // at 300.
    int menuTries = 0;
    bool profileShown = false;
    bool ownProfileEditable = false;
    std::string profileRecord;
    std::string profileTextSaved;
    // The title alice's profile showed before she edited her texts, and all three as bob read them.
    std::string profileTitleShown;
    std::string profileTextsBobRead;
    // The bar models the profile's definition gave its bars.
    std::string profileBarModels;
    // The service's database, where its operator gives alice her title.
    std::string database;
    // On the heap because the provider's handler keeps a reference to it, and made just when alice
    // has reached the chat. TearDown destroys it by hand.
    std::unique_ptr<OtherPlayer> other;
    RawPlayer carol;
};
// The step function gets no context of the test's, so it reaches the run through this pointer. It
// is set in SetUp before the walk is registered and cleared last in TearDown.
OnlineRoad* gRun = nullptr;

// Fires the control's click directly, without the pointer. A name that is not there, or is not a
// control, is passed over silently; the road then stays in its next phase and the frame limit
// shows it.
void Click(const char* const name) {
    if (auto* const control = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) control->FireClick(1);
}

// Sets the text without telling the box's change event. Edit is the one to use where the screen
// has to notice the change.
void Type(const char* const box, const char* const text) {
    if (auto* const edit = dynamic_cast<EditBoxFrame*>(GetFrameByName(box, 0))) edit->SetText(text, false);
}

// The box's text changed as typing changes it: its change event is told.
void Edit(EditBoxFrame& box, const char* const text) {
    box.SetText(text, true);
}

// The shown screen if the row is the current one and its screen has the type asked for, otherwise
// null. The phases use null as "not there yet" and try again in the next frame.
template <typename Screen>
Screen* Current(const int row) {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != row) return nullptr;
    return dynamic_cast<Screen*>(manager->currentScreen());
}

// The chat, the service frame's default sub-screen, while it is the one shown.
OnlineChatScreen* ChatScreen() {
    auto* const frame = Current<OnlineServiceScreen>(kOnlineServiceRow);
    return frame != nullptr ? dynamic_cast<OnlineChatScreen*>(frame->currentSubScreen()) : nullptr;
}

// Screens switch key input off while they fade. An Escape sent then would be swallowed, so phases
// that test Escape ask this first.
bool KeysOn() {
    return (GetInputEnable() & kInputKeys) != 0;
}

// Escape as the player presses it, through the program's key input.
void PressEscape() {
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    DispatchFrameEvent(escape);
}

// The popup's text, closed as its button closes it; empty when none is shown.
std::string TakePopup() {
    // Doubles as a test for a message: the phases wait by calling it until it returns something. A
    // visible popup without a text frame is closed as well but gives the empty string, which the
    // callers take as no message.
    MessagePopupFrame* const popup = GetMessagePopup();
    if (popup == nullptr || !popup->IsVisible()) return {};
    std::string text = popup->textFrame() != nullptr ? popup->textFrame()->GetText(false) : "";
    // The text was copied above, before the close; the 0 is the button's answer, where the web
    // question is answered with 1.
    CloseMessagePopup(0, true);
    return text;
}

std::string TextOf(const char* const name) {
    auto* const frame = dynamic_cast<TextFrame*>(GetFrameByName(name, 0));
    return frame != nullptr ? frame->GetText(false) : "";
}

// A press (and its release) of the mouse button at the point, the pointer moved there first.
void Press(const float x, const float y, const std::uint32_t button) {
    // The move comes first so that the frame under the point is the one that gets the press. The
    // move carries no button, the press has it both as its button and as held, and the release has
    // it as its button with nothing held any more.
    for (const std::uint32_t code : {kMouseMoveEvent, kMouseDownEvent, kMouseUpEvent}) {
        FrameMouseEvent event(code);
        event.x = x;
        event.y = y;
        event.buttonMask = code == kMouseMoveEvent ? 0 : button;
        event.heldMask = code == kMouseDownEvent ? button : 0;
        DispatchFrameEvent(event);
    }
}

// The middle of the list's row that shows the text; false when no row shows it.
// The text of a list's item: a user's name, or the text of a text entry.
std::string EntryText(const frontend::ListBoxFrame& list, const std::int32_t index) {
    // User rows hold a user and not a text, so they are tried first; an entry of neither kind, or
    // an index without an item, gives the empty string.
    if (const auto* user = dynamic_cast<const frontend::UserListEntry*>(list.GetItem(index)))
        return frontend::UserName(user->user);
    const auto* entry = dynamic_cast<const frontend::TextListEntry*>(list.GetItem(index));
    return entry != nullptr ? entry->text() : std::string();
}

// Leaves x and y alone when it returns false. Just the rows in view are looked at, so an item
// scrolled out of sight is not found.
bool RowMiddle(frontend::ListBoxFrame& list, const std::string& text, float& x, float& y) {
    // The rows are filled from the items here; without it they could still show the state before
    // the last change.
    list.Refresh();
    for (std::int32_t row = 0; row < list.RowCount(); ++row) {
        // Rows count from the top of the view, items from the start of the list: with the first
        // visible item 3, row 2 shows item 5.
        const std::int32_t index = list.FirstVisibleIndex() + row;
        UIRect rect;
        // The index is checked before the text is read, since a short list has more rows than
        // items. A row that has no place on the screen yet is passed over as well, and the caller
        // tries again in a later frame.
        if (index >= list.ItemCount() || EntryText(list, index) != text || !list.GetRow(row)->GetRect(rect))
            continue;
        x = (rect.left + rect.right) / 2.0f;
        y = (rect.bottom + rect.top) / 2.0f;
        return true;
    }
    return false;
}

// The right button on the user's row of the user list: the user menu; true when it opened.
bool OpenMenuOf(OnlineChatScreen& screen, const char* const user) {
    // Goes through a real press at the row's place, so it also tests that the list turns the
    // pointer's position into the right user. False while the row is not laid out yet or the menu
    // did not open.
    float x = 0.0f;
    float y = 0.0f;
    if (!RowMiddle(*screen.userList(), user, x, y)) return false;
    Press(x, y, 4);
    return screen.userMenu() != nullptr && screen.userMenu()->open();
}

bool OpenBobsMenu(OnlineChatScreen& screen) {
    return OpenMenuOf(screen, "bob");
}

// A press on the open menu's row of the action.
void ChooseInMenu(UserMenuFrame& menu, const std::int32_t action) {
    // The row is found from the action's place in the menu's own list, since the actions offered
    // depend on the user. The third action has index 2, so the press goes 2.5 row heights below
    // the top margin, the middle of its row; y grows upwards, hence the subtraction. An action the
    // menu does not hold would give the place below the last row.
    const auto& actions = menu.actions();
    const auto at = std::find(actions.begin(), actions.end(), action);
    UIRect rect;
    menu.GetRect(rect);
    const float row = static_cast<float>(at - actions.begin());
    // The menu must have been laid out, so this is called a frame or more after it was opened.
    Press(rect.left + 0.02f, rect.top - UserMenuFrame::kTopMargin - UserMenuFrame::kRowHeight * (row + 0.5f),
          1);
}

// Looks at the items, not the rows, so it finds entries that are scrolled out of view or not laid
// out yet.
bool Listed(const frontend::ListBoxFrame& list, const std::string& text) {
    for (std::int32_t i = 0; i < list.ItemCount(); ++i)
        if (EntryText(list, i) == text) return true;
    return false;
}

// Checks names the code uses against the definitions the data brings: strings, the screens'
// frames, the list rows and the login dialog. A name that is not defined goes into missing, so it
// is reported by name and not as an empty text somewhere later in the road.
void CheckBoundNames(OnlineRoad& run) {
    char text[256];
    const char* const strings[] = {
        main_menu_names::kOnlineTooltip,
        main_menu_names::kOnlineUnreachableString,
        main_menu_names::kOnlineFailedString,
        main_menu_names::kOnlineFileFailedString,
        main_menu_names::kOnlineVersionString,
        main_menu_names::kOnlineCertificateString,
        frontend::account_strings::kWrongPassword,
        frontend::account_strings::kAccountCreated,
        frontend::account_strings::kNameShort,
        frontend::account_strings::kPasswordShort,
        frontend::account_strings::kLoginPasswordFormat,
        account::kConnectionLostString,
        chat::kDefaultChannel,
        chat::kTitleFormat,
        chat::kJoinedFormat,
        chat::kNotConnectedString,
        contact_names::kTipLocated,
    };
    // A length of 0 counts as not defined, so a string defined as empty would be reported too.
    for (const char* const name : strings)
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missing.push_back(name);
    for (const char* const name : frontend::account_strings::kCreateRefusals)
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missing.push_back(name);
    // The screen table names the frame definition of each row, so a wrong name there is caught
    // before the road gets to that screen.
    for (const int row : {kOnlineAccountRow, kOnlineServiceRow})
        if (FindDefinition(GetScreenTableRow(row).name) == nullptr)
            run.missing.push_back(GetScreenTableRow(row).name);
    if (FindDefinition(chat::kListDefinition) == nullptr) run.missing.push_back(chat::kListDefinition);
    if (FindDefinition(chat::kUserListDefinition) == nullptr)
        run.missing.push_back(chat::kUserListDefinition);
    if (FindDefinition(OnlineLoginRow::kDialogDefinition) == nullptr)
        run.missing.push_back(OnlineLoginRow::kDialogDefinition);
}

// Runs the other player's provider once; the event of the code (and number) when it has come.
const OnlineEvent* PumpOther(OtherPlayer& other, const std::uint32_t code, const std::uint32_t number = 0) {
    // The provider does its work inside Update, so bob's connection moves just when this is
    // called; the clock goes on by 16 a call. The phases that wait on something bob does therefore
    // call it each frame, even where they do not use the result.
    other.provider.Update(other.now += 16);
    // Looks through the whole history from its start, so an event of an earlier call is found
    // again. The pointer holds until a later Update adds an event.
    for (const OnlineEvent& event : other.events)
        if (event.code == code && (number == 0 || event.requestNumber == number)) return &event;
    return nullptr;
}

// Runs it until the answer to the request comes, at most ten seconds.
const OnlineEvent* AwaitOther(OtherPlayer& other, const std::uint32_t code, const std::uint32_t number) {
    // Holds the program's frame until the answer is there, pumping without a pause. That works
    // because bob's answer depends on the service alone, not on the program.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end)
        if (const OnlineEvent* event = PumpOther(other, code, number)) return event;
    return nullptr;
}

// The sub-screen of the service frame while it is the one shown.
template <class Screen>
Screen* SubScreen() {
    // The game list, the create screen, the searches and the profile are all sub-screens of the
    // one service frame. A null result covers both another screen and another sub-screen.
    auto* const frame = Current<OnlineServiceScreen>(kOnlineServiceRow);
    return frame != nullptr ? dynamic_cast<Screen*>(frame->currentSubScreen()) : nullptr;
}

// A raw player logs in on a link of its own; false when the service does not take it.
bool LogInRaw(OnlineRoad& run, RawPlayer& player, const std::string& name) {
    std::string error;
    // The link is given the fingerprint directly, where the providers read the pin from the
    // registry.
    player.link = protocol::OnlineClientLink::Connect("127.0.0.1", run.port, run.fingerprint, error);
    if (player.link == nullptr) return false;
    // The hello opens the conversation, then the account is made and used. The answer to the
    // creation is not looked at: if it failed, the login after it is refused and false is
    // returned.
    player.Ask(protocol::Hello{1, "tessera", ""});
    player.Ask(protocol::CreateAccount{name, "secret4"});
    const auto login = player.Ask(protocol::LogIn{name, "secret4"});
    const auto* reply = login ? std::get_if<protocol::LogInReply>(&*login) : nullptr;
    // Status 1 is success in the service's replies, here and in the phases below.
    if (reply == nullptr || reply->status != 1) return false;
    // The link needs the session's token for what it sends after the login, so this comes before a
    // raw player creates, joins or searches.
    player.link->SetToken(reply->sessionToken);
    return true;
}

bool LogInCarol(OnlineRoad& run) {
    return LogInRaw(run, run.carol, "carol");
}

// The next message of the kind the service sent the raw player unasked that the test takes; none
// within five seconds.
template <class Message, class Test>
std::optional<Message> NextOf(RawPlayer& player, const Test& test) {
    // Messages that are of another kind, or that the test does not take, are read and dropped. Two
    // calls in a row must therefore ask in the order the service sends: carol takes the message
    // that her team was formed before she listens for the search that follows it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        const auto frame = player.link->Wait(100);
        if (!frame || !frame->message) continue;
        if (const auto* message = std::get_if<Message>(&*frame->message);
            message != nullptr && test(*message))
            return *message;
    }
    return std::nullopt;
}

// The team's id, once the service formed it.
std::uint32_t FormedTeam(RawPlayer& player) {
    // The message also comes with other statuses, which are passed over. 0 stands for no team
    // within the time, and is sent on as it is in the searches, so such a run fails at their
    // statuses.
    const auto formed =
        NextOf<protocol::GroupFormed>(player, [](const protocol::GroupFormed& g) { return g.status == 1; });
    return formed ? formed->group : 0;
}

// The game's listed id at the service; 0 when it is not listed.
std::uint32_t ListedGameId(RawPlayer& player, const std::string& name) {
    // Asks by name and takes the first game of the answer, which is enough as the service keeps
    // the names of open games apart. An unanswered request also gives 0.
    const auto answer = player.Ask(protocol::ListGames{name});
    const auto* listing = answer ? std::get_if<protocol::GameListing>(&*answer) : nullptr;
    return listing != nullptr && !listing->games.empty() ? listing->games.front().gameId : 0;
}

// Runs once a frame while the program plays and does the step of the present phase. A case that
// finds its screen, message or answer not there yet returns without changing the phase and is
// entered again in the next frame, so the lines before such a return must bear repeating. A step
// that cannot be done is written to missing and leads to kDone. The raw players' requests block
// inside the frame; the program's own requests need further frames to be answered.
int StepFrames(std::int32_t, objects::Event*) {
    OnlineRoad& run = *gRun;
    ++run.frames;
    switch (run.phase) {
        case Phase::kMenu:
            // The first two frames pass untouched even when the menu is already there.
            if (Current<MainMenuScreen>(kFirstScreenRow) == nullptr || run.frames < 3) return 1;
            // Done here because the definitions are loaded once the menu is shown; the phase
            // changes in the same pass, so it runs once.
            CheckBoundNames(run);
            Click(MainMenuScreen::kOnlineButtonName);
            run.phase = Phase::kAccount;
            return 1;
        case Phase::kAccount: {
            OnlineAccountScreen* const screen = Current<OnlineAccountScreen>(kOnlineAccountRow);
            if (screen == nullptr) {
                // A refused connection shows its message on the menu: the road ends there.
                if (const std::string refusal = TakePopup(); !refusal.empty()) {
                    // Without this way out a failed connection would leave the road waiting for
                    // the account screen until the frame limit, and the reason in the popup would
                    // be lost.
                    run.missing.push_back("a connection, refused with: " + refusal);
                    run.phase = Phase::kDone;
                }
                return 1;
            }
            // New Account shows the service's terms first; their button opens the create panel.
            Click(account::kNewAccountButton);
            // Read in the same frame as the click: the button has to switch the screen to its text
            // panel at once, with a text that offers the create button. The first line is enough
            // to tell the service's terms from another text.
            if (screen->mode() == OnlineAccountScreen::Mode::kText && screen->textOffersCreate())
                if (auto* const terms = dynamic_cast<TextAreaFrame*>(GetFrameByName(account::kTextLines, 0)))
                    if (!terms->lines().empty()) run.termsShown = terms->lines().front();
            Click(account::kTextCreateButton);
            // The account all later steps use. The password set here is the first of two: secret1
            // now, secret3 after the change.
            Type(account::kCreateNameBox, "alice");
            Type(account::kCreatePasswordBox, "secret1");
            Type(account::kCreateConfirmBox, "secret1");
            Click(account::kCreateOkButton);
            run.phase = Phase::kCreated;
            return 1;
        }
        case Phase::kCreated: {
            // The message closes as it is read, which frees the account screen for the next panel.
            run.createdMessage = TakePopup();
            if (run.createdMessage.empty()) return 1;
            // The change-password panel: a wrong present password first.
            Click(account::kChangePasswordButton);
            Type(account::kPasswordNameBox, "alice");
            // The wrong password is the present one; the new one and its repeat agree, so what is
            // refused can just be the present one.
            Type(account::kOldPasswordBox, "not-it");
            Type(account::kNewPasswordBox, "secret3");
            Type(account::kNewConfirmBox, "secret3");
            Click(account::kPasswordOkButton);
            run.phase = Phase::kPasswordRefused;
            return 1;
        }
        case Phase::kPasswordRefused: {
            OnlineAccountScreen* const screen = Current<OnlineAccountScreen>(kOnlineAccountRow);
            if (screen == nullptr) return 1;
            run.passwordRefusedMessage = TakePopup();
            if (run.passwordRefusedMessage.empty()) return 1;
            // changeBox(1) is the box of the present password. It is read before the lines below
            // fill it again.
            run.oldPasswordEmptiedAndFocused =
                screen->changeBox(1)->GetText().empty() && screen->focusedBox() == screen->changeBox(1);
            // The name is not typed again: the refusal has to have kept it, or the change would
            // fail.
            Type(account::kOldPasswordBox, "secret1");
            Type(account::kNewPasswordBox, "secret3");
            Type(account::kNewConfirmBox, "secret3");
            Click(account::kPasswordOkButton);
            run.phase = Phase::kPasswordChanged;
            return 1;
        }
        case Phase::kPasswordChanged: {
            OnlineAccountScreen* const screen = Current<OnlineAccountScreen>(kOnlineAccountRow);
            if (screen == nullptr) return 1;
            run.passwordChangedMessage = TakePopup();
            if (run.passwordChangedMessage.empty()) return 1;
            // A successful change goes back to the login panel by itself. This is read before the
            // login below, which works on that panel.
            run.backOnLoginPanel = screen->mode() == OnlineAccountScreen::Mode::kLogIn;
            // No name is typed here either, so the login relies on the name box of that panel
            // already holding alice.
            Type(account::kPasswordBox, "not-it");
            Click(account::kLogInButton);
            run.phase = Phase::kWrongPassword;
            return 1;
        }
        case Phase::kWrongPassword: {
            OnlineAccountScreen* const screen = Current<OnlineAccountScreen>(kOnlineAccountRow);
            if (screen == nullptr) return 1;
            run.wrongPasswordMessage = TakePopup();
            if (run.wrongPasswordMessage.empty()) return 1;
            // Read before the second try, as that try logs in with the name the box has kept.
            run.nameAfterWrongPassword = screen->nameBox()->GetText();
            run.passwordFocusedAfterWrongPassword = screen->focusedBox() == screen->passwordBox();
            Type(account::kPasswordBox, "secret3");
            Click(account::kLogInButton);
            run.phase = Phase::kRightPassword;
            return 1;
        }
        case Phase::kRightPassword: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr) return 1;
            // This and the port check are repeated in each frame until alice is in the list, which
            // does no harm as they give the same result.
            run.chatShown = true;
            if (const auto* const provider =
                    dynamic_cast<const OnlineProvider*>(GetNetSession()->Provider())) {
                std::int32_t port = 0;
                // Both halves are needed: the option has to exist, and the provider has to hold
                // the same number. A default that happens to be 0 on both sides does not pass when
                // the option cannot be read.
                run.providerNumberHanded = GetOptionStore()->GetNumber(37, port) &&
                                           provider->Number() == static_cast<std::uint32_t>(port);
            }
            // The channel's users come from the service after the chat is shown. From here on the
            // phase runs through once, so bob is made a single time.
            if (!Listed(*screen->userList(), "alice")) return 1;
            run.ownNameListed = true;
            {
                const frontend::OnlineState& state = frontend::GetOnlineState();
                // The three names the chat keeps for the player, joined by bars so that one
                // comparison covers them. With alice logged in this gives "entered alice|XLRQ 1 0
                // 0|alice".
                run.chatEnteredNames = std::string(state.chatEntered ? "entered " : "not entered ") +
                                       state.OwnName() + "|" + state.LoginText() + "|" + state.AccountName();
            }
            {
                UserListFrame& users = *screen->userList();
                const frontend::UserListEntry* const own = users.EntryAt(users.Find("alice"));
                // Find gives the index of the row. The entry is checked for null, and an absent
                // one leaves values the test does not expect.
                run.ownProduct = own != nullptr ? own->user.product : 0;
                run.ownLevel = own != nullptr ? frontend::ShownLevel(own->user) : "";
            }
            run.other = std::make_unique<OtherPlayer>();
            // The handler's reference is to the struct on the heap, which does not move when the
            // phases change.
            OtherPlayer& other = *run.other;
            other.provider.SetEventHandler(
                [&other](const OnlineEvent& event) { other.events.push_back(event); });
            NetConnectData data;
            // Bob connects to the same service from inside the program. His provider checks the
            // pin in the registry, which SetUp wrote for the program, so he needs none of his own.
            data.address = "127.0.0.1:" + std::to_string(run.port);
            if (!other.provider.Start(data)) run.missing.push_back("the other player's connection");
            run.phase = Phase::kChat;
            return 1;
        }
        case Phase::kChat: {
            OtherPlayer& other = *run.other;
            if (!other.loggedIn) {
                // Until the connection stands there is nothing to ask. Once it does, the account
                // and the login are done within this one frame.
                if (PumpOther(other, online_event::kConnected) == nullptr) return 1;
                const std::uint32_t created = other.provider.OnlineCreateAccount("bob", "secret2");
                // No answer to the creation gives a login number of 0, and that ends the road
                // below. The status of the creation is not read, since a refused one makes the
                // login fail.
                const std::uint32_t login =
                    AwaitOther(other, online_event::kAccountCreated, created) != nullptr
                        ? other.provider.OnlineLogIn("bob", "secret2")
                        : 0;
                const OnlineEvent* answer =
                    login != 0 ? AwaitOther(other, online_event::kLoggedIn, login) : nullptr;
                if (answer == nullptr || answer->status != 1) {
                    run.missing.push_back("the other player's login");
                    run.phase = Phase::kDone;
                    return 1;
                }
                other.loggedIn = true;
                // The channel alice is in by default. Bob has to be there for her list to show
                // him, which the next pass waits for.
                other.provider.OnlineJoinChannel("Tessera");
                return 1;
            }
            // Keeps bob's connection running while alice's list is waited for; the event itself is
            // not used.
            PumpOther(other, online_event::kChatEvent);
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr || !Listed(*screen->userList(), "bob")) return 1;
            // Sent once alice's list shows bob, so the menu steps that follow find his row.
            other.provider.OnlineSendCommand("/w alice meet me in the west");
            run.phase = Phase::kWhisper;
            return 1;
        }
        case Phase::kWhisper: {
            PumpOther(*run.other, online_event::kChatEvent);
            OnlineChatScreen* const screen = ChatScreen();
            // The name of the last whisperer is set when the whisper arrives, so it marks the
            // moment at which the last line of the chat is that whisper.
            if (screen == nullptr || screen->lastWhisperer().empty()) return 1;
            run.lastWhisperer = screen->lastWhisperer();
            run.whisperLine = screen->lines()->lines().back();
            // The right button on bob's row opens the user menu.
            if (!OpenBobsMenu(*screen)) {
                run.missing.push_back("the user menu on bob's row");
                run.phase = Phase::kDone;
                return 1;
            }
            run.menuActions = screen->userMenu()->actions();
            // The light is read while the pointer is over the row and taken off again, so that the
            // press in the next phase starts from an unlit menu.
            if (auto* const row = dynamic_cast<UserMenuRow*>(screen->userMenu()->GetRow(0))) {
                row->OnMouseEnter();
                run.menuRowLit = row->mouseOverShown();
                row->OnMouseLeave();
            }
            // The menu was opened in this frame and has no place on the screen yet, so the press
            // on its row waits for the next.
            run.phase = Phase::kMenuChoice;
            return 1;
        }
        case Phase::kMenuChoice: {
            // The menu has its place now: a press on its first row whispers to bob.
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr) return 1;
            UserMenuFrame& menu = *screen->userMenu();
            UIRect rect;
            menu.GetRect(rect);
            // Half a row below the top margin is the middle of the first row.
            Press(rect.left + 0.02f, rect.top - UserMenuFrame::kTopMargin - UserMenuFrame::kRowHeight / 2, 1);
            // An action has to close the menu, so an open one is reported in place of the text.
            // The whisper action leaves the command with bob's name in the box, ready for the
            // message.
            run.menuWhisperLine = menu.open() ? "(still open)" : screen->editBox()->GetText();
            // Emptied again, so the command does not stand in the box during the later steps.
            screen->editBox()->SetText("", false);
            run.menuAt = std::chrono::steady_clock::now();
            run.phase = Phase::kMenuEscape;
            return 1;
        }
        case Phase::kMenuEscape: {
            // Past the rows' double-click time, so that the next press is a click of its own.
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr ||
                std::chrono::steady_clock::now() - run.menuAt < std::chrono::milliseconds(600))
                return 1;
            if (!OpenBobsMenu(*screen)) run.missing.push_back("the user menu again");
            FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
            DispatchFrameEvent(escape);
            // Three things together: the menu has closed, the chat is still the screen shown, and
            // the service is not being left. Escape on the bare chat does leave it, so the last
            // two show that the menu kept the key to itself.
            run.escapeClosedOnlyTheMenu =
                !screen->userMenu()->open() && ChatScreen() == screen && !screen->leavingService();
            run.menuAt = std::chrono::steady_clock::now();
            run.phase = Phase::kMenuOutside;
            return 1;
        }
        case Phase::kMenuOutside: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr ||
                std::chrono::steady_clock::now() - run.menuAt < std::chrono::milliseconds(600))
                return 1;
            if (!OpenBobsMenu(*screen)) run.missing.push_back("the user menu a third time");
            // A point well away from the menu. The press has to close the menu and do nothing
            // else.
            Press(0.01f, 0.59f, 1);
            run.pressOutsideClosedTheMenu = !screen->userMenu()->open() && ChatScreen() == screen;
            Click(chat::kContactsButton);
            Type(chat::kContactNameBox, "bob");
            Click(chat::kAddContactButton);
            run.phase = Phase::kContact;
            return 1;
        }
        case Phase::kContact: {
            PumpOther(*run.other, online_event::kChatEvent);
            OnlineChatScreen* const screen = ChatScreen();
            // The contact comes back from the service, so the list fills some frames after the
            // button. Bob is pumped meanwhile, since the tooltip tells that he is logged on and
            // where.
            if (screen == nullptr || screen->contactList()->ItemCount() == 0) return 1;
            if (const auto* entry =
                    dynamic_cast<const frontend::ContactListEntry*>(screen->contactList()->GetItem(0))) {
                // Name and colour are taken from the list's entry; the colour is the one for a
                // contact whose place is known.
                run.contactShown = entry->name;
                run.contactColour = frontend::ContactColour(*entry);
            }
            // The row's tooltip tells where the contact is.
            screen->contactList()->Refresh();
            if (auto* const row = dynamic_cast<ContactRow*>(screen->contactList()->GetRow(0)))
                run.contactTooltip = row->tooltip();
            // F1 in the chat's box opens the service's text.
            SetFocus(screen->editBox(), true, 0, nullptr);
            FrameKeyEvent f1(kKeyDownEvent, platform::app::kInterfaceKeyF1);
            DispatchFrameEvent(f1);
            run.phase = Phase::kServiceText;
            return 1;
        }
        case Phase::kServiceText: {
            OnlineChatScreen* const screen = ChatScreen();
            ServiceTextPopup* const popup = screen != nullptr ? screen->serviceTextPopup() : nullptr;
            // Not waited for: the popup has to be open one frame after the key, or the road ends
            // here.
            if (popup == nullptr || !popup->open()) {
                run.missing.push_back("the service's text after F1");
                run.phase = Phase::kDone;
                return 1;
            }
            if (!popup->lines()->lines().empty()) run.serviceTextShown = popup->lines()->lines().front();
            // Escape closes the popup, and only the popup.
            FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
            DispatchFrameEvent(escape);
            // The same three conditions as for the user menu: the popup is gone, the chat is still
            // there, and the service is not being left.
            run.escapeClosedOnlyThePopup =
                !popup->open() && ChatScreen() == screen && !screen->leavingService();
            // The web address: asked once, then opened at once.
            Click(chat::kWebButton);
            MessagePopupFrame* const question = GetMessagePopup();
            if (question != nullptr && question->IsVisible() && question->textFrame() != nullptr)
                run.webQuestion = question->textFrame()->GetText(false);
            // The answer 1 accepts the question, which opens the address the first time.
            CloseMessagePopup(1, true);
            Click(chat::kWebButton);
            // The question is asked once, so a popup after the second click is an error. The
            // address is then opened directly, and opened holds it twice.
            if (!TakePopup().empty()) run.missing.push_back("no second question for the web address");
            Click(chat::kNewsButton);
            run.phase = Phase::kNews;
            return 1;
        }
        case Phase::kNews: {
            OnlineChatScreen* const screen = ChatScreen();
            // Both conditions are needed, because the tab changes with the click and the news come
            // from the service later. The file in SetUp has two items.
            if (screen == nullptr || screen->tab() != OnlineChatScreen::kNewsTab ||
                screen->newsList()->ItemCount() < 2)
                return 1;
            run.newsTitle = screen->newsTitle()->GetText(false);
            // Each item adds its date line and then its text, marked when new, so two items give
            // four lines in the order shown.
            for (std::int32_t i = 0; i < screen->newsList()->ItemCount(); ++i) {
                const frontend::NewsListEntry& item = *screen->newsList()->EntryAt(i);
                run.newsLines.push_back(item.title);
                run.newsLines.push_back(item.text + (item.isNew ? " (new)" : ""));
            }
            Click(chat::kNewsBackButton);
            Click(chat::kChannelsButton);
            run.phase = Phase::kChannels;
            return 1;
        }
        case Phase::kChannels: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr || screen->tab() != OnlineChatScreen::kChannelTab ||
                screen->channelList()->ItemCount() == 0)
                return 1;
            run.channelListed = Listed(*screen->channelList(), "Tessera");
            // The phase is walked twice. The first pass presses Escape, notes the tab it led to
            // and opens the channels again; the second finds the tab number set and joins the
            // channel.
            if (run.tabAfterChannelsEscape < 0) {
                // Escape on the channels tab only goes back to the tab before it.
                FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
                DispatchFrameEvent(escape);
                run.tabAfterChannelsEscape = screen->tab();
                run.serviceKeptAfterChannelsEscape = ChatScreen() == screen && !screen->leavingService();
                Click(chat::kChannelsButton);
                return 1;
            }
            Type(chat::kChannelNameBox, "Elsewhere");
            Click(chat::kJoinButton);
            run.phase = Phase::kJoined;
            return 1;
        }
        case Phase::kJoined: {
            OnlineChatScreen* const screen = ChatScreen();
            // The tab changes back and the state names the new channel when the service has
            // confirmed the move. Waiting for both keeps the values below from being read too
            // early.
            if (screen == nullptr || screen->tab() != OnlineChatScreen::kChatTab ||
                frontend::GetOnlineState().Channel() != "Elsewhere")
                return 1;
            run.channelJoined = frontend::GetOnlineState().Channel();
            // Read after the move: it must still be the channel entered at the login and not the
            // one joined now.
            run.homeChannel = frontend::GetOnlineState().HomeChannel();
            // The games are opened from the channels tab: coming back shows the chat, the same
            // screen with its lines.
            run.chatBeforeGameList = screen;
            Click(chat::kChannelsButton);
            Click(chat::kGamesButton);
            run.phase = Phase::kGameList;
            return 1;
        }
        case Phase::kLeft: {
            MainMenuScreen* const menu = Current<MainMenuScreen>(kFirstScreenRow);
            // The menu can be shown while it still finishes leaving the service; a click would do
            // nothing until it is no longer busy.
            if (menu == nullptr || menu->busy()) return 1;
            run.backInMenu = true;
            Click(MainMenuScreen::kOnlineButtonName);
            run.phase = Phase::kLoginDialog;
            return 1;
        }
        case Phase::kLoginDialog: {
            MainMenuScreen* const menu = Current<MainMenuScreen>(kFirstScreenRow);
            if (menu == nullptr) return 1;
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("the login dialog, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            AccountDialog* const dialog = menu->onlineLogin().dialog();
            // The dialog opens while it is still connecting. The mode changes once the service has
            // said which account it knows, and then it takes a password.
            if (!menu->onlineLogin().open() || dialog->mode() != AccountDialog::kStepMode) return 1;
            run.dialogAccount = menu->onlineLogin().account();
            run.checkProgress = dialog->GetProgress();
            // Kept to tell the refusal apart: the same text frame shows both the question and the
            // message for a wrong password.
            run.dialogQuestion = TextOf(account_dialog_names::kSecondText);
            dialog->passwordBox()->SetText("not-it", false);
            Click(account_dialog_names::kAccept);
            run.phase = Phase::kLoginWrong;
            return 1;
        }
        case Phase::kLoginWrong: {
            MainMenuScreen* const menu = Current<MainMenuScreen>(kFirstScreenRow);
            if (menu == nullptr || !menu->onlineLogin().open()) return 1;
            const std::string text = TextOf(account_dialog_names::kSecondText);
            // The dialog shows no popup for a wrong password, so a changed text is the sign that
            // the answer has come.
            if (text == run.dialogQuestion) return 1;
            run.dialogWrongPassword = text;
            AccountDialog* const dialog = menu->onlineLogin().dialog();
            // Read before the right password is typed into the same box.
            run.dialogPasswordEmptied = dialog->password().empty();
            dialog->passwordBox()->SetText("secret3", false);
            Click(account_dialog_names::kAccept);
            run.phase = Phase::kLoginRight;
            return 1;
        }
        case Phase::kLoginRight: {
            OnlineChatScreen* const screen = ChatScreen();
            // While the chat is not there, a popup would be a refused login; with neither, the
            // road waits.
            if (screen == nullptr) {
                if (const std::string refusal = TakePopup(); !refusal.empty()) {
                    run.missing.push_back("the dialog's login, refused with: " + refusal);
                    run.phase = Phase::kDone;
                }
                return 1;
            }
            run.dialogLoggedIn = true;
            Click(chat::kNewsButton);
            run.phase = Phase::kNewsTabEscape;
            return 1;
        }
        case Phase::kNewsTabEscape: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr || screen->tab() != OnlineChatScreen::kNewsTab) return 1;
            // The screen fades in after the login: keys reach it once it has.
            if (!KeysOn()) return 1;
            PressEscape();
            run.newsTabEscapeLeaves = screen->leavingService();
            // If Escape did not leave the service there is no menu to wait for, and kDone lets the
            // frame limit end the run.
            run.phase = run.newsTabEscapeLeaves ? Phase::kLeftAgain : Phase::kDone;
            return 1;
        }
        case Phase::kGameList: {
            OnlineGameListScreen* const list = SubScreen<OnlineGameListScreen>();
            // The listing has to run before carol's game exists, so the game is found by a later
            // round of it and not by the first request.
            if (list == nullptr || !list->listing()) return 1;
            run.gameListShown = true;
            // Carol offers a game continued from her saved game at the service; the list shows it
            // within a listing round.
            frontend::GameDescription description;
            frontend::SetDescriptionText(description.name, "carols duel");
            frontend::SetDescriptionText(description.mapPath, "saves\\carols duel.tsav");
            description.playerCount = 2;
            // The saved-game flag makes a joiner need its own copy of the file. Alice has none,
            // which the refusals below build on.
            description.gameFlags = 1 | frontend::kGameFlagSavedGame;
            GameDescription entry;
            // Carol's entry is written by the program's own function, so the list reads it as it
            // would that of another copy of the program.
            frontend::WriteGameEntry(description, entry);
            protocol::CreateGame create;
            create.entry = entry.bytes;
            // Carol takes one of the two places herself, which leaves the "1 open" the details
            // show.
            create.places = 2;
            // The login comes first; when it fails nothing is asked, and the road ends with the
            // same entry as for a refused game.
            const auto created = LogInCarol(run) ? run.carol.Ask(create) : std::nullopt;
            const auto* game = created ? std::get_if<protocol::GameJoined>(&*created) : nullptr;
            if (game == nullptr || game->status != 1) {
                run.missing.push_back("carol's game");
                run.phase = Phase::kDone;
                return 1;
            }
            run.phase = Phase::kGameListed;
            return 1;
        }
        case Phase::kGameListed: {
            OnlineGameListScreen* const list = SubScreen<OnlineGameListScreen>();
            if (list == nullptr || list->rows().rows().empty()) return 1;
            run.listedGame = frontend::OnlineGameRowText(list->rows().rows().front());
            // Choosing the row shows its game.
            list->list()->SetSelectedIndex(0, true);
            run.listedHost = list->hostText()->GetText(false);
            run.listedOpen = list->openText()->GetText(false);
            run.nameAfterSelection = list->nameBox()->GetText();
            // Some rounds have ended by now with the whole list, and the listing must not have
            // stopped with them.
            run.listingKeptAfterRounds = list->listing();
            // Another name typed joins by that name, which the service does not know.
            list->nameBox()->SetText("nobodys game", false);
            Click(online_game_names::kListJoinButton);
            // Sent in the same frame as the click. No answer can have been handled in between, so
            // the join is certainly under way when the key arrives.
            FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
            DispatchFrameEvent(escape);
            run.escapeIgnoredWhileJoining =
                SubScreen<OnlineGameListScreen>() == list && list->joining() && !list->leavingService();
            run.phase = Phase::kJoinRefused;
            return 1;
        }
        case Phase::kJoinRefused: {
            OnlineGameListScreen* const list = SubScreen<OnlineGameListScreen>();
            if (list == nullptr) return 1;
            // The refusal comes from the service a few frames later; until then the phase waits.
            run.joinRefusal = TakePopup();
            if (run.joinRefusal.empty()) return 1;
            run.controlsBackAfterRefusal = !list->joining() && list->list()->IsEnabled();
            // Alice has no copy of carol's saved game: choosing it and joining asks nobody.
            if (!list->rows().rows().empty()) {
                // The row may still be selected from before. Choosing nothing first makes the
                // choice of row 0 a change again.
                list->list()->SetSelectedIndex(-1, true);
                list->list()->SetSelectedIndex(0, true);
                Click(online_game_names::kListJoinButton);
                // The popup has to be there in the same frame, without waiting for the service:
                // the file is looked for before a join is sent.
                run.savedGameJoinRefusal = TakePopup();
                // After the refusal nothing is selected and the host's name is gone, so a second
                // click could not try the same game again unseen.
                run.savedGameNotJoined = !list->joining() && list->rows().Selected() == nullptr &&
                                         list->hostText()->GetText(false).empty();
            }
            // Its name typed (in other letter cases): the service names the game, and the same
            // check refuses it before any join is sent.
            list->nameBox()->SetText("Carols Duel", false);
            Click(online_game_names::kListJoinButton);
            run.phase = Phase::kTypedSavedGameRefused;
            return 1;
        }
        case Phase::kTypedSavedGameRefused: {
            OnlineGameListScreen* const list = SubScreen<OnlineGameListScreen>();
            if (list == nullptr) return 1;
            run.typedSavedGameRefusal = TakePopup();
            if (run.typedSavedGameRefusal.empty()) return 1;
            // Carol asks the service for her own game. One player in it is carol herself, which
            // proves that alice's join did not reach it.
            const auto listed = run.carol.Ask(protocol::ListGames{"carols duel"});
            const auto* listing = listed ? std::get_if<protocol::GameListing>(&*listed) : nullptr;
            run.typedSavedGameNotJoined = !list->joining() && listing != nullptr &&
                                          listing->games.size() == 1 && listing->games[0].players == 1;
            Click(online_game_names::kListBackButton);
            // The chat has to be back in the same frame as the click. If it is not, the tab stays
            // at -1 and the test fails.
            if (OnlineChatScreen* const chat = ChatScreen()) {
                run.tabAfterGameList = chat->tab();
                run.chatKeptThroughGameList = chat == run.chatBeforeGameList;
            }
            Click(chat::kCreateGameButton);
            run.phase = Phase::kCreateScreen;
            return 1;
        }
        case Phase::kCreateScreen: {
            OnlineCreateGameScreen* const screen = SubScreen<OnlineCreateGameScreen>();
            // The create button needs a map, so the step waits until the list has chosen one.
            if (screen == nullptr || !screen->mapList()->IsFileSelected()) return 1;
            run.firstPanel = screen->shownPanel();
            Click(online_game_names::kCreateSettingsPanelButton);
            // Read right after the click on the settings button. The two areas are looked at as
            // well, since the panel's value alone does not show that the other area was hidden.
            run.panelAfterButton = screen->shownPanel();
            const Frame* const settingsArea = GetFrameByName(online_game_names::kCreateSettingsArea, 0);
            const Frame* const mapArea = GetFrameByName(online_game_names::kCreateMapInfoArea, 0);
            run.settingsAreaShown = settingsArea != nullptr && settingsArea->IsVisible();
            run.mapAreaHidden = mapArea != nullptr && !mapArea->IsVisible();
            Click(online_game_names::kCreateMapPanelButton);
            // Appends the state of the two boxes, standard first. A box that cannot be found reads
            // as not ticked.
            const auto ticks = [&] {
                for (const char* box :
                     {online_game_names::kCreateStandardBox, online_game_names::kCreateCustomBox}) {
                    const auto* const frame = dynamic_cast<const CheckBoxFrame*>(GetFrameByName(box, 0));
                    run.kindsAfterClicks.push_back(frame != nullptr && frame->IsChecked());
                }
            };
            ticks();
            // As a press on it: the box toggles and tells the screen.
            auto* const custom =
                dynamic_cast<CheckBoxFrame*>(GetFrameByName(online_game_names::kCreateCustomBox, 0));
            // Two clicks on the custom box. Before them the boxes read true and false; the first
            // click moves the tick, giving false and true; the second finds the box ticked and
            // must leave it so, giving false and true again. Without the box there are just two
            // values, and the comparison fails.
            for (int n = 0; n < 2 && custom != nullptr; ++n) {
                custom->OnClick(FrameMouseEvent());
                ticks();
            }
            // A name of blanks only is no name: refused, and the box is emptied.
            screen->nameBox()->SetText("   ", false);
            Click(online_game_names::kCreateButton);
            // The refusal has to come at once, without a request to the service; creating shows
            // that none was begun.
            run.blankNameRefusal = TakePopup();
            run.blankNameBoxAfter = screen->nameBox()->GetText();
            run.blankNameCreating = screen->creating();
            // Game names are told apart without their case: carol's is open.
            screen->nameBox()->SetText("Carols Duel", false);
            Click(online_game_names::kCreateButton);
            run.phase = Phase::kNameTaken;
            return 1;
        }
        case Phase::kNameTaken: {
            OnlineCreateGameScreen* const screen = SubScreen<OnlineCreateGameScreen>();
            if (screen == nullptr) return 1;
            run.nameTakenRefusal = TakePopup();
            if (run.nameTakenRefusal.empty()) return 1;
            // A free name, typed after the refusal. The screen has to take it without being opened
            // again.
            screen->nameBox()->SetText("alices game", false);
            Click(online_game_names::kCreateButton);
            run.phase = Phase::kGameCreated;
            return 1;
        }
        case Phase::kGameCreated: {
            // A refused creation would leave the road waiting for the lobby, so its message is
            // taken and reported.
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("alice's game, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            if (Current<NetworkLobbyScreen>(kLobbyRow) == nullptr) return 1;
            run.lobbyReached = true;
            if (const char* const name = NetGetPlayerName(NetGetLocalPlayer(0), 0)) run.lobbyName = name;
            // Carol leaves her own game and joins alice's from the service's list.
            run.carol.Ask(protocol::LeaveGame{});
            const auto listed = run.carol.Ask(protocol::ListGames{"alices game"});
            const auto* listing = listed ? std::get_if<protocol::GameListing>(&*listed) : nullptr;
            frontend::GameDescription created;
            // The listing is tested before its first game is read. The lambda copies the bytes
            // into an entry and parses them, and created is valid just when that succeeds, so an
            // unreadable entry leaves the flags at 0.
            if (listing != nullptr && !listing->games.empty() && [&] {
                    frontend::GameEntry entry;
                    entry.Assign(listing->games.front().entry);
                    return frontend::ReadGameEntry(entry, created);
                }()) {
                run.createdGameFlags = created.gameFlags;
            }
            const std::uint32_t id = ListedGameId(run.carol, "alices game");
            // Joined by the id the service lists. An id of 0 asks nothing and leaves carol's
            // status at 0, which the test does not accept.
            const auto joined = id != 0 ? run.carol.Ask(protocol::JoinGame{id, {}, {}}) : std::nullopt;
            if (const auto* game = joined ? std::get_if<protocol::GameJoined>(&*joined) : nullptr) {
                run.carolJoinStatus = game->status;
                run.carolSlot = game->slot;
            }
            // Alice leaves with carol still in the game, so the way back from a lobby with another
            // player in it is what is tested.
            Click(lan_names::kLobbyLeaveButton);
            run.phase = Phase::kBackFromLobby;
            return 1;
        }
        case Phase::kBackFromLobby: {
            // A message about the game that was left may lie over the chat; its text does not
            // matter here and it is closed.
            TakePopup();
            if (ChatScreen() == nullptr) return 1;
            run.backInServiceAfterLobby = true;
            // Back in the channel, the list shows the player again.
            if (!Listed(*ChatScreen()->userList(), "alice")) return 1;
            if (!run.arrangedDone) {
                // A stored entry choice beyond the pool's entries falls back to the first entry.
                frontend::OnlineState& state = frontend::GetOnlineState();
                // The pool has one entry for the duels, so a stored choice of 7 lies beyond it.
                // The search screen has to fall back to entry 0, which arrangedEntryChosen
                // records.
                state.SetSelectedMap(state.GetGameTypeIndex(0), 7);
                Click(chat::kArrangedButton);
                run.phase = Phase::kArrangedScreen;
                return 1;
            }
            if (!run.teamDone) {
                // Carol, a contact now, is invited into alice's team.
                OnlineChatScreen* const chat = ChatScreen();
                // The number of lines before the two commands. If it is unchanged after each of
                // them, neither was shown as talk.
                const std::size_t before = chat->lines()->lines().size();
                // Makes carol a contact, which the invitation dialog needs to offer her.
                chat->Send("/friends add carol");
                // A service command is sent as typed and not shown as the player's own talk.
                run.serviceCommandEchoed = chat->lines()->lines().size() != before;
                // The profile command without a name is taken and does nothing.
                chat->Send("/profile");
                // The bare command must neither open a sub-screen nor leave the service nor write
                // a line.
                run.bareProfileCommandIgnored = ChatScreen() == chat && !chat->leavingService() &&
                                                chat->lines()->lines().size() == before;
                Click(chat::kTeamButton);
                run.phase = Phase::kTeamInvite;
                return 1;
            }
            // The player's own row, once the new chat has laid its list out: the menu's profile
            // action shows the own profile.
            if (!OpenMenuOf(*ChatScreen(), "alice")) {
                if (++run.menuTries < 300) return 1;
                run.missing.push_back("the user menu on alice's row");
                run.phase = Phase::kDone;
                return 1;
            }
            run.phase = Phase::kProfileChoice;
            return 1;
        }
        case Phase::kArrangedScreen: {
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("the arranged search's map pool, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            ArrangedSearchScreen* const screen = SubScreen<ArrangedSearchScreen>();
            // The button is enabled when the map pool has arrived, so the values below are read
            // from a filled screen.
            if (screen == nullptr || !screen->searchButton()->IsEnabled()) return 1;
            run.arrangedEntries = screen->entryMenu()->GetMenuPart()->items().size();
            run.arrangedMaps = screen->mapList()->ItemCount();
            // One bit a map, so the entry's single map ticked gives 0x1.
            run.arrangedMask = screen->mapList()->GetTickedMask();
            run.arrangedStatus = TextOf(online_game_names::kSearchStatusText);
            run.arrangedEntryChosen = screen->entryMenu()->selectedIndex();
            screen->raceMenu()->SelectItem(3, true);
            // Alice searches first: the one who waited longer hosts the game found.
            Click(online_game_names::kSearchButton);
            run.phase = Phase::kArrangedSearching;
            return 1;
        }
        // Entered twice, with escapeCancelTried telling the passes apart. Both wait until the
        // search is running at the service.
        case Phase::kArrangedSearching: {
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("alice's search, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            ArrangedSearchScreen* const screen = SubScreen<ArrangedSearchScreen>();
            if (screen == nullptr || !screen->searching()) return 1;
            run.searchingText = screen->popupText()->GetText(false);
            if (!run.escapeCancelTried) {
                // Escape while searching cancels the search rather than leaving the screen (once
                // the screen's entry has ended and it takes keys).
                if ((GetInputEnable() & kInputKeys) == 0) return 1;
                run.escapeCancelTried = true;
                FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
                DispatchFrameEvent(escape);
                run.cancellingText = screen->popupText()->GetText(false);
                run.phase = Phase::kArrangedCancelled;
                return 1;
            }
            // Carol, out of alice's first game, searches the same entry's map.
            run.carol.Ask(protocol::LeaveGame{});
            // The version, the game type 0 and the entry have to be those of alice's search for
            // the two to be matched. The 1 after the entry ticks its one map, and the last number
            // is the team, 0 for a player alone. She asks while alice is already searching, so
            // alice is the one who waited longer.
            const auto answer =
                run.carol.Ask(protocol::SearchGame{kPoolVersion, 0, kPoolEntryId, 1, 5, 32, 0});
            if (const auto* status = answer ? std::get_if<protocol::StatusReply>(&*answer) : nullptr)
                run.carolSearchStatus = status->status;
            run.phase = Phase::kArrangedFound;
            return 1;
        }
        case Phase::kArrangedCancelled: {
            ArrangedSearchScreen* const screen = SubScreen<ArrangedSearchScreen>();
            if (screen == nullptr) {
                run.missing.push_back("the arranged search screen after Escape while searching");
                run.phase = Phase::kDone;
                return 1;
            }
            // The cancel needs the service's answer; until it comes the popup still shows the
            // search as being cancelled.
            if (screen->searching()) return 1;
            // The cancelled search ends without a message, the controls usable again.
            run.popupAfterCancel = TakePopup();
            run.searchUsableAfterCancel = !screen->popupShown() && screen->searchButton()->IsEnabled();
            Click(online_game_names::kSearchButton);
            run.phase = Phase::kArrangedSearching;
            return 1;
        }
        case Phase::kArrangedFound: {
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("the arranged game, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            if (Current<NetworkLobbyScreen>(kLobbyRow) == nullptr) return 1;
            run.arrangedLobbyReached = true;
            if (const auto* const provider = dynamic_cast<OnlineProvider*>(NetGetOnlineConnection()))
                run.arrangedHost = provider->GameSlot() == kHostSlot;
            run.carol.Ask(protocol::LeaveGame{});
            // Set before the click, so kBackFromLobby goes on to the team and does not search
            // again.
            run.arrangedDone = true;
            Click(lan_names::kLobbyLeaveButton);
            run.phase = Phase::kBackFromLobby;
            return 1;
        }
        case Phase::kTeamInvite: {
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("the team screen, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            TeamSearchScreen* const screen = SubScreen<TeamSearchScreen>();
            if (screen == nullptr || screen->inviteDialog() == nullptr) return 1;
            NameCheckList* const names = screen->inviteDialog()->list();
            // The contacts fill the dialog when it has them, and carol was added just before. From
            // here the phase runs to its end within one frame once the names are there.
            if (names->ItemCount() == 0) return 1;
            run.teamLeader = screen->leader();
            // The accept button is pressed with nothing ticked first. The stored message keeps
            // this from being done again.
            if (run.emptyInviteMessage.empty()) {
                // Nobody ticked: the team-size message, and the dialog stays open for a choice.
                Click(team_invite_names::kAcceptButton);
                run.emptyInviteMessage = TakePopup();
                run.inviteKeptAfterEmptyChoice = screen->state() == TeamSearchScreen::State::kInviting &&
                                                 screen->inviteDialog()->IsVisible();
            }
            // -1 stands for not found, as 0 is a valid row. The names are collected along the way
            // for the check of the whole list.
            std::int32_t carol = -1;
            for (std::int32_t i = 0; i < names->ItemCount(); ++i) {
                run.invitable.push_back(names->EntryAt(i)->name);
                if (names->EntryAt(i)->name == "carol") carol = i;
            }
            if (carol < 0) {
                run.missing.push_back("carol among the contacts to invite");
                run.phase = Phase::kDone;
                return 1;
            }
            // Enter ticks the selected row, as a player without a mouse would do it, so the row
            // has to be selected first.
            names->SetSelectedIndex(carol, false);
            FrameKeyEvent enter(kKeyDownEvent, kKeyEnter);
            names->OnKeyDown(enter);
            Click(team_invite_names::kAcceptButton);
            run.phase = Phase::kTeamForming;
            return 1;
        }
        case Phase::kTeamForming: {
            TeamSearchScreen* const screen = SubScreen<TeamSearchScreen>();
            if (screen == nullptr || screen->state() != TeamSearchScreen::State::kForming) return 1;
            // Carol reads what the service sends until the invitation with time left on it comes;
            // one with 0 seconds is passed over. The answer 1 accepts it.
            NextOf<protocol::Invitation>(run.carol,
                                         [](const protocol::Invitation& i) { return i.seconds != 0; });
            const auto answer = run.carol.Ask(protocol::AnswerInvitation{1});
            if (const auto* status = answer ? std::get_if<protocol::StatusReply>(&*answer) : nullptr)
                run.carolAnswerStatus = status->status;
            run.phase = Phase::kTeamReady;
            return 1;
        }
        case Phase::kTeamReady: {
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("alice's team, ended with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            TeamSearchScreen* const screen = SubScreen<TeamSearchScreen>();
            // The team is formed when carol's answer has come back to alice; the button says that
            // she may search for it.
            if (screen == nullptr || screen->state() != TeamSearchScreen::State::kReady ||
                !screen->searchButton()->IsEnabled())
                return 1;
            // The two rows of the team, alice as the leader first and then carol.
            for (std::size_t row = 0; row < 2; ++row) run.teamShown.push_back(screen->MemberShown(row));
            screen->raceMenu()->SelectItem(1, true);
            Click("TeamSearchButton");
            run.phase = Phase::kTeamSearching;
            return 1;
        }
        case Phase::kTeamSearching: {
            TeamSearchScreen* const screen = SubScreen<TeamSearchScreen>();
            if (screen == nullptr || screen->state() != TeamSearchScreen::State::kSearching) return 1;
            // Carol hears of alice's search and sends her part; dave's team of two searches too.
            const std::uint32_t team = FormedTeam(run.carol);
            run.carolHeardTheSearch =
                NextOf<protocol::SearchResult>(run.carol, [](const protocol::SearchResult& r) {
                    // The service tells the members of a search their leader began with a pending
                    // result. The entry's id ties it to this one.
                    return r.status == protocol::StatusCode(protocol::OnlineStatus::kPending) &&
                           r.entryId == kTeamEntryId;
                }).has_value();
            // A team searches with a part from each member. The game type, entry and team id are
            // those of alice's search, and the team's id, last, joins the two parts.
            const auto part =
                run.carol.Ask(protocol::SearchGame{kPoolVersion, 2, kTeamEntryId, 1, 5, 2, team});
            if (const auto* status = part ? std::get_if<protocol::StatusReply>(&*part) : nullptr)
                run.carolPartStatus = status->status;
            if (!LogInRaw(run, run.dave, "dave") || !LogInRaw(run, run.erin, "erin")) {
                run.missing.push_back("dave and erin logged in");
                run.phase = Phase::kDone;
                return 1;
            }
            // The other team is formed by the same exchange: dave invites, erin waits for the
            // invitation and accepts, and then dave hears the team's id.
            run.dave.Ask(protocol::CreateGroup{{{"erin"}}});
            NextOf<protocol::Invitation>(run.erin,
                                         [](const protocol::Invitation& i) { return i.seconds != 0; });
            run.erin.Ask(protocol::AnswerInvitation{1});
            const std::uint32_t other = FormedTeam(run.dave);
            run.dave.Ask(protocol::SearchGame{kPoolVersion, 2, kTeamEntryId, 1, 6, 4, other});
            // Erin's part completes the second team, so a game can be made from here on. Hers is
            // the status kept; dave's part before it is not looked at. Alice's team was complete
            // earlier, which makes her the host.
            const auto last =
                run.erin.Ask(protocol::SearchGame{kPoolVersion, 2, kTeamEntryId, 1, 6, 8, other});
            if (const auto* status = last ? std::get_if<protocol::StatusReply>(&*last) : nullptr)
                run.daveTeamStatus = status->status;
            run.phase = Phase::kTeamFound;
            return 1;
        }
        case Phase::kTeamFound: {
            if (const std::string refusal = TakePopup(); !refusal.empty()) {
                run.missing.push_back("the team's game, refused with: " + refusal);
                run.phase = Phase::kDone;
                return 1;
            }
            if (Current<NetworkLobbyScreen>(kLobbyRow) == nullptr) return 1;
            run.teamLobbyReached = true;
            if (const auto* const provider = dynamic_cast<OnlineProvider*>(NetGetOnlineConnection()))
                run.teamHost = provider->GameSlot() == kHostSlot;
            // The other three leave first, so no game with players in it is left behind at the
            // service.
            for (RawPlayer* const player : {&run.carol, &run.dave, &run.erin})
                player->Ask(protocol::LeaveGame{});
            run.teamDone = true;
            Click(lan_names::kLobbyLeaveButton);
            run.phase = Phase::kBackFromLobby;
            return 1;
        }
        case Phase::kProfileChoice: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr) return 1;
            {
                // The operator gives alice a title in the service's store; nobody sends one.
                std::string error;
                const auto store = online::SqliteStorage::Open(run.database, error);
                const auto alice = store != nullptr ? store->FindAccount("alice") : std::nullopt;
                // The two empty values leave the texts alice may edit herself alone; just the
                // third, the title, is given.
                if (!alice ||
                    !store->SetProfileTexts(alice->id, {std::nullopt, std::nullopt, "Tournament winner"}))
                    run.missing.push_back("alice's title in the store: " + error);
            }
            // The menu was opened in the frame before, so it has its place by now.
            ChooseInMenu(*screen->userMenu(), frontend::kMenuProfile);
            run.phase = Phase::kProfileShown;
            return 1;
        }
        case Phase::kProfileShown: {
            ProfileScreen* const profile = SubScreen<ProfileScreen>();
            if (const std::string refusal = TakePopup(); !refusal.empty())
                run.missing.push_back("the profile, refused with: " + refusal);
            // The profile and its texts come in separate answers, and the boxes may be read and
            // changed when both are there.
            if (profile == nullptr || !profile->shown() || !profile->textsShown()) return 1;
            run.profileShown = true;
            run.ownProfileEditable = profile->ownProfile() && profile->descriptionBox()->IsEnabled() &&
                                     profile->locationBox()->IsEnabled();
            for (const ProfileBarFrame* const bar : {profile->soloPanel().bar, profile->teamPanel().bar}) {
                const auto* const model =
                    dynamic_cast<const SceneModelInstance*>(bar->GetModelFrameInstance());
                // The names are joined with a semicolon after each, solo first and then team, so a
                // bar without a model shows as "(none)" in its place.
                run.profileBarModels += (model != nullptr ? model->GetModelName() : "(none)") + ";";
            }
            // A player without a title has the text hidden, so a hidden one is reported as such
            // and not by what it last held.
            run.profileTitleShown = profile->accountTitleText()->IsVisible()
                                        ? profile->accountTitleText()->GetText(false)
                                        : "(hidden)";
            run.profileRecord = profile->winsText()->GetText(false) + "/" +
                                profile->lossesText()->GetText(false) + "/" +
                                profile->pointsText()->GetText(false);
            // Edit and not Type: the screen sends the texts on going back because it was told they
            // changed.
            Edit(*profile->descriptionBox(), "likes ramps");
            Edit(*profile->locationBox(), "the west");
            Click(online_profile_names::kBackButton);
            run.phase = Phase::kProfileAgain;
            return 1;
        }
        case Phase::kProfileAgain: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr) return 1;
            // The chat's own command shows a profile as the menu's action does.
            screen->Send("/profile alice");
            run.phase = Phase::kProfileSaved;
            return 1;
        }
        case Phase::kProfileSaved: {
            // The profile was opened anew, so these texts come from the service and show that the
            // change was saved.
            ProfileScreen* const profile = SubScreen<ProfileScreen>();
            if (profile == nullptr || !profile->shown() || !profile->textsShown()) return 1;
            run.profileTextSaved =
                profile->descriptionBox()->GetText() + "|" + profile->locationBox()->GetText();
            // The ladder record decides which portrait is shown, so the portrait is read after it
            // has arrived.
            if (!profile->laddersShown()) return 1;
            if (run.profileTextsBobRead.empty()) {
                // Bob reads alice's three texts through his own connection.
                OtherPlayer& other = *run.other;
                const std::uint32_t asked = other.provider.OnlineRequestProfile(
                    "alice", {protocol::kProfileTextKeys.begin(), protocol::kProfileTextKeys.end()});
                const OnlineEvent* const answer =
                    asked != 0 ? AwaitOther(other, online_event::kProfileTexts, asked) : nullptr;
                const auto* const texts = answer != nullptr && answer->message
                                              ? std::get_if<protocol::ProfileTexts>(&*answer->message)
                                              : nullptr;
                // Set first, so that no answer and an answer without texts can be told apart in
                // the failure.
                run.profileTextsBobRead = "(none)";
                if (texts != nullptr) {
                    run.profileTextsBobRead.clear();
                    for (const protocol::ProfileText& text : texts->texts)
                        run.profileTextsBobRead += text.key + "=" + text.value + ";";
                }
            }
            run.portraitModel = profile->portraitModel();
            run.portraitShown = profile->portrait()->model();
            run.portraitDrawn = profile->portrait()->DrawsModel();
            Click(online_profile_names::kBackButton);
            run.phase = Phase::kProfileQuickBack;
            return 1;
        }
        case Phase::kProfileQuickBack: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr) return 1;
            screen->Send("/profile alice");
            run.phase = Phase::kBackBeforeFade;
            return 1;
        }
        case Phase::kBackBeforeFade: {
            // Back a frame after the profile came, long before its fade-in ends.
            if (SubScreen<ProfileScreen>() == nullptr) return 1;
            Click(online_profile_names::kBackButton);
            // Asked in the frame of the click. The profile had switched the keys off for its
            // fade-in, and going back has to switch them on again although that fade did not end.
            run.keysOnAfterQuickBack = ChatScreen() != nullptr && KeysOn();
            // Carol's team invites alice: her invitation takes the user list's place. The team of
            // the team search is over first.
            run.carol.Ask(protocol::LeaveGroup{});
            const auto made = run.carol.Ask(protocol::CreateGroup{{{"alice"}}});
            const auto* const status = made ? std::get_if<protocol::StatusReply>(&*made) : nullptr;
            if (status == nullptr || status->status != 1) {
                run.missing.push_back("carol's team inviting alice: status " +
                                      std::to_string(status != nullptr ? status->status : 0));
                run.phase = Phase::kDone;
                return 1;
            }
            run.phase = Phase::kInvitationFading;
            return 1;
        }
        case Phase::kInvitationFading: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr || !screen->lowerLeftChanging()) return 1;
            // Read before Escape is pressed. Keys that are off would also make Escape do nothing,
            // so the result counts just when they were on: then it was the fade that held the key
            // back.
            const bool keys = KeysOn();
            PressEscape();
            run.escapeIgnoredWhileFading = keys && ChatScreen() == screen && !screen->leavingService();
            run.phase = Phase::kInvitationShown;
            return 1;
        }
        case Phase::kInvitationShown: {
            OnlineChatScreen* const screen = ChatScreen();
            // Waits for the fade to end with the invitation in place, so that the next step sees
            // it go and not just never come.
            if (screen == nullptr || screen->lowerLeftChanging() || !screen->showingInvitation()) return 1;
            // Carol's leaving ends the team, which has to take the invitation off alice's screen.
            run.carol.Ask(protocol::LeaveGroup{});
            run.phase = Phase::kInvitationGone;
            return 1;
        }
        case Phase::kInvitationGone: {
            OnlineChatScreen* const screen = ChatScreen();
            if (screen == nullptr || screen->showingInvitation() || screen->lowerLeftChanging()) return 1;
            // Escape on the channels tab would just go back a tab, so the test of leaving needs
            // the chat tab.
            if (screen->tab() != OnlineChatScreen::kChatTab) {
                run.missing.push_back("the chat tab after the invitation");
                run.phase = Phase::kDone;
                return 1;
            }
            PressEscape();
            run.chatTabEscapeLeaves = screen->leavingService();
            // kLeft waits for the menu, which would not come if Escape had not left the service.
            run.phase = run.chatTabEscapeLeaves ? Phase::kLeft : Phase::kDone;
            return 1;
        }
        case Phase::kLeftAgain:
            if (Current<MainMenuScreen>(kFirstScreenRow) == nullptr) return 1;
            run.backInMenuAgain = true;
            run.phase = Phase::kDone;
            return 1;
        case Phase::kDone:
            // A popup could lie over the menu and keep the Quit click from working. From a screen
            // other than the main menu nothing is clicked, and the frame limit ends the run.
            TakePopup();
            if (Current<MainMenuScreen>(kFirstScreenRow) != nullptr) Click(MainMenuScreen::kQuitButtonName);
            return 1;
    }
    return 1;
}

class OnlineScreensRoadTest : public testing::FrontEndRoadTest {
  protected:
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        {
            // The streams of this block close at its end, so the files are complete on disk before
            // the service starts. The news stand oldest first here, and the test expects them
            // newest first.
            std::ofstream news(service_.Path() + "/news.txt");
            news << "Tessera news\n2025-11-02 Welcome to the service\n2025-12-30 The ladder opens\n";
            std::filesystem::create_directories(service_.Path() + "/files");
            // The text New Account shows. Its first line is the one the test compares.
            std::ofstream terms(service_.Path() + "/files/online-notice");
            terms << "Play fair.\nBe kind in the chat.\n";
            // The text F1 opens in the chat.
            std::ofstream notice(service_.Path() + "/notice.txt");
            notice << "Welcome to the loopback service.";
            // One entry of arranged duels on the demo map.
            frontend::MapPool pool;
            // Two game types with one entry each, duels under 0 and teams under 2, both on the
            // demo map. The ids and the version are the constants the raw players send.
            pool.version = kPoolVersion;
            pool.gameTypes.push_back(
                {0, {{kPoolEntryId, "Demo duels", {{"maps\\demo.tmap", 0}}, "Duels on the demo map."}}});
            pool.gameTypes.push_back(
                {2, {{kTeamEntryId, "Demo teams", {{"maps\\demo.tmap", 0}}, "Two against two."}}});
            const std::vector<std::uint8_t> bytes = frontend::WriteMapPool(pool);
            // Written as binary, since the bytes are not text and a translated line end would
            // spoil them.
            std::ofstream(service_.Path() + "/files/map-pool", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        // Takes the place of the browser: addresses are noted and reported as opened, so the test
        // starts no program outside.
        frontend::SetLinkOpener([this](const std::string& address) {
            run_.opened.push_back(address);
            return true;
        });
        // The port and the fingerprint are known after the start, so what follows has to come
        // after it.
        ASSERT_TRUE(server_.Start(TESSERA_ONLINE_PATH, service_.Path())) << server_.Log();
        run_.port = server_.Port();
        run_.database = service_.Path() + "/online.db";
        run_.fingerprint = server_.Fingerprint();
        // The one server of the menu's list is the one started here; its certificate is pinned.
        const std::string address = "127.0.0.1:" + std::to_string(server_.Port());
        data_.Write("base/settings/gateways.txt", "[Gateways]\nVersion=9000\n\n[GatewayList]\n1=" + address +
                                                      "\n\n[" + address + "]\nZone=0\nName=Loopback\n");
        platform::support::RegistrySetText(kOnlineSettingsSection, kOnlinePinValue,
                                           server_.Fingerprint().c_str());
        // Set before the walk is registered, as the first step already reads it.
        gRun = &run_;
        WalkEveryFrame(StepFrames);
    }
    void TearDown() override {
        // The program's side goes first, while the run and bob still exist. Then the link opener
        // is taken back, because its lambda holds this fixture, and bob's provider is closed.
        FrontEndRoadTest::TearDown();
        frontend::SetLinkOpener(nullptr);
        run_.other.reset();
        gRun = nullptr;
    }
    online::TemporaryFolder service_;
    online::ServerProcess server_;
    OnlineRoad run_;
};

TEST_F(OnlineScreensRoadTest,
       TheMenuLogsInAfterAWrongPasswordTheChatShowsAWhisperAndAContactAndTheNextLoginAsksInTheDialog) {
    // The whole road is walked inside this call; what follows just reads what the steps wrote
    // down.
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    // Reported first, since an entry here usually explains the failures after it.
    for (const std::string& name : run_.missing) ADD_FAILURE() << "missing " << name;
    EXPECT_EQ(run_.termsShown, "Play fair.") << "New Account shows the service's terms first";
    EXPECT_EQ(run_.createdMessage, "Your account has been created. Log in with it now.");
    EXPECT_EQ(run_.passwordRefusedMessage, "The password is wrong.");
    EXPECT_TRUE(run_.oldPasswordEmptiedAndFocused) << "a wrong present password is asked again";
    EXPECT_EQ(run_.passwordChangedMessage, "Your password has been changed.");
    EXPECT_TRUE(run_.backOnLoginPanel);
    EXPECT_EQ(run_.wrongPasswordMessage, "The password is wrong.");
    EXPECT_EQ(run_.nameAfterWrongPassword, "alice") << "a wrong password keeps the account name";
    EXPECT_TRUE(run_.passwordFocusedAfterWrongPassword);
    EXPECT_TRUE(run_.chatShown) << "the login leads to the chat";
    EXPECT_TRUE(run_.providerNumberHanded) << "the login hands the provider the user's port setting";
    EXPECT_TRUE(run_.ownNameListed) << "the channel lists the player";
    EXPECT_EQ(run_.ownProduct, frontend::kProductCode) << "the service's status text names the product";
    EXPECT_EQ(run_.ownLevel, "1") << "a player without a ladder game stands at level 1";
    EXPECT_EQ(run_.chatEnteredNames, "entered alice|XLRQ 1 0 0|alice") << "the names the chat knows her by";
    EXPECT_EQ(run_.lastWhisperer, "bob");
    EXPECT_EQ(run_.whisperLine, "bob whispers: meet me in the west");
    // The order is checked as well, because the road presses the first row and relies on it being
    // the whisper.
    EXPECT_EQ(run_.menuActions,
              (std::vector<std::int32_t>{frontend::kMenuWhisper, frontend::kMenuInvite, frontend::kMenuIgnore,
                                         frontend::kMenuProfile, frontend::kMenuAddContact}));
    EXPECT_EQ(run_.menuWhisperLine, "/w bob ") << "the menu's first row whispers to the user";
    EXPECT_TRUE(run_.menuRowLit) << "the user menu's row of an action lights under the pointer";
    EXPECT_TRUE(run_.escapeClosedOnlyTheMenu);
    EXPECT_TRUE(run_.pressOutsideClosedTheMenu);
    EXPECT_EQ(run_.contactShown, "bob");
    EXPECT_EQ(run_.contactColour, frontend::kContactLocatedColour);
    EXPECT_EQ(run_.contactTooltip, "Contact bob, logged on, in the channel Tessera");
    EXPECT_EQ(run_.serviceTextShown, "Welcome to the loopback service.") << "F1 shows the service's text";
    EXPECT_TRUE(run_.escapeClosedOnlyThePopup);
    EXPECT_EQ(run_.webQuestion,
              "Open the online service's web page in your browser? (You are asked only once.)");
    EXPECT_EQ(run_.opened,
              (std::vector<std::string>{"https://example.org/tessera/", "https://example.org/tessera/"}))
        << "the web address opens after the question and then without it";
    EXPECT_EQ(run_.newsTitle, "Tessera news");
    // The later date of the file comes first, and each date stands before its text.
    EXPECT_EQ(run_.newsLines, (std::vector<std::string>{"December 30, 2025", "The ladder opens (new)",
                                                        "November 2, 2025", "Welcome to the service (new)"}))
        << "the news stand newest first under their dates, all new on the first visit";
    EXPECT_TRUE(run_.channelListed) << "the channels tab lists the service's channels";
    EXPECT_EQ(run_.tabAfterChannelsEscape, OnlineChatScreen::kChatTab)
        << "Escape on the channels tab goes back";
    EXPECT_TRUE(run_.serviceKeptAfterChannelsEscape) << "Escape on the channels tab stays in the service";
    EXPECT_FALSE(run_.serviceCommandEchoed) << "a service command is not echoed as talk";
    EXPECT_TRUE(run_.bareProfileCommandIgnored) << "the profile command without a name does nothing";
    EXPECT_EQ(run_.channelJoined, "Elsewhere");
    EXPECT_EQ(run_.homeChannel, "Tessera") << "the first channel joined stays the home channel";
    // No game won: the forgeborn column's first tier (the initial best race 2).
    EXPECT_EQ(run_.portraitModel, "units\\forgeborn\\fwks_portrait.model");
    EXPECT_EQ(run_.portraitShown, run_.portraitModel) << "the frame holds the chosen model";
    EXPECT_TRUE(run_.portraitDrawn) << "the portrait model brings its camera";
    EXPECT_TRUE(run_.keysOnAfterQuickBack) << "Back on a profile still fading in leaves the keys on";
    EXPECT_TRUE(run_.escapeIgnoredWhileFading) << "Escape waits while the invitation fades in";
    EXPECT_TRUE(run_.chatTabEscapeLeaves) << "Escape on the chat tab leaves the service";
    EXPECT_TRUE(run_.backInMenu) << "leaving the service goes back to the main menu";
    EXPECT_TRUE(run_.newsTabEscapeLeaves) << "Escape on the news tab leaves the service";
    EXPECT_TRUE(run_.backInMenuAgain) << "and goes back to the main menu";
    EXPECT_EQ(run_.dialogAccount, "alice") << "the hello names the account used last";
    EXPECT_FLOAT_EQ(run_.checkProgress, 1.0f);
    EXPECT_EQ(run_.dialogQuestion, "Type the password of alice.");
    EXPECT_EQ(run_.dialogWrongPassword, "The password is wrong.");
    EXPECT_TRUE(run_.dialogPasswordEmptied);
    EXPECT_TRUE(run_.dialogLoggedIn) << "the dialog's login leads to the chat";
    EXPECT_TRUE(run_.gameListShown) << "the chat's Games button shows the service's games";
    EXPECT_EQ(run_.tabAfterGameList, OnlineChatScreen::kChatTab) << "the list opened on the channels tab";
    EXPECT_TRUE(run_.chatKeptThroughGameList) << "the service frame keeps its default sub-screen";
    EXPECT_EQ(run_.listedGame, "carols duel");
    EXPECT_EQ(run_.listedHost, "carol") << "the service names the game's creator as its host";
    EXPECT_EQ(run_.nameAfterSelection, "carols duel");
    EXPECT_EQ(run_.savedGameJoinRefusal, "The map cannot be found or opened.")
        << "a saved game's joiner needs its own copy of the file";
    EXPECT_TRUE(run_.savedGameNotJoined) << "the refused saved game's selection and details are cleared";
    EXPECT_EQ(run_.typedSavedGameRefusal, "The map cannot be found or opened.")
        << "a typed name's saved game is checked as the list's is";
    EXPECT_TRUE(run_.typedSavedGameNotJoined) << "the refused typed name joined nobody";
    EXPECT_EQ(run_.listedOpen, "1 open") << "the details show the listing's open places";
    EXPECT_TRUE(run_.listingKeptAfterRounds) << "a round ended with the whole list keeps the listing";
    EXPECT_TRUE(run_.escapeIgnoredWhileJoining) << "Escape does nothing while a join is under way";
    EXPECT_EQ(run_.blankNameRefusal, "Type a name for the game first.");
    EXPECT_EQ(run_.blankNameBoxAfter, "") << "a name of three blanks is emptied";
    EXPECT_FALSE(run_.blankNameCreating);
    EXPECT_EQ(run_.joinRefusal, "There is no such game.") << "a typed name joins by that name";
    EXPECT_TRUE(run_.controlsBackAfterRefusal);
    EXPECT_EQ(run_.nameTakenRefusal, "A game of that name is open already.");
    EXPECT_TRUE(run_.lobbyReached) << "a game the service created leads to the lobby";
    EXPECT_EQ(run_.lobbyName, "alice") << "the game knows the player by the account";
    EXPECT_EQ(run_.firstPanel, OnlineCreateGameScreen::Panel::kMap) << "the map's preview shows first";
    EXPECT_EQ(run_.panelAfterButton, OnlineCreateGameScreen::Panel::kSettings);
    EXPECT_TRUE(run_.settingsAreaShown);
    EXPECT_TRUE(run_.mapAreaHidden) << "one panel at a time";
    // Standard first; a click on the other kind moves the tick; a click on the ticked box keeps it.
    EXPECT_EQ(run_.kindsAfterClicks, (std::vector<bool>{true, false, false, true, false, true}));
    // Both bits have to be set, 0x800 and 0x001; the other flags of the game are left open.
    EXPECT_EQ(run_.createdGameFlags & 0x801u, 0x801u) << "the second kind marks the game";
    EXPECT_EQ(run_.carolJoinStatus, 1u) << "another player of the service joins it from the list";
    EXPECT_EQ(run_.carolSlot, 2);
    EXPECT_TRUE(run_.backInServiceAfterLobby) << "leaving the lobby comes back to the service";
    EXPECT_EQ(run_.arrangedEntries, 1u) << "the arranged search lists the map pool's entries";
    EXPECT_EQ(run_.arrangedMaps, 1);
    EXPECT_EQ(run_.arrangedMask, 0x1u) << "an entry never chosen before has all its maps ticked";
    EXPECT_EQ(run_.arrangedStatus, "Duels on the demo map.");
    EXPECT_EQ(run_.searchingText, "Searching for an opponent...");
    EXPECT_EQ(run_.arrangedEntryChosen, 0) << "a stored entry choice beyond the entries picks the first";
    EXPECT_EQ(run_.cancellingText, "The search is being cancelled...") << "Escape while searching cancels";
    EXPECT_EQ(run_.popupAfterCancel, "") << "a cancelled search ends without a message";
    EXPECT_TRUE(run_.searchUsableAfterCancel) << "the search can start again after a cancel";
    EXPECT_EQ(run_.carolSearchStatus, 1u);
    EXPECT_TRUE(run_.arrangedLobbyReached) << "the search of two found a game and led to the lobby";
    EXPECT_TRUE(run_.arrangedHost) << "the player who searched first hosts";
    EXPECT_NE(server_.Log().find("made game"), std::string::npos);
    EXPECT_TRUE(run_.teamLeader) << "a player without a team leads the one he forms";
    EXPECT_EQ(run_.emptyInviteMessage, "Tick one to three friends to form a team.");
    EXPECT_TRUE(run_.inviteKeptAfterEmptyChoice) << "with nobody ticked the invitation dialog stays open";
    EXPECT_EQ(run_.invitable, (std::vector<std::string>{"bob", "carol"})) << "the contacts can be invited";
    EXPECT_EQ(run_.carolAnswerStatus, 1u) << "the dialog's invitation reached carol";
    EXPECT_EQ(run_.teamShown, (std::vector<std::string>{"alice", "carol"}))
        << "the formed team, leader first";
    EXPECT_TRUE(run_.carolHeardTheSearch) << "the member hears of the leader's search";
    EXPECT_EQ(run_.carolPartStatus, 1u);
    EXPECT_EQ(run_.daveTeamStatus, 1u);
    EXPECT_TRUE(run_.teamLobbyReached) << "the team's search found a game against another team";
    EXPECT_TRUE(run_.teamHost) << "the leader who searched first hosts";
    EXPECT_TRUE(run_.profileShown) << "the user menu's profile action shows the profile";
    EXPECT_TRUE(run_.ownProfileEditable) << "the own profile's two texts can be edited";
    EXPECT_EQ(run_.profileRecord, "0/0/0") << "the ladder record of a player without a game";
    EXPECT_EQ(run_.profileBarModels,
              "models\\frontend\\profile_bar.model;models\\frontend\\profile_bar.model;")
        << "the bars show the data's bar model";
    EXPECT_EQ(run_.profileTitleShown, "Tournament winner") << "the title the operator gave is shown";
    EXPECT_EQ(run_.profileTextSaved, "likes ramps|the west") << "the changed texts are sent on going back";
    EXPECT_EQ(run_.profileTextsBobRead, "about=likes ramps;location=the west;title=Tournament winner;")
        << "another player reads all three";
    // Shows that the road was walked to its end and the program was not stopped by the frame limit
    // on the way.
    EXPECT_EQ(run_.phase, Phase::kDone);
    EXPECT_NE(server_.Log().find("logged in alice"), std::string::npos);
    EXPECT_NE(server_.Log().find("changed the password of alice"), std::string::npos);
}

}  // namespace
}  // namespace tessera
