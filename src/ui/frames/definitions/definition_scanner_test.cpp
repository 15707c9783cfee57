/*
 * Feeds short texts to the scanner and checks the token numbers, values, lines and messages that
 * come back. A subclass overrides two of the scanner's hooks so that messages and stray characters
 * land in members the tests can inspect. A helper runs a whole text to its end where the sequence
 * of token numbers is what matters. Other tests call Scan step by step, because the value, text
 * and line accessors describe the latest token and change with the next call.
 */
#include "ui/frames/definitions/definition_scanner.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_tokens.h"

namespace tessera {
namespace {

// Written out as a number, so renumbering the keywords breaks the tests that expect it.
constexpr int kNorth = 445;

// Keeps the scanner's messages and stray characters instead of printing them.
class QuietScanner final : public DefinitionScanner {
  public:
    // The limit test counts on this default: its lengths of 510, 511 and 512 have to move with it.
    explicit QuietScanner(const char* text, std::size_t capacity = 512) : DefinitionScanner(text, capacity) {}
    std::vector<std::string> errors;
    std::string echoed;

  protected:
    void ReportError(const char* format, ...) override {
        // A message longer than 255 characters is cut, but still counts as one error.
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        errors.emplace_back(text);
    }
    void OutputChar(const int character) override { echoed += static_cast<char>(character); }
};

// Collects token numbers up to the end token, which is left out, so an empty text gives an empty
// list.
std::vector<int> Tokens(const char* text) {
    QuietScanner scanner(text);
    std::vector<int> tokens;
    for (int token = scanner.Scan(); token != kTokEnd; token = scanner.Scan()) {
        tokens.push_back(token);
        // A failed scan leaves -2 as the last element, which sets it apart from a text that simply
        // ended.
        if (token == kTokScanError) break;
    }
    return tokens;
}

TEST(DefinitionScanner, TokenClassesByLongestMatch) {
    struct Case {
        const char* text;
        std::vector<int> tokens;
    };
    // Defined is an identifier because its seven characters beat the six of the keyword. 1e splits
    // into the integer 1 and the identifier e, since an exponent needs digits, and 08.5 is a real
    // although it starts like an octal number. The backquote in the last row adds no token.
    const Case cases[] = {
        {"Define", {kTokDefinition}},
        {"Defined", {kTokIdentifier}},
        {"define", {kTokIdentifier}},  // keywords keep their case
        {"Width 0.5,", {kTokWidth, kTokReal, ','}},
        {"12 -7 0x1F 017 0", {kTokInteger, kTokInteger, kTokInteger, kTokInteger, kTokInteger}},
        {"1.5 .5 -2. 1e3 2E-2 08.5", {kTokReal, kTokReal, kTokReal, kTokReal, kTokReal, kTokReal}},
        {"1e", {kTokInteger, kTokIdentifier}},
        {"- .", {'-', '.'}},
        {"{}(),", {'{', '}', '(', ')', ','}},
        {"\"a b\" \"\"", {kTokString, kTokString}},
        {"/* a { comment\n */ North /**/", {kNorth}},
        {"a/b", {kTokIdentifier, '/', kTokIdentifier}},
        {"`North", {kNorth}},
    };
    // The rows share this one expectation, so the message carries the text to show which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(DefinitionScanner, ValuesOfNumbersAndStrings) {
    // The prefix picks the base: 0x1F is 16 + 15 = 31 and 017 is 8 + 7 = 15. The tab inside the
    // quotes is a real character and has to come back unchanged.
    QuietScanner scanner("0x1F 017 -12 2.5 \"a\tb\" 4294967295");
    EXPECT_EQ(scanner.Scan(), kTokInteger);
    EXPECT_EQ(scanner.IntegerValue(), 31);
    EXPECT_EQ(scanner.Scan(), kTokInteger);
    EXPECT_EQ(scanner.IntegerValue(), 15);
    EXPECT_EQ(scanner.Scan(), kTokInteger);
    EXPECT_EQ(scanner.IntegerValue(), -12);
    EXPECT_EQ(scanner.Scan(), kTokReal);
    EXPECT_EQ(scanner.RealValue(), 2.5f);
    EXPECT_EQ(scanner.Scan(), kTokString);
    EXPECT_STREQ(scanner.StringValue(), "a\tb");
    // 4294967295 is 2^32 - 1, which sets all 32 bits and so reads as -1 when signed; the token is
    // still an integer.
    EXPECT_EQ(scanner.Scan(), kTokInteger);
    EXPECT_EQ(scanner.IntegerValue(), -1);  // wraps to 32 bits
    EXPECT_EQ(scanner.Scan(), kTokEnd);
    // Asking again after the end must give the end again.
    EXPECT_EQ(scanner.Scan(), kTokEnd);
}

TEST(DefinitionScanner, LinesAreThoseWhereTokensStart) {
    QuietScanner scanner("a\n\"two\nlines\" b\n/* x\n y */ c");
    EXPECT_EQ(scanner.Scan(), kTokIdentifier);
    EXPECT_EQ(scanner.Line(), 1);
    EXPECT_EQ(scanner.Scan(), kTokString);
    EXPECT_EQ(scanner.Line(), 2);
    EXPECT_EQ(scanner.Scan(), kTokIdentifier);
    EXPECT_EQ(scanner.Line(), 3);
    EXPECT_EQ(scanner.Scan(), kTokIdentifier);
    EXPECT_EQ(scanner.Line(), 5);
}

TEST(DefinitionScanner, StrayCharactersAreEchoedAndSkipped) {
    QuietScanner scanner("'a \"open");
    EXPECT_EQ(scanner.Scan(), kTokIdentifier);
    EXPECT_EQ(scanner.Scan(), kTokIdentifier);  // the quote that closes nothing starts no token
    EXPECT_STREQ(scanner.Text(), "open");
    EXPECT_EQ(scanner.Scan(), kTokEnd);
    EXPECT_EQ(scanner.echoed, "'\"");
    // A stray character goes through OutputChar alone: it is no error and does not stop the scan.
    EXPECT_TRUE(scanner.errors.empty());
}

// A string ends at its quote with no look-ahead, so 512 characters fit; an identifier or number
// needs one more character to end, so 512 of them do not.
TEST(DefinitionScanner, TokenLimitWithAndWithoutLookAhead) {
    struct Case {
        std::string text;
        int first;
    };
    // Two quotes and 510 letters make exactly the capacity of 512; the row with 511 letters makes
    // 513 and fails.
    const std::string quoted512 = "\"" + std::string(510, 's') + "\"";
    // The end of the text counts as look-ahead as well: 512 letters fail with nothing after them
    // just as they do before a space, while 511 fit.
    const Case cases[] = {
        {quoted512 + " x", kTokString},
        {"\"" + std::string(511, 's') + "\"", kTokScanError},
        {std::string(511, 'n'), kTokIdentifier},
        {std::string(512, 'n'), kTokScanError},
        {std::string(512, 'n') + " ", kTokScanError},
        {std::string(511, '7'), kTokInteger},
        {std::string(512, '7') + ",", kTokScanError},
        {"\"" + std::string(600, 's'), kTokScanError},  // an open string longer than the buffer
    };
    for (const Case& c : cases) {
        // The scanner works on the caller's characters, which live in cases and so outlast the
        // scanner of this round.
        QuietScanner scanner(c.text.c_str());
        EXPECT_EQ(scanner.Scan(), c.first) << c.text.size();
        EXPECT_EQ(scanner.errors.size(), c.first == kTokScanError ? 1u : 0u) << c.text.size();
        if (c.first == kTokScanError) {
            // After the one report the scanner answers the end, so a loop waiting for the end
            // token stops after a failure too.
            EXPECT_EQ(scanner.Scan(), kTokEnd);
        }
    }
    QuietScanner scanner(quoted512.c_str());
    ASSERT_EQ(scanner.Scan(), kTokString);
    // The value leaves out both quotes, so 510 of the 512 characters remain.
    EXPECT_EQ(std::string(scanner.StringValue()), std::string(510, 's'));
}

TEST(DefinitionScanner, OpenCommentIsReported) {
    QuietScanner scanner("North /* never closed\n\n");
    // The keyword before the open comment is still delivered; the failure shows on the next Scan.
    EXPECT_EQ(scanner.Scan(), kNorth);
    EXPECT_EQ(scanner.Scan(), kTokScanError);
    ASSERT_EQ(scanner.errors.size(), 1u);
    EXPECT_EQ(scanner.Scan(), kTokEnd);
    // The end token alone does not tell a finished text from an aborted one; this flag does.
    EXPECT_TRUE(scanner.HasFailed());
}

TEST(DefinitionScanner, TokenTexts) {
    // 490 is the identifier class and 491 lies past the last token number, yet both give the same
    // text. Below 256 the number is the character itself: 65 is A, and 0 is the terminator, hence
    // an empty text.
    EXPECT_STREQ(DefinitionScanner::TokenText(491), definition_names::kIdentifierText);
    EXPECT_STREQ(DefinitionScanner::TokenText(490), definition_names::kIdentifierText);
    EXPECT_STREQ(DefinitionScanner::TokenText(-1), definition_names::kEndText);
    EXPECT_STREQ(DefinitionScanner::TokenText(65), "A");
    EXPECT_STREQ(DefinitionScanner::TokenText(0), "");
    EXPECT_STREQ(DefinitionScanner::TokenText(kTokDefinition), "Define");
    EXPECT_STREQ(DefinitionScanner::TokenText(kTokReal), definition_names::kRealText);
}

// Every keyword spelling scans as its own number.
TEST(DefinitionScanner, EveryKeywordScansToItsNumber) {
    // Checks TokenText and Scan against each other: if two keywords shared a spelling, at least
    // one would come back with the wrong number.
    for (int token = kTokFirstKeyword; token <= kTokLastKeyword; ++token) {
        const char* const text = DefinitionScanner::TokenText(token);
        EXPECT_EQ(Tokens(text), std::vector<int>{token}) << text;
    }
}

}  // namespace
}  // namespace tessera
