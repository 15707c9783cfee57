/*
 * Runs the markup reader, the code filter, the trailing colour search and the colour code writer
 * on literal texts and on random bytes. A table fixes the token each markup form gives, and a
 * random walk then steps through whole texts token by token, the way a caller would. The filter
 * tests look at the returned pointer, the kept text and the count separately. The last test feeds
 * a written colour code back to the reader, which ties the two together.
 */
#include "gfx/text/text_tokens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tessera::text {
namespace {

// One row gives the arguments of a call and the token expected from it. `code` is compared only
// for kTokenChar and kTokenBar, and `color` only for kTokenColor; in other rows they are fillers.
struct TokenCase {
    const char* text;
    std::size_t available;
    std::uint32_t flags;
    TextTokenKind kind;
    int length;
    std::int32_t code;
    std::uint32_t color;
};

TEST(TextTokensTest, TheMarkupReadsAsItsTable) {
    // The count may stop before the text's terminator. In the "|R" row with a count of 1 the
    // letter still picks the kind, but the length stays 1, so a caller subtracting it ends at 0.
    const TokenCase cases[] = {
        {"|cFF00FF00word", 14, 0, kTokenColor, 10, 0, 0xFF00FF00u},
        {"|C8012AB34", 10, 0, kTokenColor, 10, 0, 0xFF12AB34u},  // alpha digits read, not used
        {"|cFF00FF0", 9, 0, kTokenChar, 1, '|', 0},              // fewer than 10 bytes left
        {"|cFF00FG00", 10, 0, kTokenChar, 1, '|', 0},            // not all hexadecimal
        {"|cFF00FF00", 5, 0, kTokenChar, 1, '|', 0},             // the count ends first
        {"|r", 2, 0, kTokenReset, 2, 0, 0},
        {"|R", 1, 0, kTokenReset, 1, 0, 0},  // only the bar is counted
        {"\nx", 2, 0, kTokenNewline, 1, '\n', 0},
        {"|n", 2, 0, kTokenNewline, 2, '\n', 0},
        {"|N", 1, 0, kTokenNewline, 1, '\n', 0},
        {"||", 2, 0, kTokenBar, 2, '|', 0},
        {"|x", 2, 0, kTokenChar, 1, '|', 0},
        {"|r", 2, kTextColorCodesPlain, kTokenChar, 1, '|', 0},
        {"|cFF00FF00", 10, kTextColorCodesPlain, kTokenChar, 1, '|', 0},
        {"|n", 2, kTextNewlineCodePlain, kTokenChar, 1, '|', 0},
        {"\n", 1, kTextNewlineCodePlain, kTokenNewline, 1, '\n', 0},
        {"||", 2, kTextColorCodesPlain | kTextNewlineCodePlain, kTokenChar, 1, '|', 0},
        {"\xC3\xA9", 2, 0, kTokenChar, 2, 0xE9, 0},
        {"\xE2\x82\xAC", 3, 0, kTokenChar, 3, 0x20AC, 0},
        {"\xF0\x9F\x98\x80", 4, 0, kTokenChar, 4, 0x1F600, 0},
        {"\xC0\xAF", 2, 0, kTokenChar, 1, kInvalidCharacter, 0},          // overlong '/'
        {"\xE0\x80\xAF", 3, 0, kTokenChar, 1, kInvalidCharacter, 0},      // overlong
        {"\xED\xA0\x80", 3, 0, kTokenChar, 1, kInvalidCharacter, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 4, 0, kTokenChar, 1, kInvalidCharacter, 0},  // above U+10FFFF
        {"\xE2\x82\xAC", 2, 0, kTokenChar, 1, kInvalidCharacter, 0},      // cut by the count
        {"\xE2\x82", 2, 0, kTokenChar, 1, kInvalidCharacter, 0},          // cut by the terminator
        {"\x80", 1, 0, kTokenChar, 1, kInvalidCharacter, 0},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" flags " << c.flags);
        const TextToken token = ParseTextToken(c.text, c.available, c.flags);
        EXPECT_EQ(token.kind, c.kind);
        EXPECT_EQ(token.length, c.length);
        if (c.kind == kTokenChar || c.kind == kTokenBar) {
            EXPECT_EQ(token.code, c.code);
        }
        if (c.kind == kTokenColor) {
            EXPECT_EQ(token.color, c.color);
        }
    }
}

TEST(TextTokensTest, ArbitraryBytesNeverReadPastTheirString) {
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t size = random() % 24;
        // Exactly the text and its terminator, so a read past it is a heap overflow.
        std::vector<char> bytes(size + 1, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(random() % 4 == 0 ? '|' : random() % 256);
            // No zero may lie inside the text, or the walk would end before `size`.
            if (bytes[i] == '\0') bytes[i] = 'c';
        }
        const char* p = bytes.data();
        std::size_t left = size;
        while (left > 0 && *p != '\0') {
            // The shift turns the round into the two layout flags: 0 gives none, 1 gives 0x800, 2
            // gives 0x1000 and 3 gives both.
            const TextToken token = ParseTextToken(p, left, static_cast<std::uint32_t>(round % 4) << 11);
            // These stop the test at once: a length of 0 would loop forever, and one above `left`
            // would wrap the unsigned count.
            ASSERT_GE(token.length, 1);
            ASSERT_LE(static_cast<std::size_t>(token.length), left);
            p += token.length;
            left -= static_cast<std::size_t>(token.length);
        }
        // Smaller than the longest text of 23 bytes, so the filter also has to cut.
        char out[16];
        FilterTextCodes(bytes.data(), size, kTextStripCodes, out, sizeof out, nullptr);
        EXPECT_LT(std::strlen(out), sizeof out);
    }
}

TEST(TextTokensTest, FilteringWithoutStripFlagsGivesTheTextItself) {
    const char* const text = "|cFF00FF00a|nb";
    char buffer[64];
    int count = -1;
    // Two char pointers compare by address here, which shows that nothing was copied.
    EXPECT_EQ(FilterTextCodes(text, std::strlen(text), 0, buffer, sizeof buffer, &count), text);
    EXPECT_EQ(count, 0);
    // The std::string makes this a comparison of characters, not of addresses.
    EXPECT_EQ(FilterTextCodes("", 0, kTextStripCodes, buffer, sizeof buffer, &count), std::string(""));
}

TEST(TextTokensTest, FilteringRemovesWhatItsFlagsName) {
    struct Case {
        const char* text;
        std::uint32_t flags;
        const char* expected;
        int removed;
    };
    // In the third row the colour, the doubled bar and the reset make up the 3; the doubled bar
    // goes whole.
    const Case cases[] = {
        {"|cFF00FF00two|nlines|r", kTextStripLineBreaks, "|cFF00FF00twolines|r", 1},
        {"one\nline", kTextStripLineBreaks, "oneline", 1},
        {"|cFF00FF00a||b|r|nc", kTextStripCodes, "abc", 3},  // the line break goes uncounted
        {"a|xb", kTextStripCodes, "a|xb", 0},
    };
    for (const Case& c : cases) {
        char buffer[64];
        // Starts at a value no count can have, so an expected 0 proves it was written.
        int count = -1;
        const char* const result = FilterTextCodes(c.text, std::strlen(c.text), c.flags, buffer, sizeof buffer, &count);
        // With a strip flag the result is the buffer even when nothing was removed, as for "a|xb".
        EXPECT_EQ(result, buffer);
        EXPECT_STREQ(result, c.expected) << c.text;
        EXPECT_EQ(count, c.removed) << c.text;
    }
    // The first token that does not fit ends the text.
    char small[6];
    // "abcd" and its terminator would fit in 6 bytes, so "ab" shows that the filter stops at the
    // 10-byte colour code instead of skipping it.
    EXPECT_STREQ(FilterTextCodes("ab|cFF00FF00cd", 14, kTextStripLineBreaks, small, sizeof small, nullptr), "ab");
}

TEST(TextTokensTest, TheTrailingColourIsTheLastOneNotReset) {
    std::uint32_t color = 0;
    EXPECT_EQ(GetTrailingColorCode("a|cFF112233b", 12, &color), 1);
    EXPECT_EQ(color, 0xFF112233u);
    EXPECT_EQ(GetTrailingColorCode("a|cFF112233b|r", 14, &color), 0);
    EXPECT_EQ(GetTrailingColorCode("plain", 5, &color), 0);
}

TEST(TextTokensTest, AColourCodeNeedsElevenBytes) {
    // Two bytes for "|c", eight digits and the terminator.
    char buffer[11];
    // The filler shows whether a refused call wrote anything.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(FormatColorCode(buffer, 10, 0x80FF0010u), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(FormatColorCode(nullptr, 11, 0x80FF0010u), 0);
    EXPECT_EQ(FormatColorCode(buffer, 11, 0x80FF0010u), 1);
    EXPECT_STREQ(buffer, "|c80FF0010");
    // What it writes reads back as the same colour (alpha aside).
    EXPECT_EQ(ParseTextToken(buffer, 10, 0).color, 0xFFFF0010u);
}

}  // namespace
}  // namespace tessera::text
