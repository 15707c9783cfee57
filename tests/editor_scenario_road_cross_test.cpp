// Players and forces set in the editor's scenario dialog reach the game: the demo map opened in
// the editor's main window, the dialog opened by its commands, a computer player added, a second
// force made and players dragged into it, OK, the map saved as the editor program saves (with its
// script writer). The game's setup reads the saved map's players (who plays, how, on which team),
// and the game program starts it. The editor half runs in a second process (the editor and the
// game each own the process's tables).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/object_data_tables.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/window_placement.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/dialogs/scenario_forces_page.h"
#include "editor/dialogs/scenario_player_page.h"
#include "editor/document/document_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "host_process.h"
#include "platform/app/window_geometry.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/toolkit.h"
#include "second_process.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/start/provider_game_start.h"
#include "world/map/map_caches.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace app = platform::app;

constexpr const char* kMapOutputVariable = "TESSERA_EDITOR_SCENARIO_MAP";
// The player the road adds as a computer (the demo map has players 0 to 2, each a force of its
// own) and the team of the force it makes for it.
constexpr int kAddedPlayer = 5;
constexpr int kNewTeam = 3;

class EditorScenarioSaveTest : public testing_support::ScriptWriterTest {
  protected:
    void SetUp() override {
        ScriptWriterTest::SetUp();
        MapScriptMakerPort::Install(DocumentScriptWriter());
        testing_support::InstallDesktopBridges();
        static const app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        SettingsDialogPort::Install(SettingsDialogMakers());
    }
    void TearDown() override {
        SettingsDialogPort::TakeBack();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        testing_support::RemoveDesktopBridges();
        tk::ResetToolkit();
        MapScriptMakerPort::TakeBack();
        ForgetLastMapScriptWrite();
        ScriptWriterTest::TearDown();
    }
};

// Run by the road below, which names the map file to write.
TEST_F(EditorScenarioSaveTest, TheEditorSavesThePlayersAndForcesOfItsDialog) {
    const char* const output = std::getenv(kMapOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by EditorScenarioRoadCrossTest";
    EditorMainWindow main;
    main.Window().Show(true);
    ASSERT_TRUE(main.OpenMapFile(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    MapDocument& document = *main.GetCurrentWorkspace()->GetDocument();
    // The map's own script goes: the editor writes one from what it holds.
    document.DropKeptPart(document_names::kScriptSuffix);

    ASSERT_TRUE(main.Dispatcher().SendCommand(105));
    auto* const dialog = dynamic_cast<ScenarioDialog*>(main.ModelessDialog());
    ASSERT_NE(dialog, nullptr);
    PlayerSettingsPage& players = *dialog->GetPlayerPage();
    players.ControllerList(kAddedPlayer).UserSelect(2);
    players.RaceList(kAddedPlayer).UserSelect(1);
    players.NameEdit(kAddedPlayer).UserSetText("Iron Host");
    dialog->TabControl().UserSelect(kForcesTab);
    ForcesPage& forces = *dialog->GetForcesPage();
    ASSERT_EQ(forces.CustomBox().GetValue(), tk::kUnchecked);
    forces.CustomBox().UserClick();
    forces.NewButton().UserClick();
    ASSERT_EQ(forces.Forces().size(), static_cast<std::size_t>(kNewTeam + 1));
    // A player no force holds waits in the first.
    ASSERT_NE(forces.PlayerNode(kAddedPlayer), tk::kNoNode);
    ASSERT_TRUE(forces.Tree().UserBeginDrag(forces.PlayerNode(kAddedPlayer)));
    forces.Tree().UserDrop(forces.Forces()[kNewTeam].node, 0);
    dialog->OkButton()->UserClick();
    EXPECT_EQ(main.ModelessDialog(), nullptr);
    EXPECT_TRUE(document.IsModified());

    ASSERT_TRUE(main.GetCurrentWorkspace()->SaveMapAs(output));
    const auto script = document.KeptParts().find(document_names::kScriptSuffix);
    ASSERT_NE(script, document.KeptParts().end());
    EXPECT_NE(script->second.find("SetPlayerTeam(PlayerOf(5), 3)"), std::string::npos) << script->second;
    EXPECT_NE(script->second.find("SetPlayerController(PlayerOf(5), ControllerComputer)"), std::string::npos);
}

class EditorScenarioRoadCrossTest : public ::testing::Test {
  protected:
    // Reading the saved map's players opens it as the map archive, keeps its information and makes
    // the object data tables, empty while no data is mounted: a later game would find no tiles.
    void TearDown() override {
        WorldUnloadMap();
        ClearMapCaches();
        ReleaseObjectDataTables();
    }
};

TEST_F(EditorScenarioRoadCrossTest, PlayersAndForcesSetInTheEditorReachTheGamesSetup) {
    const platform::support::TestTempDir folder;
    const std::string map = folder / "scenario.tmap";
    {
        testing::SecondProcess editor("EditorScenarioSaveTest.TheEditorSavesThePlayersAndForcesOfItsDialog",
                                      kMapOutputVariable, map);
        ASSERT_TRUE(editor.Started());
        ASSERT_TRUE(editor.Passed()) << "the editor set the players and forces and saved the map";
        std::ifstream made(map, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(made), std::istreambuf_iterator<char>()};
        std::ofstream copy(folder / "played.tmap", std::ios::binary);
        copy << bytes;
    }
    const std::string played = folder / "played.tmap";
    // The setup screen's view of the map: the added computer player on the new force's team, the
    // others where they were.
    const frontend::MapPlayers setup = frontend::ReadMapPlayers(played.c_str());
    EXPECT_EQ(setup.players[kAddedPlayer].controller, frontend::kControllerComputer);
    EXPECT_EQ(setup.players[kAddedPlayer].team, kNewTeam);
    EXPECT_EQ(setup.players[0].controller, frontend::kControllerHuman);
    EXPECT_EQ(setup.players[0].team, 0);
    EXPECT_EQ(setup.players[1].team, 1);

    testing::HostProcess program;
    ASSERT_EQ(program.Run(TESSERA_HOST_PATH, {"-datadir", testing::DemoDataFolder(), "-launch-text", played,
                                              "-frames", "30", "-loglevel", "debug"}),
              app::kExitNormal)
        << program.Stderr();
    const std::string log = program.Stderr();
    EXPECT_NE(log.find("step: OnGameLaunched"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace tessera
