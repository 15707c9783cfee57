// The map editor's entry: the game's base start-up without the game, then the editor's window.
#include "entry/editor_main.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/console_commands.h"
#include "base/editor_mode.h"
#include "base/error_reporter.h"
#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/game_utilities.h"
#include "base/ini_registry.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "entry/data_archives.h"
#include "entry/device_choice.h"
#include "entry/editor_command_line.h"
#include "entry/editor_session.h"
#include "entry/game_main.h"
#include "entry/layer_hooks.h"
#include "entry/life_cycle.h"
#include "entry/placed_model_loader.h"
#include "entry/startup_messages.h"
#include "model/model_resources.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/framework_steps.h"
#include "platform/app/host_args.h"
#include "platform/app/message_box.h"
#include "platform/app/single_instance.h"
#include "platform/app/windows.h"
#include "platform/support/errors.h"
#include "ui/frames/frame_runtime.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace support = platform::support;

// 'edit', first character in the top byte.
constexpr std::uint32_t kEditorApplicationTag = 0x65646974u;
// The editor runs beside the game, but once.
constexpr const char* kEditorInstanceName = "tessera-editor";
constexpr const char* kEditorRunningText = "The map editor is already running.";

// The exit status EditorMain returns when EditorInit gives 0. It stays at kExitNormal when another
// editor is already running, and takes the failure value when the data or the device cannot be
// opened.
int gEditorInitFailure = app::kExitNormal;
// The map of the command line, resolved below the data folder.
std::string gMapPath;

// Runs as the start callback registered in EditorInit. The session comes last because it needs the
// device, models, frames and texts set up before it, and its result becomes the callback's: 1 for
// started, 0 for failed.
int StartEditor() {
    PrepareWorldFacade();
    TraceStep("FrameworkStartStep");
    app::FrameworkStartStep();
    TraceStep("CreateGameContext");
    CreateGameContext();
    TraceStep("LoadGameConstants");
    LoadGameConstants();
    TraceStep("CreateTypeRegistry");
    CreateTypeRegistry();
    StartModelResources();
    // The map's doodads and units show their models in the world view, as the game's do.
    RegisterPlacedModelLoader();
    TraceStep("LoadIniRegistry");
    GetIniRegistry().Load(fixed_names::kIniRegistryFile);
    TraceStep("StartDisplayHooks");
    StartDisplayHooks(0);
    StartFrameLayer();
    // The editor's own texts live in files the game leaves unread.
    SetLoadAllStringFiles(1);
    StartGameText();
    InstallObjectDataTables();
    // The layers keep every object a map holds.
    SetEditorModeFlag(1);
    // An empty path becomes null, which is how the session tells that no map was asked for. The
    // session copies the text, so the pointer is needed just during this call.
    return StartEditorSession(gMapPath.empty() ? nullptr : gMapPath.c_str()) ? 1 : 0;
}

// Takes down what StartEditor set up, mostly in reverse. The session goes first, while the frames,
// texts and models its windows may use still exist, and the base services from EditorInit go last.
int StopEditor() {
    StopEditorSession();
    SetEditorModeFlag(0);
    StopFrameLayer();
    StopGameText();
    TraceStep("IniRegistry::RemoveAll");
    GetIniRegistry().RemoveAll();
    UnregisterPlacedModelLoader();
    StopModelResources();
    TraceStep("StopDisplayHooks");
    StopDisplayHooks();
    TraceStep("DestroyTypeRegistry");
    DestroyTypeRegistry();
    ReleaseWorldFacade();
    StopBaseServices();
    return 1;
}

int EditorInit() {
    gEditorInitFailure = app::kExitNormal;
    TraceStep("IsOtherInstanceRunning");
    // The claim is tried only when no other instance is seen. A failed claim counts as a running
    // editor too, which covers a second one that starts between the two calls.
    if (app::IsOtherInstanceRunning(kEditorInstanceName) != 0 ||
        app::ClaimSingleInstance(kEditorInstanceName) == 0) {
        app::ShowMessageBox(app::GetAppWindow(app::kMessageBoxOwner), 0, kEditorRunningText,
                            fixed_names::kProductCaption);
        return 0;
    }
    InitBaseServices();
    // The failure value is kept aside because this function can only answer 0 or 1.
    if (const int failure = OpenDataAndDevice(); failure != app::kExitNormal) {
        gEditorInitFailure = failure;
        return 0;
    }
    TraceStep("FrameworkPostDeviceStep");
    app::FrameworkPostDeviceStep();
    app::FrameworkPostDeviceValueStep(1);
    TraceStep("RegisterStartStopCallbacks");
    // This only registers the two functions; the editor's window is not made here.
    app::RegisterStartStopCallbacks(1, StartEditor, StopEditor, 1, 3);
    TraceStep("StartObjectSystem");
    StartObjectSystem();
    return 1;
}

}  // namespace

int EditorMain(void* const hostValue) {
    const auto* const host = static_cast<const app::HostArgs*>(hostValue);
    // Without host arguments the parser gets an empty command line rather than a null dereference
    // here.
    const EditorCommandLine line =
        host != nullptr ? ParseEditorCommandLine(host->argc, host->argv) : ParseEditorCommandLine(0, nullptr);
    // Errors are tested before help, so a line that is refused prints its error even if it also
    // asks for help.
    if (!line.ok) {
        std::fprintf(stderr,
                     "tessera-editor: %s\nusage: tessera-editor [options] [MAP]; -help lists the options\n",
                     line.error.c_str());
        return app::kExitBadCommandLine;
    }
    if (line.help) {
        std::fputs(EditorUsageText().c_str(), stdout);
        return app::kExitNormal;
    }
    // A copy is needed because the host arguments want writable characters. The pointers in argv
    // point into these strings, so the vector must not change or go away while frameworkArgs is
    // used.
    std::vector<std::string> arguments = line.frameworkArguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The count leaves out the closing null: five arguments give six pointers and an argc of 5.
    app::HostArgs frameworkArgs{static_cast<int>(arguments.size()), argv.data()};

    app::ApplyLogLevelOption(&frameworkArgs);
    app::SetFrameClock(app::GetTimeMs());
    TraceStep("RegisterApplication");
    app::RegisterApplication(kEditorApplicationTag, &frameworkArgs);
    SetSupportBasePath();
    // Resolved after the registration, which receives the arguments that hold the data folder
    // option, and before EditorInit, so the path is ready when StartEditor reads it.
    gMapPath = line.mapPath.empty() ? std::string()
                                    : ResolveEditorMapPath(line.mapPath, app::GetDataDirectoryOption());
    if (EditorInit() == 0) {
        app::UnregisterApplication(kEditorApplicationTag);
        return gEditorInitFailure;
    }
    TraceStep("RunApplicationLoop");
    const bool started = app::RunApplicationLoop();
    GameShutdown();
    app::UnregisterApplication(kEditorApplicationTag);
    // A false result from the loop is reported as a failed start, but the shut-down and the
    // unregistering above run in both cases.
    return started ? app::kExitNormal : app::kExitStartFailed;
}

}  // namespace tessera
