#pragma once

namespace tessera::platform::app {

// The framework's diagnostics: the support library's debug log (platform/support/debug_log.h),
// whose level -loglevel sets. New code may call that log directly.
enum class LogLevel : int { Error = 0, Warning = 1, Info = 2, Debug = 3 };

LogLevel GetLogLevel();
void SetLogLevel(LogLevel level);
bool IsLogLevelEnabled(LogLevel level);
void AppLog(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tessera::platform::app
