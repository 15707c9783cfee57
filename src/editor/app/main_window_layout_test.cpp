/*
 * Checks the main window's layout arithmetic against hand-worked pixel values, without opening a
 * window. The tests fill a MainLayoutInput through Window(), run ComputeMainLayout and compare the
 * rectangles or fitted heights it returns. The splitter test also goes the other way, feeding
 * positions from a computed layout back into the height functions. The expected numbers rest on
 * the header's constants and defaults, so changing those shifts them.
 */
#include "editor/app/main_window_layout.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Fields not set here keep the header's defaults: every part shown, 200 for the column and both
// heights, 16 for the scroll bars.
MainLayoutInput Window(const int width, const int height) {
    MainLayoutInput input;
    input.width = width;
    input.height = height;
    return input;
}

TEST(MainWindowLayout, TheWholeWindowIsShared) {
    const MainLayout layout = ComputeMainLayout(Window(1024, 768));
    EXPECT_EQ(layout.toolbar, (PixelRect{0, 0, 1024, 24}));
    EXPECT_EQ(layout.statusBar, (PixelRect{0, 740, 1024, 28}));
    EXPECT_EQ(layout.column, (PixelRect{0, 27, 200, 713}));
    // The splitter lies inside the column's right edge, at 200 - 6 = 194, so the world view starts
    // at 200 with no gap.
    EXPECT_EQ(layout.columnSplitter, (PixelRect{194, 27, 6, 713}));
    // The bars come off the world view: 1024 - 200 - 16 = 808 wide, 713 - 16 = 697 high.
    EXPECT_EQ(layout.worldView, (PixelRect{200, 27, 808, 697}));
    EXPECT_EQ(layout.horizontalBar, (PixelRect{200, 724, 808, 16}));
    EXPECT_EQ(layout.verticalBar, (PixelRect{1008, 27, 16, 697}));
    EXPECT_EQ(layout.corner, (PixelRect{1008, 724, 16, 16}));
    // Inside the column: the minimap square under its margin, the preview, then the tree.
    EXPECT_EQ(layout.minimap, (PixelRect{10, 37, 180, 155}));
    // The stored height counts from the minimap's top: 37 + 200 = 237. The preview starts below
    // the splitter, at 243, and its own splitter follows at 243 + 200 = 443.
    EXPECT_EQ(layout.minimapSplitter, (PixelRect{0, 237, 194, 6}));
    EXPECT_EQ(layout.preview, (PixelRect{10, 243, 180, 190}));
    EXPECT_EQ(layout.previewSplitter, (PixelRect{0, 443, 194, 6}));
    EXPECT_EQ(layout.paletteTree, (PixelRect{10, 449, 180, 281}));
    // Positions are left edges, so the column limits 100 and 300 become 94 and 294.
    EXPECT_EQ(layout.columnSplitterMinimum, 94);
    EXPECT_EQ(layout.columnSplitterMaximum, 294);
}

TEST(MainWindowLayout, PartsHiddenGiveTheirPlaceToTheWorldView) {
    MainLayoutInput input = Window(800, 600);
    input.toolbarShown = false;
    input.minimapShown = false;
    input.previewShown = false;
    input.paletteTreeShown = false;
    const MainLayout layout = ComputeMainLayout(input);
    EXPECT_FALSE(layout.columnShown);
    EXPECT_EQ(layout.toolbar, PixelRect{});
    // Without a toolbar the area starts at 0, not 27; the height is 600 - 28 - 16 = 556.
    EXPECT_EQ(layout.worldView, (PixelRect{0, 0, 784, 556}));
    EXPECT_EQ(layout.horizontalBar, (PixelRect{0, 556, 784, 16}));
}

TEST(MainWindowLayout, SideViewsShrinkInTensTheTallerFirstUntilTheRestFits) {
    struct Case {
        const char* name;
        int height;
        bool minimap, preview, tree;
        int minimapIn, previewIn;
        int minimapOut, previewOut;
    };
    // A 400-pixel window leaves a column of 345 pixels under the toolbar.
    for (const Case& c : {
             // With the tree, 345 - 50 leaves 295 for both heights: 200 + 200 drops by tens to 140
             // + 150 = 290, and at equal heights the minimap gives first.
             Case{"tall enough", 768, true, true, true, 200, 200, 200, 200},
             Case{"short: the tree keeps 50", 400, true, true, true, 200, 200, 140, 150},
             Case{"short without the tree: 10 spare", 400, true, true, false, 200, 200, 160, 170},
             Case{"the preview alone gives", 400, false, true, true, 200, 400, 200, 290},
             Case{"the preferences' least heights", 768, true, true, true, 0, 0, 50, 150},
             Case{"a tiny window stops at 10 each", 60, true, true, true, 200, 200, 10, 10},
         }) {
        MainLayoutInput input = Window(1024, c.height);
        input.minimapShown = c.minimap;
        input.previewShown = c.preview;
        input.paletteTreeShown = c.tree;
        input.minimapHeight = c.minimapIn;
        input.previewHeight = c.previewIn;
        const MainLayout layout = ComputeMainLayout(input);
        // The tiny window ends at 10 each, so shrinking may go below the 50 and 150 that the
        // preferences are raised to.
        EXPECT_EQ(layout.minimapHeight, c.minimapOut) << c.name;
        EXPECT_EQ(layout.previewHeight, c.previewOut) << c.name;
    }
}

TEST(MainWindowLayout, TheColumnStaysWithinItsLimits) {
    for (const int width : {-5, 0, 50, 99, 100, 250, 300, 301, 5000}) {
        MainLayoutInput input = Window(1024, 768);
        input.columnWidth = width;
        const MainLayout layout = ComputeMainLayout(input);
        EXPECT_GE(layout.column.width, kLayoutMinimumColumn) << width;
        EXPECT_LE(layout.column.width, kLayoutMaximumColumn) << width;
        EXPECT_EQ(layout.worldView.x, layout.column.width) << width;
    }
}

TEST(MainWindowLayout, SplittersStoreWhatTheyAreDroppedAt) {
    struct Case {
        int position, width;
    };
    // The width is the position plus the splitter's 6, then clamped: 150 gives 156, while 0 gives
    // 100.
    for (const Case& c :
         {Case{-50, 100}, Case{0, 100}, Case{94, 100}, Case{150, 156}, Case{294, 300}, Case{1000, 300}})
        EXPECT_EQ(ColumnWidthFromSplitter(c.position), c.width) << c.position;
    // A narrower window pulls the column in with what its splitter can reach there.
    struct Fit {
        int column, window, fitted;
    };
    // The floor of 100 wins even in a 150-pixel window.
    for (const Fit& c : {Fit{300, 1024, 300}, Fit{300, 300, 200}, Fit{300, 150, 100}, Fit{150, 1024, 150},
                         Fit{20, 1024, 100}})
        EXPECT_EQ(FitColumnWidth(c.column, c.window), c.fitted) << c.column << " in " << c.window;
    // Splitters 15 and 16 give back the heights that put them where they were dropped.
    const MainLayout layout = ComputeMainLayout(Window(1024, 768));
    EXPECT_EQ(MinimapHeightFromSplitter(layout, layout.minimapSplitter.y), layout.minimapHeight);
    EXPECT_EQ(PreviewHeightFromSplitter(layout, layout.previewSplitter.y + 30), layout.previewHeight + 30);
    // Dropped at the minimap's own top the difference is 0, which the least height raises to 50.
    EXPECT_EQ(MinimapHeightFromSplitter(layout, layout.minimap.y), 50);
}

}  // namespace
}  // namespace tessera
