/*
 * Builds a bounded error record from C strings, taking null as empty, and prints it as one line
 * into the caller's buffer.
 */
#include "script/script_error_format.h"

#include <cstdio>

namespace tessera {

ScriptErrorRecord MakeScriptErrorRecord(const char* const source, const std::int32_t code,
                                        const std::int32_t line, const char* const message) {
    ScriptErrorRecord record;
    record.source = source != nullptr ? source : "";
    record.code = code;
    record.line = line;
    record.message = message != nullptr ? message : "";
    if (record.message.size() > ScriptErrorRecord::kMaxMessageLength)
        record.message.resize(ScriptErrorRecord::kMaxMessageLength);
    return record;
}

std::size_t FormatScriptError(const ScriptErrorRecord& record, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    const int written = std::snprintf(buffer, size, "%s:%d: error %d%s%s", record.source.c_str(),
                                      static_cast<int>(record.line), static_cast<int>(record.code),
                                      record.message.empty() ? "" : ": ", record.message.c_str());
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // std::snprintf answers the length the whole text would have had, so a cut text is answered as
    // size - 1: "a.txt:5: error 1" has 16 characters, and a buffer of 10 holds 9 of them and the
    // closing zero.
    return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

}  // namespace tessera
