#include "ui/game/word_filter.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(FilterTextWords, OverwritesEveryOccurrenceAndKeepsTheLength) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* expected;
    };
    const Case cases[] = {
        {"a bad day", {}, "a bad day"},
        {"a bad day", {""}, "a bad day"},                // an empty word is skipped, not looped on
        {"bad, Bad and bad", {"bad"}, "$@#, Bad and $@#"},
        {"badbad", {"bad"}, "$@#$@#"},
        {"aaaa", {"aa"}, "@#@#"},                         // the search goes on after a replacement
        {"sevenxx", {"sevenxx"}, "#!&%$@#"},              // the symbols run (L-1) mod 6 down to 0
        {"ab", {"abc", "b"}, "a#"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        FilterTextWords(text.data(), c.words);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace tessera
