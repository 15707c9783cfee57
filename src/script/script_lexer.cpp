/*
 * Turns script source into a short queue of tokens, filled only as the caller looks ahead. Peek
 * runs ReadToken until the queue holds the token asked for; ReadToken chooses a reader by the
 * first character, and that reader moves at_ over its characters and appends one record. Positions
 * come from line_ and lineStart_, which change only at a line break, and no reader crosses one.
 * Records point into the source, while decoded texts are kept apart in texts_ and named by index.
 * An error is reported once and still yields a kBad record, so the caller sees a token where the
 * bad characters stood.
 */
#include "script/script_lexer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

#include "base/real_text.h"
#include "script/script_diagnostics.h"

namespace tessera {
namespace {

struct Keyword {
    const char* spelling;
    ScriptToken token;
};

// Searched both ways: by spelling in KeywordOrName and by token in ScriptTokenSpelling. An entry
// here therefore serves reading and error texts alike.
constexpr std::array kKeywords{
    Keyword{"kind", ScriptToken::kKind},       Keyword{"from", ScriptToken::kFrom},
    Keyword{"shared", ScriptToken::kShared},   Keyword{"fixed", ScriptToken::kFixed},
    Keyword{"routine", ScriptToken::kRoutine}, Keyword{"gives", ScriptToken::kGives},
    Keyword{"end", ScriptToken::kEnd},         Keyword{"set", ScriptToken::kSet},
    Keyword{"do", ScriptToken::kDo},           Keyword{"when", ScriptToken::kWhen},
    Keyword{"then", ScriptToken::kThen},       Keyword{"otherwise", ScriptToken::kOtherwise},
    Keyword{"repeat", ScriptToken::kRepeat},   Keyword{"leave", ScriptToken::kLeave},
    Keyword{"answer", ScriptToken::kAnswer},   Keyword{"array", ScriptToken::kArray},
    Keyword{"not", ScriptToken::kNot},         Keyword{"and", ScriptToken::kAnd},
    Keyword{"or", ScriptToken::kOr},           Keyword{"true", ScriptToken::kTrue},
    Keyword{"false", ScriptToken::kFalse},     Keyword{"none", ScriptToken::kNone},
};

// Plain ASCII ranges, whatever the locale. A byte above 0x7F is no name character, so it ends a
// name and then reaches ReadPunctuation as a bad character.
bool IsNameStart(const char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(const char c) {
    return c >= '0' && c <= '9';
}
bool IsNameChar(const char c) {
    return IsNameStart(c) || IsDigit(c);
}
// The -1 for a non-digit is also what ends the hexadecimal loop in ReadNumber.
int HexDigit(const char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a complete name and compares it exactly, so "endless" and "End" are both plain names.
ScriptToken KeywordOrName(const std::string_view spelling) {
    for (const Keyword& keyword : kKeywords) {
        if (spelling == keyword.spelling) return keyword.token;
    }
    return ScriptToken::kName;
}

}  // namespace

ScriptLexer::ScriptLexer(const std::string_view source, ScriptDiagnostics& diagnostics)
    : source_(source), diagnostics_(diagnostics) {}

// Each ReadToken call adds at least one record or sets ended_, so the loop finishes. Adding at the
// back of a deque leaves references to its elements valid, so looking further ahead does not
// disturb a record already handed out.
const ScriptTokenRecord& ScriptLexer::Peek(const std::size_t ahead) {
    while (window_.size() <= ahead && !ended_) ReadToken();
    // The window falls short only once ended_ is set, and its last record is then kFileEnd.
    return window_.size() > ahead ? window_[ahead] : window_.back();
}

void ScriptLexer::Advance() {
    // Brings in the following token before the current one is dropped, so the window is not left
    // empty. When only kFileEnd remains, nothing more is read, the size stays 1 and the record is
    // kept.
    Peek(1);
    if (window_.size() > 1) window_.pop_front();
}

void ScriptLexer::ReadToken() {
    // Blanks and comments add no record, so the loop goes on until the window has grown.
    const std::size_t before = window_.size();
    while (window_.size() == before) {
        // A full diagnostics list ends the source early: the rest is left unread and the caller
        // sees an ordinary end of file.
        if (at_ >= source_.size() || diagnostics_.Full()) {
            at_ = std::min(at_, source_.size());
            Add(ScriptToken::kLineEnd, at_, 0);
            Add(ScriptToken::kFileEnd, at_, 0);
            ended_ = true;
            return;
        }
        const char c = source_[at_];
        if (c == ' ' || c == '\t') {
            ++at_;
        } else if (c == '\n' || c == '\r') {
            // Added before line_ and lineStart_ move, so the record belongs to the line it closes.
            // A comment stops short of the break, so its line gets this token as well.
            Add(ScriptToken::kLineEnd, at_, 1);
            // A carriage return followed by a line feed is one break; either of them alone is also
            // one.
            at_ += (c == '\r' && at_ + 1 < source_.size() && source_[at_ + 1] == '\n') ? 2 : 1;
            ++line_;
            lineStart_ = at_;
        } else if (c == '/' && PeekCharacter(1) == '/') {
            while (at_ < source_.size() && source_[at_] != '\n' && source_[at_] != '\r') ++at_;
        } else if (IsNameStart(c)) {
            ReadName();
        } else if (IsDigit(c) || (c == '.' && IsDigit(PeekCharacter(1)))) {
            // A number may begin with a dot, as in .5, but a dot with no digit after it goes on to
            // ReadPunctuation and is reported there.
            ReadNumber();
        } else if (c == '"') {
            ReadText();
        } else if (c == '\'') {
            ReadCode();
        } else {
            ReadPunctuation();
        }
    }
}

// Past the end this gives '\0', so callers can test the next character without a bounds check. A
// zero byte within the source looks the same.
char ScriptLexer::PeekCharacter(const std::size_t ahead) const {
    return at_ + ahead < source_.size() ? source_[at_ + ahead] : '\0';
}

// Counts from 1 in bytes, so a tab is one column. The position must lie on the current line, at or
// after lineStart_.
std::int32_t ScriptLexer::Column(const std::size_t position) const {
    return static_cast<std::int32_t>(position - lineStart_) + 1;
}

// Takes the line from line_ as it stands, so it must be called before the lexer moves to another
// line. The spelling is a view into the source, not a copy.
void ScriptLexer::Add(const ScriptToken kind, const std::size_t start, const std::size_t length,
                      const std::uint32_t value) {
    ScriptTokenRecord& record = window_.emplace_back();
    record.kind = kind;
    record.line = line_;
    record.column = Column(start);
    record.value = value;
    record.spelling = source_.substr(start, length);
}
void ScriptLexer::Fail(const ScriptErrorCode code, const std::size_t start, const std::size_t length) {
    // Only the report is cut to 64 bytes; the bad token keeps its full spelling.
    diagnostics_.Report(code, line_, Column(start), source_.substr(start, std::min<std::size_t>(length, 64)));
    Add(ScriptToken::kBad, start, length);
}

void ScriptLexer::ReadName() {
    const std::size_t start = at_;
    while (at_ < source_.size() && IsNameChar(source_[at_])) ++at_;
    const std::string_view spelling = source_.substr(start, at_ - start);
    // The whole run is consumed before its length is tested, so an overlong name makes one bad
    // token and its tail is not read as another name.
    if (spelling.size() > kScriptMaxNameLength) {
        Fail(ScriptErrorCode::kNameTooLong, start, spelling.size());
        return;
    }
    Add(KeywordOrName(spelling), start, spelling.size());
}

void ScriptLexer::ReadNumber() {
    const std::size_t start = at_;
    if (source_[at_] == '0' && (PeekCharacter(1) == 'x' || PeekCharacter(1) == 'X')) {
        at_ += 2;
        std::uint32_t value = 0;
        std::size_t digits = 0;
        // Hexadecimal words keep their low 32 bits: presets hold colours such as 0xFFFF0000.
        while (at_ < source_.size() && HexDigit(source_[at_]) >= 0) {
            // Each digit shifts in four bits and older ones drop off the top: 0x123456789 gives
            // 0x23456789.
            value = (value << 4) | static_cast<std::uint32_t>(HexDigit(source_[at_]));
            ++at_;
            ++digits;
        }
        // Refuses a bare 0x and a run such as 0x12G. The tail is skipped first, so the error
        // covers the whole word.
        if (digits == 0 || (at_ < source_.size() && IsNameChar(source_[at_]))) {
            SkipNumberTail();
            Fail(ScriptErrorCode::kBadNumber, start, at_ - start);
            return;
        }
        Add(ScriptToken::kInteger, start, at_ - start, value);
        return;
    }
    bool isReal = false;
    while (at_ < source_.size() && IsDigit(source_[at_])) ++at_;
    if (at_ < source_.size() && source_[at_] == '.') {
        isReal = true;
        ++at_;
        while (at_ < source_.size() && IsDigit(source_[at_])) ++at_;
    }
    if (at_ < source_.size() && (source_[at_] == 'e' || source_[at_] == 'E')) {
        isReal = true;
        ++at_;
        if (at_ < source_.size() && (source_[at_] == '+' || source_[at_] == '-')) ++at_;
        const std::size_t exponentStart = at_;
        while (at_ < source_.size() && IsDigit(source_[at_])) ++at_;
        // An exponent needs at least one digit: 1e5 and 1e-5 pass, 1e and 1e+ do not.
        if (at_ == exponentStart) {
            SkipNumberTail();
            Fail(ScriptErrorCode::kBadNumber, start, at_ - start);
            return;
        }
    }
    // Makes 12abc or 1.2.3 one bad token rather than a number followed by further tokens.
    if (at_ < source_.size() && (IsNameChar(source_[at_]) || source_[at_] == '.')) {
        SkipNumberTail();
        Fail(ScriptErrorCode::kBadNumber, start, at_ - start);
        return;
    }
    const std::string_view spelling = source_.substr(start, at_ - start);
    if (isReal) {
        // The source has no terminating zero, so the digits are copied to where one can be added.
        // That leaves room for 63 characters; a longer real is refused, not shortened.
        char buffer[64];
        if (spelling.size() >= sizeof(buffer)) {
            Fail(ScriptErrorCode::kBadNumber, start, spelling.size());
            return;
        }
        std::memcpy(buffer, spelling.data(), spelling.size());
        buffer[spelling.size()] = '\0';
        const Real value = RealFromText(buffer);
        std::uint32_t bits = 0;
        // Carries the float's bit pattern unchanged in the integer field; a numeric conversion
        // would lose the fraction.
        std::memcpy(&bits, &value, sizeof(bits));
        Add(ScriptToken::kReal, start, spelling.size(), bits);
        return;
    }
    std::uint64_t value = 0;
    for (const char c : spelling) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Stopping here keeps the 64-bit sum from overflowing however many digits follow. For
        // 4294967296 the sum is 429496729 before the last digit and 4294967296 after it, which is
        // over the limit; 32 bits would have wrapped to 0.
        if (value > 0x80000000ull) break;
    }
    // 2147483648 is allowed so that the lowest integer can be written with a minus sign.
    if (value > 0x80000000ull) {
        Fail(ScriptErrorCode::kNumberTooLarge, start, spelling.size());
        return;
    }
    Add(ScriptToken::kInteger, start, spelling.size(), static_cast<std::uint32_t>(value));
}
void ScriptLexer::SkipNumberTail() {
    while (at_ < source_.size() && (IsNameChar(source_[at_]) || source_[at_] == '.')) ++at_;
}

// Decodes into a separate string, since escapes make the text differ from its spelling. The known
// escapes are \n, \" and \\.
void ScriptLexer::ReadText() {
    const std::size_t start = at_;
    ++at_;
    std::string text;
    bool badEscape = false;
    std::size_t badEscapeAt = 0;
    while (true) {
        // A text must close on its own line. The break is left unread, so ReadToken still makes
        // the line end and counts the line.
        if (at_ >= source_.size() || source_[at_] == '\n' || source_[at_] == '\r') {
            Fail(ScriptErrorCode::kUnterminatedText, start, at_ - start);
            return;
        }
        const char c = source_[at_];
        if (c == '"') {
            ++at_;
            break;
        }
        if (c == '\\') {
            const char next = PeekCharacter(1);
            if (next == 'n') {
                text.push_back('\n');
            } else if (next == '"' || next == '\\') {
                text.push_back(next);
            } else {
                // Only the first bad escape is remembered, and reading goes on to the closing
                // quote so that the rest of the literal is not taken for tokens.
                if (!badEscape) badEscapeAt = at_;
                badEscape = true;
                // Steps over the backslash alone, because moving by two would jump the line break
                // or run past the end. The check at the top of the loop then sees it and reports
                // an unterminated text instead of the bad escape.
                if (next == '\n' || next == '\r' || next == '\0') {
                    ++at_;
                    continue;
                }
            }
            at_ += 2;
            continue;
        }
        text.push_back(c);
        ++at_;
    }
    if (badEscape) {
        // Calls Report and Add separately, unlike Fail, because the error points at the escape
        // while the bad token spans the whole literal.
        diagnostics_.Report(ScriptErrorCode::kBadEscape, line_, Column(badEscapeAt),
                            source_.substr(badEscapeAt, 2));
        Add(ScriptToken::kBad, start, at_ - start);
        return;
    }
    // The limit applies to decoded bytes: an escape counts as one, and the quotes do not count.
    if (text.size() > kScriptMaxTextLiteral) {
        Fail(ScriptErrorCode::kTextTooLong, start, at_ - start);
        return;
    }
    texts_.push_back(std::move(text));
    // The index stays good for the lexer's lifetime, but a later push_back may move the strings,
    // so a reference from Text should not be held while more tokens are read.
    Add(ScriptToken::kText, start, at_ - start, static_cast<std::uint32_t>(texts_.size() - 1));
}

// 'abcd': the first character in the top byte.
void ScriptLexer::ReadCode() {
    const std::size_t start = at_;
    ++at_;
    std::uint32_t value = 0;
    std::size_t count = 0;
    // Accepts a fifth character so that count can reach 5 and the literal is seen to be too long.
    // A backslash is an ordinary character here.
    while (at_ < source_.size() && source_[at_] != '\'' && source_[at_] != '\n' && source_[at_] != '\r' &&
           count <= 4) {
        // For 'abcd' the value builds up as 0x61, 0x6162, 0x616263, 0x61626364. Without the cast
        // to an unsigned byte, a character above 0x7F could be sign-extended and overwrite the
        // bytes before it.
        value = (value << 8) | static_cast<std::uint8_t>(source_[at_]);
        ++at_;
        ++count;
    }
    if (count != 4 || at_ >= source_.size() || source_[at_] != '\'') {
        // Skips to the closing quote or the line's end, so a literal of the wrong length gives one
        // error.
        while (at_ < source_.size() && source_[at_] != '\'' && source_[at_] != '\n' && source_[at_] != '\r') {
            ++at_;
        }
        if (at_ < source_.size() && source_[at_] == '\'') ++at_;
        Fail(ScriptErrorCode::kBadCodeLiteral, start, at_ - start);
        return;
    }
    ++at_;
    Add(ScriptToken::kInteger, start, at_ - start, value);
}

void ScriptLexer::ReadPunctuation() {
    const std::size_t start = at_;
    const char c = source_[at_];
    const char next = PeekCharacter(1);
    // Stays kBad unless a case below sets it, which is how a lone '!' and unknown characters come
    // to be reported.
    ScriptToken token = ScriptToken::kBad;
    std::size_t length = 1;
    switch (c) {
        case '(':
            token = ScriptToken::kOpenParen;
            break;
        case ')':
            token = ScriptToken::kCloseParen;
            break;
        case '[':
            token = ScriptToken::kOpenBracket;
            break;
        case ']':
            token = ScriptToken::kCloseBracket;
            break;
        case ',':
            token = ScriptToken::kComma;
            break;
        case '@':
            token = ScriptToken::kAt;
            break;
        case '+':
            token = ScriptToken::kPlus;
            break;
        case '-':
            token = ScriptToken::kMinus;
            break;
        case '*':
            token = ScriptToken::kStar;
            break;
        // Only a single slash gets here, as ReadToken has already taken two for a comment.
        case '/':
            token = ScriptToken::kSlash;
            break;
        case '%':
            token = ScriptToken::kPercent;
            break;
        case '=':
            // The longer operator wins, so "==" is one token and "= =" is two. At the end of the
            // source next is '\0', which leaves a plain '='.
            token = next == '=' ? ScriptToken::kEqual : ScriptToken::kAssign;
            length = next == '=' ? 2 : 1;
            break;
        case '!':
            if (next == '=') {
                token = ScriptToken::kNotEqual;
                length = 2;
            }
            break;
        case '<':
            token = next == '=' ? ScriptToken::kLessEqual : ScriptToken::kLess;
            length = next == '=' ? 2 : 1;
            break;
        case '>':
            token = next == '=' ? ScriptToken::kGreaterEqual : ScriptToken::kGreater;
            length = next == '=' ? 2 : 1;
            break;
        default:
            break;
    }
    // Moves on even for a bad character, so that ReadToken cannot meet it again.
    at_ += length;
    if (token == ScriptToken::kBad) {
        Fail(ScriptErrorCode::kBadCharacter, start, length);
        return;
    }
    Add(token, start, length);
}

// Keywords are found in the table and the other kinds in the switch. Kinds with no entry in
// either, such as kBad, come out as "token".
const char* ScriptTokenSpelling(const ScriptToken kind) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.token == kind) return keyword.spelling;
    }
    switch (kind) {
        case ScriptToken::kName:
            return "name";
        case ScriptToken::kInteger:
            return "integer";
        case ScriptToken::kReal:
            return "real";
        case ScriptToken::kText:
            return "text";
        case ScriptToken::kLineEnd:
            return "end of line";
        case ScriptToken::kFileEnd:
            return "end of file";
        case ScriptToken::kOpenParen:
            return "(";
        case ScriptToken::kCloseParen:
            return ")";
        case ScriptToken::kOpenBracket:
            return "[";
        case ScriptToken::kCloseBracket:
            return "]";
        case ScriptToken::kComma:
            return ",";
        case ScriptToken::kAssign:
            return "=";
        case ScriptToken::kAt:
            return "@";
        case ScriptToken::kEqual:
            return "==";
        case ScriptToken::kNotEqual:
            return "!=";
        case ScriptToken::kLess:
            return "<";
        case ScriptToken::kLessEqual:
            return "<=";
        case ScriptToken::kGreater:
            return ">";
        case ScriptToken::kGreaterEqual:
            return ">=";
        case ScriptToken::kPlus:
            return "+";
        case ScriptToken::kMinus:
            return "-";
        case ScriptToken::kStar:
            return "*";
        case ScriptToken::kSlash:
            return "/";
        case ScriptToken::kPercent:
            return "%";
        default:
            return "token";
    }
}

}  // namespace tessera
