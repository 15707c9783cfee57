/*
 * Checks the slot rules on their own with made-up tiles, then the whole dialog as opened from the
 * main window over the demo map. The budget tests give TilesetBudget small lookup functions and
 * need no data tables. The dialog tests click and select as a user would, then compare the
 * controls, the terrain's tile list and the number of undo steps. A stub undo step is pushed where
 * a test must tell whether Apply dropped the steps.
 */
#include "editor/dialogs/tileset_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/document/undo_list.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Tiles 1..20: the even ones take two slots; tile 7 belongs to a cliff.
TilesetBudget TestBudget() {
    return TilesetBudget([](const TypeCode code) { return code % 2 == 0 ? 2 : 1; },
                         [](const TypeCode code) { return code == 7; });
}

// Gives 101, 103, 105 and so on: all odd, so each takes one slot and the count equals the slots
// used. Starting above 100 keeps them apart from the low codes the cases offer.
std::vector<TypeCode> OddTiles(const int count) {
    std::vector<TypeCode> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back(static_cast<TypeCode>(101 + 2 * i));
    return tiles;
}

TEST(TilesetBudgetTest, AddsAndReplacesOnlyWithinTwelveSlots) {
    const TilesetBudget budget = TestBudget();
    const std::vector<TypeCode> eleven = OddTiles(11);
    const std::vector<TypeCode> twelve = OddTiles(12);
    ASSERT_EQ(budget.Used(eleven), 11);
    struct Case {
        const char* what;
        const std::vector<TypeCode>& tiles;
        TypeCode available;
        bool add;
        bool replaceFirst;
    };
    // Replacing is tried on the first tile, 101, which frees one slot. Offering tile 4 thus needs
    // 11 - 1 + 2 = 12 in the first list, but 12 - 1 + 2 = 13 in the second. The last three cases
    // fail whatever room is left.
    const Case cases[] = {
        {"eleven used: a tile of one slot fits", eleven, 3, true, true},
        {"eleven used: a tile of two slots is refused, replacing a one-slot tile fits", eleven, 4, false,
         true},
        {"twelve used: two slots in place of one do not fit", twelve, 4, false, false},
        {"twelve used: one slot in place of one fits", twelve, 3, false, true},
        {"a cliff's tile is never added", eleven, 7, false, false},
        {"a tile already listed is not added again", eleven, 101, false, false},
        {"no available tile", eleven, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(budget.CanAdd(c.tiles, c.available), c.add) << c.what;
        EXPECT_EQ(budget.CanReplace(c.tiles, 0, c.available), c.replaceFirst) << c.what;
    }
}

TEST(TilesetBudgetTest, CliffTilesStayAndMovesStopAtTheEnds) {
    const TilesetBudget budget = TestBudget();
    const std::vector<TypeCode> tiles = {1, 7, 3};
    EXPECT_FALSE(budget.CanRemove(tiles, 1));
    // Tile 5 is free to add and there is plenty of room, so the refusal comes from the cliff tile
    // in row 1.
    EXPECT_FALSE(budget.CanReplace(tiles, 1, 5));
    EXPECT_TRUE(budget.CanRemove(tiles, 2));
    // Row -1 means no selection; it must be refused before the list is indexed.
    EXPECT_FALSE(budget.CanRemove(tiles, -1));
    EXPECT_FALSE(TilesetBudget::CanMoveUp(0));
    EXPECT_TRUE(TilesetBudget::CanMoveUp(2));
    EXPECT_TRUE(TilesetBudget::CanMoveDown(tiles, 1));
    EXPECT_FALSE(TilesetBudget::CanMoveDown(tiles, 2));
    EXPECT_FALSE(TilesetBudget::CanMoveDown(tiles, -1));
    // Two tiles of two slots and one of one use 5, and 12 - 5 leaves 7.
    EXPECT_EQ(budget.Left({2, 4, 1}), 7);
}

// Does nothing: the tests look only at how many steps the undo list holds.
class StubUndo final : public UndoAction {
  public:
    bool Undo() override { return true; }
    bool Redo() override { return true; }
};

// Command 111 ("Tileset...") in the main window over the demo map.
class TilesetCommandTest : public testing_support::MainWindowDialogTest {
  protected:
    TilesetDialog& Open() { return OpenDialog<TilesetDialog>(111); }
    // Reads the tiles from the terrain and not from the dialog, to show what the map really holds
    // before and after OK.
    std::vector<TypeCode> TerrainTiles() {
        std::vector<TypeCode> codes;
        Document().GetTerrain().TileList().GetTileCodes(codes);
        return codes;
    }
    UndoList& MapUndo() { return *main_->GetCurrentWorkspace()->GetUndoList(0); }
    // Picks the tile in the available list (its tileset first), as the user does; the add
    // button's state answers whether it fits.
    static bool Offer(TilesetDialog& dialog, const TypeCode code) {
        // A tile is listed only under its own tileset, and a change of tileset refills the
        // available list, so the box is set before the row is looked for.
        const int tileset = GetTileDataTable()->GetTileTilesetIndex(code);
        if (dialog.AvailableTilesetBox().GetValue() != tileset)
            dialog.AvailableTilesetBox().UserSelect(tileset);
        const tk::WidgetListBox& list = dialog.AvailableList();
        for (int i = 0; i < list.Count(); ++i) {
            if (list.ItemData(i) == static_cast<std::intptr_t>(code)) dialog.AvailableList().UserSelect(i);
        }
        // Fails here if the tile was not in the list; otherwise the add button would answer for
        // some other tile.
        EXPECT_EQ(static_cast<TypeCode>(list.ItemData(list.GetValue())), code);
        return dialog.Button(TilesetDialog::kAddId).IsEnabled();
    }
    static std::pair<std::string, std::string> Slots(const TilesetDialog& dialog) {
        return {dialog.UsedLabel().Text(), dialog.LeftLabel().Text()};
    }
};

TEST_F(TilesetCommandTest, OpensWithTheMapsTilesAndAnUnchangedOkKeepsTheUndoSteps) {
    // Gives Apply a step it could drop; with an empty undo list the check at the end would prove
    // nothing.
    MapUndo().Push(std::make_unique<StubUndo>());
    ASSERT_EQ(MapUndo().Count(), 1u);
    TilesetDialog& dialog = Open();
    const TilesetRecord record = dialog.GetRecord();
    EXPECT_EQ(record.tileset, Document().GetTerrain().TileList().TilesetLetter());
    // The map has no custom tiles, so the dialog fills its list from the tileset; it must match
    // the terrain's own list, or a plain OK would count as a change.
    EXPECT_EQ(record.tiles, TerrainTiles());
    EXPECT_FALSE(dialog.UsedLabel().Text().empty());
    dialog.OkButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_EQ(MapUndo().Count(), 1u);
}

// Ticks the custom box, moves a tile and presses OK, then expects the terrain to hold the new
// order and the undo steps to be gone.
TEST_F(TilesetCommandTest, CustomTilesAreEditedAndAppliedWithoutUndo) {
    MapUndo().Push(std::make_unique<StubUndo>());
    TilesetDialog& dialog = Open();
    dialog.CustomBox().UserClick();
    ASSERT_EQ(dialog.CustomBox().GetValue(), tk::kChecked);
    EXPECT_TRUE(dialog.AvailableList().IsVisible());
    std::vector<TypeCode> tiles = dialog.MapTiles();
    // The swap below needs two tiles, and the Up button is off for a single one.
    ASSERT_GE(tiles.size(), 2u);
    // The last tile moves up one place, unless it belongs to a cliff (moving it is allowed).
    dialog.MapList().UserSelect(static_cast<int>(tiles.size()) - 1);
    ASSERT_TRUE(dialog.Button(TilesetDialog::kUpId).IsEnabled());
    dialog.Button(TilesetDialog::kUpId).UserClick();
    std::swap(tiles[tiles.size() - 1], tiles[tiles.size() - 2]);
    EXPECT_EQ(dialog.MapTiles(), tiles);
    // The selection has gone up with the tile, from the last row to the one before it.
    EXPECT_EQ(dialog.MapList().GetValue(), static_cast<int>(tiles.size()) - 2);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(TerrainTiles(), tiles);
    EXPECT_TRUE(Document().GetTerrain().TileList().HasCustomTiles());
    EXPECT_EQ(MapUndo().Count(), 0u);
}

TEST_F(TilesetCommandTest, GrownForCustomTilesTheDialogStaysInsideTheSmallestWindow) {
    // The dialog is 480 high with its custom controls, which leaves little to spare in a 600 high
    // window; growing down from its first place could push the buttons out.
    main_->Layout(800, 600);
    TilesetDialog& dialog = Open();
    const tk::WidgetWindow& owner = main_->Window();
    const tk::WidgetWindow& window = dialog.Window();
    const int plainHeight = window.ClientHeight();
    dialog.CustomBox().UserClick();
    ASSERT_GT(window.ClientHeight(), plainHeight);
    // Its OK and Cancel stand at the bottom of its client area.
    EXPECT_GE(window.Y(), owner.Y());
    EXPECT_LE(window.Y() + window.ClientHeight(), owner.Y() + owner.ClientHeight());
    // Halving whole numbers can round each centre down, so they may be one apart.
    EXPECT_NEAR(window.Y() + window.ClientHeight() / 2, owner.Y() + owner.ClientHeight() / 2, 1);
}

TEST_F(TilesetCommandTest, DroppingCustomTilesAsksAndNoKeepsThem) {
    TilesetDialog& dialog = Open();
    dialog.CustomBox().UserClick();
    std::vector<TypeCode> tiles = dialog.MapTiles();
    dialog.MapList().UserSelect(0);
    // The first tile may belong to a cliff, and then it cannot be removed; the test goes on with
    // the list as it was.
    if (dialog.Button(TilesetDialog::kRemoveId).IsEnabled()) {
        dialog.Button(TilesetDialog::kRemoveId).UserClick();
        tiles.erase(tiles.begin());
    }
    // Another tileset leaves a custom list as it is.
    if (dialog.TilesetBox().Count() > 1) dialog.TilesetBox().UserSelect(1);
    EXPECT_EQ(dialog.MapTiles(), tiles);
    desktop_.answers = {1};  // no
    dialog.CustomBox().UserClick();
    // One question so far: ticking the box earlier asked nothing, only unticking does.
    EXPECT_EQ(desktop_.asked, 1);
    EXPECT_EQ(dialog.CustomBox().GetValue(), tk::kChecked);
    EXPECT_EQ(dialog.MapTiles(), tiles);
    EXPECT_TRUE(dialog.AvailableList().IsVisible());
    desktop_.answers = {0};  // yes
    dialog.CustomBox().UserClick();
    // After a yes the box stays unticked and the custom controls disappear; Cancel then closes the
    // dialog without applying.
    EXPECT_EQ(dialog.CustomBox().GetValue(), tk::kUnchecked);
    EXPECT_FALSE(dialog.AvailableList().IsVisible());
    dialog.CancelButton()->UserClick();
}

// The demo tileset's own tiles take four slots (its grass is wide); the other tilesets' tiles
// that no cliff uses, wide and square, fill the budget.
TEST_F(TilesetCommandTest, ElevenUsedSlotsRefuseATwoSlotTileAndTakeAOneSlotTile) {
    MapUndo().Push(std::make_unique<StubUndo>());
    TilesetDialog& dialog = Open();
    dialog.CustomBox().UserClick();
    ASSERT_EQ(Slots(dialog), std::make_pair(std::string("4"), std::string("8")));
    std::vector<TypeCode> tiles = dialog.MapTiles();
    // Together these take the list from 4 slots to 11, so the four tiles add 7: three wide ones
    // and one square.
    for (const char* code : {"Bgrs", "Clav", "Bree", "Bmos"}) {
        ASSERT_TRUE(Offer(dialog, CodeFromString(code))) << code;
        dialog.Button(TilesetDialog::kAddId).UserClick();
        tiles.push_back(CodeFromString(code));
    }
    ASSERT_EQ(dialog.MapTiles(), tiles);
    EXPECT_EQ(Slots(dialog), std::make_pair(std::string("11"), std::string("1")));

    const TypeCode wide = CodeFromString("Cemb");
    const int oneSlotMapTile = 2;  // the demo tileset's rock, which no cliff uses
    ASSERT_EQ(tiles[oneSlotMapTile], CodeFromString("Arck"));
    EXPECT_FALSE(Offer(dialog, wide)) << "two slots do not fit in the one left";
    // Clicking the disabled button must leave the list as it was.
    dialog.Button(TilesetDialog::kAddId).UserClick();
    EXPECT_EQ(dialog.MapTiles(), tiles);
    dialog.MapList().UserSelect(oneSlotMapTile);
    EXPECT_TRUE(dialog.Button(TilesetDialog::kReplaceId).IsEnabled()) << "11 - 1 + 2 is 12";

    const TypeCode square = CodeFromString("Cbas");
    // The last free slot goes to a one-slot tile: 11 + 1 = 12, a full budget.
    ASSERT_TRUE(Offer(dialog, square));
    dialog.Button(TilesetDialog::kAddId).UserClick();
    tiles.push_back(square);
    EXPECT_EQ(Slots(dialog), std::make_pair(std::string("12"), std::string("0")));
    // With no slot left the wide tile is refused again, and now replacing the one-slot rock with
    // it fails as well.
    EXPECT_FALSE(Offer(dialog, wide));
    dialog.MapList().UserSelect(oneSlotMapTile);
    EXPECT_FALSE(dialog.Button(TilesetDialog::kReplaceId).IsEnabled()) << "12 - 1 + 2 is 13";

    dialog.OkButton()->UserClick();
    EXPECT_EQ(TerrainTiles(), tiles);
    EXPECT_EQ(MapUndo().Count(), 0u);
}

}  // namespace
}  // namespace tessera
