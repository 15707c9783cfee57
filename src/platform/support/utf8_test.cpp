/*
 * Pins down decoding, encoding and character stepping with short byte strings. Broken input must
 * yield one replacement per bad byte, and steps must land on lead bytes or the end of the text.
 */
#include "platform/support/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera::platform::support {
namespace {

TEST(Utf8Test, DecodingReplacesEachBadByteAndKeepsGoodCharacters) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9z", U"a\u00E9z"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong slash: two bad bytes, no '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate is no character
        {"ab\xE2\x82", U"ab\uFFFD\uFFFD"},                  // cut at the end
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8Text(c.text), c.expected) << c.text;
}

TEST(Utf8Test, EncodingRoundTripsEveryLengthAndRefusesNonCharacters) {
    // These are the first and last codes of the encoded lengths, apart from the one-byte start, so
    // a wrong limit between two lengths shows up here.
    for (const std::uint32_t code : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        AppendUtf8(text, code);
        EXPECT_EQ(DecodeUtf8Text(text), std::u32string(1, static_cast<char32_t>(code))) << code;
    }
    std::string refused;
    AppendUtf8(refused, 0xD800);
    AppendUtf8(refused, 0x110000);
    EXPECT_TRUE(refused.empty());
}

TEST(Utf8Test, CharacterStepsKeepWholeCharacters) {
    // The characters start at bytes 0, 1 and 3, and the text is 6 bytes long.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC";  // a, e-acute, euro
    EXPECT_EQ(CountCharacters(text), 3u);
    EXPECT_EQ(NextCharacterStart(text, 1), 3u);
    EXPECT_EQ(PreviousCharacterStart(text, 6), 3u);
    EXPECT_EQ(Utf8PrefixBytes(text, 2), 3u);
    // Bytes 5 and 4 are continuation bytes of the euro sign, so the cut moves back to its lead
    // byte at 3.
    EXPECT_EQ(Utf8BoundaryAtOrBefore(text, 5), 3u);
    EXPECT_EQ(Utf8BoundaryAtOrBefore(text, 2), 1u);
    EXPECT_EQ(Utf8BoundaryAtOrBefore(text, 99), text.size());
}

}  // namespace
}  // namespace tessera::platform::support
