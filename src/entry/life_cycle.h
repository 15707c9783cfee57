#pragma once
// The library's life cycle: start-up before the loop, the start and stop callbacks the framework
// runs around its loop, and the shut-down after it. The orders are binding: later subsystems
// rely on the earlier ones being up.

namespace tessera {

// 1 when the run loop may start, 0 otherwise (a failure past the single-instance test has
// already run GameShutdown).
int GameInit();
// Why the last GameInit returned 0, as an exit status (platform::app::ExitStatus): kExitNormal
// when another instance runs, kExitNoGameData or kExitNoDisplay; kExitNormal after a success.
int GetGameInitFailure();
// The start-up both entries run before their own: the support library and its callbacks, the
// layers' hooks and the framework's first steps.
void InitBaseServices();
// The options, the data archives and the main device: kExitNormal, or the failure's exit status
// after GameShutdown.
int OpenDataAndDevice();
// The last stop steps of both entries: the game constants and context, the framework, the named
// frames and the options (saved).
void StopBaseServices();
// The start callback: 1 on success, 0 on failure.
int StartSubsystems();
// The stop callback: 1.
int StopSubsystems();
// Tears down what GameInit built; safe after a partial GameInit.
void GameShutdown();
// 1 allows quitting, 0 refuses.
int OnQuitRequest(void* context);

void ApplyCommandLineValues();
void ApplyStartupOptions();
void FinishStartup();
void StopGameAndScreens();
void SaveAndDestroyOptions();
void PlayIntroOnFirstRun();
// After a failed start: the intro played by this run's GameInit does not count as shown, so the
// next run that starts plays it.
void ForgetIntroOfFailedStart();
void SignalStartEvent();

}  // namespace tessera
