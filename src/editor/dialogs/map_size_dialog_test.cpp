/*
 * Checks the size rules on plain numbers first, then the dialog driven through the main window.
 * The rules tests build MapSizeRules directly with limits of 32 and 256, so they need no window or
 * game data. The command tests open the dialog over a document, press spinners and buttons as a
 * user would, and compare the terrain grid and the recorded messages afterwards.
 */
#include "editor/dialogs/map_size_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/window_placement.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/dialogs/new_map_dialog.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// 96 by 96 cells around the centre, in the order minY, minX, maxY, maxX.
constexpr CellBounds kMap{-48, -48, 48, 48};
// One cell inside kMap on each side, which is the closest to the map edge the rules allow.
constexpr CellBounds kPlayable{-47, -47, 47, 47};

// The moved flag tells whether the step was accepted and not whether a number changed: the top
// case returns true although the playable side is cut back from 48 to 47 and ends where it began.
TEST(MapSizeRulesTest, SidesMoveByTheBoxesAndStopAtTheLimits) {
    struct Case {
        const char* what;
        CellBounds map;
        MapSide side;
        std::int32_t d;
        bool mapBox;
        bool playableBox;
        bool moved;
        CellBounds mapAfter;
        CellBounds playableAfter;
    };
    // X runs from -16 to 16, so the width is exactly the minimum of 32 while the height of 96
    // leaves room.
    const CellBounds narrow{-48, -16, 48, 16};
    const Case cases[] = {
        {"both boxes move both sides by 4",
         kMap,
         MapSide::kLeft,
         1,
         true,
         true,
         true,
         {-48, -52, 48, 48},
         {-47, -51, 47, 47}},
        {"only the playable box moves it by 1",
         kMap,
         MapSide::kTop,
         1,
         false,
         true,
         true,
         kMap,
         {-47, -47, 47, 47}},  // stops one cell inside the map edge
        {"playable side inward by 1", kMap, MapSide::kRight, -1, false, true, true, kMap, {-47, -47, 47, 46}},
        {"at the minimum width the map only grows",
         narrow,
         MapSide::kLeft,
         -1,
         true,
         false,
         false,
         narrow,
         {-47, -15, 47, 15}},
        {"at the minimum width outward is fine",
         narrow,
         MapSide::kLeft,
         1,
         true,
         false,
         true,
         {-48, -20, 48, 16},
         {-47, -15, 47, 15}},
        {"no box moves nothing", kMap, MapSide::kBottom, 1, false, false, false, kMap, kPlayable},
    };
    for (const Case& c : cases) {
        // Insets the case's own map by one cell on each side; for kMap this equals kPlayable, for
        // the narrow map it gives -15 to 15 in X.
        const CellBounds playable{c.map.minY + 1, c.map.minX + 1, c.map.maxY - 1, c.map.maxX - 1};
        // A fresh object for each case, so no case starts from the result of an earlier one.
        MapSizeRules rules({32, 256}, c.map, playable);
        EXPECT_EQ(rules.MoveSide(c.side, c.d, c.mapBox, c.playableBox), c.moved) << c.what;
        EXPECT_EQ(rules.Map(), c.mapAfter) << c.what;
        EXPECT_EQ(rules.Playable(), c.playableAfter) << c.what;
    }
}

TEST(MapSizeRulesTest, TheMapStaysWithinTheMaximumAndTheWorld) {
    // The width starts at 252, one step of 4 below the maximum, so the first move right reaches
    // 256 and the second is refused.
    MapSizeRules rules({32, 256}, {-128, -128, 128, 124}, {-127, -127, 127, 123});
    EXPECT_TRUE(rules.MoveSide(MapSide::kRight, 1, true, false));
    EXPECT_EQ(rules.Map().maxX, 128);
    EXPECT_FALSE(rules.MoveSide(MapSide::kRight, 1, true, false)) << "at 256 the map only shrinks";
    // Here the world's range stops the move, not the maximum length: 248 plus 5 steps of 4 would
    // be 268, and it is cut to 252.
    MapSizeRules edge({32, 256}, {0, 200, 64, 248}, {1, 201, 63, 247});
    edge.MoveSide(MapSide::kRight, 5, true, false);
    EXPECT_EQ(edge.Map().maxX, kMapCellLimit);
}

TEST(MapSizeRulesTest, ValidationRefusesTooLargeAreasAndPartChunks) {
    // 192 times 192 is 36,864, exactly the greatest area, which is still accepted.
    EXPECT_EQ(ValidateMapSize({0, 0, 192, 192}), MapSizeVerdict::kAccepted);
    // Both sides are multiples of 32, so only the area of 40,960 can cause the refusal.
    EXPECT_EQ(ValidateMapSize({0, 0, 256, 160}), MapSizeVerdict::kTooLarge);
    // The area of 9,600 is small enough, but 100 leaves a remainder of 4 when divided by 32.
    EXPECT_EQ(ValidateMapSize({0, 0, 96, 100}), MapSizeVerdict::kNotWholeChunks);
}

// Command 103 ("Map size...") in the main window over the demo map.
class MapSizeCommandTest : public testing_support::MainWindowDialogTest {
  protected:
    MapSizeDialog& Open() { return OpenDialog<MapSizeDialog>(103); }
    static void Step(MapSizeDialog& dialog, const MapSide side, const int times) {
        // Single steps, because each one raises its own event and the dialog sets the spinner back
        // to 0 in between. With both boxes ticked, as they are at the start, each accepted step
        // moves the map side by 4 cells.
        for (int i = 0; i < times; ++i) dialog.Spinner(side).UserStep(1);
    }
};

TEST_F(MapSizeCommandTest, ARefusedSizeKeepsTheDialogOpenAndAppliesNothing) {
    // The size is read before the dialog opens, to compare with after both the refused OK and the
    // cancel.
    const std::int32_t width = Document().GetTerrain().Grid().Width();
    const std::int32_t height = Document().GetTerrain().Grid().Height();
    MapSizeDialog& dialog = Open();
    Step(dialog, MapSide::kRight, 1);  // 4 cells: not a whole chunk
    dialog.OkButton()->UserClick();
    // An assertion that ends the test, since the next line reads the first message.
    ASSERT_EQ(desktop_.messages.size(), 1u);
    // The message has to name the multiple the sides must keep to.
    EXPECT_NE(desktop_.messages[0].find("32"), std::string::npos) << desktop_.messages[0];
    EXPECT_EQ(main_->ModelessDialog(), &dialog);
    EXPECT_EQ(Document().GetTerrain().Grid().Width(), width);
    dialog.CancelButton()->UserClick();
    EXPECT_EQ(Document().GetTerrain().Grid().Width(), width);
    EXPECT_EQ(Document().GetTerrain().Grid().Height(), height);
}

TEST_F(MapSizeCommandTest, TooLargeAnAreaIsRefusedWithItsSize) {
    MapSizeDialog& dialog = Open();
    // Asks for up to 160 cells outward on each side. Steps past a limit are refused or cut back,
    // so asking for too many does no harm; the area only has to pass the maximum.
    for (const MapSide side : {MapSide::kLeft, MapSide::kRight, MapSide::kTop, MapSide::kBottom})
        Step(dialog, side, 40);
    dialog.OkButton()->UserClick();
    ASSERT_EQ(desktop_.messages.size(), 1u);
    // Looks for the greatest allowed area in the message.
    EXPECT_NE(desktop_.messages[0].find("36864"), std::string::npos) << desktop_.messages[0];
    EXPECT_EQ(main_->ModelessDialog(), &dialog);
}

TEST_F(MapSizeCommandTest, AnAcceptedSizeResizesTheMap) {
    const std::int32_t width = Document().GetTerrain().Grid().Width();
    const std::int32_t height = Document().GetTerrain().Grid().Height();
    MapSizeDialog& dialog = Open();
    // Eight steps are the fewest that add a whole multiple of 32, so a map that was acceptable
    // before stays so if the limits leave it room.
    Step(dialog, MapSide::kRight, 8);  // 32 cells
    // A copy and not a reference, since Map returns a reference into the dialog and the dialog is
    // closed by the accepted OK.
    const CellBounds edited = dialog.Rules().Map();
    dialog.OkButton()->UserClick();
    EXPECT_TRUE(desktop_.messages.empty());
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_EQ(edited.Width(), width + 32);
    EXPECT_EQ(Document().GetTerrain().Grid().Width(), width + 32);
    // Only the right side was moved, so the height must be the one from before.
    EXPECT_EQ(Document().GetTerrain().Grid().Height(), height);
    EXPECT_TRUE(Document().IsModified());
}

}  // namespace
}  // namespace tessera
