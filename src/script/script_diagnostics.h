#pragma once
// Where the compiler's errors go: the caller's callback, with the source's name as the first text,
// the error's code, its column as the word, its line within the source and a detail text (the name
// or token concerned; may be empty). After kMaxErrors errors one more, kTooManyErrors, is reported
// and the compile stops reading.

#include <cstdint>
#include <string>

#include "script/script_error_codes.h"

namespace tessera {

// (user data, first text, code, word, line, second text). Texts are valid during the call only.
using ScriptErrorCallback = void (*)(void* user, const char* firstText, std::int32_t code, std::int32_t word,
                                     std::int32_t line, const char* secondText);

class ScriptDiagnostics {
  public:
    static constexpr std::int32_t kMaxErrors = 100;
    static constexpr std::size_t kMaxDetailLength = 259;

    ScriptDiagnostics(ScriptErrorCallback callback, void* user) : callback_(callback), user_(user) {}

    void SetSourceName(const char* name) {
        sourceName_ = name != nullptr ? name : "";
        reportedLine_ = 0;
    }
    // Reports one error a line (what follows the first on a line is mostly its echo); details are
    // cut to kMaxDetailLength characters.
    void Report(ScriptErrorCode code, std::int32_t line, std::int32_t column, std::string_view detail = {});
    std::int32_t ErrorCount() const { return errorCount_; }
    // True once the error limit was reached: the compile stops.
    bool Full() const { return errorCount_ > kMaxErrors; }
    // Keeps further errors of the line from being reported.
    void Suppress(const std::int32_t line) { reportedLine_ = line; }

  private:
    ScriptErrorCallback callback_;
    void* user_;
    std::string sourceName_;
    std::int32_t errorCount_ = 0;
    std::int32_t reportedLine_ = 0;  // lines count from 1: 0 is no line
};

}  // namespace tessera
