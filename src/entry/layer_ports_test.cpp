// The program's own start installs every port whose implementation exists, and its stop takes
// each back: a port left at its defaults here would run the game on do-nothing answers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ai/ai_guard_post.h"
#include "ai/ai_start_locations.h"
#include "base/console_commands.h"
#include "base/default_light.h"
#include "base/editor_support/file_dialog.h"
#include "base/error_reporter.h"
#include "base/graphics_hooks.h"
#include "base/loading_refresh.h"
#include "base/object_data_tables.h"
#include "base/option_store.h"
#include "editor/app/colour_chooser.h"
#include "editor/app/module_window.h"
#include "editor/app/module_window_makers.h"
#include "editor/app/settings_dialogs.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_script_maker.h"
#include "editor/document/region_layer_editor.h"
#include "editor/document/unit_properties.h"
#include "entry/entry_test_support.h"
#include "entry/game_start.h"
#include "entry/layer_hooks.h"
#include "entry/life_cycle.h"
#include "entry/sound_focus_route.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/player_requirements.h"
#include "game/player_result_notice.h"
#include "gfx/device_facade.h"
#include "gfx/mesh_sets.h"
#include "gfx/movie/movie_sound.h"
#include "gfx/render_device.h"
#include "gfx/screen_layers.h"
#include "mapscript/computer_script_port.h"
#include "model/scene_model_services.h"
#include "object/classes/game_agent.h"
#include "object/classes/visible_model.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "objectdata/object_data_services.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/toolkit.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/effect_life_view.h"
#include "sim/abilities/base/framework_ports.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/combat/attacker_notice_rules.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/upgrades/upgrade_targets.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_manager.h"
#include "sound/unit_sounds.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/movies/front_end_movies.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/command/campaign_jump.h"
#include "ui/game/command/game_flag_commands.h"
#include "ui/game/dialogs/quest_book.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/panels/timer_window.h"
#include "ui/game/selection/time_of_day_indicator.h"
#include "world/effects/world_effect_services.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_destructables.h"
#include "world/placed/placed_model.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

using testing::LifeCycleTest;

// One row of a port table. The name appears in a failure message, and the function is called at
// each check, so the same row can be tested before an install, during it and after the removal.
struct PortCase {
    const char* name;
    bool (*isDefault)();
};

// Ports expected to be filled once GameInit and StartSubsystems have both run. Some are installed
// outside InstallLayerHooks. The session's three are listed too, so the start must have created a
// session, as InstallSessionHooks does nothing without one. The unit sound port is left out
// because it depends on a sound device; the first test checks it apart.
const PortCase kStartUpPorts[] = {
    {"error reporter", &ErrorReporterPort::IsDefault},
    {"option effects", &OptionApplyPort::IsDefault},
    {"graphics services", &GraphicsServicePort::IsDefault},
    {"render devices", &RenderDevicePort::IsDefault},
    {"display hooks", &DisplayHookPort::IsDefault},
    {"model lights", &ModelLightsPort::IsDefault},
    {"object data tables", &ObjectDataTablePort::IsDefault},
    {"object data services", &ObjectDataPort::IsDefault},
    {"model geometry reader", &ModelGeometryReaderPort::IsDefault},
    {"visible agent models", &VisibleModelPort::IsDefault},
    {"model instance saves", &ModelInstanceSavePort::IsDefault},
    {"placed-object models", &PlacedModelLoaderPort::IsDefault},
    {"model instances' name tables", &InstanceNameTablePort::IsDefault},
    {"loading screen refresh", &LoadingRefreshPort::IsDefault},
    {"screenshot message", &ScreenshotMessagePort::IsDefault},
    {"definition file names", &DefinitionFileNamePort::IsDefault},
    {"sound focus route", &SoundFocusRoutingPort::IsDefault},
    {"placed objects' and weather sounds", &WorldSoundPort::IsDefault},
    {"the console's time of day", &TimeOfDayPort::IsDefault},
    {"the quest log's quests", &QuestBookPort::IsDefault},
    {"the in-game frame creation", &FrameCreationPort::IsDefault},
    {"the front end's game start", &frontend::GameStartPort::IsDefault},
    {"the session's command transport", &CommandTransportPort::IsDefault},
    {"the session's direct messages", &DirectMessagePreparationPort::IsDefault},
    {"the session's player results", &PlayerResultNoticePort::IsDefault},
    {"movie sound", &movie::MovieSoundPort::IsDefault},
    {"front end movies", &FrontEndMoviePort::IsDefault},
    {"map loading steps", &WorldLoadingStepPort::IsDefault},
};

// What a running game reaches in the layers above the simulation.
const PortCase kGamePorts[] = {
    {"units' ability set-up", &UnitAbilitySetupPort::IsDefault},
    {"units' ability hooks", &UnitAbilityPort::IsDefault},
    {"ability services", &AbilityServicesPort::IsDefault},
    {"effects' timer events", &EffectEventPort::IsDefault},
    {"computer players' attacker notices", &AttackerNoticePort::IsDefault},
    {"move ability partners", &MovePartnersPort::IsDefault},
    {"carried units", &CarriedUnitPort::IsDefault},
    {"inventory access", &InventoryAccessPort::IsDefault},
    {"hero ability access", &HeroAbilityAccessPort::IsDefault},
    {"upgrade targets", &UpgradeTargetPort::IsDefault},
    {"type requirements", &TypeRequirementsPort::IsDefault},
    {"widget placement", &WidgetPlacementPort::IsDefault},
    {"command pre-send", &CommandPreSendPort::IsDefault},
    {"placed objects' game start", &PlacedObjectsGameStartPort::IsDefault},
    {"placed destructables", &PlacedDestructablePort::IsDefault},
    {"dissolve effects", &DissolveEffectPort::IsDefault},
    {"units' interface questions", &UnitInterfaceQueryPort::IsDefault},
    {"units' view", &UnitViewPort::IsDefault},
    {"units' animation model", &UnitDeathModelPort::IsDefault},
    {"effects' animation view", &EffectAnimationViewPort::IsDefault},
    {"floating texts", &WorldEffectPort::IsDefault},
    {"sound agents' view", &SoundAgentViewPort::IsDefault},
    {"campaign jump", &CampaignJumpPort::IsDefault},
    {"order marks", &OrderMarkPort::IsDefault},
    {"players' end actions", &PlayerEndActionsPort::IsDefault},
    {"map script step", &SimulationScriptStepPort::IsDefault},
    {"script timers", &TimerRemainingPort::IsDefault},
};

// Installed after the game's hooks, with the map whose start locations they read.
const PortCase kComputerPlayerPorts[] = {
    {"computer players' start locations", &AIStartLocationPort::IsDefault},
    {"computer players", &ComputerPlayerPort::IsDefault},
    {"computer players' production", &AIProductionPort::IsDefault},
    {"computer scripts", &ComputerScriptPort::IsDefault},
};

// What the map editor's session reaches in the editor's layers.
const PortCase kEditorPorts[] = {
    {"file dialogs", &FileDialogPort::IsDefault},
    {"documents' triggers", &DocumentTriggersPort::IsDefault},
    {"map script writer", &MapScriptMakerPort::IsDefault},
    {"unit properties dialog", &UnitPropertiesDialogPort::IsDefault},
    {"region properties dialog", &RegionPropertiesOpenerPort::IsDefault},
    {"colour chooser", &ColourChooserPort::IsDefault},
    {"settings dialogs", &SettingsDialogPort::IsDefault},
    {"module windows", &ModuleWindowMakerPort::IsDefault},
    {"doodad properties dialog", &DoodadPropertiesDialogPort::IsDefault},
    {"camera properties dialog", &CameraPropertiesDialogPort::IsDefault},
};

// Walks one whole program run: start, check that no listed port is at its default, stop, check
// that each is back. A port installed without a matching TakeBack fails in the second loop.
TEST_F(LifeCycleTest, TheStartInstallsEveryPortWhoseImplementationExistsAndTheStopTakesThemBack) {
    RegisterWith({});
    // The start steps use ASSERT, since port checks after a failed start would mean nothing. The
    // loops use EXPECT, so one run names every port that is wrong and not just the first.
    ASSERT_EQ(GameInit(), 1);
    ASSERT_EQ(StartSubsystems(), 1);
    for (const PortCase& port : kStartUpPorts) EXPECT_FALSE(port.isDefault()) << port.name;
    // The sound manager serves units only where a sound device started.
    EXPECT_EQ(UnitSoundPort::IsDefault(), !IsSoundStarted());
    // So does the device's focus notice.
    EXPECT_EQ(IsDeviceFocusRouted(), IsSoundStarted());
    // Both stop steps run before the ports are looked at, because the table mixes ports from both
    // halves of the start.
    EXPECT_EQ(StopSubsystems(), 1);
    GameShutdown();
    for (const PortCase& port : kStartUpPorts) EXPECT_TRUE(port.isDefault()) << port.name;
    // Holds with or without a sound device: the port was either never filled or has been given
    // back.
    EXPECT_TRUE(UnitSoundPort::IsDefault());
}

// A game's hooks and its computer players' hooks install every port a running game reaches, and
// their removal takes each back.
TEST_F(LifeCycleTest, TheGamesHooksInstallEveryGamePortAndTheirRemovalTakesThemBack) {
    // The program is started, but no game is: the hooks are called directly, so the test covers
    // the installs and not the loading of a map.
    RegisterWith({});
    ASSERT_EQ(GameInit(), 1);
    ASSERT_EQ(StartSubsystems(), 1);
    // Checked first so that a later "not default" can be put down to InstallGameHooks. A game port
    // filled already by the program's start would fail here.
    for (const PortCase& port : kGamePorts) EXPECT_TRUE(port.isDefault()) << port.name << " before a game";
    InstallGameHooks();
    // Follows the game's hooks, the order that the header asks for, and is removed before them
    // below.
    InstallComputerPlayerHooks("");
    for (const PortCase& port : kGamePorts) EXPECT_FALSE(port.isDefault()) << port.name;
    for (const PortCase& port : kComputerPlayerPorts) EXPECT_FALSE(port.isDefault()) << port.name;
    RemoveComputerPlayerHooks();
    // Looked at before the game's hooks go, so the computer players' removal has to clear its own
    // ports without help from RemoveGameHooks.
    for (const PortCase& port : kComputerPlayerPorts) EXPECT_TRUE(port.isDefault()) << port.name;
    RemoveGameHooks();
    for (const PortCase& port : kGamePorts) EXPECT_TRUE(port.isDefault()) << port.name << " after a game";
    // The program is stopped in full, so the next test finds its ports as a fresh start would.
    EXPECT_EQ(StopSubsystems(), 1);
    GameShutdown();
}

// The editor session's hooks install every editor port; their removal takes each back, and the
// base layer's message boxes go back to their default answer.
TEST(EditorHooksTest, TheEditorsHooksInstallEveryEditorPortAndTheirRemovalTakesThemBack) {
    struct AnsweringDesktop final : platform::toolkit::DesktopServices {
        int ShowMessageBox(int, std::string_view, std::string_view) override { return 2; }
        bool ShowFileDialog(const platform::toolkit::FileDialogAsk&, std::string*) override { return false; }
    } desktop;
    // The toolkit is given the address of a local object, which must be unhooked before the test
    // returns.
    platform::toolkit::GetToolkit().SetDesktopServices(&desktop);
    for (const PortCase& port : kEditorPorts) EXPECT_TRUE(port.isDefault()) << port.name << " before";
    InstallEditorHooks();
    for (const PortCase& port : kEditorPorts) EXPECT_FALSE(port.isDefault()) << port.name;
    // Shows that the responder set by InstallEditorHooks is really used: the 2 can come only by
    // way of the toolkit from the desktop above.
    EXPECT_EQ(platform::app::ShowMessageBox(nullptr, 3, "Save?", "Editor"), 2) << "the toolkit answers";
    RemoveEditorHooks();
    for (const PortCase& port : kEditorPorts) EXPECT_TRUE(port.isDefault()) << port.name << " after";
    // The same question after the removal gets 0, so the callback was cleared. The desktop is
    // still set at this point, which proves that the message box no longer asks the toolkit.
    EXPECT_EQ(platform::app::ShowMessageBox(nullptr, 3, "Save?", "Editor"), 0)
        << "no window: the first button";
    // Drops the pointer to the local desktop while it still exists. The checks above are all
    // EXPECT, so a failed one does not skip this line.
    platform::toolkit::ResetToolkit();
}

// The menus start every game through the program's game start: a game that could not start, and
// its end, leave it in place for the next one.
TEST_F(LifeCycleTest, TheProgramsGameStartOutlivesAGameThatCouldNotStart) {
    // The game start port belongs to the program and not to a game. If ending a game took it back,
    // the menus could start one game and no second.
    RegisterWith({});
    ASSERT_EQ(GameInit(), 1);
    ASSERT_EQ(StartSubsystems(), 1);
    // The map does not exist, so the start has to report false, and the failure path must leave
    // the port alone.
    EXPECT_FALSE(StartSinglePlayerGame("maps/no_such_map.map"));
    EXPECT_FALSE(frontend::GameStartPort::IsDefault());
    // Called although no game is running, so ending must also cope with a start that failed.
    EndSinglePlayerGame();
    EXPECT_FALSE(frontend::GameStartPort::IsDefault());
    EXPECT_EQ(StopSubsystems(), 1);
    GameShutdown();
    // Only the program's own stop gives the port back.
    EXPECT_TRUE(frontend::GameStartPort::IsDefault());
}

// The console's time-of-day indicator reads the running game's clock once the program started.
TEST_F(LifeCycleTest, TheTimeOfDayIndicatorReadsTheRunningGamesClock) {
    // Follows one clock through three states: no game, a running game and an ended game. The
    // source is installed once at the start, so the changing answers come from looking up the game
    // at each reading.
    RegisterWith({});
    ASSERT_EQ(GameInit(), 1);
    ASSERT_EQ(StartSubsystems(), 1);
    EXPECT_EQ(GetTimeOfDay(), 0.0f) << "no game";
    Game* const game = StartGame();
    // An ASSERT, because the next line uses the pointer.
    ASSERT_NE(game, nullptr);
    // 15.25 is a sum of powers of two (8 + 4 + 2 + 1 + 0.25), so float holds it exactly and the
    // strict comparison below is sound. A value such as 15.3 might be rounded on its way through
    // the game's number type.
    game->SetTimeOfDay(15.25f);
    EXPECT_EQ(GetTimeOfDay(), 15.25f);
    EndGame();
    // Back to 0 once the game is gone; a source that kept the old game or its last hour would
    // still give 15.25 or read a dead object.
    EXPECT_EQ(GetTimeOfDay(), 0.0f);
    EXPECT_EQ(StopSubsystems(), 1);
    GameShutdown();
}

}  // namespace
}  // namespace tessera
