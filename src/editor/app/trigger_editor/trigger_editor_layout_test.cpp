/*
 * Checks ComputeTriggerEditorLayout against worked numbers, first for a whole layout and then for
 * the splitter's bounds and the rounding of the description's share.
 */
#include "editor/app/trigger_editor/trigger_editor_layout.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(TriggerEditorLayoutTest, TheControlsStandWhereTheSplitterAndTheHeightPutThem) {
    // W 800, H 528: T = 20 * 500 / 100 + 28 = 128; X = 210.
    const TriggerEditorLayout l = ComputeTriggerEditorLayout(800, 528, 200);
    EXPECT_EQ(l.splitter, 200);
    EXPECT_EQ(l.categoryTree, (LayoutBox{0, 28, 200, 500}));
    EXPECT_EQ(l.splitterBox, (LayoutBox{200, 28, 6, 500}));
    EXPECT_EQ(l.enabledCheck.x, 210);
    EXPECT_EQ(l.initiallyOnCheck.x, 330);
    EXPECT_EQ(l.descriptionLabel, (LayoutBox{210, 48, 200, 18}));
    // Width 800 - 210 = 590 and height 128 - 53 = 75.
    EXPECT_EQ(l.descriptionEdit, (LayoutBox{210, 68, 590, 75}));
    EXPECT_EQ(l.itemsLabel, (LayoutBox{210, 148, 200, 18}));
    EXPECT_EQ(l.previewButton, (LayoutBox{640, 148, 150, 18}));
    // The tree starts at 128 + 40 = 168 and takes the remaining 528 - 168 = 360.
    EXPECT_EQ(l.itemsTree, (LayoutBox{210, 168, 590, 360}));
}

TEST(TriggerEditorLayoutTest, TheSplitterStaysBetweenTwentyAndTwentyFiveShortOfTheRightEdge) {
    // In the last case a width of 30 puts the maximum at 5, below the minimum of 20, and the
    // minimum wins.
    struct Case {
        int wanted;
        int width;
        int kept;
    } cases[] = {{0, 800, 20},    {-40, 800, 20},  {20, 800, 20},
                 {775, 800, 775}, {790, 800, 775}, {300, 30, 20}};
    for (const Case& c : cases) {
        const TriggerEditorLayout l = ComputeTriggerEditorLayout(c.width, 400, c.wanted);
        EXPECT_EQ(l.splitter, c.kept) << c.wanted << " in " << c.width;
        EXPECT_EQ(l.splitterMinimum, 20);
        EXPECT_EQ(l.splitterMaximum, c.width - 25);
    }
    // The height's fifth (after the toolbar band) goes to the description, rounded toward zero.
    EXPECT_EQ(ComputeTriggerEditorLayout(800, 131, 100).itemsLabel.y, 20 * 103 / 100 + 28 + 20);
}

}  // namespace
}  // namespace tessera
