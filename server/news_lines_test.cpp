/*
 * Checks how news lines become items: the title, a dated line, and lines whose day is missing,
 * impossible, badly formed or zero.
 */
#include "news_lines.h"

#include <gtest/gtest.h>

namespace tessera::online {
namespace {

TEST(NewsLines, TheFirstLineIsTheTitleAndLaterOnesTakeTheDayTheyBeginWith) {
    // The lines with February 30 and with one-digit fields keep their whole text and get day 0.
    const auto items = NewsItemsOf({"Service news", "2025-12-30 Ladder season two", "No date here",
                                    "2025-02-30 Not a day", "2025-1-5 Short month", "1970-01-01 Day zero"});
    ASSERT_EQ(items.size(), 6u);
    struct Case {
        std::uint32_t time, number;
        const char* text;
    } cases[] = {
        {0, 0, "Service news"},
        {1767052800u, 1, "Ladder season two"},
        {0, 2, "No date here"},
        {0, 3, "2025-02-30 Not a day"},
        {0, 4, "2025-1-5 Short month"},
        // Day 0 would say "no date": the first day of 1970 is none.
        {0, 5, "1970-01-01 Day zero"},
    };
    // Item numbers follow the line's place, dated or not, and the title has number 0.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].itemTime, cases[i].time) << cases[i].text;
        EXPECT_EQ(items[i].itemNumber, cases[i].number) << cases[i].text;
        EXPECT_EQ(items[i].text, cases[i].text);
    }
}

}  // namespace
}  // namespace tessera::online
