#pragma once

#include <string>

namespace tessera {

// Line `lineNumber` (1-based) of the start-up message file, at most 255 characters; the fallback
// when the file or the line is missing or empty.
std::string LoadStartupMessage(int lineNumber, const char* fallback);

}  // namespace tessera
