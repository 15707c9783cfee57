// The online service's screen row with sub-screens of the test's own: which of them it keeps and
// which it deletes, where leaving for the lobby brings the player back, and when a lost
// connection is told.
#include "ui/frontend/online/online_service_screen.h"

#include <gtest/gtest.h>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/key_value_file.h"
#include "net/net_names.h"
#include "net/net_provider.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "net/online_provider.h"
#include "protocol/online_status.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/online_screen_frame.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/online_test_connection.h"
#include "ui/frontend/score/score_snapshot.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_service_names;

// A sub-screen that counts what the service frame does to it.
class CountingSubScreen final : public OnlineScreenFrame {
  public:
    explicit CountingSubScreen(Frame* parent) : OnlineScreenFrame(parent, kTokenMainMenu) { ++alive; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void OnServiceNoticeAnswered() override { ++noticesAnswered; }
    static inline int alive = 0;
    int activations = 0;
    int deactivations = 0;
    int noticesAnswered = 0;

  protected:
    ~CountingSubScreen() override { --alive; }
};

OnlineSessionEvent MakeEvent(const std::uint32_t code, const std::uint32_t status,
                             std::optional<protocol::OnlineMessage> message = {}) {
    OnlineEvent event;
    event.code = code;
    event.status = status;
    event.message = std::move(message);
    return OnlineSessionEvent(event);
}

// The service's connection as the session holds it, counting the chat entries asked of it; with
// `refuses` set, every call finds no connection.
class FakeOnlineProvider final : public testing::OnlineTestConnection {
  public:
    static std::unique_ptr<NetProvider> Make() { return std::make_unique<FakeOnlineProvider>(); }
    std::uint32_t OnlineEnterChat(const std::string& name, const std::string& statusText) override {
        entries.push_back(name + "|" + statusText);
        return refuses ? 0 : 7;
    }
    std::uint32_t OnlineLeaveChat() override {
        ++leaves;
        return refuses ? 0 : 8;
    }
    // The service's answers, which the session delivers at its next update.
    std::vector<OnlineEvent> TakeEvents() override { return std::exchange(answers, {}); }
    static inline std::vector<OnlineEvent> answers;
    static inline std::vector<std::string> entries;
    static inline int leaves = 0;
    static inline bool refuses = false;
};

class OnlineServiceScreenTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // One text: a load replaces the definitions loaded before.
        Load((std::string(testing::kMessagePopupFrames) + R"(
Define "Frame" "OnlineServiceScreen" { }
Define "Frame" "OnlineChatScreen" { }
Define "Frame" "OnlineGameList" { }
Define "Frame" "ProfileScreen" { }
)")
                 .c_str());
        GetScreenManager();
        static const CreatorRecord subScreens[] = {
            {names::kSubScreens[0], CreateScreenFrame<CountingSubScreen>, 0},
            {names::kSubScreens[1], CreateScreenFrame<CountingSubScreen>, 0},
            {names::kSubScreens[11], CreateScreenFrame<CountingSubScreen>, 0},
        };
        RegisterFrameCreators(subScreens, static_cast<int>(std::size(subScreens)));
        CountingSubScreen::alive = 0;
        OnlineSessionEvent connected = MakeEvent(online_event::kConnected, 1);
        frontend::GetOnlineState().HandleEvent(1, &connected);
        CreateGameContext();
        NetSessionCreate();
        FakeOnlineProvider::entries.clear();
        FakeOnlineProvider::answers.clear();
        FakeOnlineProvider::leaves = 0;
        FakeOnlineProvider::refuses = false;
        RegisterNetProvider(net_names::kProviderOnline, FakeOnlineProvider::Make);
        ASSERT_TRUE(NetConnect(net_names::kProviderOnline, NetConnectData{}));
        RegisterNetProvider(net_names::kProviderOnline, MakeOnlineProvider);
    }
    void TearDown() override {
        frontend::ReleaseOnlineState();
        NetSessionDestroy();
        DestroyGameContext();
        FrontEndFixture::TearDown();
    }
    OnlineServiceScreen* Enter() {
        GetScreenManager()->SwitchTo(kOnlineServiceRow, 1);
        return dynamic_cast<OnlineServiceScreen*>(GetScreenManager()->currentScreen());
    }
    static CountingSubScreen* Shown(const OnlineServiceScreen& screen) {
        return dynamic_cast<CountingSubScreen*>(screen.currentSubScreen());
    }
    // The sub-screens alive once the closed frames' references are dropped.
    static int Alive() {
        DrainDeferredReleases();
        return CountingSubScreen::alive;
    }
    // The service's answer to the chat entry, delivered as the session delivers it.
    static void Answer(const std::uint32_t status, std::optional<protocol::OnlineMessage> message) {
        FakeOnlineProvider::answers.push_back(
            OnlineEvent{online_event::kChatEntered, 7, status, std::move(message)});
        GetNetSession()->Update(10);
    }
    static bool PopupShown() {
        const MessagePopupFrame* const popup = GetMessagePopup();
        return popup != nullptr && popup->IsVisible();
    }
};

TEST_F(OnlineServiceScreenTest, TheDefaultSubScreenIsKeptAndAnyOtherDeletedWhenItGoes) {
    OnlineServiceScreen* const screen = Enter();
    ASSERT_NE(screen, nullptr);
    CountingSubScreen* const chat = Shown(*screen);
    ASSERT_NE(chat, nullptr) << "entering shows the default sub-screen";
    EXPECT_EQ(chat, screen->defaultSubScreen());
    EXPECT_EQ(chat->activations, 1);

    // The default again: the same frame, hidden and shown.
    ASSERT_TRUE(screen->ShowSubScreen(0));
    EXPECT_EQ(Shown(*screen), chat);
    EXPECT_EQ(chat->deactivations, 1);
    EXPECT_EQ(chat->activations, 2);
    EXPECT_EQ(Alive(), 1);

    // Another one: the chat is kept hidden beside it.
    ASSERT_TRUE(screen->ShowSubScreen(1));
    CountingSubScreen* const games = Shown(*screen);
    ASSERT_NE(games, nullptr);
    EXPECT_NE(games, chat);
    EXPECT_FALSE(chat->IsVisible());
    EXPECT_EQ(Alive(), 2);

    // A third one deletes the second; the chat stays.
    ASSERT_TRUE(screen->ShowSubScreen(11));
    EXPECT_EQ(Alive(), 2);
    EXPECT_NE(Shown(*screen), chat);
    ASSERT_TRUE(screen->ShowSubScreen(0));
    EXPECT_EQ(Shown(*screen), chat);
    EXPECT_EQ(Alive(), 1);

    // A table entry without a sub-screen shows the default.
    screen->ShowSubScreen(3);
    EXPECT_EQ(Shown(*screen), chat);
}

// The lobby also leaves the menus' backdrop in its alternative stance for the way back; any other
// way out clears it, whatever it was.
TEST_F(OnlineServiceScreenTest, LeavingForTheLobbyComesBackToTheServiceAndAnyOtherRowDoesNot) {
    const struct {
        int row;
        int returnRow;
        bool alternativeBackdrop;
    } cases[] = {
        {kLobbyRow, kOnlineServiceRow, true},
        {kMainMenuRow, kNoScreenRow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SetReturnScreenRow(kNoScreenRow);
        SetAlternativeBackdrop(!c.alternativeBackdrop);
        OnlineServiceScreen* const screen = Enter();
        ASSERT_NE(screen, nullptr);
        screen->LeaveTo(c.row);
        EXPECT_EQ(GetReturnScreenRow(), c.returnRow);
        EXPECT_EQ(IsAlternativeBackdrop(), c.alternativeBackdrop);
        EXPECT_EQ(Alive(), 0) << "the sub-screens go with the service";
    }
    SetAlternativeBackdrop(false);
}

// A host with no place for a joining player refuses it at once, often before the service has
// faded out for the lobby: the front end then comes back to the service on the sub-screen the
// player joined from, not to an empty lobby. A leave that reached the lobby starts the service
// on its default again after the game.
TEST_F(OnlineServiceScreenTest, AGameEndedBeforeTheLobbyShowsBringsTheServiceBackOnTheSubScreenJoinedFrom) {
    // A fade that no frame draws to its end keeps the leave under way.
    platform::objects::RefPtr<KeyValueStore> constants = CreateKeyValueStore();
    const std::string text = "[FrontEnd]\nFadeTime=1\n";
    ASSERT_TRUE(constants->Parse(text.c_str(), text.size()));
    GetGameContext()->constants = constants.Detach();

    SetReturnScreenRow(kNoScreenRow);
    OnlineServiceScreen* const screen = Enter();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ShowSubScreen(1));
    OnlineScreenFrame* const list = screen->currentSubScreen();
    ASSERT_NE(list, screen->defaultSubScreen());
    list->LeaveServiceTo(kLobbyRow);
    ASSERT_TRUE(screen->leaving());
    EXPECT_EQ(GetReturnScreenRow(), kOnlineServiceRow) << "the way back is known while the fade runs";

    // What the game's end does for a player refused before its game ran.
    frontend::ReturnToFrontEndAfterGame(*GetScreenManager(), nullptr);
    EXPECT_EQ(GetScreenManager()->currentRow(), kOnlineServiceRow);
    auto* const back = dynamic_cast<OnlineServiceScreen*>(GetScreenManager()->currentScreen());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->leaving());
    ASSERT_NE(back->currentSubScreen(), nullptr);
    EXPECT_NE(back->currentSubScreen(), back->defaultSubScreen()) << "the game list, not the chat";
    EXPECT_EQ(GetReturnScreenRow(), kNoScreenRow);

    // A leave that ends in the lobby: the next entry shows the default sub-screen.
    ReleaseGameConstants();
    ASSERT_TRUE(back->ShowSubScreen(1));
    back->currentSubScreen()->LeaveServiceTo(kLobbyRow);
    EXPECT_EQ(GetReturnScreenRow(), kOnlineServiceRow);
    OnlineServiceScreen* const again = Enter();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentSubScreen(), again->defaultSubScreen());
    SetAlternativeBackdrop(false);
}

// The lobby has shown (the service's fade ended) when the host's refusal comes: the player is
// back on the sub-screen he joined from. A leave of the lobby, or a game that ran, brings him
// back to the default sub-screen as before.
TEST_F(OnlineServiceScreenTest, ARefusalAfterTheLobbyHasShownBringsTheServiceBackOnTheSubScreenJoinedFrom) {
    const auto reachTheLobbyFromTheList = [this] {
        SetReturnScreenRow(kNoScreenRow);
        OnlineServiceScreen* const screen = Enter();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->ShowSubScreen(1));
        screen->currentSubScreen()->LeaveServiceTo(kLobbyRow);
        ASSERT_EQ(dynamic_cast<OnlineServiceScreen*>(GetScreenManager()->currentScreen()), nullptr)
            << "the service has gone for the lobby";
        ASSERT_EQ(GetReturnScreenRow(), kOnlineServiceRow);
    };
    const auto service = [] {
        EXPECT_EQ(GetScreenManager()->currentRow(), kOnlineServiceRow);
        return dynamic_cast<OnlineServiceScreen*>(GetScreenManager()->currentScreen());
    };

    ASSERT_NO_FATAL_FAILURE(reachTheLobbyFromTheList());
    frontend::ReturnToFrontEndAfterRefusal(*GetScreenManager());
    OnlineServiceScreen* const refused = service();
    ASSERT_NE(refused, nullptr);
    ASSERT_NE(refused->currentSubScreen(), nullptr);
    EXPECT_NE(refused->currentSubScreen(), refused->defaultSubScreen()) << "the game list, not the chat";
    EXPECT_EQ(GetScreenManager()->transferBlock(), nullptr) << "the refusal is told once";

    // The lobby's own leave goes to the return row.
    ASSERT_NO_FATAL_FAILURE(reachTheLobbyFromTheList());
    GetScreenManager()->SwitchTo(GetReturnScreenRow(), 0);
    OnlineServiceScreen* const left = service();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->currentSubScreen(), left->defaultSubScreen());

    // A game that ran and ended without a score to show.
    ASSERT_NO_FATAL_FAILURE(reachTheLobbyFromTheList());
    frontend::ReturnToFrontEndAfterGame(*GetScreenManager(), nullptr);
    OnlineServiceScreen* const played = service();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->currentSubScreen(), played->defaultSubScreen());
    SetAlternativeBackdrop(false);
}

TEST_F(OnlineServiceScreenTest, AConnectionLostWhileNoticesAreOffIsToldWhenTheyComeBack) {
    OnlineServiceScreen* const screen = Enter();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->noticesOn());
    CountingSubScreen* const chat = Shown(*screen);
    ASSERT_NE(chat, nullptr);

    screen->SetNotices(false);
    OnlineSessionEvent lost = MakeEvent(online_event::kConnectionLost, 0);
    screen->OnEvent(OnlineServiceScreen::kConnectionLost, &lost);
    EXPECT_TRUE(screen->noticePending());
    EXPECT_FALSE(PopupShown());

    screen->SetNotices(true);
    EXPECT_FALSE(screen->noticePending());
    EXPECT_TRUE(PopupShown()) << "the loss is told as soon as notices are on again";
}

TEST_F(OnlineServiceScreenTest, AConnectionLostWithNoticesOnIsAnsweredToTheShownSubScreen) {
    OnlineServiceScreen* const screen = Enter();
    ASSERT_NE(screen, nullptr);
    CountingSubScreen* const chat = Shown(*screen);
    ASSERT_NE(chat, nullptr);
    OnlineSessionEvent lost = MakeEvent(online_event::kConnectionLost, 0);
    screen->OnEvent(OnlineServiceScreen::kConnectionLost, &lost);
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(screen->noticePending());
    CloseMessagePopup(0, true);
    EXPECT_EQ(chat->noticesAnswered, 1);
}

TEST_F(OnlineServiceScreenTest, WithoutAConnectionOnlyThePopupIsShownAndItLeadsToTheMainMenu) {
    OnlineSessionEvent lost = MakeEvent(online_event::kConnectionLost, 0);
    frontend::GetOnlineState().HandleEvent(2, &lost);
    OnlineServiceScreen* const screen = Enter();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentSubScreen(), nullptr);
    EXPECT_EQ(Alive(), 0);
    EXPECT_TRUE(PopupShown());
}

// Entering the service asks once to enter its chat, with the account's own names; what the chat
// answers is kept, and a refusal or a missing connection is told and lets the next entry ask again.
TEST_F(OnlineServiceScreenTest, EnteringTheServiceEntersItsChatOnceAndKeepsTheNamesItAnswers) {
    const std::string longName(40, 'n');
    const std::string longText(300, 't');
    const struct {
        const char* what;
        bool connection;
        std::uint32_t status;
        std::optional<protocol::OnlineMessage> answer;
        bool popup;
        bool enteredAfter;
    } cases[] = {
        {"the chat answers its names", true, 1, protocol::ChatEntered{1, "alice", "XLRQ 1 0 0", "Alice"},
         false, true},
        {"names longer than kept", true, 1, protocol::ChatEntered{1, longName, longText, longName}, false,
         true},
        {"the service refuses", true, 35, protocol::StatusReply{35}, true, false},
        {"an answer of another kind", true, 1, protocol::StatusReply{1}, true, false},
        {"no connection", false, 0, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frontend::OnlineState& state = frontend::GetOnlineState();
        state.chatEntered = false;
        state.SetOwnName("");
        state.SetLoginText("");
        FakeOnlineProvider::entries.clear();
        FakeOnlineProvider::refuses = !c.connection;
        OnlineServiceScreen* const screen = Enter();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(FakeOnlineProvider::entries, std::vector<std::string>{"|"}) << "two empty texts";
        EXPECT_EQ(state.chatEntered, c.connection);
        if (c.connection) Answer(c.status, c.answer);
        EXPECT_EQ(PopupShown(), c.popup);
        EXPECT_EQ(state.chatEntered, c.enteredAfter);
        if (const auto* names = c.answer ? std::get_if<protocol::ChatEntered>(&*c.answer) : nullptr) {
            EXPECT_EQ(state.OwnName(), names->ownName.substr(0, 15));
            EXPECT_EQ(state.LoginText(), names->statusText.substr(0, 127));
            EXPECT_EQ(state.AccountName(), names->accountName.substr(0, 15));
        } else {
            EXPECT_EQ(state.OwnName(), "");
        }
        if (PopupShown()) CloseMessagePopup(0, true);
        // Entered again, the service frame asks again only when the chat was not entered.
        screen->LeaveTo(kMainMenuRow);
        FakeOnlineProvider::entries.clear();
        FakeOnlineProvider::refuses = false;
        Enter();
        EXPECT_EQ(FakeOnlineProvider::entries.size(), c.enteredAfter ? 0u : 1u);
        GetScreenManager()->currentScreen()->Close(true);
    }
}

TEST_F(OnlineServiceScreenTest, LeavingTheChatClearsItsEntrySoThatTheNextEntryAsksAgain) {
    OnlineServiceScreen* const screen = Enter();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(frontend::GetOnlineState().chatEntered);
    EXPECT_TRUE(screen->LeaveChat());
    EXPECT_EQ(FakeOnlineProvider::leaves, 1);
    EXPECT_FALSE(frontend::GetOnlineState().chatEntered);
    // Left already: nothing to ask.
    EXPECT_TRUE(screen->LeaveChat());
    EXPECT_EQ(FakeOnlineProvider::leaves, 1);
    // An answer that comes late finds nobody listening.
    Answer(1, protocol::ChatEntered{1, "alice", "XLRQ 1 0 0", "alice"});
    EXPECT_EQ(frontend::GetOnlineState().OwnName(), "");
    EXPECT_FALSE(frontend::GetOnlineState().chatEntered);
}

}  // namespace
}  // namespace tessera
