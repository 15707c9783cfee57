/*
 * Logs the framework's start and stop steps and keeps a small record of library file names and
 * closed archives. The step functions only write a debug line and touch no state, so the record
 * does not depend on them. The names and the count share one static object, which lasts until
 * ResetLibraryFileNames() replaces it.
 */
#include "platform/app/framework_steps.h"

#include <string>
#include <vector>

#include "platform/support/debug_log.h"
#include "platform/support/text.h"

namespace tessera::platform::app {
namespace {

using support::DebugLog;
using support::LogLevel;

struct LibraryFiles {
    std::vector<std::string> names;
    unsigned archivesClosed = 0;
};

// Built on first use, so it is ready even for calls made during static initialization.
LibraryFiles& State() {
    static LibraryFiles state;
    return state;
}

}  // namespace

void FrameworkInitStep() {
    DebugLog(LogLevel::kDebug, "framework: init step");
}
void FrameworkInitValueStep(const int value) {
    DebugLog(LogLevel::kDebug, "framework: init step (%d)", value);
}
void FrameworkInitFinishStep() {
    DebugLog(LogLevel::kDebug, "framework: init finish step");
}
void FrameworkArchiveModeStep(const int overrideFlag) {
    DebugLog(LogLevel::kDebug, "framework: archive mode step (override %d)", overrideFlag);
}
void FrameworkDeviceStep(const int value) {
    DebugLog(LogLevel::kDebug, "framework: device step (%d)", value);
}
void FrameworkPostDeviceStep() {
    DebugLog(LogLevel::kDebug, "framework: post-device step");
}
void FrameworkPostDeviceValueStep(const int value) {
    DebugLog(LogLevel::kDebug, "framework: post-device step (%d)", value);
}
void FrameworkPostDevicePairStep(const int first, const int second) {
    DebugLog(LogLevel::kDebug, "framework: post-device step (%d, %d)", first, second);
}
void FrameworkStartStep() {
    DebugLog(LogLevel::kDebug, "framework: start step");
}
void FrameworkStopStep() {
    DebugLog(LogLevel::kDebug, "framework: stop step");
}
void FrameworkShutdownStep() {
    DebugLog(LogLevel::kDebug, "framework: shut-down step");
}
void FrameworkShutdownFinishStep() {
    DebugLog(LogLevel::kDebug, "framework: shut-down finish step");
}
void FrameworkPostDeviceReleaseStep() {
    DebugLog(LogLevel::kDebug, "framework: post-device release step");
}

void AddLibraryFileName(const char* fileName) {
    // Null, empty and already recorded names are dropped. The check ignores letter case, so after
    // "Data.bin" a later "DATA.BIN" adds nothing and the first spelling stays.
    if (fileName == nullptr || *fileName == '\0' || IsLibraryFileName(fileName)) {
        return;
    }
    State().names.emplace_back(fileName);
    DebugLog(LogLevel::kDebug, "framework: library file %s", fileName);
}

bool IsLibraryFileName(const char* fileName) {
    if (fileName == nullptr) {
        return false;
    }
    // A linear search over whole strings: a name recorded with a folder does not match the bare
    // file name.
    for (const auto& name : State().names) {
        if (support::StrCompareNoCase(name.c_str(), fileName) == 0) {
            return true;
        }
    }
    return false;
}

void NotifyArchiveClosed() {
    ++State().archivesClosed;
    DebugLog(LogLevel::kDebug, "framework: archive closed");
}

unsigned GetArchiveClosedCount() {
    return State().archivesClosed;
}

void ResetLibraryFileNames() {
    // Assigning a fresh object clears the names and the count together, including any field added
    // later.
    State() = LibraryFiles{};
}

}  // namespace tessera::platform::app
