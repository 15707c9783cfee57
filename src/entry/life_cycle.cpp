// Start-up before the loop and shut-down after it.
#include "entry/life_cycle.h"

#include <string>

#include "base/error_reporter.h"
#include "base/fixed_names.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "entry/data_archives.h"
#include "entry/device_choice.h"
#include "entry/layer_hooks.h"
#include "entry/startup_messages.h"
#include "game/game_state_steps.h"
#include "gfx/device_facade.h"
#include "gfx/movie/movie_playback.h"
#include "object/type_registry.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/framework_steps.h"
#include "platform/app/host_args.h"
#include "platform/app/message_box.h"
#include "platform/app/single_instance.h"
#include "platform/app/windows.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/text.h"
#include "ui/frontend/screen_manager.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace support = platform::support;

constexpr std::size_t kPathSize = 260;
constexpr std::int32_t kFrontEndStartFlags = 0x8000;
constexpr int kIntroShownOption = 44;

// GameInit resets this and stores only a failure of OpenDataAndDevice in it. A start refused
// because of another instance leaves kExitNormal, so a caller also needs GameInit's return value
// to tell that case from a success.
int gInitFailure = app::kExitNormal;
// The intro played in this run's GameInit: a start that fails after it forgets it was shown.
bool gIntroPlayed = false;

void ShowSecondInstanceMessage() {
    const std::string text = LoadStartupMessage(1, fixed_names::kSecondInstanceFallbackText);
    app::ShowMessageBox(app::GetAppWindow(app::kMessageBoxOwner), 0, text.c_str(),
                        fixed_names::kProductCaption);
}

}  // namespace

int GameInit() {
    // Both values are reset first, so a second GameInit in the same process does not carry over an
    // earlier run's exit status or intro flag.
    gInitFailure = app::kExitNormal;
    gIntroPlayed = false;
    TraceStep("IsOtherInstanceRunning");
    // Refused here or at the claim below, the start returns before InitBaseServices, so there is
    // nothing for GameShutdown to undo. The start event is still signalled, and ahead of the
    // message box, so that a waiter is not held up until the user closes it.
    if (app::IsOtherInstanceRunning(fixed_names::kInstanceName) != 0) {
        SignalStartEvent();
        ShowSecondInstanceMessage();
        return 0;
    }
    // The test above and the claim are two steps: of two copies started at the same instant both
    // pass the test, and only the claim, which is atomic, tells which one runs.
    TraceStep("ClaimSingleInstance");
    if (app::ClaimSingleInstance(fixed_names::kInstanceName) == 0) {
        SignalStartEvent();
        ShowSecondInstanceMessage();
        return 0;
    }

    InitBaseServices();
    ApplyCommandLineValues();
    // On failure OpenDataAndDevice has already run GameShutdown; calling it again here would
    // repeat the whole teardown. Only the status is kept, for GetGameInitFailure.
    if (const int failure = OpenDataAndDevice(); failure != app::kExitNormal) {
        gInitFailure = failure;
        return 0;
    }
    TraceStep("FrameworkPostDeviceStep");
    app::FrameworkPostDeviceStep();
    GameStateInitStep();
    TraceStep("FrameworkPostDeviceValueStep");
    app::FrameworkPostDeviceValueStep(1);
    TraceStep("AddLibraryFileName");
    app::AddLibraryFileName(fixed_names::kLibraryFileNames[0]);
    app::AddLibraryFileName(fixed_names::kLibraryFileNames[1]);
    TraceStep("FrameworkPostDevicePairStep");
    app::FrameworkPostDevicePairStep(2, 0);

    TraceStep("RegisterStartStopCallbacks");
    // Only registers the two callbacks: StartSubsystems runs later, once the application loop
    // starts, and StopSubsystems when it ends.
    app::RegisterStartStopCallbacks(1, StartSubsystems, StopSubsystems, 1, 3);
    TraceStep("SetQuitRequestHandler");
    app::SetQuitRequestHandler(OnQuitRequest, nullptr);
    TraceStep("StartObjectSystem");
    StartObjectSystem();
    // Signalled before the intro, so that whoever waits for the start does not wait through the
    // movie.
    SignalStartEvent();
    PlayIntroOnFirstRun();
    return 1;
}

void InitBaseServices() {
    TraceStep("InitSupportLibrary");
    support::InitSupportLibrary();
    support::InitSupportLibrary(fixed_names::kSupportLibraryName);
    support::SetErrorCallback(ErrorReporter);
    support::SetNotificationCallback(ForwardLibraryNotification);
    InstallLayerHooks();

    TraceStep("FrameworkInitSteps");
    app::FrameworkInitStep();
    app::FrameworkInitValueStep(50);
    app::FrameworkInitFinishStep();
}

int OpenDataAndDevice() {
    TraceStep("LoadOptions");
    if (OptionStore* const store = GetOptionStore()) store->Load(OptionStore::kAllOptions);

    TraceStep("OpenDataArchives");
    // A failure here ends the start before a device is created, so GameShutdown has to cope with a
    // device that was never made.
    if (OpenDataArchives() == 0) {
        GameShutdown();
        return app::kExitNoGameData;
    }
    TraceStep("CreateMainDevice");
    if (CreateMainDevice() == 0) {
        GameShutdown();
        return app::kExitNoDisplay;
    }
    return app::kExitNormal;
}

int GetGameInitFailure() {
    return gInitFailure;
}

// Runs after the loop and also from the failure paths of OpenDataAndDevice. After a full run the
// stop callback has already saved and destroyed the options, so DestroyOptionStore comes a second
// time here; after a failed OpenDataAndDevice it is the only call.
void GameShutdown() {
    TraceStep("GameShutdown");
    TraceStep("DestroyOptionStore");
    DestroyOptionStore();
    TraceStep("SupportShutdownStep");
    support::SupportShutdownStep(0, support::kSupportStopFlush);
    TraceStep("StopObjectSystem");
    StopObjectSystem();
    TraceStep("FrameworkShutdownSteps");
    app::FrameworkShutdownStep();
    app::FrameworkShutdownFinishStep();
    CloseDataArchives();
    TraceStep("ClearDisplayModeChoices");
    ClearDisplayModeChoices();
    DestroyMainDevice();
    TraceStep("FrameworkPostDeviceReleaseStep");
    app::FrameworkPostDeviceReleaseStep();
    // The callbacks and the layer hooks go last, so they are still installed while the archives
    // and the device are closed.
    TraceStep("RemoveErrorCallback");
    support::RemoveErrorCallback(ErrorReporter);
    support::RemoveNotificationCallback(ForwardLibraryNotification);
    RemoveLayerHooks();
}

int OnQuitRequest(void* const context) {
    return HandleQuitRequestInGame(context);
}

void ApplyCommandLineValues() {
    TraceStep("ApplyCommandLineValues");
    // The number defaults to 1 and counts only together with a text: "-launch-text lobby" gives
    // lobby and 1, while "-launch-number 7" alone sets nothing.
    std::int32_t number = 1;
    const char* const numberText = app::GetCommandLineValue(app::kValueLaunchNumber);
    if (numberText != nullptr && numberText[0] != '\0') number = support::TextToInt(numberText);
    const char* const text = app::GetCommandLineValue(app::kValueLaunchText);
    if (text != nullptr && text[0] != '\0') SetFrontEndStartValues(text, number, kFrontEndStartFlags);
}

void PlayIntroOnFirstRun() {
    TraceStep("PlayIntroOnFirstRun");
    OptionStore* const store = GetOptionStore();
    if (store == nullptr) return;
    std::int32_t shown = 0;
    store->GetNumber(kIntroShownOption, shown);
    if (shown != 0) return;
    app::BeginMoviePlayback();
    char path[kPathSize] = {};
    BuildBasePath(fixed_names::kIntroMovieFile, path, sizeof path);
    PlayMovie(0, path, "", 0);
    app::SetAppWindow(GetDeviceWindow());
    app::EndMoviePlayback();
    // Reaches the settings with the final save.
    store->SetNumber(kIntroShownOption, 1);
    gIntroPlayed = true;
}

void ForgetIntroOfFailedStart() {
    // Without this test, a failed start that played no movie would clear the flag an earlier run
    // had saved, and the intro would play again.
    if (!gIntroPlayed) return;
    gIntroPlayed = false;
    // Has to happen before the stop order saves the options, as the 0 reaches the settings with
    // that save.
    if (OptionStore* const store = GetOptionStore()) store->SetNumber(kIntroShownOption, 0);
}

void SignalStartEvent() {
    // Named events do not exist on this platform; whoever waits for the start watches the log.
    TraceStep("SignalStartEvent");
    support::DebugLog(support::LogLevel::kDebug, "start event: %s", fixed_names::kStartEventName);
}

}  // namespace tessera
