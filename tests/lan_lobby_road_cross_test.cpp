// The program's road into a network game: the main menu's Local Network row opens the game list,
// which lists a game announced on the network; Create hosts the demo map on the TCP provider,
// which announces it, and the lobby shows the game; its Start refuses a game of one player, and
// Leave leaves the game and brings back the game list, whose Load Game opens the saved-game host;
// it and the saved-game screen refuse a start without a saved game. Every name these screens bind is in the
// demo data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "front_end_road_fixture.h"

#include "entry/entry_test_support.h"
#include "net/lan_discovery.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/tcp_provider.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/lan/lan_saved_game_host_screen.h"
#include "ui/frontend/lan/lan_saved_host_names.h"
#include "ui/frontend/lan/network_lobby_screen.h"
#include "ui/frontend/menus/main_menu_names.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/saves/saved_game_load_screen.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/setup_slot_panel.h"

namespace tessera {
namespace {

namespace objects = platform::objects;
namespace fs = std::filesystem;
namespace names = lan_names;

// Passed to the program as its -frames argument. At sixty frames a second, 3000 frames are fifty
// seconds, which must cover every phase together, including the frames spent waiting for a screen.
constexpr int kFrameLimit = 3000;
// Rows of the screen table. They are compared with the manager's current row and also index
// GetScreenTableRow, so they must follow the table's order. With a wrong row, Current keeps
// returning null and the walk stays in its phase.
constexpr int kLanListRow = 7;
constexpr int kCreateRow = 8;
constexpr int kSavedHostRow = 9;
constexpr int kLobbyRow = 10;
constexpr int kSavedGamesRow = 14;

// The steps in the order they are walked. The list and the saved-game screens are visited at
// different points, so each visit has a phase of its own.
enum class Phase { kMenu, kList, kCreate, kLobby, kBackInList, kSavedHost, kListAgain, kSavedGames, kDone };

// What the walk saw, filled in by StepFrames while the program runs and read by the test
// afterwards. The defaults of the checked fields are failing answers, so a phase that was not
// reached shows up as a failed expectation.
struct LanRoad {
    Phase phase = Phase::kMenu;
    int frames = 0;
    std::vector<std::string> missing;
    bool listing = false;
    std::int32_t listedItems = 0;
    std::string listedText;
    bool hostAdvertises = false;
    std::uint32_t lobbyMode = 0;
    std::size_t lobbySlots = 0;
    bool startRefused = false;
    std::string refusal;
    bool lobbyChatShown = false;
    bool backInList = false;
    bool loadGameOn = false;
    bool savedHostShown = false;
    bool savedHostRefused = false;
    std::string savedHostRefusal;
    bool listAfterSavedHost = false;
    bool savedScreenShown = false;
    bool savedStartRefused = false;
    std::string savedRefusal;
};
// StepFrames is a plain function without a parameter for the test object, so it reaches the
// fixture's record through this pointer. It must be set before the first frame is stepped.
LanRoad* gRun = nullptr;

// Collects the absent names instead of stopping at the first, so that one run reports them all. It
// looks in the loaded definitions and is therefore called from inside the running front end, once
// the main menu is up.
void CheckBoundNames(LanRoad& run) {
    // Only receives the looked-up text, which is not examined: a return of 0 is what counts as
    // missing.
    char text[128];
    const char* const strings[] = {
        names::kEnterNameString,      names::kNoGameString,
        names::kGameFullString,       names::kJoinFailedString,
        names::kSpeedStrings[0],      names::kSpeedStrings[1],
        names::kSpeedStrings[2],      names::kSpeedStrings[3],
        names::kGameNameFormatString, names::kNoMapString,
        names::kMapMissingString,     names::kCreateFailedString,
        names::kOnlyOnePlayerString,  names::kOneTeamString,
        names::kTooFewPlayingString,  names::kCountdownString,
        names::kJoinedString,         names::kLeftString,
        names::kUnknownPlayerString,  main_menu_names::kLocalNetworkTooltip,
    };
    for (const char* const name : strings)
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missing.push_back(name);
    for (const char* const name :
         {"SavedLoadNoFile", "SavedLoadUnreadable", "SavedLoadMapChanged",
          lan_saved_host_names::kNoFileString, lan_saved_host_names::kMapMissingString,
          lan_saved_host_names::kMapChangedString, lan_saved_host_names::kCreateFailedString})
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missing.push_back(name);
    // The definition names come from the screen table itself, so this checks the names the table
    // holds and not a second list kept here.
    for (const int row : {kLanListRow, kCreateRow, kSavedHostRow, kLobbyRow, kSavedGamesRow})
        if (FindDefinition(GetScreenTableRow(row).name) == nullptr)
            run.missing.push_back(GetScreenTableRow(row).name);
    for (const char* const name :
         {names::kListDefinition, names::kFileListDefinition, names::kSlotPanelDefinition,
          names::kMapInfoDefinition, names::kSettingsDefinition, names::kSummaryDefinition})
        if (FindDefinition(name) == nullptr) run.missing.push_back(name);
}

// A name that finds no frame, or a frame that is no control, is passed over silently. The walk
// then waits in its next phase for a screen that does not come, and the final expectations tell.
void Click(const char* const name) {
    if (auto* const control = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) control->FireClick(1);
}

// Gives the screen only when the manager stands on that row and the screen has the expected type.
// Null means "not yet" to the phases, which try again on the next frame.
template <typename Screen>
Screen* Current(const int row) {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != row) return nullptr;
    return dynamic_cast<Screen*>(manager->currentScreen());
}

// Runs once a frame as a small state machine. A phase whose screen is not ready returns without
// changing anything; a ready one records what it sees, sets off the next screen and moves the
// phase on. Every path returns 1, so waiting and acting look the same to the caller.
int StepFrames(std::int32_t, objects::Event*) {
    LanRoad& run = *gRun;
    ++run.frames;
    switch (run.phase) {
        case Phase::kMenu:
            // The counter is raised before this check, so the third call is the earliest that can
            // pass, and only if the menu is already current.
            if (Current<MainMenuScreen>(kFirstScreenRow) == nullptr || run.frames < 3) return 1;
            CheckBoundNames(run);
            Click(MainMenuScreen::kLocalNetworkButtonName);
            run.phase = Phase::kList;
            return 1;
        case Phase::kList: {
            LanGameListScreen* const list = Current<LanGameListScreen>(kLanListRow);
            if (list == nullptr) return 1;
            run.listing = list->listing();
            // A game another host announces: one row, with its name and count.
            LanGameAdvert advert;
            advert.gameId = 11;
            advert.port = 6200;
            // More players taken than places, on purpose: 9 of 3 must be listed as "(3/3)".
            advert.taken = 9;
            advert.total = 3;
            frontend::GameDescription description;
            frontend::SetDescriptionText(description.name, "Far game");
            frontend::SetDescriptionText(description.mapPath, "maps\\demo.tmap");
            frontend::SetDescriptionText(description.hostName, "far");
            frontend::WriteGameEntry(description, advert.entry);
            // Hands the encoded announcement straight to the browser, so no second host or socket
            // is needed. The sender's address is from a range reserved for documentation. The rows
            // are counted in this same step, which relies on the list being updated by the time
            // the call returns.
            list->browser().Receive(EncodeLanGameAdvert(advert), "192.0.2.7", 0);
            // The list also hears the real network, where other programs (a test running beside
            // this one) may announce games: only the rows of this announcement count.
            run.listedItems = 0;
            for (std::int32_t i = 0; i < list->list()->ItemCount(); ++i) {
                auto* const entry = dynamic_cast<frontend::TextListEntry*>(list->list()->GetItem(i));
                // Searching backwards from position 0 can match only at the very start, so this is
                // a prefix test: "Far game (3/3)" counts, "My Far game (1/2)" does not.
                if (entry == nullptr || entry->text().rfind("Far game", 0) != 0) continue;
                ++run.listedItems;
                run.listedText = entry->text();
            }
            // Entered before Create is clicked, because the lobby's chat check later expects this
            // name in front of the line.
            if (auto* const box = dynamic_cast<EditBoxFrame*>(GetFrameByName(names::kListScreenNameBox, 0)))
                box->SetText("Tester", false);
            Click(names::kListCreateButton);
            run.phase = Phase::kCreate;
            return 1;
        }
        case Phase::kCreate: {
            LanCreateGameScreen* const create = Current<LanCreateGameScreen>(kCreateRow);
            // The screen can be current before its map list has a selection. The walk picks no map
            // itself but waits for the list to have one.
            if (create == nullptr || !create->mapList()->IsFileSelected()) return 1;
            create->Create();
            run.phase = Phase::kLobby;
            return 1;
        }
        case Phase::kLobby: {
            NetworkLobbyScreen* const lobby = Current<NetworkLobbyScreen>(kLobbyRow);
            // The session is checked as well as the screen, since its provider is read below.
            if (lobby == nullptr || GetNetSession() == nullptr) return 1;
            // The host's lobby lists the map's slots (the host seated in one) once the map is ready.
            if (lobby->slotPanel()->rows().empty()) return 1;
            // Shown and placed once the panel has its rectangle (they stayed unplaced before).
            UIRect rect;
            if (!lobby->slotPanel()->rows()[0]->GetRect(rect)) return 1;
            run.lobbySlots = lobby->slotPanel()->rows().size();
            const auto* const tcp = dynamic_cast<const TcpProvider*>(GetNetSession()->Provider());
            // With any other provider the cast gives null, and the game counts as not announced.
            run.hostAdvertises = tcp != nullptr && tcp->IsAdvertising();
            // Only the host is seated, so the start must come back false, with the reason in the
            // message popup.
            run.startRefused = !lobby->RequestStart();
            if (MessagePopupFrame* const popup = GetMessagePopup())
                run.refusal = popup->textFrame() != nullptr ? popup->textFrame()->GetText(false) : "";
            // Closed only after its text was copied, and before the next screen, so that a later
            // refusal is not read from this popup.
            CloseMessagePopup(0, false);
            // The colour codes around the word must be gone from the shown line, and the sender's
            // name put before it. Both are checked in the same frame as the send.
            run.lobbyChatShown =
                lobby->SendChat("|cffffcc00hello|r") && lobby->lastChatLine() == "Tester: hello";
            Click(names::kLobbyLeaveButton);
            run.phase = Phase::kBackInList;
            return 1;
        }
        case Phase::kBackInList:
            if (Current<LanGameListScreen>(kLanListRow) == nullptr) return 1;
            run.backInList = true;
            // The button's state is noted before the click, so a disabled button is reported by
            // its own expectation and not only by the screen that fails to open.
            if (auto* const load = dynamic_cast<ControlFrame*>(GetFrameByName(names::kListLoadButton, 0)))
                run.loadGameOn = load->IsEnabled();
            Click(names::kListLoadButton);
            run.phase = Phase::kSavedHost;
            return 1;
        case Phase::kSavedHost: {
            LanSavedGameHostScreen* const host = Current<LanSavedGameHostScreen>(kSavedHostRow);
            if (host == nullptr) return 1;
            run.savedHostShown = true;
            // No saved game is chosen, so Create must return false.
            run.savedHostRefused = !host->Create();
            if (MessagePopupFrame* const popup = GetMessagePopup())
                run.savedHostRefusal =
                    popup->textFrame() != nullptr ? popup->textFrame()->GetText(false) : "";
            CloseMessagePopup(0, false);
            Click(lan_saved_host_names::kBackButton);
            run.phase = Phase::kListAgain;
            return 1;
        }
        case Phase::kListAgain:
            if (Current<LanGameListScreen>(kLanListRow) == nullptr) return 1;
            run.listAfterSavedHost = true;
            // The saved-game screen of the single-player menu's Load button, with no saved games.
            FindScreenManager()->SwitchTo(kSavedGamesRow, 0);
            run.phase = Phase::kSavedGames;
            return 1;
        case Phase::kSavedGames: {
            SavedGameLoadScreen* const saved = Current<SavedGameLoadScreen>(kSavedGamesRow);
            if (saved == nullptr) return 1;
            run.savedScreenShown = true;
            run.savedStartRefused = !saved->Start();
            if (MessagePopupFrame* const popup = GetMessagePopup())
                run.savedRefusal = popup->textFrame() != nullptr ? popup->textFrame()->GetText(false) : "";
            CloseMessagePopup(0, false);
            // Goes back to the main menu, the only screen from which the last phase can quit.
            FindScreenManager()->SwitchTo(kFirstScreenRow, 0);
            run.phase = Phase::kDone;
            return 1;
        }
        // The phase stays here, and the click is repeated on each frame while the menu is still
        // current, until the program ends.
        case Phase::kDone:
            if (Current<MainMenuScreen>(kFirstScreenRow) != nullptr) Click(MainMenuScreen::kQuitButtonName);
            return 1;
    }
    return 1;
}

class LanLobbyRoadTest : public testing::FrontEndRoadTest {
  protected:
    // The record is in place before the step function is registered, since each step dereferences
    // it.
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        gRun = &run_;
        WalkEveryFrame(StepFrames);
    }
    // The base fixture is taken down first, so a step made during that time would still find the
    // record.
    void TearDown() override {
        FrontEndRoadTest::TearDown();
        gRun = nullptr;
    }
    LanRoad run_;
};

// The whole program runs to its end inside the first line. The frame steps do the walking, and the
// expectations after it only read what they recorded.
TEST_F(LanLobbyRoadTest, TheMenuOpensTheListWhoseCreateHostsALobbyThatRefusesOnePlayerAndLeavesBack) {
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    for (const std::string& name : run_.missing) ADD_FAILURE() << "missing " << name;
    EXPECT_TRUE(run_.listing) << "the list listens while it is shown";
    // One announcement must give exactly one row; rows of games heard from the real network were
    // left out of the count.
    EXPECT_EQ(run_.listedItems, 1);
    EXPECT_EQ(run_.listedText, "Far game (3/3)") << "the taken count kept within the places";
    EXPECT_TRUE(run_.hostAdvertises) << "the created game is announced";
    EXPECT_EQ(run_.lobbySlots, 2u) << "the demo map's two slots";
    EXPECT_TRUE(run_.startRefused);
    EXPECT_EQ(run_.refusal, "A game needs more than one player.");
    EXPECT_TRUE(run_.lobbyChatShown) << "chat markup stripped";
    EXPECT_TRUE(run_.backInList) << "leaving the lobby returns to the game list";
    EXPECT_TRUE(run_.loadGameOn) << "Load Game leads to the saved-game host";
    EXPECT_TRUE(run_.savedHostShown);
    EXPECT_TRUE(run_.savedHostRefused);
    EXPECT_EQ(run_.savedHostRefusal, "Choose a saved game first.");
    EXPECT_TRUE(run_.listAfterSavedHost) << "its Back returns to the game list";
    EXPECT_TRUE(run_.savedScreenShown);
    EXPECT_TRUE(run_.savedStartRefused);
    EXPECT_EQ(run_.savedRefusal, "Choose a saved game first.");
    // Reached only by way of the saved-games phase, so it shows that no phase was left waiting
    // when the program ended.
    EXPECT_EQ(run_.phase, Phase::kDone);
}

}  // namespace
}  // namespace tessera
