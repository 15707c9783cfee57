#pragma once
// The text of one script error as the script check shows it: "file:line: error code: message".

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessera {

struct ScriptErrorRecord {
    static constexpr std::size_t kMaxMessageLength = 260;

    std::string source;
    std::int32_t code = 0;
    std::int32_t line = 0;
    std::string message;  // cut to kMaxMessageLength
};

ScriptErrorRecord MakeScriptErrorRecord(const char* source, std::int32_t code, std::int32_t line,
                                        const char* message);
// Writes the text, cut to the buffer and always ended; answers its length.
std::size_t FormatScriptError(const ScriptErrorRecord& record, char* buffer, std::size_t size);

}  // namespace tessera
