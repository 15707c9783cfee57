/*
 * Keeps the library's shared state and passes errors, warnings and notifications on to callbacks.
 * A warning is formatted, logged, then sent down the same path as an error: the set callback
 * first, then a snapshot of the listeners. Single callbacks are atomics, while the listener list
 * and the paths each have their own mutex; the last-error code is per thread and needs neither.
 * Reports run callbacks with neither mutex held, so a callback may call back into these functions.
 */
#include "platform/support/errors.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <vector>

#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"
#include "platform/support/text_file.h"

namespace tessera::platform::support {
namespace {

thread_local std::uint32_t lastErrorCode = kErrorNone;

// Callbacks may be reported from any thread; set-up happens on the main thread.
std::atomic<ErrorCallback> errorCallback{nullptr};
std::atomic<NotificationCallback> notificationCallback{nullptr};
std::atomic<bool> initialized{false};

struct ErrorListeners {
    std::mutex mutex;
    std::vector<ErrorCallback> callbacks;
};

// Built on first use; C++ runs that construction once even when threads race to it.
ErrorListeners& Listeners() {
    static ErrorListeners listeners;
    return listeners;
}

// The lock ends with the copy, so listeners run unlocked; one removed during a report may still
// receive that report.
std::vector<ErrorCallback> CopyListeners() {
    ErrorListeners& listeners = Listeners();
    const std::lock_guard lock(listeners.mutex);
    return listeners.callbacks;
}

struct PathState {
    std::mutex mutex;
    std::string basePath;
    std::string programName;
};

PathState& Paths() {
    static PathState state;
    return state;
}

}  // namespace

void SetLastErrorCode(const std::uint32_t code) {
    lastErrorCode = code;
}
std::uint32_t GetLastErrorCode() {
    return lastErrorCode;
}

void SetErrorCallback(const ErrorCallback callback) {
    errorCallback.store(callback);
}
void RemoveErrorCallback(const ErrorCallback callback) {
    ErrorCallback expected = callback;
    // Swaps in null only if the slot still holds this callback, in one atomic step, so a callback
    // that another thread has just set is not wiped.
    errorCallback.compare_exchange_strong(expected, nullptr);
}
void AddErrorListener(const ErrorCallback callback) {
    if (callback == nullptr) return;
    ErrorListeners& listeners = Listeners();
    const std::lock_guard lock(listeners.mutex);
    if (std::find(listeners.callbacks.begin(), listeners.callbacks.end(), callback) ==
        listeners.callbacks.end()) {
        listeners.callbacks.push_back(callback);
    }
}
void RemoveErrorListener(const ErrorCallback callback) {
    ErrorListeners& listeners = Listeners();
    const std::lock_guard lock(listeners.mutex);
    std::erase(listeners.callbacks, callback);
}
void SetNotificationCallback(const NotificationCallback callback) {
    notificationCallback.store(callback);
}
void RemoveNotificationCallback(const NotificationCallback callback) {
    NotificationCallback expected = callback;
    notificationCallback.compare_exchange_strong(expected, nullptr);
}

int ReportLibraryError(const std::uint32_t code, const std::uintptr_t value1, const std::uintptr_t value2,
                       const std::uintptr_t value3, const std::uintptr_t value4) {
    const ErrorCallback callback = errorCallback.load();
    int result = callback ? callback(code, value1, value2, value3, value4) : 0;
    // Copied first: a listener may remove itself.
    for (const ErrorCallback listener : CopyListeners()) {
        const int answer = listener(code, value1, value2, value3, value4);
        // Without a set callback the answers overwrite each other: listeners returning 3 and then
        // 5 yield 5, while a set callback returning 7 keeps 7.
        if (!callback) result = answer;
    }
    return result;
}

bool IsLibraryTextError(const std::uint32_t code) {
    // Only the low byte may vary: 0x85300004 masks to 0x85300000 and matches, 0x85100000 does not.
    return (code & 0xFFFFFF00u) == 0x85300000u;
}

int ReportLibraryWarning(const std::uint32_t code, const char* format, ...) {
    char text[1024];
    std::va_list args;
    va_start(args, format);
    StrPrintFV(text, sizeof text, format, args);
    va_end(args);
    // Passed as an argument, so a percent sign in the finished text is not read as a format.
    DebugLog(LogLevel::kWarning, "%s", text);
    return ReportLibraryError(code, reinterpret_cast<std::uintptr_t>(text));
}

DeferredLibraryWarnings::~DeferredLibraryWarnings() {
    for (const auto& [code, text] : warnings_) ReportLibraryWarning(code, "%s", text.c_str());
}

void DeferredLibraryWarnings::Add(const std::uint32_t code, std::string text) {
    warnings_.emplace_back(code, std::move(text));
}

int ReportLibraryNotification(const std::uintptr_t value1, const std::uintptr_t value2) {
    const NotificationCallback callback = notificationCallback.load();
    return callback ? callback(value1, value2) : 0;
}

void SetBasePath(const char* path) {
    // Null and empty both clear the base path. NormalizePath collapses repeated separators, so one
    // pop below is enough: "data//" becomes "data/" and then "data".
    std::string normalized = path && *path ? NormalizePath(path) : std::string();
    // Keep a lone "/" but drop a trailing separator otherwise, so joins add exactly one.
    if (normalized.size() > 1 && normalized.back() == '/') normalized.pop_back();
    const std::lock_guard lock(Paths().mutex);
    Paths().basePath = std::move(normalized);
}

std::string GetBasePath() {
    const std::lock_guard lock(Paths().mutex);
    return Paths().basePath;
}

std::string ResolveAgainstBasePath(const char* name) {
    const std::string path = NormalizePath(name);
    if (path.empty() || path.front() == '/') return path;
    const std::string base = GetBasePath();
    if (base.empty()) return path;
    // A base of "/" with "a" gives "/a", and "/srv" gives "/srv/a".
    return base.back() == '/' ? base + path : base + "/" + path;
}

void InitSupportLibrary(const char* programName) {
    initialized.store(true);
    // A call without a name leaves an earlier name in place.
    if (!programName) return;
    const std::lock_guard lock(Paths().mutex);
    Paths().programName = programName;
}

bool IsSupportLibraryInitialized() {
    return initialized.load();
}

std::string GetSupportProgramName() {
    const std::lock_guard lock(Paths().mutex);
    return Paths().programName;
}

void SupportShutdownStep(std::uint32_t /*value*/, const std::uint32_t flags) {
    if (!(flags & kSupportStopFlush)) return;
    RegistryFlush();
    FlushAllTextFiles();
}

void ResetSupportLibrary() {
    // Closed while the callbacks are still set, so what these steps report can still be heard; the
    // last-error code is cleared after them, so a code they leave does not survive.
    CloseAllArchives();
    CloseAllTextFiles();
    ResetRegistry();
    errorCallback.store(nullptr);
    {
        const std::lock_guard lock(Listeners().mutex);
        Listeners().callbacks.clear();
    }
    notificationCallback.store(nullptr);
    lastErrorCode = kErrorNone;
    initialized.store(false);
    const std::lock_guard lock(Paths().mutex);
    Paths().basePath.clear();
    Paths().programName.clear();
}

}  // namespace tessera::platform::support
