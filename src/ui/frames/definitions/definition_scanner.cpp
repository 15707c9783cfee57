/*
 * Cuts definition text into tokens, one per Scan call, until the end token. Scan skips blanks and
 * comments, then picks a matcher by the first character; the matcher measures the token in the
 * input, and Finish copies it to the buffer, counts its lines and moves the input on. The buffer
 * and the number fields hold only the latest results, so a caller must take them before scanning
 * again. A fatal error sets a flag that gives one error token, after which each call returns the
 * end token.
 */
#include "ui/frames/definitions/definition_scanner.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_tokens.h"

namespace tessera {
namespace {

namespace names = definition_names;

constexpr const char* kTooLongMessage = "token too long";
constexpr const char* kOpenCommentMessage = "comment not closed at the end of the file";
constexpr const char* kNoMemoryMessage = "out of memory for the scanner";

// One terminated string per byte value, so TokenText can return a lasting pointer for a
// single-character token without allocating.
struct CharacterTexts {
    char texts[256][2];
    constexpr CharacterTexts() : texts() {
        for (int c = 0; c < 256; ++c) {
            texts[c][0] = static_cast<char>(c);
            texts[c][1] = '\0';
        }
    }
};
constexpr CharacterTexts kCharacterTexts;

bool IsSingleCharacter(const char c) {
    // strchr also finds the terminator of the list, so without the first test a NUL would count as
    // a single-character token.
    return c != '\0' && std::strchr(names::kSingleCharacters, c) != nullptr;
}
bool StartsIdentifier(const char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool ContinuesIdentifier(const char c) {
    return StartsIdentifier(c) || (c >= '0' && c <= '9');
}
bool IsDigit(const char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(const char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The number automaton: every state may still grow, so a number always needs one character of
// look-ahead.
enum class Num {
    kStart, kMinus, kPoint, kMinusPoint, kZero, kOctal, kLeadingZeroDigits, kDecimal, kHexStart, kHex,
    kReal, kExponentStart, kExponentSign, kExponent, kDead,
};
// Takes one character and gives the next state, kDead when the number cannot go on. Being alive is
// not enough for a token: "1e" is alive in kExponentStart, but only "1" has been accepted.
Num Step(const Num state, const char c) {
    const bool exponent = c == 'e' || c == 'E';
    switch (state) {
        case Num::kStart:
        case Num::kMinus:
            if (c == '-' && state == Num::kStart) return Num::kMinus;
            if (c == '0') return Num::kZero;
            if (IsDigit(c)) return Num::kDecimal;
            if (c == '.') return state == Num::kStart ? Num::kPoint : Num::kMinusPoint;
            return Num::kDead;
        case Num::kPoint:
        case Num::kMinusPoint:
            return IsDigit(c) ? Num::kReal : Num::kDead;
        case Num::kZero:
            // The cases fall from narrow to wide: a zero may turn into hex, octal digits, or a run
            // holding 8 or 9.
            if (c == 'x' || c == 'X') return Num::kHexStart;
            [[fallthrough]];
        case Num::kOctal:
            if (c >= '0' && c <= '7') return Num::kOctal;
            [[fallthrough]];
        case Num::kLeadingZeroDigits:
            // Not an accepting state, as 8 and 9 are no octal digits: "09.5" goes on to a real,
            // while "089" falls back to the integer "0" and leaves "89" for the next token.
            if (IsDigit(c)) return Num::kLeadingZeroDigits;
            if (c == '.') return Num::kReal;
            return exponent ? Num::kExponentStart : Num::kDead;
        case Num::kDecimal:
            if (IsDigit(c)) return Num::kDecimal;
            if (c == '.') return Num::kReal;
            return exponent ? Num::kExponentStart : Num::kDead;
        case Num::kHexStart:
        case Num::kHex:
            return IsHexDigit(c) ? Num::kHex : Num::kDead;
        case Num::kReal:
            if (IsDigit(c)) return Num::kReal;
            return exponent ? Num::kExponentStart : Num::kDead;
        case Num::kExponentStart:
            // A sign is allowed only directly after the e; from there on only digits follow.
            if (c == '+' || c == '-') return Num::kExponentSign;
            [[fallthrough]];
        case Num::kExponentSign:
        case Num::kExponent:
            return IsDigit(c) ? Num::kExponent : Num::kDead;
        case Num::kDead:
            break;
    }
    return Num::kDead;
}
// The token a state accepts, 0 for none.
int Accepts(const Num state) {
    // A lone minus or point is a token of its own, so each character that leads Scan to ScanNumber
    // gives at least a one-character match. "-." is not accepted as a whole and yields '-' first.
    switch (state) {
        case Num::kMinus: return '-';
        case Num::kPoint: return '.';
        case Num::kZero:
        case Num::kOctal:
        case Num::kDecimal:
        case Num::kHex: return kTokInteger;
        case Num::kReal:
        case Num::kExponent: return kTokReal;
        default: return 0;
    }
}

const std::unordered_map<std::string_view, int>& KeywordMap() {
    // Built once, on first use. The keys are views of the keyword table's own strings and match
    // exactly, case included. A keyword's token is its index added to kTokFirstKeyword, which
    // TokenText undoes by subtraction.
    static const std::unordered_map<std::string_view, int> map = [] {
        std::unordered_map<std::string_view, int> built;
        for (int i = 0; i < kKeywordCount; ++i) built.emplace(names::kKeywords[i], kTokFirstKeyword + i);
        return built;
    }();
    return map;
}

}  // namespace

// The text is not copied, so it must outlive the scanner and end in a NUL. The extra byte of the
// buffer holds the terminator of a token of full capacity. Allocation failure leaves the buffer
// null, which the first Scan reports.
DefinitionScanner::DefinitionScanner(const char* const text, const std::size_t capacity)
    : input_(text != nullptr ? text : ""), capacity_(capacity > 0 ? capacity : 1),
      buffer_(new (std::nothrow) char[capacity_ + 1]) {
    if (buffer_) buffer_[0] = '\0';
}

DefinitionScanner::~DefinitionScanner() = default;

const char* DefinitionScanner::TokenText(const int token) {
    if (token < 0) return names::kEndText;
    if (token == kTokEnd) return "";
    // The range tests depend on their order: negative and end tokens must be gone before the token
    // is used as an index here.
    if (token < 256) return kCharacterTexts.texts[token];
    switch (token) {
        case kTokInteger: return names::kIntegerText;
        case kTokReal: return names::kRealText;
        case kTokString: return names::kStringText;
        default: break;
    }
    if (token <= kTokLastKeyword) return names::kKeywords[token - kTokFirstKeyword];
    return names::kIdentifierText;
}

int DefinitionScanner::KeywordToken(const char* const text, const std::size_t length) {
    const auto& map = KeywordMap();
    const auto found = map.find(std::string_view(text, length));
    return found != map.end() ? found->second : 0;
}

void DefinitionScanner::ReportError(const char* const format, ...) {
    if (line_ != 0) std::fprintf(stderr, "line %d: ", line_);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void DefinitionScanner::OutputChar(const int character) {
    if (output_ != nullptr) std::fputc(character, output_);
}

// Only reports and raises the flag; the matcher must still return, and Scan turns the flag into
// the error token.
void DefinitionScanner::Fatal(const char* const message) {
    ReportError("%s", message);
    abort_ = true;
}

int DefinitionScanner::Finish(const std::size_t length, const int token) {
    std::memcpy(buffer_.get(), input_, length);
    buffer_[length] = '\0';
    tokenLine_ = line_;
    for (std::size_t i = 0; i < length; ++i) line_ += input_[i] == '\n' ? 1 : 0;
    input_ += length;
    return token;
}

// Runs the automaton as far as it lives and remembers the last accepting position, then takes only
// that much. For "1e+x" it reads up to the x but accepts "1", so the next token starts at the e.
int DefinitionScanner::ScanNumber() {
    Num state = Step(Num::kStart, input_[0]);
    std::size_t accepted = Accepts(state) != 0 ? 1 : 0;
    Num acceptedState = state;
    for (std::size_t i = 1;; ++i) {
        // Tested before the character is read, so the look-ahead counts towards the limit: with
        // capacity 8 a number may have 7 characters.
        if (i == capacity_) {
            Fatal(kTooLongMessage);
            return kTokScanError;
        }
        if (input_[i] == '\0') break;
        state = Step(state, input_[i]);
        if (state == Num::kDead) break;
        if (Accepts(state) != 0) {
            accepted = i + 1;
            acceptedState = state;
        }
    }
    const int token = Accepts(acceptedState);
    // Must come before the conversions below: they read the buffer, which now ends at the accepted
    // length.
    Finish(accepted, token);
    if (token == kTokInteger) {
        const char* text = buffer_.get();
        const bool negative = text[0] == '-';
        // The sign and the 0x are stepped over and the base comes from the accepted state: "-0x1F"
        // converts "1F" in base 16 and gives -31, "017" gives 15.
        const char* digits = negative ? text + 1 : text;
        int base = 10;
        if (acceptedState == Num::kHex) {
            base = 16;
            digits += 2;
        } else if (acceptedState == Num::kOctal) {
            base = 8;
        }
        // Wraps to 32 bits as the written value would in a 32-bit word.
        const unsigned long long magnitude = std::strtoull(digits, nullptr, base);
        const auto bits = static_cast<std::uint32_t>(negative ? 0ull - magnitude : magnitude);
        integer_ = static_cast<std::int32_t>(bits);
    } else if (token == kTokReal) {
        real_ = std::strtof(buffer_.get(), nullptr);
    }
    return token;
}

int DefinitionScanner::ScanIdentifier() {
    std::size_t length = 1;
    for (;; ++length) {
        // As with numbers, the character after the name must fit the limit too, so a name has at
        // most capacity - 1 characters.
        if (length == capacity_) {
            Fatal(kTooLongMessage);
            return kTokScanError;
        }
        if (!ContinuesIdentifier(input_[length])) break;
    }
    // Looked up only once the whole name is measured, so a name that merely begins with a keyword
    // remains an identifier.
    const int keyword = KeywordToken(input_, length);
    return Finish(length, keyword != 0 ? keyword : kTokIdentifier);
}

// The closing quote ends the match without look-ahead, so a string may fill the whole capacity.
int DefinitionScanner::ScanString() {
    for (std::size_t i = 1;; ++i) {
        if (i == capacity_) {
            Fatal(kTooLongMessage);
            return kTokScanError;
        }
        const char c = input_[i];
        if (c == '\0') {
            // No closing quote: the quote starts no token.
            OutputChar(static_cast<unsigned char>(input_[0]));
            ++input_;
            return 0;
        }
        if (c == '"') {
            Finish(i + 1, kTokString);
            // Drops the closing quote but keeps the opening one: "ab" leaves a quote, a and b in
            // the buffer. Backslashes are not treated as escapes, so a string ends at the next
            // quote.
            buffer_[i] = '\0';
            return kTokString;
        }
    }
}

// Comments are skipped outside the token buffer, so they have no length limit.
bool DefinitionScanner::SkipComment() {
    const std::size_t closeLength = std::strlen(names::kCommentClose);
    // The search for the close starts behind the opening, so the two cannot share a character.
    // Comments do not nest: the first close ends the comment.
    const char* cursor = input_ + std::strlen(names::kCommentOpen);
    for (;; ++cursor) {
        if (*cursor == '\0') {
            input_ = cursor;
            Fatal(kOpenCommentMessage);
            return false;
        }
        if (std::strncmp(cursor, names::kCommentClose, closeLength) == 0) break;
        if (*cursor == '\n') ++line_;
    }
    input_ = cursor + closeLength;
    return true;
}

int DefinitionScanner::Scan() {
    if (abort_) return kTokEnd;
    if (!buffer_) {
        Fatal(kNoMemoryMessage);
        failed_ = true;
        return kTokScanError;
    }
    for (;;) {
        const char c = input_[0];
        int token = 0;
        if (c == '\0') {
            tokenLine_ = line_;
            // Nothing supplies more input here, so the end stands whatever the answer.
            AtEndOfInput();
            return kTokEnd;
        }
        if (c == '\n') {
            ++line_;
            ++input_;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            ++input_;
            continue;
        }
        // Tested before the single characters, so that a comment's opening is never split into
        // tokens.
        if (std::strncmp(input_, names::kCommentOpen, std::strlen(names::kCommentOpen)) == 0) {
            if (SkipComment()) continue;
            token = kTokScanError;
        } else if (IsDigit(c) || c == '-' || c == '.') {
            token = ScanNumber();
        } else if (StartsIdentifier(c)) {
            token = ScanIdentifier();
        } else if (c == '"') {
            token = ScanString();
            // A quote without a partner was passed to OutputChar and skipped; scanning resumes
            // with the text behind it.
            if (token == 0 && !abort_) continue;
        } else if (IsSingleCharacter(c)) {
            token = Finish(1, static_cast<unsigned char>(c));
        } else {
            // A character that starts no token is passed on and skipped, without an error or a
            // token.
            OutputChar(static_cast<unsigned char>(c));
            ++input_;
            continue;
        }
        // The matchers leave the buffer as the previous token filled it when they fail, so it is
        // emptied here to keep old text from passing for the error token's.
        if (abort_) {
            failed_ = true;
            tokenLine_ = line_;
            buffer_[0] = '\0';
            return kTokScanError;
        }
        return token;
    }
}

}  // namespace tessera
