// Two programs meet in the local network's lobby: each runs the whole front end in a process of
// its own, with its own home, settings and runtime folders. The host creates a game of the demo
// map from the game list; the guest finds it announced in its own list (on a discovery port of
// this test's choice, so that no other game on the machine is heard), joins it under its name,
// and each lobby's slot rows show both names: the host's and the guest's.
//
// The guest is this test program again, running LanLobbyNamesTest.Guest; it writes the names its
// lobby shows to a file, and leaves once the host has written that its lobby shows the guest.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front_end_road_fixture.h"
#include "host_process.h"
#include "loopback_port.h"

#include "base/fixed_names.h"
#include "platform/support/registry.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_button_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/lan/network_lobby_screen.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/setup/setup_slot_choices.h"
#include "ui/frontend/setup/setup_slot_panel.h"

namespace tessera {
namespace {

namespace names = lan_names;

constexpr const char* kHostName = "Hoster";
constexpr const char* kGuestName = "Guest";
// The guest's run: the discovery port, the file of the names it saw and the file the host writes
// once it saw the guest.
constexpr const char* kPortVariable = "TESSERA_LAN_NAMES_PORT";
constexpr const char* kGuestNamesVariable = "TESSERA_LAN_NAMES_GUEST";
constexpr const char* kHostSawVariable = "TESSERA_LAN_NAMES_HOST_SAW";
// About a minute of frames at the loop's 60 a second; each side quits as soon as it is done.
constexpr int kFrameLimit = 4000;
constexpr int kLanListRow = 7;
constexpr int kCreateRow = 8;
constexpr int kLobbyRow = 10;
constexpr int kDiscoveryPortOption = 37;

enum class Phase { kMenu, kList, kCreate, kLobby, kLeaving, kDone };

struct Side {
    bool host = false;
    Phase phase = Phase::kMenu;
    std::string guestNamesFile;
    std::string hostSawFile;
    testing::HostProcess* guest = nullptr;
    std::vector<std::string> shownNames;
    std::string listedText;
    bool guestEnded = false;
};
Side* gSide = nullptr;

template <typename Screen>
Screen* Current(const int row) {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != row) return nullptr;
    return dynamic_cast<Screen*>(manager->currentScreen());
}

void Click(const char* const name) {
    if (auto* const control = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) control->FireClick(1);
}

void TypeName(const char* const name) {
    if (auto* const box = dynamic_cast<EditBoxFrame*>(GetFrameByName(names::kListScreenNameBox, 0)))
        box->SetText(name, false);
}

// The names the lobby's rows of seated people show.
std::vector<std::string> ShownNames(const NetworkLobbyScreen& lobby) {
    std::vector<std::string> shown;
    for (SetupSlotRow* const row : lobby.slotPanel()->rows()) {
        if (row->kindIndex() != frontend::kKindPerson) continue;
        shown.push_back(row->kindPopup()->GetTextButtonPart()->GetTextPart()->GetText(false));
    }
    return shown;
}

bool Shows(const std::vector<std::string>& shown, const char* const name) {
    return std::find(shown.begin(), shown.end(), name) != shown.end();
}

void QuitFromMenu() {
    if (Current<MainMenuScreen>(kFirstScreenRow) != nullptr) Click(MainMenuScreen::kQuitButtonName);
}

int HostStep(Side& side) {
    switch (side.phase) {
        case Phase::kMenu:
            if (Current<MainMenuScreen>(kFirstScreenRow) == nullptr) return 1;
            Click(MainMenuScreen::kLocalNetworkButtonName);
            side.phase = Phase::kList;
            return 1;
        case Phase::kList:
            if (Current<LanGameListScreen>(kLanListRow) == nullptr) return 1;
            TypeName(kHostName);
            Click(names::kListCreateButton);
            side.phase = Phase::kCreate;
            return 1;
        case Phase::kCreate: {
            LanCreateGameScreen* const create = Current<LanCreateGameScreen>(kCreateRow);
            if (create == nullptr || !create->mapList()->IsFileSelected()) return 1;
            create->Create();
            side.phase = Phase::kLobby;
            return 1;
        }
        case Phase::kLobby: {
            if (side.guest->Poll()) {
                // The guest gave up (or failed) before the host saw it: the test says so.
                side.guestEnded = true;
                Click(names::kLobbyLeaveButton);
                side.phase = Phase::kLeaving;
                return 1;
            }
            NetworkLobbyScreen* const lobby = Current<NetworkLobbyScreen>(kLobbyRow);
            if (lobby == nullptr) return 1;
            side.shownNames = ShownNames(*lobby);
            if (!Shows(side.shownNames, kGuestName)) return 1;
            std::ofstream(side.hostSawFile) << "seen\n";
            side.phase = Phase::kLeaving;
            return 1;
        }
        case Phase::kLeaving:
            // The host serves the guest's game until the guest has left and ended.
            if (!side.guestEnded && !side.guest->Poll()) return 1;
            side.guestEnded = true;
            if (Current<NetworkLobbyScreen>(kLobbyRow) != nullptr) Click(names::kLobbyLeaveButton);
            if (Current<LanGameListScreen>(kLanListRow) != nullptr) Click(names::kListBackButton);
            QuitFromMenu();
            return 1;
        case Phase::kDone:
            return 1;
    }
    return 1;
}

int GuestStep(Side& side) {
    switch (side.phase) {
        case Phase::kMenu:
            if (Current<MainMenuScreen>(kFirstScreenRow) == nullptr) return 1;
            Click(MainMenuScreen::kLocalNetworkButtonName);
            side.phase = Phase::kList;
            return 1;
        case Phase::kList: {
            LanGameListScreen* const list = Current<LanGameListScreen>(kLanListRow);
            if (list == nullptr || list->rows().rows().empty()) return 1;
            if (auto* const entry = dynamic_cast<frontend::TextListEntry*>(list->list()->GetItem(0)))
                side.listedText = entry->text();
            TypeName(kGuestName);
            list->list()->SetSelectedIndex(0, true);
            if (list->Join()) side.phase = Phase::kLobby;
            return 1;
        }
        case Phase::kLobby: {
            NetworkLobbyScreen* const lobby = Current<NetworkLobbyScreen>(kLobbyRow);
            if (lobby == nullptr) return 1;
            side.shownNames = ShownNames(*lobby);
            // Stays until the host has seen it, so that the host's lobby can show it.
            if (!std::filesystem::exists(side.hostSawFile)) return 1;
            std::ofstream out(side.guestNamesFile);
            out << "listed: " << side.listedText << "\n";
            for (const std::string& name : side.shownNames) out << "shown: " << name << "\n";
            Click(names::kLobbyLeaveButton);
            side.phase = Phase::kLeaving;
            return 1;
        }
        case Phase::kLeaving:
            if (Current<LanGameListScreen>(kLanListRow) != nullptr) Click(names::kListBackButton);
            QuitFromMenu();
            return 1;
        default:
            return 1;
    }
}

int StepFrames(std::int32_t, platform::objects::Event*) {
    return gSide->host ? HostStep(*gSide) : GuestStep(*gSide);
}

class LanLobbyNamesTest : public testing::FrontEndRoadTest {
  protected:
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        SaveEnv("HOME", home_.path());
        gSide = &side_;
    }
    void TearDown() override {
        FrontEndRoadTest::TearDown();
        gSide = nullptr;
    }
    // Both programs announce and look for games on this port.
    static void UseDiscoveryPort(const std::uint16_t port) {
        const std::string section = std::string(fixed_names::kRegistryProductSection) + "\\Interface";
        ASSERT_TRUE(platform::support::RegistrySetNumber(section.c_str(), "FrontEndScreen", port))
            << "option " << kDiscoveryPortOption;
    }
    void Walk() {
        WalkEveryFrame(StepFrames);
        ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    }

    platform::support::TestTempDir home_;
    Side side_;
};

TEST_F(LanLobbyNamesTest, TwoProgramsInTheLobbyShowEachOthersNames) {
    const std::uint16_t port = testing::FreeLoopbackPort();
    UseDiscoveryPort(port);
    platform::support::TestTempDir exchange;
    side_.host = true;
    side_.guestNamesFile = exchange / "guest_names.txt";
    side_.hostSawFile = exchange / "host_saw.txt";
    testing::HostProcess guest;
    guest.SetEnv(kPortVariable, std::to_string(port));
    guest.SetEnv(kGuestNamesVariable, side_.guestNamesFile);
    guest.SetEnv(kHostSawVariable, side_.hostSawFile);
    side_.guest = &guest;
    ASSERT_TRUE(guest.Start("/proc/self/exe", {"--gtest_filter=LanLobbyNamesTest.Guest"}));
    Walk();
    EXPECT_EQ(guest.Wait(std::chrono::seconds(30)), 0) << guest.Stdout() << guest.Stderr();

    EXPECT_TRUE(Shows(side_.shownNames, kHostName)) << "the host's own row";
    EXPECT_TRUE(Shows(side_.shownNames, kGuestName)) << "the guest's row on the host";
    const std::string seen = testing::ReadWholeFile(side_.guestNamesFile);
    EXPECT_NE(seen.find("shown: " + std::string(kHostName) + "\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("shown: " + std::string(kGuestName) + "\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("listed: Hoster's game (1/2)"), std::string::npos) << "the map's own two places";
}

TEST_F(LanLobbyNamesTest, Guest) {
    const char* const port = std::getenv(kPortVariable);
    const char* const namesFile = std::getenv(kGuestNamesVariable);
    const char* const hostSaw = std::getenv(kHostSawVariable);
    if (port == nullptr || namesFile == nullptr || hostSaw == nullptr)
        GTEST_SKIP() << "run by the host's test";
    UseDiscoveryPort(static_cast<std::uint16_t>(std::atoi(port)));
    side_.guestNamesFile = namesFile;
    side_.hostSawFile = hostSaw;
    Walk();
    EXPECT_TRUE(std::filesystem::exists(side_.guestNamesFile)) << "the guest reached the host's lobby";
}

}  // namespace
}  // namespace tessera
