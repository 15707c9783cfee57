// The online service's screen row with sub-screens of the test's own: which of them it keeps and
// which it deletes, where leaving for the lobby brings the player back, and when a lost
// connection is told.
#include "ui/frontend/online/online_service_screen.h"

#include <gtest/gtest.h>

#include "net/online_connection.h"
#include "protocol/online_status.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/online_screen_frame.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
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

OnlineSessionEvent MakeEvent(const std::uint32_t code, const std::uint32_t status) {
    OnlineEvent event;
    event.code = code;
    event.status = status;
    return OnlineSessionEvent(event);
}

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
    }
    void TearDown() override {
        frontend::ReleaseOnlineState();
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

}  // namespace
}  // namespace tessera
