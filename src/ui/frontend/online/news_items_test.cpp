#include "ui/frontend/online/news_items.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

std::string Order(const NewsItems& news) {
    std::string order;
    for (const NewsEntry& item : news.items()) order += item.text;
    return order;
}

TEST(NewsItems, StandNewestFirstAndAStampSentAgainReplacesItsItem) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint64_t, const char*>> added;
        const char* order;
    } cases[] = {
        {"newer before older", {{NewsStamp(10, 1), "a"}, {NewsStamp(20, 1), "b"}}, "ba"},
        {"an item older than all is appended", {{NewsStamp(20, 1), "b"}, {NewsStamp(10, 1), "a"}}, "ba"},
        {"between two", {{NewsStamp(30, 1), "c"}, {NewsStamp(10, 1), "a"}, {NewsStamp(20, 1), "b"}}, "cba"},
        {"the same stamp leaves one item, the later",
         {{NewsStamp(10, 1), "a"}, {NewsStamp(10, 1), "z"}},
         "z"},
        {"one day's items by their number",
         {{NewsStamp(10, 1), "a"}, {NewsStamp(10, 2), "b"}, {NewsStamp(9, 7), "c"}},
         "bac"},
    };
    for (const Case& c : cases) {
        NewsItems news;
        for (const auto& [stamp, text] : c.added) news.Add(stamp, "", text);
        EXPECT_EQ(Order(news), c.order) << c.what;
    }
}

TEST(NewsItems, ADayWithoutADateHasNoTitle) {
    EXPECT_EQ(NewsDateTitle(0), "");
    // Without its definition string the month's key stands in its place.
    EXPECT_EQ(NewsDateTitle(1767052800u), "NewsMonth12 30, 2025");
}

}  // namespace
}  // namespace tessera::frontend
