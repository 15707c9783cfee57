#pragma once
// The script language's tokens. A source is read once, front to back, into a token list: every
// character is looked at a bounded number of times, so reading is linear in the source's size.
// Lexical errors are reported through the diagnostics and leave a bad token in their place, which
// makes the parser drop the rest of the line without a second report.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class ScriptDiagnostics;

enum class ScriptToken : std::uint8_t {
    kName,
    kInteger,  // value: the 32-bit word
    kReal,     // value: the float's bits
    kText,     // value: index into ScriptTokens::texts
    kLineEnd,
    kFileEnd,
    kBad,  // an error already reported
    // keywords
    kKind,
    kFrom,
    kShared,
    kFixed,
    kRoutine,
    kGives,
    kEnd,
    kSet,
    kDo,
    kWhen,
    kThen,
    kOtherwise,
    kRepeat,
    kLeave,
    kAnswer,
    kArray,
    kNot,
    kAnd,
    kOr,
    kTrue,
    kFalse,
    kNone,
    // punctuation and operators
    kOpenParen,
    kCloseParen,
    kOpenBracket,
    kCloseBracket,
    kComma,
    kAssign,
    kAt,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kPlus,
    kMinus,
    kStar,
    kSlash,
    kPercent,
};

struct ScriptTokenRecord {
    ScriptToken kind = ScriptToken::kFileEnd;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::uint32_t value = 0;
    std::string_view spelling;  // the token's characters in the source
};

struct ScriptTokens {
    std::vector<ScriptTokenRecord> tokens;  // always ends with one kFileEnd
    std::vector<std::string> texts;         // decoded text literals
};

inline constexpr std::size_t kScriptMaxNameLength = 127;
inline constexpr std::size_t kScriptMaxTextLiteral = 4095;

// Reads source (not zero-terminated; it must outlive the tokens) into out.
void ReadScriptTokens(std::string_view source, ScriptDiagnostics& diagnostics, ScriptTokens& out);

// The spelling of a token kind, for error texts ("then", "end of line").
const char* ScriptTokenSpelling(ScriptToken kind);

}  // namespace tessera
