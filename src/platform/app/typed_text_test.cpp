/*
 * Runs a table of UTF-8 texts, sound and broken, through TypedCharacters and names the row that
 * fails.
 */
#include "platform/app/typed_text.h"

#include <gtest/gtest.h>

namespace tessera::platform::app {
namespace {

TEST(TypedText, EachCodePointIsOneCharacterAndBrokenBytesAreLeftOut) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::uint32_t> characters;
    };
    // The euro row works out as 0x2 << 12 | 0x02 << 6 | 0x2C = 0x20AC. The literal "a\x80" "b" is
    // split because a hex escape swallows every hex digit after it, and b is one.
    const std::vector<Case> cases = {
        {"plain", "ab", {'a', 'b'}},
        {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80!", {0x1F600, '!'}},
        {"a stray continuation byte", "a\x80" "b", {'a', 'b'}},
        {"a cut sequence at the end", "a\xE2\x82", {'a'}},
        {"an overlong form", "\xC0\xAF" "x", {'x'}},
        {"a surrogate", "\xED\xA0\x80y", {'y'}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedCharacters(c.text), c.characters) << c.name;
    EXPECT_TRUE(TypedCharacters(nullptr).empty());
}

}  // namespace
}  // namespace tessera::platform::app
