#pragma once
// Text files written line by line (log files). Thread-safe; each line is written whole.

#include <cstdint>

namespace tessera::platform::support {

using TextFileHandle = std::uint32_t;  // 0 = none

// Creates or truncates the file; flags is reserved (0). Backslashes count as separators.
bool OpenTextFileForWriting(const char* name, std::uint32_t flags, TextFileHandle* handle);
// Writes the formatted text and a line end (a text that ends in '\n' gets no second one).
bool WriteTextFileLine(TextFileHandle handle, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool FlushTextFile(TextFileHandle handle);
bool CloseTextFile(TextFileHandle handle);
void FlushAllTextFiles();
void CloseAllTextFiles();

// True unless the settings turn logging off: registry number "Logging" in section "Debug" set to 0.
bool IsLoggingAllowed();

}  // namespace tessera::platform::support
