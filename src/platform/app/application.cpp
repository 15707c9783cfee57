#include "platform/app/application.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/frame_events.h"
#include "platform/app/framework_steps.h"
#include "platform/app/global_slots.h"
#include "platform/app/host_args.h"
#include "platform/app/message_box.h"
#include "platform/app/single_instance.h"
#include "platform/app/system_info.h"
#include "platform/app/window_system.h"
#include "platform/app/windows.h"
#include "platform/objects/clock.h"
#include "platform/support/debug_log.h"

namespace tessera::platform::app {
namespace {

using support::DebugLog;
using support::LogLevel;

constexpr long kFramePeriodNs = 1'000'000'000L / 60;
// The third close request ends the program even when the handler keeps refusing.
constexpr int kForcedQuitSignals = 3;

struct Framework {
    bool registered = false;
    std::uint32_t tag = 0;
    StartCallback start = nullptr;
    StopCallback stop = nullptr;
    QuitRequestHandler quitHandler = nullptr;
    void* quitContext = nullptr;
    int frameLimit = -1;
    std::uint32_t frameNumber = 0;
    bool running = false;
    std::uint32_t frameClock = 0;
};

Framework& State() {
    static Framework state;
    return state;
}

// Any thread may ask the loop to end.
std::atomic<bool> gQuitRequested{false};

// A start that failed after the loop began (RequestApplicationQuitAfterFailedStart).
std::atomic<bool> gStartFailedLate{false};

// Written only by the signal handler (and reset before the loop); read by the loop.
volatile std::sig_atomic_t gCloseSignals = 0;
volatile std::sig_atomic_t gTerminateSignal = 0;

extern "C" void OnCloseSignal(const int signal) {
    // The system's terminate asks nobody: no one may be there to answer a question.
    if (signal == SIGTERM) gTerminateSignal = 1;
    if (gCloseSignals < kForcedQuitSignals) {
        gCloseSignals = gCloseSignals + 1;
    }
}

// SIGINT and SIGTERM become close requests while the loop runs; the old dispositions come back after.
class CloseSignalGuard {
  public:
    CloseSignalGuard() {
        gCloseSignals = 0;
        gTerminateSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnCloseSignal;
        sigemptyset(&action.sa_mask);
        // Restart interrupted calls so file reads inside callbacks never see EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &oldInterrupt_);
        sigaction(SIGTERM, &action, &oldTerminate_);
    }
    ~CloseSignalGuard() {
        sigaction(SIGINT, &oldInterrupt_, nullptr);
        sigaction(SIGTERM, &oldTerminate_, nullptr);
    }
    CloseSignalGuard(const CloseSignalGuard&) = delete;
    CloseSignalGuard& operator=(const CloseSignalGuard&) = delete;

  private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldTerminate_ {};
};

timespec MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

long long ToNs(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

timespec FromNs(const long long ns) {
    return timespec{static_cast<time_t>(ns / 1'000'000'000LL), static_cast<long>(ns % 1'000'000'000LL)};
}

// Sleeps until one frame period after the frame's start. Paced from each frame's own start, so a
// late frame is never followed by a hurried one: no frame comes less than a period after the one
// before. A close signal is acted on at the next frame, at most one period later.
void WaitForNextFrame(const long long frameStartNs) {
    const timespec deadline = FromNs(frameStartNs + kFramePeriodNs);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// Acts on close signals that arrived since the last look; true when the loop must end.
bool CloseSignalsEndLoop(int& handledSignals) {
    const int signals = gCloseSignals;
    if (signals == handledSignals) {
        return false;
    }
    handledSignals = signals;
    if (gTerminateSignal != 0) {
        DebugLog(LogLevel::kInfo, "quitting on the terminate signal");
        return true;
    }
    if (signals >= kForcedQuitSignals) {
        DebugLog(LogLevel::kInfo, "quitting after %d close requests", signals);
        return true;
    }
    Framework& state = State();
    if (state.quitHandler == nullptr) {
        return true;
    }
    const bool allowed = state.quitHandler(state.quitContext) != 0;
    DebugLog(LogLevel::kDebug, "close request %s", allowed ? "allowed" : "refused");
    return allowed;
}

bool FrameLimitReached(const Framework& state) {
    return state.frameLimit >= 0 && state.frameNumber >= static_cast<std::uint32_t>(state.frameLimit);
}

// The frame limit asks to close like a close signal does: the handler decides, a refusal is
// asked again after the next frame, and the third request quits without asking.
bool FrameLimitEndsLoop(int& requests) {
    const Framework& state = State();
    if (++requests >= kForcedQuitSignals) {
        DebugLog(LogLevel::kInfo, "quitting after %d close requests at the frame limit", requests);
        return true;
    }
    if (state.quitHandler == nullptr) {
        return true;
    }
    const bool allowed = state.quitHandler(state.quitContext) != 0;
    DebugLog(LogLevel::kDebug, "close request at the frame limit %s", allowed ? "allowed" : "refused");
    return allowed;
}

void RunOneFrame() {
    const std::uint32_t now = GetTimeMs();
    const float elapsedSeconds = static_cast<float>(now - State().frameClock) / 1000.0f;
    SetFrameClock(now);
    RunFrameEvents(elapsedSeconds);
}

void RunFrames() {
    Framework& state = State();
    int handledSignals = 0;
    int limitRequests = 0;
    SetFrameClock(GetTimeMs());
    if (FrameLimitReached(state) && FrameLimitEndsLoop(limitRequests)) {
        return;
    }
    for (;;) {
        if (gQuitRequested.load() || CloseSignalsEndLoop(handledSignals)) {
            return;
        }
        const long long frameStartNs = ToNs(MonotonicNow());
        PumpWindowMessagesIfAny();
        RunOneFrame();
        ++state.frameNumber;
        if (gQuitRequested.load() || (FrameLimitReached(state) && FrameLimitEndsLoop(limitRequests))) {
            return;
        }
        WaitForNextFrame(frameStartNs);
    }
}

std::string ExecutableFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    path[length] = '\0';
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        return ".";
    }
    return slash == path ? std::string("/") : std::string(path, static_cast<std::size_t>(slash - path));
}

}  // namespace

void RegisterApplication(const std::uint32_t tag, void* hostValue) {
    const auto* args = static_cast<const HostArgs*>(hostValue);
    const CommandLineResult parsed =
        args != nullptr ? ParseCommandLine(args->argc, args->argv) : ParseCommandLine(0, nullptr);
    if (!parsed.ok) {
        std::fprintf(stderr, "tessera: %s\nRun with -help to see the options.\n", parsed.error.c_str());
        std::fflush(nullptr);
        std::exit(kExitBadCommandLine);
    }
    if (parsed.help) {
        std::fputs(CommandLineHelpText().c_str(), stdout);
        std::fflush(nullptr);
        std::exit(kExitNormal);
    }
    if (const int level = GetLogLevelOption(); level >= 0) {
        support::SetDebugLogLevel(static_cast<LogLevel>(level));
    }
    Framework& state = State();
    if (state.registered) {
        DebugLog(LogLevel::kWarning,
                 "application registered twice; the second registration replaces the first");
    }
    state.registered = true;
    state.tag = tag;
    state.frameLimit = GetFramesOption();
}

void ApplyLogLevelOption(void* hostValue) {
    const auto* args = static_cast<const HostArgs*>(hostValue);
    if (args == nullptr) return;
    if (const int level = PeekLogLevelOption(args->argc, args->argv); level >= 0) {
        support::SetDebugLogLevel(static_cast<LogLevel>(level));
    }
}

void UnregisterApplication(const std::uint32_t tag) {
    Framework& state = State();
    if (!state.registered || state.tag != tag) {
        DebugLog(LogLevel::kWarning, "unregistering a tag that is not the registered application");
        return;
    }
    ReleaseAllSingleInstances();
    ResetCommandLine();
    ResetWindows();
    ResetLibraryFileNames();
    const std::uint32_t frameClock = state.frameClock;
    state = Framework{};
    state.frameClock = frameClock;
}

bool IsApplicationRegistered() {
    return State().registered;
}

void RegisterStartStopCallbacks(int /*kind*/, const StartCallback start, const StopCallback stop,
                                int /*startFlags*/, int /*stopFlags*/) {
    State().start = start;
    State().stop = stop;
}

void SetQuitRequestHandler(const QuitRequestHandler handler, void* context) {
    State().quitHandler = handler;
    State().quitContext = context;
}

bool RunApplicationLoop() {
    Framework& state = State();
    if (state.running) {
        DebugLog(LogLevel::kError, "the application loop is already running");
        return false;
    }
    state.running = true;
    state.frameNumber = 0;
    gQuitRequested.store(false);
    gStartFailedLate.store(false);
    bool started = false;
    {
        // Close requests are taken from before the start callback to the end of the stop callback:
        // a Ctrl-C while the game starts ends it through the stop order at the first frame instead
        // of killing it half-started, and a second one during the stop order cannot cut it short.
        const CloseSignalGuard signals;
        started = state.start == nullptr || state.start() != 0;
        if (started) {
            RunFrames();
        } else {
            DebugLog(LogLevel::kError, "start-up failed; stopping without running a frame");
        }
        if (state.stop != nullptr) {
            state.stop();
        }
    }
    state.running = false;
    return started && !gStartFailedLate.load();
}

void RequestApplicationQuit() {
    gQuitRequested.store(true);
}

void RequestApplicationQuitAfterFailedStart() {
    gStartFailedLate.store(true);
    gQuitRequested.store(true);
}

void PostCloseRequest() {
    if (gCloseSignals < kForcedQuitSignals) gCloseSignals = gCloseSignals + 1;
}

std::uint32_t GetFrameNumber() {
    return State().frameNumber;
}

int GetFrameLimit() {
    return State().frameLimit;
}

void SetFrameLimit(const int frames) {
    State().frameLimit = frames < 0 ? -1 : frames;
}

// The framework's clock is the object support library's: one monotonic clock for the program.
std::uint32_t GetTimeMs() {
    return objects::GetClockMs();
}

void SetFrameClock(const std::uint32_t timeMs) {
    State().frameClock = timeMs;
}

std::uint32_t GetFrameClock() {
    return State().frameClock;
}

std::size_t GetBaseDirectory(char* buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const char* option = GetDataDirectoryOption();
    std::string directory = option != nullptr ? std::string(option) : ExecutableFolder();
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    if (directory.size() >= size) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return directory.size();
}

void ResetApplicationFramework() {
    ReleaseAllSingleInstances();
    ResetCommandLine();
    ResetWindows();
    ResetLibraryFileNames();
    ResetGlobalSlots();
    SetMessageBoxResponder(nullptr, nullptr);
    SetSystemInfoOverride(nullptr);
    SetFrameTimerRunner(nullptr);
    State() = Framework{};
    gCloseSignals = 0;
    gQuitRequested.store(false);
}

}  // namespace tessera::platform::app
