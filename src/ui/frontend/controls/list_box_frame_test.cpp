/*
 * Drives a list through direct calls, without drawing: one fixture builds a list with a slider
 * child, and its tests size it, add items and send key, mouse and wheel events, then check the
 * selection, the first visible index, the slider's range and the events heard. Changes of size,
 * items and selection reach the rows at a refresh, so the helpers for sizing, items and keys end
 * with one. Time is a counter moved by hand, which makes the double-click limit exact. A second
 * fixture builds lists from definition text instead.
 */
#include "ui/frontend/controls/list_box_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/slider_frame.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"

namespace tessera::frontend {
namespace {

using platform::objects::RefPtr;

std::uint32_t gNowMs = 1000;
// ListClock is a plain function pointer and can carry no state, so the time lives in a global that
// SetUp resets.
std::uint32_t TestClock() {
    return gNowMs;
}

using Recorder = testing::ListEventRecorder;

class TestList final : public ListBoxFrame {
  public:
    explicit TestList(Frame* parent) : ListBoxFrame(parent, TestClock) {}
};

// A list of exactly `rows` rows of 0.02 with no margins, laid out at once.
class ListTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        gNowMs = 1000;
        list_ = RefPtr<TestList>::Adopt(new TestList(nullptr));
        list_->AddRef();
        bar_ = RefPtr<SliderFrame>::Adopt(SliderFrame::Create(list_.Get(), 0, 0));
        list_->SetScrollBar(bar_.Get());
        // With no margins and no gap, the number of rows depends on the height alone.
        list_->SetMargins(0.0f, 0.0f, 0.0f, 0.0f);
        list_->SetRowHeight(0.02f, 0.0f);
        list_->SetHandler(kControlClickEvent, nullptr, 0, false);
        // The numbers equal the event codes, so the pairs in heard start with 6, 7 or 8.
        list_->SetSelectionChangeHandler(6, &recorder_, true);
        list_->SetItemClickHandler(7, &recorder_, true);
        list_->SetItemActivateHandler(8, &recorder_, true);
    }
    void TearDown() override {
        // Both members still hold their references here, so the list and the bar outlive Close.
        list_->Close(true);
        bar_ = nullptr;
        list_ = nullptr;
        FrontEndFixture::TearDown();
    }
    void Rows(const int rows) {
        SetFrameAbsolutePoint(*list_, 0, 0.1f, 0.5f, false);
        SetFrameWidth(*list_, 0.3f);
        // The extra 0.001 keeps float rounding from losing the last row: ten rows get 0.201, and
        // an eleventh would need 0.22.
        SetFrameHeight(*list_, 0.02f * static_cast<float>(rows) + 0.001f);
        list_->Refresh();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(list_->RowCount(), rows);
    }
    void Items(const int count) {
        // Numbering restarts with each call, so a second call appends another "item 0".
        for (int n = 0; n < count; ++n) list_->AddTextItem(("item " + std::to_string(n)).c_str());
        list_->Refresh();
    }
    void Key(const std::uint32_t key) {
        FrameKeyEvent event(kKeyDownEvent, key);
        list_->OnKeyDown(event);
        list_->Refresh();
    }
    void Click(const int row) {
        FrameMouseEvent event(kMouseDownEvent);
        event.buttonMask = 1;
        list_->GetRow(row)->OnMouseDown(event);
    }

    RefPtr<TestList> list_;
    RefPtr<SliderFrame> bar_;
    Recorder recorder_;
};

// 30 items less 10 rows leave 20 below the window. Five more raise the maximum to 25, and the
// value must rise with it, or the window would move off item 0.
TEST_F(ListTest, ThirtyItemsInTenRowsShowTheTopWithTheBarAtItsMaximum) {
    Rows(10);
    Items(30);
    EXPECT_TRUE(bar_->IsVisible());
    EXPECT_FLOAT_EQ(bar_->maximum(), 20.0f);
    EXPECT_FLOAT_EQ(bar_->value(), 20.0f);
    EXPECT_EQ(list_->FirstVisibleIndex(), 0);
    // More items below keep the first one at the top.
    Items(5);
    EXPECT_FLOAT_EQ(bar_->maximum(), 25.0f);
    EXPECT_EQ(list_->FirstVisibleIndex(), 0);
    list_->Clear();
    list_->Refresh();
    EXPECT_FALSE(bar_->IsVisible());
    EXPECT_FLOAT_EQ(bar_->maximum(), 1.0f);
    EXPECT_FLOAT_EQ(bar_->value(), 1.0f);
}

// A notch of the wheel over a row, the bar or the list moves the window one item; down is a
// negative wheel, and the window stops at either end.
TEST_F(ListTest, TheWheelScrollsAnItemANotchFromARowTheBarOrTheList) {
    // 12 items in 10 rows give a maximum of 2, so the window can start at 0, 1 or 2 and the third
    // notch down changes nothing.
    Rows(10);
    Items(12);
    const auto wheel = [](Frame& target, const std::int32_t amount) {
        FrameMouseEvent event(kMouseWheelEvent);
        event.wheel = amount;
        target.OnMouseCD(event);
    };
    wheel(*list_->GetRow(3), -120);
    EXPECT_EQ(list_->FirstVisibleIndex(), 1);
    wheel(*bar_, -120);
    wheel(*list_, -120);
    EXPECT_EQ(list_->FirstVisibleIndex(), 2) << "at the bottom end";
    wheel(*list_->GetRow(0), 120);
    EXPECT_EQ(list_->FirstVisibleIndex(), 1);
    // A zero amount must count as neither direction.
    wheel(*list_, 0);
    EXPECT_EQ(list_->FirstVisibleIndex(), 1);
}

TEST_F(ListTest, RemovingKeepsTheSelectedItemOrClearsTheSelection) {
    Rows(10);
    Items(5);
    list_->SetSelectedIndex(3, false);
    // Removing an item above the selection shifts the index from 3 to 2, but the selected item
    // stays "item 3". Removing index 2 then takes the selected item itself.
    list_->RemoveItem(1);
    EXPECT_EQ(list_->GetSelectedIndex(), 2);
    EXPECT_EQ(dynamic_cast<TextListEntry*>(list_->GetItem(2))->text(), "item 3");
    list_->RemoveItem(2);
    EXPECT_EQ(list_->GetSelectedIndex(), -1);
    // Out-of-range indexes are ignored; -1 means the end only when inserting.
    list_->RemoveItem(7);
    list_->RemoveItem(-1);
    EXPECT_EQ(list_->ItemCount(), 3);
    EXPECT_EQ(list_->GetItem(3), nullptr);
}

TEST_F(ListTest, KeysMoveTheSelectionWithinTheItems) {
    Rows(10);
    Items(25);
    Key(525);
    EXPECT_EQ(list_->GetSelectedIndex(), 0) << "without a selection the first item is chosen";
    // A page is the row count: 0 + 10 = 10. Scrolling just far enough to show item 10 in ten rows
    // puts item 1 at the top.
    Key(525);
    EXPECT_EQ(list_->GetSelectedIndex(), 10);
    EXPECT_EQ(list_->FirstVisibleIndex(), 1);
    Key(523);
    EXPECT_EQ(list_->GetSelectedIndex(), 24);
    EXPECT_EQ(list_->FirstVisibleIndex(), 15);
    // The selection is already at the last item, so neither key may report a change.
    recorder_.heard.clear();
    Key(525);
    Key(519);
    EXPECT_EQ(list_->GetSelectedIndex(), 24);
    EXPECT_TRUE(recorder_.heard.empty());
    Key(522);
    EXPECT_EQ(list_->GetSelectedIndex(), 0);
    EXPECT_EQ(list_->FirstVisibleIndex(), 0);
    Key(513);
    // The 6 comes from the jump to item 0 by key 522, the 8 from key 513.
    EXPECT_EQ(recorder_.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{6, 0}, {8, 0}}));
}

TEST_F(ListTest, ClicksUnder500MsApartAreADoubleClick) {
    Rows(10);
    Items(30);
    Key(522);
    Key(519);
    // With the window at 0, row n shows item n, so the clicks below can be checked by item index.
    EXPECT_EQ(list_->FirstVisibleIndex(), 0);
    struct Case {
        std::uint32_t gapMs;
        bool doubleClick;
    };
    for (const Case& c : {Case{499, true}, Case{500, false}}) {
        // The jump of 5000 ms makes a click left pending by the previous case too old to pair up.
        gNowMs += 5000;
        recorder_.heard.clear();
        Click(4);
        gNowMs += c.gapMs;
        Click(4);
        const auto activated = std::count_if(recorder_.heard.begin(), recorder_.heard.end(),
                                             [](const auto& heard) { return heard.first == 8; });
        EXPECT_EQ(activated, c.doubleClick ? 1 : 0) << c.gapMs;
    }
    // A third click right after a double-click is a single click.
    gNowMs += 5000;
    // These clicks share one clock reading, a gap of 0 ms. The last one reports only a click,
    // because item 2 is already selected.
    Click(2);
    Click(2);
    recorder_.heard.clear();
    Click(2);
    EXPECT_EQ(recorder_.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{7, 2}}));
}

TEST_F(ListTest, ARowShowsItsItemAndOnlyTheRowsThatFitExist) {
    Rows(4);
    Items(2);
    EXPECT_TRUE(list_->GetRow(0)->IsVisible());
    EXPECT_FALSE(list_->GetRow(3)->IsVisible());
    list_->SetSelectedIndex(1, false);
    // The rows take over the new selection only when they are bound again.
    list_->Refresh();
    EXPECT_TRUE(list_->GetRow(1)->selectedShown());
    EXPECT_FALSE(list_->GetRow(0)->selectedShown());
    SetFrameHeight(*list_, 0.0f);
    list_->Refresh();
    EXPECT_EQ(list_->RowCount(), 4) << "a list without height keeps its rows";
}

}  // namespace
}  // namespace tessera::frontend

namespace tessera::frontend {
namespace {

class ListDefinitionTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        LoadFrameDefinitionFiles(&sink);
        // Drops what was reported while loading, so that only reports from the test's own
        // definitions remain.
        sink.reports.clear();
    }
};

// The slider's name must match kScrollBarName; without such a bar the creation returns null
// instead of a list that cannot scroll.
TEST_F(ListDefinitionTest, ADefinitionsListFindsItsScrollBarOrIsNotMade) {
    Load(R"(
Define "ScreenList" "Maps" { Width 0.3, Height 0.2, Define "Slider" "ListScrollBar" { Width 0.01, } }
Define "ScreenList" "NoBar" { Width 0.3, Height 0.2, }
)");
    const LayoutFramePtr maps = CreateFrameFromDefinition("Maps", nullptr, 0, 0);
    auto* const list = dynamic_cast<ListBoxFrame*>(maps.Get());
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->scrollBar(), nullptr);
    // The bar is found by name: the first list's goes with it.
    maps->Close(true);
    EXPECT_EQ(CreateFrameFromDefinition("NoBar", nullptr, 0, 0), nullptr);
}

}  // namespace
}  // namespace tessera::frontend
