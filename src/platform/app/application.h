#pragma once

#include <cstddef>
#include <cstdint>

namespace tessera::platform::app {

// Four-character tag, first character in the most significant byte: MakeAppTag("game").
constexpr std::uint32_t MakeAppTag(const char (&text)[5]) {
    return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16) |
           (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

using StartCallback = int (*)();                    // 1: started; 0: failed
using StopCallback = int (*)();                     // result not used
using QuitRequestHandler = int (*)(void* context);  // 1 allows quitting, 0 refuses

// Registers the application. `hostValue` is a HostArgs* (host_args.h) or null (empty command
// line). The command line is parsed here. On -help the options are printed to standard output
// and the process exits with status 0; on a bad command line (unknown option, missing or bad
// value) a message goes to standard error and the process exits with status 2. Nothing else has
// been set up by then, so ending the process here loses nothing.
void RegisterApplication(std::uint32_t tag, void* hostValue);
// Sets the debug log level from the -loglevel of the host value's command line, so that what the
// entry does before RegisterApplication is logged at the level asked for. Nothing else is parsed
// or kept; a bad command line is left to RegisterApplication.
void ApplyLogLevelOption(void* hostValue);
// Undoes the registration: callbacks, quit handler, command line, windows, single-instance claims
// and recorded file names are dropped. A tag other than the registered one is ignored.
void UnregisterApplication(std::uint32_t tag);
bool IsApplicationRegistered();

// `kind`, `startFlags` and `stopFlags` are accepted but have no effect.
void RegisterStartStopCallbacks(int kind, StartCallback start, StopCallback stop, int startFlags,
                                int stopFlags);
void SetQuitRequestHandler(QuitRequestHandler handler, void* context);

// Runs the start callback, then the frame loop, then the stop callback, and returns when the
// application quits. When the start callback returns 0 no frame runs, but the stop callback still
// runs, so the stop order tears down whatever the start order built before it failed.
// Each frame starts at least 1/60 s after the one before (the loop sleeps in between): the
// window system's pending messages are delivered, the frame clock is set, library event 5 is
// posted with the elapsed seconds since the previous frame (the first frame counts from the
// loop's start), the due timers run, library event 0x11 (draw) is posted. The loop ends, always
// through the stop callback:
//  - on SIGINT, or when the main window is closed (PostCloseRequest), when the quit-request
//    handler allows it (no handler: allowed); a refused request keeps the loop going; the third
//    signal quits regardless;
//  - on SIGTERM, without asking the handler. Signals are taken from the end of the start
//    callback to the end of the stop callback (and acted on between frames); before and after,
//    they keep their old effect;
//  - after the number of frames given by -frames N (a scripted run), as for a close signal:
//    the handler is asked, a refusal is asked again after each further frame, and the third
//    request quits without asking; -frames 0 asks before the first frame, so a granted quit runs
//    start and stop only;
//  - after RequestApplicationQuit or RequestApplicationQuitAfterFailedStart.
// Returns true when the start callback succeeded and no later part of the start failed
// (RequestApplicationQuitAfterFailedStart); false also when the loop is already running.
bool RunApplicationLoop();

// Ends the loop after the current frame, as a granted quit: the handler is not asked, since the
// user has already confirmed (the in-game quit page, the front end's quit button). Any thread may
// ask; a request made during the start callback ends the loop before its first frame.
void RequestApplicationQuit();
// A part of the start that finishes in the first frames has failed (the game of the command line
// cannot be played): the loop ends as after RequestApplicationQuit, and RunApplicationLoop
// returns false, as for a failed start callback.
void RequestApplicationQuitAfterFailedStart();

// The user asked to close the main window: handled as a close signal is (the quit-request
// handler decides; the third request quits regardless). Main thread only.
void PostCloseRequest();

// Frames run by the current (or last) loop.
std::uint32_t GetFrameNumber();
// Frame limit of the current run: -1 when unlimited. Set from -frames; tests may set it directly.
int GetFrameLimit();
void SetFrameLimit(int frames);

// Milliseconds of a monotonic clock, 32-bit, wrapping; take unsigned differences.
std::uint32_t GetTimeMs();
// The frame clock: the time of the latest frame, render pass or loading-screen refresh. The
// next frame's elapsed time is measured from it.
void SetFrameClock(std::uint32_t timeMs);
std::uint32_t GetFrameClock();

// Copies the base directory (ending in '/') into `buffer`. Returns its length, or 0 with an empty
// buffer when it does not fit (a cut path would name another folder).
std::size_t GetBaseDirectory(char* buffer, std::size_t size);

// Forgets every registration, handler, counter and slot: a fresh framework for the next test.
void ResetApplicationFramework();

}  // namespace tessera::platform::app
