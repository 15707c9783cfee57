#pragma once
// The developer log on stderr: one line per call, "[level] text". Thread-safe.

namespace tessera::platform::support {

enum class LogLevel { kError = 0, kWarning = 1, kInfo = 2, kDebug = 3 };

// Lines above the minimum level are dropped. Default kInfo.
void SetDebugLogLevel(LogLevel level);
LogLevel GetDebugLogLevel();
bool IsDebugLogEnabled(LogLevel level);
void DebugLog(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tessera::platform::support
