#pragma once
// Library state that callers set up once: the last-error code, the error and notification
// callbacks, the base path, and the set-up and shut-down steps.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessera::platform::support {

// Per thread, like the platform's own.
inline constexpr std::uint32_t kErrorNone = 0;
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorInvalidHandle = 6;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorBadFormat = 11;
inline constexpr std::uint32_t kErrorWriteFault = 29;
inline constexpr std::uint32_t kErrorReadFault = 30;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
void SetLastErrorCode(std::uint32_t code);
std::uint32_t GetLastErrorCode();

// Error callback (code, four values) -> int; notification callback (two values) -> int.
using ErrorCallback = int (*)(std::uint32_t code, std::uintptr_t value1, std::uintptr_t value2,
                              std::uintptr_t value3, std::uintptr_t value4);
using NotificationCallback = int (*)(std::uintptr_t value1, std::uintptr_t value2);
void SetErrorCallback(ErrorCallback callback);
// Removes the callback only when it is the one set.
void RemoveErrorCallback(ErrorCallback callback);
// Further error callbacks, called after the one set, in the order added (each once).
void AddErrorListener(ErrorCallback callback);
void RemoveErrorListener(ErrorCallback callback);
void SetNotificationCallback(NotificationCallback callback);
void RemoveNotificationCallback(NotificationCallback callback);
// Call the callback that is set, then the listeners; the answer of the one set (of the last
// listener without one), 0 when none is.
int ReportLibraryError(std::uint32_t code, std::uintptr_t value1 = 0, std::uintptr_t value2 = 0,
                       std::uintptr_t value3 = 0, std::uintptr_t value4 = 0);
int ReportLibraryNotification(std::uintptr_t value1, std::uintptr_t value2);

// Errors the library reports about its own work (settings it cannot read or save, archives it
// cannot open or read). With these codes value1 is the address of a zero-terminated text that says
// what failed, valid only during the call; the other values are 0.
inline constexpr std::uint32_t kLibraryErrorSettingsUnreadable = 0x85300001u;
inline constexpr std::uint32_t kLibraryErrorSettingsDamaged = 0x85300002u;
inline constexpr std::uint32_t kLibraryErrorSettingsNotSaved = 0x85300003u;
inline constexpr std::uint32_t kLibraryErrorArchiveDamaged = 0x85300004u;
inline constexpr std::uint32_t kLibraryErrorArchiveRead = 0x85300005u;
bool IsLibraryTextError(std::uint32_t code);
// Logs the text as a warning on the debug log and reports it through the error callback.
int ReportLibraryWarning(std::uint32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Warnings raised while a lock of the library is held, reported when this object goes. Declared
// before the lock, it outlives it: the error callback may call back into the library.
class DeferredLibraryWarnings {
  public:
    DeferredLibraryWarnings() = default;
    DeferredLibraryWarnings(const DeferredLibraryWarnings&) = delete;
    DeferredLibraryWarnings& operator=(const DeferredLibraryWarnings&) = delete;
    ~DeferredLibraryWarnings();
    void Add(std::uint32_t code, std::string text);

  private:
    std::vector<std::pair<std::uint32_t, std::string>> warnings_;
};

// Where relative archive names are resolved. Backslashes count as separators.
void SetBasePath(const char* path);
std::string GetBasePath();
// The name with '/' separators, joined to the base path when it is relative: where a name under
// the data folder is, whatever the working folder. An absolute name, or any without a base path,
// stays where it is.
std::string ResolveAgainstBasePath(const char* name);

// Set-up: the first call without a name, the second names the program (kept for messages).
void InitSupportLibrary(const char* programName = nullptr);
bool IsSupportLibraryInitialized();
std::string GetSupportProgramName();
// Shut-down step. With kSupportStopFlush pending settings and open text files are flushed; the
// archives stay open (they are closed by their owner afterwards). value is reserved (0).
inline constexpr std::uint32_t kSupportStopFlush = 8;
void SupportShutdownStep(std::uint32_t value, std::uint32_t flags);
// Back to the state before InitSupportLibrary: callbacks, base path, last error of this thread,
// archives, text files and the registry cache (tests, restarts).
void ResetSupportLibrary();

}  // namespace tessera::platform::support
