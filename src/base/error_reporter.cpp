#include "base/error_reporter.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "base/fixed_names.h"
#include "platform/app/threads.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/registry.h"
#include "platform/support/text_file.h"
#include "platform/support/user_folders.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr std::size_t kLineSize = 260;
constexpr std::size_t kNameSize = 260;

// The reporter may be called from any thread; the mutex makes opening the log and writing a line
// one step, so two reports never interleave nor open the file twice.
struct ReporterState {
    std::mutex mutex;
    bool tried = false;
    support::TextFileHandle logFile = 0;
    bool exitCloseRegistered = false;
};

ReporterState& State() {
    static ReporterState state;
    return state;
}

std::uint32_t gFatalSeen = 0;  // only touched through AtomicExchange
std::atomic<std::uint32_t> gMainThreadIdentity{0};

void CloseLogFileLocked(ReporterState& state) {
    if (state.logFile != 0) support::CloseTextFile(state.logFile);
    state.logFile = 0;
}

void CloseLogFileAtExit() {
    ReporterState& state = State();
    const std::lock_guard lock(state.mutex);
    CloseLogFileLocked(state);
}

// The log's name: the settings' value, or the default file in the user's state folder (whose
// folders are made here); empty when the settings turn the log off with an empty name, or when no
// state folder exists.
std::string LogFileName() {
    char name[kNameSize] = {};
    if (support::RegistryGetText(fixed_names::kRegistryErrorLogSection, fixed_names::kRegistryErrorLogValue,
                                 name, sizeof name)) {
        return name;
    }
    const std::string folder = support::UserStateFolder();
    if (folder.empty() || !support::MakeFolders(folder)) return {};
    return folder + "/" + fixed_names::kDefaultErrorLogName;
}

// Opens the log file on the first report that may log; when that fails the log stays closed for
// the rest of the run.
void OpenLogFileLocked(ReporterState& state) {
    if (state.tried || !support::IsLoggingAllowed()) return;
    state.tried = true;
    const std::string name = LogFileName();
    if (name.empty()) return;
    if (!support::OpenTextFileForWriting(name.c_str(), 0, &state.logFile)) {
        state.logFile = 0;
        support::DebugLog(support::LogLevel::kWarning, "errors: cannot write the error log %s", name.c_str());
        return;
    }
    if (!state.exitCloseRegistered) {
        state.exitCloseRegistered = true;
        std::atexit(CloseLogFileAtExit);
    }
}

}  // namespace

int ErrorReporter(const std::uint32_t code, const std::uintptr_t value1, const std::uintptr_t value2,
                  const std::uintptr_t value3, const std::uintptr_t value4) {
    ErrorReporterPort::Get().ReleaseCursor();

    char line[kLineSize];
    if (support::IsLibraryTextError(code) && value1 != 0) {
        std::snprintf(line, sizeof line, "error 0x%08" PRIX32 ": %s", code,
                      reinterpret_cast<const char*>(value1));
    } else {
        std::snprintf(line, sizeof line,
                      "error 0x%08" PRIX32 ": 0x%" PRIxPTR " 0x%" PRIxPTR " 0x%" PRIxPTR " 0x%" PRIxPTR, code,
                      value1, value2, value3, value4);
    }
    {
        ReporterState& state = State();
        const std::lock_guard lock(state.mutex);
        OpenLogFileLocked(state);
        if (state.logFile != 0) {
            support::WriteTextFileLine(state.logFile, "%s", line);
            support::FlushTextFile(state.logFile);
        }
    }
    // Outside the lock: the session's hook may itself report errors.
    if (code == kFatalErrorCodeA || code == kFatalErrorCodeB) OnFatalErrorCode();
    return 1;
}

void OnFatalErrorCode() {
    // The exchange comes before the thread test: a first fatal code on another thread uses up the
    // one chance, so the state file is never written from a thread that does not own the session.
    if (platform::app::AtomicExchange(&gFatalSeen, 1) == 1) return;
    const std::uint32_t mainThread = gMainThreadIdentity.load();
    if (mainThread == 0 || mainThread != platform::app::GetCurrentThreadIdentity()) return;
    ErrorReporterPort::Get().NetSessionFatalError();
}

int ForwardLibraryNotification(const std::uintptr_t value1, const std::uintptr_t value2) {
    ErrorReporterPort::Get().NotifyGame(value1, value2);
    return 1;
}

void SetMainThreadIdentity(const std::uint32_t identity) {
    gMainThreadIdentity.store(identity);
}
std::uint32_t GetMainThreadIdentity() {
    return gMainThreadIdentity.load();
}

void ResetErrorReporter() {
    {
        ReporterState& state = State();
        const std::lock_guard lock(state.mutex);
        CloseLogFileLocked(state);
        state.tried = false;
    }
    platform::app::AtomicExchange(&gFatalSeen, 0);
    gMainThreadIdentity.store(0);
    ErrorReporterPort::TakeBack();
}

}  // namespace tessera
