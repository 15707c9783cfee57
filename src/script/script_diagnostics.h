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

    ScriptDiagnostics(ScriptErrorCallback callback, void* user) : callback_(callback), user_(user) {}

    void SetSourceName(const char* name) { sourceName_ = name != nullptr ? name : ""; }
    void Report(ScriptErrorCode code, std::int32_t line, std::int32_t column, std::string_view detail = {});
    std::int32_t ErrorCount() const { return errorCount_; }
    // True once the error limit was reached: the compile stops.
    bool Full() const { return errorCount_ > kMaxErrors; }

  private:
    ScriptErrorCallback callback_;
    void* user_;
    std::string sourceName_;
    std::int32_t errorCount_ = 0;
};

}  // namespace tessera
