#pragma once
// The script language's tokens. A source is read once, front to back, a token at a time as the
// parser asks for them (it looks at most two tokens ahead): every character is looked at a bounded
// number of times, and only a few tokens are held at once, so reading is linear in the source's
// size and its memory does not grow with it. Lexical errors are reported through the diagnostics
// and leave a bad token in their place, which makes the parser drop the rest of the line without a
// second report.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_diagnostics.h"

namespace tessera {

enum class ScriptToken : std::uint8_t {
    kName,
    kInteger,  // value: the 32-bit word
    kReal,     // value: the float's bits
    kText,     // value: index of the decoded text (ScriptLexer::Text)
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

inline constexpr std::size_t kScriptMaxNameLength = 127;
inline constexpr std::size_t kScriptMaxTextLiteral = 4095;

class ScriptLexer {
  public:
    // The source is not zero-terminated; it must outlive the lexer and its tokens.
    ScriptLexer(std::string_view source, ScriptDiagnostics& diagnostics);

    // The token `ahead` places after the current one; the end of the source reads as a line end,
    // then kFileEnd for ever. Valid until the token is passed.
    const ScriptTokenRecord& Peek(std::size_t ahead = 0);
    // Moves on to the next token (never past kFileEnd).
    void Advance();
    // A decoded text literal, by a kText token's value.
    const std::string& Text(const std::uint32_t index) const { return texts_[index]; }

  private:
    void ReadToken();
    char PeekCharacter(std::size_t ahead) const;
    std::int32_t Column(std::size_t position) const;
    void Add(ScriptToken kind, std::size_t start, std::size_t length, std::uint32_t value = 0);
    void Fail(ScriptErrorCode code, std::size_t start, std::size_t length);
    void ReadName();
    void ReadNumber();
    void SkipNumberTail();
    void ReadText();
    void ReadCode();
    void ReadPunctuation();

    std::string_view source_;
    ScriptDiagnostics& diagnostics_;
    std::deque<ScriptTokenRecord> window_;
    std::vector<std::string> texts_;
    std::size_t at_ = 0;
    std::size_t lineStart_ = 0;
    std::int32_t line_ = 1;
    bool ended_ = false;
};

// The spelling of a token kind, for error texts ("then", "end of line").
const char* ScriptTokenSpelling(ScriptToken kind);

}  // namespace tessera
