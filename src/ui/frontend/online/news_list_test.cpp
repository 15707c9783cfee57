/*
 * Runs the news list on a small frame made from an inline definition, checking the order of items,
 * the placing of rows and the coming and going of the scroll bar. The tests add items, call LayOut
 * themselves instead of waiting for a draw, and then read rows, rectangles and the bar. Item texts
 * double as labels, so the order can be compared as one string.
 */
#include "ui/frontend/online/news_list.h"

#include <gtest/gtest.h>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/news_items.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

constexpr const char* kLists = R"(
Define "Frame" "TestNewsList" {
    Width 0.3, Height 0.2,
    Define "Slider" "ListScrollBar" { Width 0.01, Height 0.1, }
}
Define "Frame" "NewsListWithoutBar" { Width 0.3, Height 0.2, }
)";

class NewsListTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Load(kLists);
        static const CreatorRecord lists[] = {{"TestNewsList", CreateScreenFrame<NewsListFrame>, 0},
                                              {"NewsListWithoutBar", CreateScreenFrame<NewsListFrame>, 0}};
        RegisterFrameCreators(lists, 2);
        made_ = CreateFrameFromDefinition("TestNewsList", nullptr, 0, 0);
        list_ = dynamic_cast<NewsListFrame*>(made_.Get());
        ASSERT_NE(list_, nullptr);
        // The list gets a fixed place on the screen, which the rectangle checks below rely on.
        SetFrameAbsolutePoint(*list_, 0, 0.1f, 0.5f, false);
    }
    void TearDown() override {
        // The frame is closed and its reference dropped before the base fixture tears down; the
        // check covers a SetUp that made no frame.
        if (made_ != nullptr) made_->Close(true);
        made_ = nullptr;
        FrontEndFixture::TearDown();
    }
    // Joins the texts from first to last: items b then a give "ba". It reads the entries, not the
    // rows, so no layout is needed.
    std::string Order() const {
        std::string order;
        for (std::int32_t i = 0; i < list_->ItemCount(); ++i) order += list_->EntryAt(i)->text;
        return order;
    }
    // Needs a layout before it and an index of a row already made, since RowAt gives null beyond
    // those.
    float RowTop(const std::int32_t index) const {
        UIRect rect;
        list_->RowAt(index)->GetRect(rect);
        return rect.top;
    }
    SliderFrame* Bar() const { return dynamic_cast<SliderFrame*>(GetFrameByName("ListScrollBar", 0)); }

    LayoutFramePtr made_;
    NewsListFrame* list_ = nullptr;
};

TEST_F(NewsListTest, ItemsStandNewestFirstAndAStampSentAgainReplacesItsItem) {
    using frontend::NewsStamp;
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
        // The list is shared by all cases, so each one starts by emptying it.
        list_->Clear();
        for (const auto& [stamp, text] : c.added) list_->AddItem(text, "", stamp, false);
        EXPECT_EQ(Order(), c.order) << c.what;
    }
}

TEST_F(NewsListTest, RowsStandUnderEachOtherAsHighAsTheirTextsAndOnlyNewItemsAreMarked) {
    // One item is new and the other isn't, so the marker is checked in both states within the same
    // layout.
    list_->AddItem("The ladder opens", "December 30, 2025", frontend::NewsStamp(30, 1), true);
    list_->AddItem("Welcome", "November 2, 2025", frontend::NewsStamp(20, 1), false);
    list_->LayOut();
    ASSERT_EQ(list_->shownRows(), 2);
    const MessageListRow& first = *list_->RowAt(0);
    EXPECT_EQ(first.title()->GetText(false), "December 30, 2025");
    EXPECT_EQ(first.body()->GetText(false), "The ladder opens");
    EXPECT_TRUE(first.marker()->IsVisible());
    EXPECT_FALSE(list_->RowAt(1)->marker()->IsVisible());
    EXPECT_GT(first.GetHeight(), first.title()->GetHeight() + first.body()->GetHeight())
        << "a row is as high as its title and text, and a little more";
    // Heights on screen grow upwards, so the upper row has the larger top. The two tops differ by
    // the first row's height and the gap.
    EXPECT_NEAR(RowTop(0) - RowTop(1), first.GetHeight() + NewsListFrame::kRowGap, 1e-5f);
    EXPECT_FALSE(Bar()->IsVisible()) << "every item is shown: no scroll bar";
}

TEST_F(NewsListTest, ItemsThatDoNotFitAreScrolledToAndTheBarGoesWhenEveryItemFitsAgain) {
    // Twenty items are more than the list's height can hold. They are added oldest first, so each
    // goes in at the front and day 20 ends up on top.
    for (std::uint32_t day = 1; day <= 20; ++day)
        list_->AddItem("news of day " + std::to_string(day), "", frontend::NewsStamp(day, 0), false);
    list_->LayOut();
    const std::int32_t shown = list_->shownRows();
    ASSERT_GT(shown, 0);
    // Both bounds are asserted first: with no row, or with all of them shown, the checks below
    // would mean nothing.
    ASSERT_LT(shown, 20);
    ASSERT_TRUE(Bar()->IsVisible());
    // The bar counts item indexes from 0 to 19, hence 19 for twenty items.
    EXPECT_EQ(Bar()->maximum(), 19.0f);
    EXPECT_EQ(list_->firstShown(), 0) << "the newest item stands at the top";
    EXPECT_EQ(list_->RowAt(0)->body()->GetText(false), "news of day 20");
    UIRect listRect, lastRect;
    list_->GetRect(listRect);
    list_->RowAt(shown - 1)->GetRect(lastRect);
    EXPECT_GT(lastRect.bottom, listRect.bottom) << "the last row shown ends inside the list";

    // Going 5 below the maximum of 19 sets the value 14, so the first item shown is 19 - 14 = 5.
    // From day 20 at index 0, that is day 15.
    Bar()->SetValue(Bar()->maximum() - 5.0f, true);
    list_->LayOut();
    EXPECT_EQ(list_->firstShown(), 5);
    EXPECT_EQ(list_->RowAt(0)->body()->GetText(false), "news of day 15");

    // The list is emptied while scrolled down, so this also checks that a leftover bar position
    // doesn't hide the single item: the index is clamped to 0.
    list_->Clear();
    list_->AddItem("only one", "", frontend::NewsStamp(1, 0), false);
    list_->LayOut();
    EXPECT_EQ(list_->shownRows(), 1);
    EXPECT_FALSE(Bar()->IsVisible());
}

// LoadFromDefinition returns false without ListScrollBar, and creation then gives null.
TEST_F(NewsListTest, AListWithoutItsScrollBarDoesNotLoad) {
    // A naming context of its own: the other list's bar is not this one's.
    EXPECT_EQ(CreateFrameFromDefinition("NewsListWithoutBar", nullptr, 0, 7), nullptr);
}

}  // namespace
}  // namespace tessera
