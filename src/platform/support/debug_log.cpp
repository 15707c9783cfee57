/*
 * Formats a message into a stack buffer and writes it to stderr when its level passes one
 * process-wide threshold, which the setter and getter share with the filter.
 */
#include "platform/support/debug_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/support/text.h"

namespace tessera::platform::support {
namespace {

// Kept as an int so levels compare as numbers: a lower number is more severe, and kError (0)
// passes every named threshold.
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::kInfo)};

const char* LevelName(const LogLevel level) {
    switch (level) {
        case LogLevel::kError:
            return "error";
        case LogLevel::kWarning:
            return "warning";
        case LogLevel::kInfo:
            return "info";
        case LogLevel::kDebug:
            return "debug";
    }
    return "?";
}

}  // namespace

void SetDebugLogLevel(const LogLevel level) {
    minimumLevel.store(static_cast<int>(level));
}
LogLevel GetDebugLogLevel() {
    return static_cast<LogLevel>(minimumLevel.load());
}
bool IsDebugLogEnabled(const LogLevel level) {
    return static_cast<int>(level) <= minimumLevel.load();
}

void DebugLog(const LogLevel level, const char* format, ...) {
    if (!IsDebugLogEnabled(level)) return;
    char line[1024];
    std::size_t length = StrPrintF(line, sizeof line, "[%s] ", LevelName(level));
    std::va_list args;
    va_start(args, format);
    length += StrPrintFV(line + length, sizeof line - length, format, args);
    va_end(args);
    // Drop the caller's line end: we add exactly one, and write the line with one call so lines of
    // different threads never interleave.
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
    // Leaves room for the line end and the zero: a length of 1023 becomes 1022, so the line end
    // lands at index 1022 and the zero at 1023, the last byte.
    if (length + 1 >= sizeof line) length = sizeof line - 2;
    line[length++] = '\n';
    line[length] = '\0';
    std::fputs(line, stderr);
}

}  // namespace tessera::platform::support
