/*
 * Checks the list box on a window made for each test: where items and group headers land, which
 * ids the buttons take, when a selection is reported, and how frozen updates and modifier clicks
 * behave. The fixture builds a three-column list of 32-pixel items at 10, 10. Selections are
 * counted twice, by the callback set on the list and by the virtual method the subclass overrides.
 * Clicks are sent through scripted input by control id, which is the list id times 256 plus the
 * item's low id.
 */
#include "editor/dialogs/controls/editor_list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/app/editor_test_fixture.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

using platform::toolkit::ScriptedInput;
using platform::toolkit::WidgetWindow;

constexpr int kListId = 3;

// A list whose modifier clicks are consumed when asked.
class ConsumingListBox final : public EditorListBox {
  public:
    using EditorListBox::EditorListBox;
    // What the modifier 0 handler returns: 1 swallows the click, 0 lets it go on to select.
    int consumeModifier0 = 0;
    int modifier0Clicks = 0;
    int selectionChanges = 0;

  protected:
    void OnSelectionChanged() override { ++selectionChanges; }
    int OnModifier0Click(int) override {
        ++modifier0Clicks;
        return consumeModifier0;
    }
};

class ListBoxTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        window_ = std::make_unique<WidgetWindow>(nullptr, 0u);
        window_->Resize(400, 400, 1);
        window_->Show(true);
        list_ = std::make_unique<ConsumingListBox>(*window_, 10, 10, 32, 32, 3, kListId);
        list_->SetSelectionCallback([this] { ++callbacks_; });
        list_->Show(true);
    }
    void TearDown() override {
        // The list goes first because it keeps a reference to the window, and its table destroys
        // its controls through that reference.
        list_.reset();
        window_.reset();
        EditorTest::TearDown();
    }
    // Data is 100 plus the position within this call, so it matches the item index only when the
    // list starts empty.
    void AddItems(const int count) {
        for (int i = 0; i < count; ++i)
            list_->AddItem("item " + std::to_string(i), nullptr, nullptr).data = 100 + i;
    }
    std::unique_ptr<WidgetWindow> window_;
    std::unique_ptr<ConsumingListBox> list_;
    int callbacks_ = 0;
};

TEST_F(ListBoxTest, ItemsFillRowsOfColumnsAndGroupsTakeAHeaderRow) {
    AddItems(7);
    // Seven items in three columns fill rows 0 to 2 with item 6 alone in the last, so the bottom
    // is 10 + 18 + 96 = 124.
    EXPECT_EQ(list_->RowCount(), 3);
    EXPECT_EQ(list_->GetItemCell(6).row, 2);
    EXPECT_EQ(list_->GetItemCell(6).column, 0);
    EXPECT_EQ(list_->GetBottom(), 10 + kListTitleHeight + 3 * 32);

    list_->RemoveAll();
    list_->AddGroup("Group");
    AddItems(4);
    // The empty part before the first group still takes a row.
    EXPECT_EQ(list_->RowOfGroup(0), 1);
    // Row 0 is the empty part and row 1 the header, so items 0 to 2 share row 2 and item 3 wraps
    // to row 3.
    EXPECT_EQ(list_->GetItemCell(0).row, 2);
    EXPECT_EQ(list_->GetItemCell(3).row, 3);
    EXPECT_EQ(list_->RowCount(), 4);
    list_->SetColumns(1);
    // With a single column the empty part takes no row, and the header moves up to row 0.
    EXPECT_EQ(list_->RowOfGroup(0), 0);
}

TEST_F(ListBoxTest, ItemButtonsTakeIdsFromTheListsHighByteAndSitInTheirCells) {
    AddItems(4);
    const EditorListBox::Item* item = list_->GetItem(3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->button->Id(), kListId * 256 + 22 + 3);
    EXPECT_EQ(item->button->Tooltip(), "item 3");
    // Row 1, column 0 of a panel under the 18-pixel title.
    EXPECT_EQ(item->button->Bounds().x, 10 + 1);
    EXPECT_EQ(item->button->Bounds().y, 10 + kListTitleHeight + 32 + 1);
    EXPECT_EQ(list_->FindItemByData(102), 2);
    EXPECT_EQ(list_->GetItem(9), nullptr);
    EXPECT_EQ(list_->GetItemData(-1), 0);
}

TEST_F(ListBoxTest, SelectionNotifiesOnEveryChangeAndFollowsItsItem) {
    AddItems(5);
    list_->SetTitle("Tiles");
    EXPECT_EQ(list_->TitleLine(), "Tiles: None");
    ScriptedInput().Click(kListId * 256 + 22 + 2);
    EXPECT_EQ(list_->GetSelectedItem(), 2);
    EXPECT_EQ(list_->GetItem(2)->button->GetValue(), 1);
    EXPECT_EQ(list_->TitleLine(), "Tiles: item 2");
    list_->Select(2);  // again: notified again
    EXPECT_EQ(callbacks_, 2);
    list_->RemoveItem(0);  // before the selection: the same item stays selected
    // The index drops from 2 to 1, and that move counts as the third callback although the item is
    // the same.
    EXPECT_EQ(list_->GetSelectedItem(), 1);
    EXPECT_EQ(list_->GetSelectedData(), 102);
    // Four items are left, so index 3 is the last one, behind the selection at 1.
    list_->RemoveItem(3);  // after it: nothing more
    EXPECT_EQ(callbacks_, 3);
    list_->Select(40);
    EXPECT_EQ(list_->GetSelectedItem(), -1);
    EXPECT_EQ(list_->GetItem(1)->button->GetValue(), 0);
    EXPECT_EQ(callbacks_, 4);
    list_->Select(-1);  // none on none: nothing
    EXPECT_EQ(callbacks_, 4);
    EXPECT_EQ(list_->selectionChanges, 4);
    list_->Select(0);
    list_->RemoveItem(0);
    EXPECT_EQ(list_->GetSelectedItem(), -1);
}

TEST_F(ListBoxTest, FrozenUpdatesLayOutOnceWhenTheyResume) {
    list_->SetUpdatesEnabled(false);
    const int before = list_->LayoutCount();
    AddItems(50);
    EXPECT_EQ(list_->LayoutCount(), before);
    list_->SetUpdatesEnabled(true);
    EXPECT_EQ(list_->LayoutCount(), before + 1);
    // 50 items in three columns need 17 rows, the last holding two.
    EXPECT_EQ(list_->RowCount(), 17);
}

TEST_F(ListBoxTest, AConsumedModifierClickLeavesTheSelection) {
    AddItems(3);
    list_->SetModifierClicksEnabled(true, false);
    platform::toolkit::GetToolkit().SetModifierDown(0, true);
    list_->consumeModifier0 = 1;
    ScriptedInput().Click(kListId * 256 + 23);
    EXPECT_EQ(list_->modifier0Clicks, 1);
    EXPECT_EQ(list_->GetSelectedItem(), -1);
    list_->consumeModifier0 = 0;
    // The modifier is still down, so the handler runs a second time, but its 0 lets the click
    // select item 1.
    ScriptedInput().Click(kListId * 256 + 23);
    EXPECT_EQ(list_->GetSelectedItem(), 1);
    // With both modifiers held neither click applies.
    platform::toolkit::GetToolkit().SetModifierDown(1, true);
    list_->consumeModifier0 = 1;
    ScriptedInput().Click(kListId * 256 + 24);
    // The count stays at 2 because the handler was not asked, so its 1 could not keep item 2 from
    // being selected.
    EXPECT_EQ(list_->modifier0Clicks, 2);
    EXPECT_EQ(list_->GetSelectedItem(), 2);
}

}  // namespace
}  // namespace tessera
