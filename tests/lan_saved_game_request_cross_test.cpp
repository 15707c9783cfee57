// A saved game hosted on the local network: the request is made from the saved file in the
// saved-game mode, and its description names the file as a saves-folder path, with the saved
// setup's speed; a joined player's file must hold the host's map check; a file that does not
// read, or whose map is gone, is not hosted.
#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "entry/game_start.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/tcp_provider.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_saved_game_host_screen.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/game_start_rules.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

// The menus host a saved game after the game that saved it ended, through the game start the
// program installs at its start-up.
class LanSavedGameRequestTest : public testing::SavedGameTest {
  protected:
    void SetUp() override {
        InstallFrontEndGameStart();
        SavedGameTest::SetUp();
    }
    void TearDown() override {
        SavedGameTest::TearDown();
        RemoveFrontEndGameStart();
    }
};

TEST_F(LanSavedGameRequestTest, TheSavedFileIsHostedInTheSavedModeAndUnreadableOrMaplessFilesAreNot) {
    HostFrames(5);
    const std::string path = SavedGamePathOf("network game");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Network"));
    EndSinglePlayerGame();

    frontend::HostedGameRequest request;
    ASSERT_EQ(MakeSavedLanGameRequest(path, "Tester", request), SavedGameLoad::kStarted);
    EXPECT_EQ(request.mapPath, path);
    EXPECT_EQ(request.gameFlags, frontend::kGameFlagSavedGame);
    EXPECT_EQ(request.hostName, "Tester");
    EXPECT_NE(request.name.find("Tester"), std::string::npos) << request.name;
    frontend::GameEntry entry;
    ASSERT_TRUE(frontend::BuildHostedGameDescription(request, entry));
    frontend::GameDescription description;
    ASSERT_TRUE(frontend::ReadGameEntry(entry, description));
    EXPECT_EQ(std::string(description.mapPath.data()), "saves\\network game.tsav");
    EXPECT_NE(description.gameFlags & frontend::kGameFlagSavedGame, 0u);
    frontend::SavedGameFile file;
    ASSERT_EQ(file.ReadHeader(path.c_str()), 1);
    EXPECT_EQ(description.speedIndex, file.setup().speedIndex) << "the saved setup's speed";
    // A game of one person: the join value names the host's own seat, where the host sits again.
    EXPECT_EQ(request.hostSlot, frontend::SavedHostSeat(file.slots(), 0xFF));
    EXPECT_EQ(file.networkStartValue(), request.hostSlot);
    std::uint32_t joinValue = 99;
    EXPECT_EQ(frontend::CheckSavedGameJoin(description, joinValue), SavedGameLoad::kStarted);
    EXPECT_EQ(joinValue, file.networkStartValue());

    // A joined player opens its own file of the name only when it holds the host's map check.
    frontend::GameDescription other = description;
    other.mapChecksum ^= 1u;
    EXPECT_EQ(frontend::CheckSavedGameJoin(other, joinValue), SavedGameLoad::kMapMismatch);
    EXPECT_FALSE(frontend::ApplyGameDescriptionToGame(other));
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_TRUE(frontend::ApplyGameDescriptionToGame(description));
    EXPECT_NE(GetGame(), nullptr);
    frontend::ResetProviderGameStart();

    // Hosted on the TCP provider, the session creates the game of the saved file.
    ASSERT_TRUE(frontend::HostGame(net_names::kProviderTcp, request));
    HostFrames(20);
    frontend::GameDescription hosted;
    ASSERT_TRUE(frontend::GetCurrentGameDescription(hosted));
    EXPECT_NE(hosted.gameFlags & frontend::kGameFlagSavedGame, 0u);
    EXPECT_EQ(std::string(hosted.mapPath.data()), "saves\\network game.tsav");
    EXPECT_NE(dynamic_cast<const TcpProvider*>(GetNetSession()->Provider()), nullptr);
    frontend::LeaveProviderGame(frontend::kLeaveFailed);
    HostFrames(5);
    NetResetProvider();

    const std::string broken = (fs::path(path).parent_path() / "broken.tsav").string();
    std::ofstream(broken, std::ios::binary) << "not a saved game";
    EXPECT_EQ(MakeSavedLanGameRequest(broken, "Tester", request), SavedGameLoad::kLoadFailed);
    EXPECT_EQ(
        MakeSavedLanGameRequest((fs::path(path).parent_path() / "gone.tsav").string(), "Tester", request),
        SavedGameLoad::kLoadFailed);
    // The map is the data folder's, whatever the working folder: gone from there, it is missing.
    fs::rename(data_ / "maps/demo.tmap", data_ / "maps/moved.tmap");
    EXPECT_EQ(MakeSavedLanGameRequest(path, "Tester", request), SavedGameLoad::kMapMissing);
}

}  // namespace
}  // namespace tessera
