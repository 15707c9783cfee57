#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/game_context.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/support/errors.h"
#include "protocol/online_status.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/arranged_search_screen.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/online_test_connection.h"
#include "ui/frontend/online/team_invite_dialog.h"
#include "ui/frontend/online/team_search_screen.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

TEST(TeamSizes, TwoToFourPlayersHaveAKindSlotAndNoOtherSize) {
    const struct {
        std::size_t size;
        std::uint32_t slot;
    } cases[] = {{0, frontend::kKindSlotCount}, {1, frontend::kKindSlotCount}, {2, 1}, {3, 2}, {4, 3},
                 {5, frontend::kKindSlotCount}};
    for (const auto& c : cases) EXPECT_EQ(KindSlotOfTeamSize(c.size), c.slot) << c.size;
}

class TeamInviteDialogTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        RegisterScreenCreators();
        Load(R"(
Define "Frame" "NameCheckList" { Define "Slider" "ListScrollBar" { Width 0.01, Height 0.1, } }
Define "Frame" "TeamInvitationDialog" {
    Width 0.3, Height 0.3,
    Define "Frame" "TeamInviteListArea" { Width 0.2, Height 0.2, }
    Define "Button" "TeamInviteRefreshButton" { Width 0.1, Height 0.03, }
    Define "Button" "TeamInviteAcceptButton" { Width 0.1, Height 0.03, }
    Define "Button" "TeamInviteCancelButton" { Width 0.1, Height 0.03, }
}
)");
        made_ = CreateFrameFromDefinition(team_invite_names::kDefinition, nullptr, 0, 0);
        dialog_ = dynamic_cast<TeamInviteDialog*>(made_.Get());
        ASSERT_NE(dialog_, nullptr);
        // Without a connection the first request could not go: the dialog waits for one asked here.
        dialog_->AwaitList(5);
    }
    void TearDown() override {
        if (made_ != nullptr) made_->Close(true);
        FrontEndFixture::TearDown();
    }
    static protocol::ContactList Contacts(const std::vector<std::string>& names) {
        protocol::ContactList list;
        for (const std::string& name : names) list.contacts.push_back({name, 1, 0, {}});
        return list;
    }

    LayoutFramePtr made_;
    TeamInviteDialog* dialog_ = nullptr;
};

TEST_F(TeamInviteDialogTest, AnEmptyListKeepsInviteOffAndRefreshWaitsForTheCoolDown) {
    EXPECT_FALSE(dialog_->refreshButton()->IsEnabled()) << "no refresh while a list is asked for";
    dialog_->ListArrived(Contacts({}));
    EXPECT_FALSE(dialog_->acceptControl()->IsEnabled()) << "nobody to invite";
    dialog_->Advance(TeamInviteDialog::kCoolDownSeconds - 0.5f);
    EXPECT_FALSE(dialog_->refreshButton()->IsEnabled()) << "refresh waits for the cool-down";
    dialog_->Advance(1.0f);
    EXPECT_TRUE(dialog_->refreshButton()->IsEnabled());
}

TEST_F(TeamInviteDialogTest, ContactsAreListedUntickedAndAtMostThreeCanBeTicked) {
    dialog_->ListArrived(Contacts({"bob", "carol", "dave", "erin"}));
    ASSERT_EQ(dialog_->list()->ItemCount(), 4);
    EXPECT_TRUE(dialog_->acceptControl()->IsEnabled());
    EXPECT_TRUE(dialog_->CollectTicked().empty()) << "the contacts come unticked";
    for (std::int32_t i = 0; i < 4; ++i) dialog_->list()->RowTicked(*dialog_->list()->GetItem(i), true);
    EXPECT_EQ(dialog_->CollectTicked(), (std::vector<std::string>{"bob", "carol", "dave"}));
    dialog_->ListArrived(Contacts({"zed"}));
    EXPECT_EQ(dialog_->list()->ItemCount(), 4) << "a list nobody waits for is not taken";
}

// The search screens made from the demo data's definitions (the team screen as a team's member or
// its leader), with a service connection that answers the map pool request, a search and its cancel.
class OnlineSearchScreenTest : public testing::FrontEndFixture {
  protected:
    class Connection final : public testing::OnlineTestConnection {
      public:
        std::uint32_t OnlineFetchFile(std::uint8_t, const std::string&) override { return 5; }
        std::uint32_t OnlineSearchGame(const protocol::SearchGame&,
                                       const std::vector<ArrangedMap>&) override {
            ++searches;
            return 6;
        }
        std::uint32_t OnlineCancelSearch() override {
            ++cancels;
            return 7;
        }
        static inline int searches = 0;
        static inline int cancels = 0;
    };
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        RegisterScreenCreators();
        Load((std::string(testing::kMessagePopupFrames) + testing::DemoFrames("online_screens.frames") +
              testing::DemoFrames("loading_screen.frames"))
                 .c_str());
        CreateGameContext();
        NetSessionCreate();
        Connection::searches = 0;
        Connection::cancels = 0;
        RegisterNetProvider(net_names::kProviderOnline,
                            [] { return std::unique_ptr<NetProvider>(std::make_unique<Connection>()); });
        ASSERT_TRUE(NetConnect(net_names::kProviderOnline, NetConnectData{}));
        frontend::OnlineState& online = frontend::GetOnlineState();
        online.SetAccountName("me");
        // A pool of two-player team games: one entry on the demo map, one on a map nobody has.
        frontend::MapPool pool;
        pool.version = 7;
        pool.gameTypes.push_back({0, {{1, "Duels", {{"maps\\demo.tmap", 0}}, "Duels."}}});
        pool.gameTypes.push_back({2,
                                  {{4, "Demo teams", {{"maps\\demo.tmap", 0}}, "Two against two."},
                                   {5, "Lost teams", {{"maps\\nowhere.tmap", 0}}, "A map nobody has."}}});
        pool_ = frontend::WriteMapPool(pool);
    }
    void TearDown() override {
        if (made_ != nullptr) made_->Close(true);
        made_ = nullptr;
        frontend::ReleaseOnlineState();
        NetSessionDestroy();
        DestroyGameContext();
        FrontEndFixture::TearDown();
    }
    // The screen of a team whose leader is `leader`, after its map pool arrived.
    TeamSearchScreen* Open(const std::string& leader, const bool poolArrives = true) {
        frontend::OnlineState& online = frontend::GetOnlineState();
        if (leader != "me") {
            online.teamId = 9;
            online.teamMembers = {leader, "me"};
        }
        made_ = CreateFrameFromDefinition("TeamSearchScreen", nullptr, 0, 0);
        auto* const screen = dynamic_cast<TeamSearchScreen*>(made_.Get());
        if (screen == nullptr) return nullptr;
        screen->Activate();
        if (!poolArrives) return screen;
        OnlineEvent arrived;
        arrived.code = online_event::kFileDownloaded;
        arrived.requestNumber = 5;
        arrived.status = 1;
        arrived.message = protocol::FileReply{1, 0, "", pool_};
        Send(*screen, TeamSearchScreen::kPoolArrived, arrived);
        return screen;
    }
    template <class Screen>
    static void Send(Screen& screen, const std::int32_t handler, const OnlineEvent& event) {
        OnlineSessionEvent wrapped(event);
        screen.OnEvent(handler, &wrapped);
    }
    // The service's word to a member that his leader searches on the pool's entry.
    static void LeaderSearches(TeamSearchScreen& screen, const std::uint8_t entryId) {
        OnlineEvent asked;
        asked.code = online_event::kTeamSearchAsked;
        asked.status = 1;
        protocol::SearchResult pending;
        pending.entryId = entryId;
        asked.message = pending;
        Send(screen, TeamSearchScreen::kTeamSearchAsked, asked);
    }
    static std::string PopupText() {
        const MessagePopupFrame* const popup = GetMessagePopup();
        if (popup == nullptr || !popup->IsVisible() || popup->textFrame() == nullptr) return {};
        return popup->textFrame()->GetText(false);
    }

    std::vector<std::uint8_t> pool_;
    LayoutFramePtr made_;
};

TEST_F(OnlineSearchScreenTest, ALossOfTheConnectionBeforeAnyTeamIsToldOnce) {
    // The map pool is still on its way: nothing else has happened yet.
    TeamSearchScreen* const screen = Open("me", false);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->state(), TeamSearchScreen::State::kIdle);
    OnlineEvent lost;
    lost.code = online_event::kConnectionLost;
    for (int i = 0; i < 2; ++i) Send(*screen, TeamSearchScreen::kDisconnected, lost);
    EXPECT_EQ(PopupText(), "You are not connected to the online service.");
    EXPECT_EQ(screen->state(), TeamSearchScreen::State::kIdle);
    CloseMessagePopup(0, true);
    EXPECT_EQ(PopupText(), "") << "the second loss told nothing more";
}

// The leader's search reaches a member on the entry the leader chose; an entry with a map the
// member cannot read says so once, with the answer that takes the member back, and sends nothing.
TEST_F(OnlineSearchScreenTest, AMemberAskedToSearchOnAnEntryWithAnUnusableMapIsToldOnceAndSendsNothing) {
    TeamSearchScreen* const screen = Open("lead");
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->leader());
    ASSERT_EQ(screen->state(), TeamSearchScreen::State::kReady);
    LeaderSearches(*screen, 5);
    EXPECT_EQ(Connection::searches, 0);
    EXPECT_EQ(screen->state(), TeamSearchScreen::State::kReady);
    EXPECT_EQ(PopupText(), "A map of this entry cannot be read: the team cannot search on it.");
    // Its answer acts as back: the member leaves the team.
    CloseMessagePopup(0, true);
    EXPECT_EQ(frontend::GetOnlineState().teamId, 0u);
    EXPECT_TRUE(frontend::GetOnlineState().teamMembers.empty());
}

// The leader's cancel reaches a member whose part is out (state 4): as the answer to his part (the
// service had ended the search before it came) or as the end of the search it joined. Either way
// the member waits for his leader again, with no message.
TEST_F(OnlineSearchScreenTest, TheLeadersCancelPutsASearchingMemberBackToWaitingWithoutAMessage) {
    // The demo map of the pool's first team entry must read for the member to send his part.
    const std::string savedBase = platform::support::GetBasePath();
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    platform::support::SetBasePath((std::string(root != nullptr ? root : ".") + "/data/").c_str());
    const struct {
        const char* what;
        bool partAccepted;
    } cases[] = {{"the part is answered 47", false}, {"the search it joined ends with 47", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TeamSearchScreen* const screen = Open("lead");
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->state(), TeamSearchScreen::State::kReady);
        const int searchesBefore = Connection::searches;
        LeaderSearches(*screen, 4);
        ASSERT_EQ(Connection::searches, searchesBefore + 1) << "the member sends his part";
        ASSERT_EQ(screen->state(), TeamSearchScreen::State::kSearching);

        OnlineEvent started;
        started.code = online_event::kSearchStarted;
        started.status = c.partAccepted ? 1 : protocol::StatusCode(protocol::OnlineStatus::kSearchCancelled);
        Send(*screen, TeamSearchScreen::kSearchStarted, started);
        if (c.partAccepted) {
            EXPECT_EQ(screen->state(), TeamSearchScreen::State::kSearching);
            OnlineEvent ended;
            ended.code = online_event::kSearchEnded;
            ended.status = protocol::StatusCode(protocol::OnlineStatus::kSearchCancelled);
            ended.message = protocol::SearchResult{ended.status, 0, 0, 4, 0, {}};
            Send(*screen, TeamSearchScreen::kSearchEnded, ended);
        }
        EXPECT_EQ(screen->state(), TeamSearchScreen::State::kReady);
        EXPECT_EQ(PopupText(), "") << "47 is told without a message";
        EXPECT_EQ(frontend::GetOnlineState().teamId, 9u) << "the member stays in the team";
        made_->Close(true);
        made_ = nullptr;
    }
    platform::support::SetBasePath(savedBase.c_str());
}

// Escape while the arranged search runs cancels it; once a game was found it does nothing: the
// search is over and the join under way.
TEST_F(OnlineSearchScreenTest, EscapeCancelsARunningArrangedSearchAndDoesNothingOnceAGameWasFound) {
    made_ = CreateFrameFromDefinition("ArrangedGameSearch", nullptr, 0, 0);
    auto* const screen = dynamic_cast<ArrangedSearchScreen*>(made_.Get());
    ASSERT_NE(screen, nullptr);
    OnlineEvent started;
    started.code = online_event::kSearchStarted;
    started.status = 1;
    Send(*screen, ArrangedSearchScreen::kSearchStarted, started);
    ASSERT_TRUE(screen->searching());
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    screen->OnKeyDown(escape);
    EXPECT_EQ(Connection::cancels, 1) << "Escape while searching cancels the search";
    EXPECT_FALSE(screen->leavingService());

    // The service found a game before the cancel reached it.
    OnlineEvent found;
    found.code = online_event::kSearchEnded;
    found.status = 1;
    found.message = protocol::SearchResult{1, 77, 2, 1, 0, {}};
    Send(*screen, ArrangedSearchScreen::kSearchEnded, found);
    ASSERT_TRUE(screen->found());
    screen->OnKeyDown(escape);
    EXPECT_EQ(Connection::cancels, 1) << "nothing is cancelled after a game was found";
    EXPECT_TRUE(screen->found());
    EXPECT_FALSE(screen->leavingService());
    EXPECT_TRUE(screen->popupShown()) << "the found text stays up";
}

}  // namespace
}  // namespace tessera
