#include "platform/app/typed_text.h"

#include <gtest/gtest.h>

namespace tessera::platform::app {
namespace {

TEST(TypedText, EachCharacterBecomesOneCodePointAndBrokenSequencesAreSkipped) {
    struct Case {
        const char* name;
        std::string_view text;
        std::vector<std::uint32_t> characters;
    };
    const Case cases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"two, three and four bytes", "\xC3\xB6\xE4\xBD\xA0\xF0\x9F\x98\x80", {0xF6, 0x4F60, 0x1F600}},
        {"cut at the end", "a\xE4\xBD", {'a'}},
        {"a lead byte without its continuation", "\xC3" "a", {'a'}},
        {"a stray continuation byte", "\x80z", {'z'}},
        {"overlong", "\xC0\xAFx", {'x'}},
        {"surrogate", "\xED\xA0\x80y", {'y'}},
        {"past the last code", "\xF4\x90\x80\x80w", {'w'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedCharacters(c.text), c.characters) << c.name;
}

}  // namespace
}  // namespace tessera::platform::app
