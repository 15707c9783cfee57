/*
 * Checks the row panel's arithmetic and its scrolling on a 200 by 182 panel at 20, 30, and the
 * redraw rule of the image button. Rows are filled with one plain button each, so a button's
 * bounds and visibility show where its row went. Scrolling is driven both by direct calls and by
 * moving the bar through scripted input.
 */
#include "editor/dialogs/controls/editor_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/app/editor_test_fixture.h"
#include "platform/toolkit/scripted_input.h"

namespace tessera {
namespace {

using platform::toolkit::WidgetButton;
using platform::toolkit::WidgetWindow;

constexpr int kScrollBarId = 40;

class EditorTableTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        window_ = std::make_unique<WidgetWindow>(nullptr, 0u);
        window_->Show(true);
        table_ = std::make_unique<EditorTable>(*window_, kScrollBarId);
        table_->SetPosition(20, 30);
        table_->SetSize(200, 182);
    }
    void TearDown() override {
        // The table destroys its controls through the window, so it must go first.
        table_.reset();
        window_.reset();
        EditorTest::TearDown();
    }
    // One button per row.
    std::vector<WidgetButton*> AddRows(const int count) {
        std::vector<WidgetButton*> buttons;
        for (int i = 0; i < count; ++i) {
            // Ids start at 100, clear of the scroll bar's 40, so row 12 is reached by id 112.
            WidgetButton* const button = window_->Create<WidgetButton>(100 + i, 0u);
            table_->AddCell(*button, table_->AppendRow(), 4, 2);
            buttons.push_back(button);
        }
        return buttons;
    }
    std::unique_ptr<WidgetWindow> window_;
    std::unique_ptr<EditorTable> table_;
};

TEST_F(EditorTableTest, APanelOf182PixelsWithRowsOf18ShowsTenRowsAndNeedsNoBarForTen) {
    // (182 - 2) / 18 = 10.
    EXPECT_EQ(table_->VisibleRows(), 10);
    const std::vector<WidgetButton*> buttons = AddRows(10);
    EXPECT_FALSE(table_->ScrollBar().IsVisible());
    table_->ScrollTo(3);
    // Ten rows fit exactly, so the only valid first row is 0 and the request for 3 is clamped.
    EXPECT_EQ(table_->FirstVisibleRow(), 0);
    EXPECT_TRUE(buttons[9]->IsVisible());
    EXPECT_EQ(buttons[9]->Bounds().x, 20 + 4 + 1);
    EXPECT_EQ(buttons[9]->Bounds().y, 30 + 9 * 18 + 2 + 1);
    // The bar stands at the right edge, inside the frame.
    EXPECT_EQ(table_->ScrollBar().Bounds().x, 20 + 200 - 16 - 1);
}

TEST_F(EditorTableTest, RowsOutOfViewAreParkedHiddenAndTheBarScrollsByWholeRows) {
    const std::vector<WidgetButton*> buttons = AddRows(15);
    ASSERT_TRUE(table_->ScrollBar().IsVisible());
    // 15 rows less the 10 visible ones.
    EXPECT_EQ(table_->ScrollBar().Maximum(), 5);
    EXPECT_EQ(table_->ScrollBar().PageSize(), 10);
    EXPECT_FALSE(buttons[12]->IsVisible());
    EXPECT_EQ(buttons[12]->Bounds().x, kParkedCellPosition);
    EXPECT_FALSE(platform::toolkit::ScriptedInput().Click(112) && buttons[12]->AcceptsInput());

    table_->ScrollTo(99);
    EXPECT_EQ(table_->FirstVisibleRow(), 5);
    EXPECT_FALSE(buttons[4]->IsVisible());
    // Row 5 is now the top row, so only the cell offset and the frame line are added to the
    // panel's y.
    EXPECT_EQ(buttons[5]->Bounds().y, 30 + 2 + 1);
    platform::toolkit::ScriptedInput().MoveTo(kScrollBarId, 2);
    EXPECT_EQ(table_->FirstVisibleRow(), 2);
    EXPECT_TRUE(buttons[2]->IsVisible());

    // (400 - 2) / 18 gives 22 visible rows for 15, so first row 2 is out of range and falls back
    // to 0.
    table_->SetSize(200, 400);  // every row fits: back to row 0, no bar
    EXPECT_EQ(table_->FirstVisibleRow(), 0);
    EXPECT_FALSE(table_->ScrollBar().IsVisible());
    table_->Show(false);
    EXPECT_FALSE(buttons[0]->IsVisible());
    EXPECT_FALSE(table_->Frame().IsVisible());
}

TEST_F(EditorTableTest, AnImageButtonRedrawsOnlyForANewNameOrWhenForced) {
    ImageButton button(*window_, 50, 0u);
    int draws = 0;
    button.SetDrawCallback([&] { ++draws; });
    EXPECT_TRUE(button.SetImage("icons\\none", false));
    EXPECT_FALSE(button.SetImage("icons\\none", false));
    EXPECT_TRUE(button.SetImage("icons\\none", true));
    button.SetState(1);
    // The first name, the forced repeat and the state change draw once each; the unforced repeat
    // does not.
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(button.Button().GetValue(), 1);
}

}  // namespace
}  // namespace tessera
