// The start and stop callbacks the framework runs around its loop.
#include <memory>
#include <string>

#include "base/console_commands.h"
#include "base/error_reporter.h"
#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_utilities.h"
#include "base/ini_registry.h"
#include "base/key_value_file.h"
#include "base/message_log.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "entry/command_line_game.h"
#include "entry/definition_error_log.h"
#include "entry/game_classes.h"
#include "entry/game_start.h"
#include "entry/layer_hooks.h"
#include "entry/life_cycle.h"
#include "entry/placed_model_loader.h"
#include "game/game_state_steps.h"
#include "gfx/device_facade.h"
#include "gfx/screen_layers.h"
#include "gfx/text/default_fonts.h"
#include "model/model_resources.h"
#include "net/net_session.h"
#include "object/classes/agent_class_table.h"
#include "object/game_data.h"
#include "object/type_registry.h"
#include "platform/app/font_files.h"
#include "platform/app/framework_steps.h"
#include "platform/app/threads.h"
#include "platform/objects/system_services.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/user_folders.h"
#include "sim/abilities/base/game_modules.h"
#include "sound/sound_manager.h"
#include "sound/sound_names.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/game_ui.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace support = platform::support;

constexpr std::size_t kTextSize = 260;

// The options pushed into their subsystems at start-up, in this order.
constexpr int kStartupOptions[] = {19, 20, 21, 22, 23, 24, 25, 17, 18, 5, 12, 9, 10, 11, 38};

// The definition error log lives in the user's state folder, made when first needed (a first run
// has none yet): never in the data or working folder.
std::string DefinitionErrorLogPath() {
    const std::string folder = support::UserStateFolder();
    if (folder.empty() || !support::MakeFolders(folder)) return {};
    return folder + "/" + fixed_names::kDefinitionErrorLogName;
}

// One integer of a small settings file for the support libraries (0 when the file or key is
// missing).
void ApplyLibrarySettings() {
    TraceStep("ApplyLibrarySettings");
    std::int32_t value = 0;
    const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
    if (store && store->Load(fixed_names::kLibrarySettingsFile)) {
        store->GetInt(fixed_names::kLibrarySettingsSection, fixed_names::kLibrarySettingsKey, value);
    }
    platform::objects::SetDataLoadMode(value);
}

void SetDefaultFog() {
    const std::int32_t mode = GetFogMode() % 3;
    SetFog(mode < 0 ? mode + 3 : mode, GetFogStart(), GetFogEnd(), GetFogDensity(), GetFogColor());
}

// False (last-error 87) when the game constants name no font.
bool SetDefaultFontsFromConstants() {
    char name[kTextSize] = {};
    if (GetGameConstText(fixed_names::kDefaultFontSection, fixed_names::kDefaultFontKey, name, sizeof name) ==
            0 ||
        name[0] == '\0') {
        support::SetLastErrorCode(support::kErrorInvalidParameter);
        return false;
    }
    char path[kTextSize] = {};
    app::ResolveFontFile(name, path, sizeof path);
    CreateDefaultFont(0, path);
    CreateDefaultFont(1, path);
    return true;
}

// The start order; false when a step failed.
bool RunStartSteps() {
    PrepareWorldFacade();
    TraceStep("FrameworkStartStep");
    app::FrameworkStartStep();
    TraceStep("CreateGameContext");
    CreateGameContext();
    TraceStep("LoadGameConstants");
    LoadGameConstants();
    ApplyLibrarySettings();
    SetDefaultFog();

    // Errors of the interface definitions are kept for the rest of the start-up; the game goes on
    // with what loaded.
    TraceStep("OpenDefinitionErrorLog");
    auto errorLog = std::make_unique<DefinitionErrorLog>(DefinitionErrorLogPath().c_str());
    RegisterFrontEndControlTypes();
    LoadFrameDefinitionFiles(errorLog.get());

    GameStateStartStep();
    TraceStep("CreateTypeRegistry");
    CreateTypeRegistry();
    // Every game class is known before the first agent of any of them is made.
    TraceStep("RegisterAgentClasses");
    // The refusal's reason is already in the log.
    if (!BindGameClasses()) {
        app::LibraryObjectDestroy(std::move(errorLog));
        return false;
    }
    RegisterAgentClasses();
    StartModelResources();
    RegisterPlacedModelLoader();
    TraceStep("LoadIniRegistry");
    GetIniRegistry().Load(fixed_names::kIniRegistryFile);
    // Without an audio device the game goes on silently; the manager says so once.
    SoundStartup(5000, 0, 0);
    if (GetSoundLibraryState() == (kSoundLibraryStarted | kSoundProviderOpen)) {
        ApplyEnvironmentByName(sound_names::kStartupEnvironment);
    }
    TraceStep("StartDisplayHooks");
    StartDisplayHooks(1);

    TraceStep("SetDefaultFonts");
    if (!SetDefaultFontsFromConstants()) {
        support::DebugLog(support::LogLevel::kError, "start-up: the game constants name no font ([%s] %s)",
                          fixed_names::kDefaultFontSection, fixed_names::kDefaultFontKey);
        app::LibraryObjectDestroy(std::move(errorLog));
        return false;
    }
    char message[kTextSize] = {};
    TraceStep("GetDefinitionString");
    if (GetDefinitionString(fixed_names::kScreenshotMessageString, message, sizeof message) != 0) {
        SetScreenshotMessage(message);
    }
    NetSessionCreate();
    InstallSessionHooks();
    StartFrameLayer();
    TraceStep("InstallInGameFrameCreation");
    FrameCreationPort::Install(InGameFrameCreation());

    TraceStep("ResetMessageLog");
    ResetMessageLog();
    TraceStep("SetMessageLogFilter");
    SetMessageLogFilter(7, 0);
    TraceStep("SetMessageLogEnabled(0)");
    SetMessageLogEnabled(0);
    StartGameText();
    ApplyStartupOptions();
    // The main menu's games start on the front end's game start.
    InstallFrontEndGameStart();
    FinishStartup();
    if (!RunCommandLineGame()) {
        app::LibraryObjectDestroy(std::move(errorLog));
        return false;
    }

    TraceStep("SetMainThreadIdentity");
    SetMainThreadIdentity(app::GetCurrentThreadIdentity());
    TraceStep("CloseDefinitionErrorLog");
    app::LibraryObjectDestroy(std::move(errorLog));
    return true;
}

}  // namespace

int StartSubsystems() {
    if (RunStartSteps()) return 1;
    ForgetIntroOfFailedStart();
    return 0;
}

void ApplyStartupOptions() {
    TraceStep("ApplyStartupOptions");
    OptionStore* const store = GetOptionStore();
    if (store == nullptr) return;
    for (const int option : kStartupOptions) store->Apply(option);
}

void FinishStartup() {
    GetScreenManager()->SwitchTo(kFirstScreenRow, 0);
    GameStateFinishStartStep();
    TraceStep("StartGameData");
    StartGameData();
    GameModulesInit();
    TraceStep("ShowQueuedMessages");
    ShowQueuedMessages();
}

int StopSubsystems() {
    TraceStep("ClearMainThreadIdentity");
    SetMainThreadIdentity(0);
    GameStateStopStepA();
    GameStateStopStepB();
    StopGameAndScreens();

    StopFrameLayer();
    FrameCreationPort::TakeBack();
    StopFrontEnd();
    RemoveFrontEndGameStart();
    RemoveSessionHooks();
    NetSessionDestroy();
    ReleaseWorldFacade();

    StopGameText();
    // What the INI registry handed out is not looked up after the game text stops.
    TraceStep("IniRegistry::RemoveAll");
    GetIniRegistry().RemoveAll();
    TraceStep("FlushMessageLogQueue");
    FlushMessageLogQueue();
    UnregisterPlacedModelLoader();
    StopModelResources();
    TraceStep("StopDisplayHooks");
    StopDisplayHooks();
    TraceStep("DestroyTypeRegistry");
    DestroyTypeRegistry();
    GameStateFinalStopStep();
    StopBaseServices();
    return 1;
}

void StopBaseServices() {
    ReleaseUIDefinitions();
    TraceStep("ReleaseGameConstants");
    ReleaseGameConstants();

    // Every entry was released by its owner's stop step above.
    TraceStep("DestroyGameContext");
    DestroyGameContext();
    TraceStep("FrameworkStopStep");
    app::FrameworkStopStep();
    ClearNamedFrames();
    SaveAndDestroyOptions();
}

void StopGameAndScreens() {
    // The session's part of the game goes while the session and the object model still exist.
    EndSinglePlayerGame();
    GameStateStopGameStep();
    TraceStep("EndLaunchedGameInterface");
    frontend::EndLaunchedGameInterface();
    GameModulesRelease();
    TraceStep("ReleaseGameData");
    ReleaseGameData();
    ReleaseFrontEndScreens();
    SoundShutdown(0);
}

void SaveAndDestroyOptions() {
    TraceStep("SaveOptions");
    if (OptionStore* const store = GetOptionStore()) store->Save(OptionStore::kAllOptions);
    TraceStep("DestroyOptionStore");
    DestroyOptionStore();
}

}  // namespace tessera
