/*
 * Checks which typed names are refused, how long ones are cut at the default 40 bytes, and that a
 * name is put into a question as plain text.
 */
#include "ui/frontend/replays/replay_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera::frontend {
namespace {

TEST(ReplayFileNameTest, NamesThatCouldReachOutOfTheFolderAreRefused) {
    struct Case {
        std::string typed;
        std::string expected;
    };
    using namespace std::string_literals;
    // The s suffix keeps the zero byte: "a\0b"s holds three characters, while a plain literal
    // would end at "a" and be accepted.
    for (const Case& c : {Case{"my game", "my game"}, Case{"", ""}, Case{".", ""}, Case{"..", ""},
                          Case{".hidden", ""}, Case{"a/b", ""}, Case{"a\\b", ""}, Case{"a\0b"s, ""},
                          Case{"tab\there", ""}, Case{"bell\x7f", ""}, Case{"game.v2", "game.v2"}}) {
        EXPECT_EQ(ReplayFileNameOf(c.typed), c.expected) << c.typed;
    }
}

TEST(ReplayFileNameTest, ALongNameIsShortenedByWholeCharacters) {
    EXPECT_EQ(ReplayFileNameOf(std::string(50, 'x')), std::string(40, 'x'));
    // 39 ASCII bytes and a two-byte character: the character does not fit and goes whole.
    const std::string typed = std::string(39, 'x') + "\xc3\xa9" + "tail";
    // 39 + 2 bytes make 41, one over the limit; below, 38 + 2 make exactly 40, so the character
    // stays.
    EXPECT_EQ(ReplayFileNameOf(typed), std::string(39, 'x'));
    EXPECT_EQ(ReplayFileNameOf(std::string(38, 'x') + "\xc3\xa9" + "tail"), std::string(38, 'x') + "\xc3\xa9");
}

TEST(ReplayFileNameTest, TheQuestionTakesTheNameWithoutAFormatFunction) {
    EXPECT_EQ(WithName("Replace %s?", "100%d %n"), "Replace 100%d %n?");
    EXPECT_EQ(WithName("No field %d", "x"), "No field %d");
}

}  // namespace
}  // namespace tessera::frontend
