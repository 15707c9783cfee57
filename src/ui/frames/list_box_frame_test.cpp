/*
 * Drives a list box of one header and six items through simulated mouse, wheel and key events and
 * checks selection, scrolling and the rows built. The fixture places the list so that exactly four
 * rows fit, which makes the last top 7 - 4 = 3, a number many expectations rest on. Rows are
 * rebuilt only on drawing, so tests call UpdateTwice before they read row contents after a change.
 * Events end up as text in log_, in the order they were fired.
 */
#include "ui/frames/list_box_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Rows of 0.02 with no gap: four fit the 0.08 high list.
constexpr UIRect kList{0.1f, 0.1f, 0.18f, 0.4f};
constexpr float kRowX = 0.2f;

// The middle of a shown row, with y growing upwards: row 0 lies at 0.17 and row 2 at 0.13.
float RowY(const int row) {
    return kList.top - 0.01f - 0.02f * static_cast<float>(row);
}

// Logs the index each list event carries.
struct IndexLog : platform::objects::EventListener {
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        // An event of another type is logged with -99, which is no item index, so it would show up
        // as a mismatch.
        const auto* const control = dynamic_cast<ControlEvent*>(event);
        entries.push_back((event->code == kListItemActivatedEvent ? "activate " : "select ") +
                          std::to_string(control != nullptr ? control->value : -99));
        return 1;
    }
    std::vector<std::string> entries;
};

class ListBoxTest : public testing::TextFrameFixture {
  protected:
    void SetUp() override {
        TextFrameFixture::SetUp();
        list_ = RefPtr<ListBoxFrame>(new ListBoxFrame(root_.Get(), 0, 0));
        list_->SetFont(text::testing::DemoFontPath().c_str(), 0.014f, 0);
        list_->SetItemHeight(0.02f);
        // Asked for before the list is placed, so the first layout already leaves room for the
        // bar.
        list_->GetScrollBarPart();
        list_->RegisterHandler(kListSelectionChangedEvent, &log_, 0);
        list_->RegisterHandler(kListItemActivatedEvent, &log_, 0);
        // The header takes index 0, so the selectable items are 1 to 6.
        list_->AddItem("Maps", kListHeader);
        for (const char* name : {"Canyon", "Delta", "Fjord", "Marsh", "Plateau", "Tundra"}) {
            list_->AddItem(name, kListItem);
        }
        PlaceAt(*list_, kList);
        testing::UpdateTwice();
    }
    void TearDown() override {
        // Lets go of the list before the base fixture takes down the root it was created under.
        list_ = nullptr;
        TextFrameFixture::TearDown();
    }
    std::vector<std::string> Shown() const { return RowTexts(list_->rows()); }
    // Takes the place of a row on the screen, not an item index; the two differ once the list is
    // scrolled.
    static void ClickRow(const int row) {
        MoveTo(kRowX, RowY(row));
        Send(Mouse(kMouseDownEvent, kRowX, RowY(row), 1, 1));
        Send(Mouse(kMouseUpEvent, kRowX, RowY(row), 1, 0));
    }
    static void Wheel(const std::int32_t movement) {
        MoveTo(kRowX, RowY(0));
        FrameMouseEvent wheel = Mouse(kMouseWheelEvent, kRowX, RowY(0));
        wheel.wheel = movement;
        Send(std::move(wheel));
    }

    // Declared before list_ and so destroyed after it, because the list is given its address as a
    // handler.
    IndexLog log_;
    RefPtr<ListBoxFrame> list_;
};

TEST_F(ListBoxTest, TheRowsThatFitShowAndAPressSelectsTheItemUnderIt) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Maps", "Canyon", "Delta", "Fjord"}));
    // The texts are drawn as frames of the list, left of its scroll bar.
    UIRect row;
    ASSERT_TRUE(list_->rows().RowFrame(1)->GetRect(row));
    EXPECT_NEAR(row.top, RowY(1) + 0.01f, 1e-5f);
    // The row ends where the scroll bar begins, not at the edge of the list.
    EXPECT_NEAR(row.right, kList.right - kRowScrollBarWidth, 1e-5f);
    EXPECT_EQ(list_->rows().RowFrame(1)->GetText(false), "Canyon");

    ClickRow(2);
    EXPECT_EQ(list_->selectedIndex(), 2);
    EXPECT_TRUE(list_->HasStateBits(kControlFocused));
    // A header is not an item to select; the same item again says nothing.
    ClickRow(0);
    ClickRow(2);
    EXPECT_EQ(list_->selectedIndex(), 2);
    EXPECT_EQ(log_.entries, std::vector<std::string>{"select 2"});
    // The press only marked the list stale; the selection bar appears in the rows once they are
    // rebuilt.
    testing::UpdateTwice();
    EXPECT_NE(list_->rows().rows()[2].bar, 0u);
    EXPECT_EQ(list_->rows().rows()[1].bar, 0u);
    EXPECT_EQ(list_->rows().rows()[0].colour, list_->look().headerColour);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionPastHeadersAndScrollItIntoView) {
    // Each step starts from the selection and top the one before it left, so the order of the
    // steps matters.
    struct Step {
        std::uint32_t key;
        std::int32_t selected;
        std::int32_t top;
    };
    // Up from nothing takes the last item; Home the first item, not the header.
    const std::vector<Step> steps = {{kKeyUp, 6, 3},   {kKeyHome, 1, 1}, {kKeyUp, 1, 1},       {kKeyDown, 2, 1},
                                     {kKeyEnd, 6, 3},  {kKeyDown, 6, 3}, {kKeyPageUp, 3, 3},   {kKeyPageUp, 1, 1},
                                     {kKeyPageDown, 4, 1}};
    // A press on the header gives the focus and selects nothing.
    ClickRow(0);
    ASSERT_EQ(list_->selectedIndex(), -1);
    // A page is 4 - 1 = 3 items. Page Up goes from 6 to 3, then aims at 0, meets the header and
    // settles on 1. Page Down goes from 1 to 4, which is still the last visible row with top 1, so
    // nothing scrolls.
    for (const Step& step : steps) {
        Key(kKeyDownEvent, step.key);
        EXPECT_EQ(list_->selectedIndex(), step.selected) << step.key;
        EXPECT_EQ(list_->topIndex(), step.top) << step.key;
    }
    Key(kKeyDownEvent, kKeyEnter);
    // The moves before it logged their own select entries, so only the last entry is compared.
    EXPECT_EQ(log_.entries.back(), "activate 4");
}

TEST_F(ListBoxTest, TheWheelAndTheScrollBarScrollTheRowsTogether) {
    ScrollBarFrame* const bar = list_->GetScrollBarPart();
    // Seven items, four rows: the first row runs 0 to 3, the bar's top (3) shows the first rows.
    EXPECT_FLOAT_EQ(bar->maximum(), 3.0f);
    EXPECT_FLOAT_EQ(bar->value(), 3.0f);
    Wheel(-240);
    EXPECT_EQ(list_->topIndex(), 2);
    // The bar runs opposite to the list: its value is the maximum less the top, here 3 - 2 = 1.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // Ten rows' worth of movement, held at the last top of 3.
    Wheel(-1200);
    EXPECT_EQ(list_->topIndex(), 3);
    // Moving the bar reaches the list through its event handler, and 3 - 2 gives top 1.
    bar->SetValue(2.0f, true);
    EXPECT_EQ(list_->topIndex(), 1);
    testing::UpdateTwice();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Canyon", "Delta", "Fjord", "Marsh"}));
    // Clicks select by what is shown.
    ClickRow(0);
    EXPECT_EQ(list_->selectedIndex(), 1);
    Wheel(120);
    EXPECT_EQ(list_->topIndex(), 0);
}

TEST_F(ListBoxTest, MultiSelectTogglesAndClearingForgetsEverything) {
    list_->SetOptions(kListMultiSelect);
    ClickRow(1);
    ClickRow(3);
    // The second press on row 1 switches it off again and leaves item 3 alone.
    ClickRow(1);
    EXPECT_FALSE(list_->IsItemSelected(1));
    EXPECT_TRUE(list_->IsItemSelected(3));
    // Gives ClearItems a top other than 0 to reset.
    list_->ScrollTo(3);
    list_->ClearItems();
    EXPECT_EQ(list_->selectedIndex(), -1);
    EXPECT_EQ(list_->topIndex(), 0);
    EXPECT_FALSE(list_->IsItemSelected(3));
    testing::UpdateTwice();
    EXPECT_TRUE(list_->rows().rows().empty());
    // Keys over an empty list select nothing.
    ClickRow(0);
    // On an empty list Down's search returns -1 and End's returns the count, 0. Both fail the
    // range check in MoveWithKey, so SelectItem is not called.
    Key(kKeyDownEvent, kKeyDown);
    Key(kKeyDownEvent, kKeyEnd);
    EXPECT_EQ(list_->selectedIndex(), -1);
    EXPECT_FALSE(list_->SelectItem(0, true));
}

TEST_F(ListBoxTest, AListTooLowForOneRowShowsNothing) {
    // The list is 0.01 high, half of one 0.02 row.
    PlaceAt(*list_, {0.1f, 0.1f, 0.11f, 0.4f});
    testing::UpdateTwice();
    EXPECT_EQ(list_->VisibleRows(), 0);
    EXPECT_TRUE(list_->rows().rows().empty());
    // With no visible rows the last top is 7 - 0, the whole item count.
    EXPECT_FLOAT_EQ(list_->GetScrollBarPart()->maximum(), 7.0f);
    MoveTo(kRowX, 0.105f);
    Send(Mouse(kMouseDownEvent, kRowX, 0.105f, 1, 1));
    Send(Mouse(kMouseUpEvent, kRowX, 0.105f, 1, 0));
    Key(kKeyDownEvent, kKeyDown);
    // The press met no row and selected nothing, so Down starts from -1, passes the header and
    // takes item 1.
    EXPECT_EQ(list_->selectedIndex(), 1);
}

}  // namespace
}  // namespace tessera
