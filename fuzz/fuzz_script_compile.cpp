// The script compiler over arbitrary text: every input compiles to a program or to errors, each
// error with a code the error window knows, a line within the text and texts it can show, and never
// reads past the text, loops without end or recurses without limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/support/debug_log.h"
#include "script/script_engine.h"
#include "script/script_error_codes.h"
#include "script/script_program.h"
#include "script_fuzz_support.h"

namespace {

using namespace tessera;

void Check(const bool condition) {
    if (!condition) std::abort();
}

struct Limits {
    std::int32_t lines;
    std::int32_t errors = 0;
};

void OnError(void* user, const char* firstText, const std::int32_t code, const std::int32_t word,
             const std::int32_t line, const char* secondText) {
    auto& limits = *static_cast<Limits*>(user);
    ++limits.errors;
    Check(firstText != nullptr && secondText != nullptr);
    Check(code >= 1 && code <= kScriptErrorCodeCount);
    Check(line >= 0 && line <= limits.lines + 1 && word >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    // The compiler takes zero-terminated texts; a zero byte ends the text there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Limits limits{1};
    for (const char c : text) limits.lines += c == '\n' || c == '\r' ? 1 : 0;
    const auto program = script_fuzz::Engine().Compile({{"fuzz.tsl", text.c_str()}}, OnError, &limits);
    Check((program != nullptr) == (limits.errors == 0));
    Check(limits.errors <= 101);
    if (program) Check(program->code.size() == program->operandDepth.size());
    return 0;
}
