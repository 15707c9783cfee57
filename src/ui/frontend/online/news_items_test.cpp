#include "ui/frontend/online/news_items.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

TEST(NewsItems, ADayWithoutADateHasNoTitle) {
    EXPECT_EQ(NewsDateTitle(0), "");
    // Without its definition string the month's key stands in its place.
    EXPECT_EQ(NewsDateTitle(1767052800u), "NewsMonth12 30, 2025");
}

TEST(NewsItems, ALaterDayOrALaterNumberOfTheSameDayIsTheNewerStamp) {
    EXPECT_GT(NewsStamp(11, 0), NewsStamp(10, 99));
    EXPECT_GT(NewsStamp(10, 2), NewsStamp(10, 1));
}

}  // namespace
}  // namespace tessera::frontend
