/*
 * Forwards the framework's log calls to the support library's debug log, which holds the level, so
 * both always agree on what is printed.
 */
#include "platform/app/app_log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/support/debug_log.h"

namespace tessera::platform::app {
namespace {

// Converts by number, so both enums must keep the same values in the same order.
support::LogLevel ToSupport(const LogLevel level) {
    return static_cast<support::LogLevel>(static_cast<int>(level));
}

}  // namespace

LogLevel GetLogLevel() {
    return static_cast<LogLevel>(static_cast<int>(support::GetDebugLogLevel()));
}

void SetLogLevel(const LogLevel level) {
    support::SetDebugLogLevel(ToSupport(level));
}

bool IsLogLevelEnabled(const LogLevel level) {
    return support::IsDebugLogEnabled(ToSupport(level));
}

void AppLog(const LogLevel level, const char* format, ...) {
    if (format == nullptr || !IsLogLevelEnabled(level)) {
        return;
    }
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The finished text is passed as an argument, so a percent sign in it isn't read as a format.
    support::DebugLog(ToSupport(level), "%s", line);
}

}  // namespace tessera::platform::app
