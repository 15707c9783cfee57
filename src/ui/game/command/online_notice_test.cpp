#include "ui/game/command/online_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

TEST(OnlineNotice, OnlyTheShownKindsHaveAKeyAndALine) {
    char key[32];
    for (std::uint32_t kind = 0; kind < 40; ++kind) {
        const bool shown =
            kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 18 || kind == 19 || kind == 23;
        EXPECT_EQ(OnlineNoticeKey(kind, key, sizeof key), shown) << kind;
        EXPECT_EQ(FormatOnlineNotice(kind, "%s: %s", "a", "b").empty(), !shown) << kind;
    }
    ASSERT_TRUE(OnlineNoticeKey(23, key, sizeof key));
    EXPECT_STREQ(key, "ONLINE_NOTICE_23");
    EXPECT_FALSE(OnlineNoticeKey(23, key, 8)) << "a key that does not fit is no key";
}

TEST(OnlineNotice, TheTextsFillThePlaceholdersInOrderAndAreNeverSearchedAgain) {
    struct Case {
        const char* format;
        const char* first;
        const char* second;
        const char* line;
    };
    const Case cases[] = {
        {"%s whispers: %s", "Ann", "hello", "Ann whispers: hello"},
        {"%s joined.", "Ann", "ignored", "Ann joined."},
        // A text that holds a placeholder stays as it is.
        {"%s says %s", "%s", "%s%s", "%s says %s%s"},
        {"%s%s%s", "a", "b", "ab%s"},
        // No placeholder (or the missing string's key): the texts follow.
        {"Notice", "a", "b", "Notice a b"},
        {"", "", "b", "b"},
        {"%", "a", "", "% a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOnlineNotice(4, c.format, c.first, c.second), c.line) << c.format;
}

TEST(OnlineNotice, ALineIsCutAtItsLimit) {
    const std::string longText(2000, 'x');
    const std::string line = FormatOnlineNotice(5, "%s and %s", longText, longText);
    EXPECT_EQ(line.size(), kOnlineNoticeLimit);
    EXPECT_EQ(line, std::string(kOnlineNoticeLimit, 'x'));
    EXPECT_EQ(FormatOnlineNotice(5, std::string(3000, '%'), "a", "b").size(), kOnlineNoticeLimit);
}

}  // namespace
}  // namespace tessera
