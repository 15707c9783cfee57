/*
 * Exercises the palette tree inside a whole main window, so that picks travel the real way: a
 * selected entry sets the edit mode and the brush's tool, and a pick in the unit palette moves the
 * tree's selection. The tests find entries by choice record rather than by text or position, and
 * take their types from what the tree lists. They cover the contents of the sections, the icons,
 * the keyboard focus, the selection in both directions, rebuilds, and changes to the object data.
 * Node handles do not outlast a rebuild, so entries are looked up again after one.
 */
#include "editor/app/palettes/palette_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/palettes/palette_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/map_object_changes.h"
#include "editor/document/object_change_list.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_mod_store.h"
#include "platform/support/archives.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Adds lookups by choice record to the window fixture, which supplies main_, the workspace and the
// unit palette.
class PaletteTreeTest : public testing_support::PaletteWindowTest {
  protected:
    PaletteTree& Tree() { return main_->Tree(); }
    // The entries whose records the pattern matches, in table order.
    std::vector<tk::TreeNode> EntriesLike(const ChoiceRecord& pattern) {
        // Here the argument is the pattern and the entry's record is tested against it.
        // PaletteTree::EntriesMatching goes the other way, with each entry's record as the
        // pattern, so the two can give different nodes for the same record.
        std::vector<tk::TreeNode> found;
        for (const auto& [node, choice] : Tree().Entries()) {
            if (pattern.Matches(choice)) found.push_back(node);
        }
        return found;
    }
    tk::TreeNode EntryOf(const ChoiceRecord& pattern) {
        const std::vector<tk::TreeNode> found = EntriesLike(pattern);
        return found.empty() ? tk::kNoNode : found.front();
    }
    static ChoiceRecord Unit(const TypeCode code, const std::int32_t owner) {
        // Only the kind, type and owner are set. The remaining values keep their defaults, so as a
        // pattern the record says nothing about them.
        ChoiceRecord record;
        record.kind = kChoiceUnit;
        record.values[0] = static_cast<std::int32_t>(code);
        record.values[1] = owner;
        return record;
    }
    // The first type the tree lists for the owner (0 for none).
    TypeCode FirstTypeOf(const std::int32_t owner) {
        // With values[0] left at its default the pattern selects by owner alone, and the first
        // entry in table order supplies the type.
        ChoiceRecord pattern;
        pattern.kind = kChoiceUnit;
        pattern.values[1] = owner;
        const tk::TreeNode entry = EntryOf(pattern);
        return entry != tk::kNoNode ? static_cast<TypeCode>(Tree().EntryChoice(entry)->values[0]) : 0;
    }
};

TEST_F(PaletteTreeTest, TheSectionsListTilesCliffsBrushesOwnersAndDoodadsEachWithItsRecord) {
    // A hidden tree puts off building its sections, so the checks below mean something only while
    // it shows.
    ASSERT_TRUE(Tree().IsVisible());
    for (const auto section :
         {PaletteTree::kTerrainSection, PaletteTree::kUnitsSection, PaletteTree::kDoodadsSection})
        EXPECT_NE(Tree().SectionRoot(section), tk::kNoNode) << section;
    ChoiceRecord terrain;
    terrain.kind = kChoiceTerrain;
    for (const std::int32_t special : {kBlightTileCode, kNoTileCode, kNoTileRestoreCode}) {
        terrain.values[0] = special;
        EXPECT_NE(EntryOf(terrain), tk::kNoNode) << special;
    }
    // Each cliff type offers its eight operations; the brushes folder five height operations.
    ASSERT_FALSE(Workspace().GetDocument()->GetTerrain().Cliffs().Codes().empty());
    ChoiceRecord cliff;
    cliff.kind = kChoiceTerrain;
    // Operations count from 0, so 7 is the last of eight. Finding it and then counting its
    // folder's children shows that the folder holds those eight and nothing else.
    cliff.values[1] = 7;
    const tk::TreeNode lastOperation = EntryOf(cliff);
    ASSERT_NE(lastOperation, tk::kNoNode);
    EXPECT_EQ(Tree().Control().ChildCount(Tree().Control().Parent(lastOperation)), 8);
    ChoiceRecord brush;
    brush.kind = kChoiceTerrain;
    // The height operations count from 0 as well: 4 is the fifth, and its folder must have exactly
    // five children.
    brush.values[3] = 4;
    ASSERT_NE(EntryOf(brush), tk::kNoNode);
    EXPECT_EQ(Tree().Control().ChildCount(Tree().Control().Parent(EntryOf(brush))), 5);
    // The neutral passive owner and the items have folders of their own.
    EXPECT_NE(FirstTypeOf(kOwnerNeutralPassive), 0u);
    // A player's types stand in folders of their category: a hero among heroes, a building among
    // buildings, never mixed.
    const tk::WidgetTreeView& control = Tree().Control();
    std::set<tk::TreeNode> heroFolders;
    std::set<tk::TreeNode> buildingFolders;
    ChoiceRecord first;
    first.kind = kChoiceUnit;
    first.values[1] = 0;
    for (const tk::TreeNode entry : EntriesLike(first)) {
        const auto code = static_cast<TypeCode>(Tree().EntryChoice(entry)->values[0]);
        const tk::TreeNode folder = control.Parent(entry);
        if (UnitCategoryOf(code) == UnitTreeCategory::kHeroes) heroFolders.insert(folder);
        if (UnitCategoryOf(code) == UnitTreeCategory::kBuildings) buildingFolders.insert(folder);
        EXPECT_NE(control.NodeData(folder), static_cast<std::intptr_t>(0)) << "a category folder";
    }
    // The sets hold folder nodes, so a size of 1 means that all heroes of player 0 share one
    // folder. These checks must also come before the sets are dereferenced below.
    ASSERT_EQ(heroFolders.size(), 1u);
    ASSERT_EQ(buildingFolders.size(), 1u);
    EXPECT_NE(*heroFolders.begin(), *buildingFolders.begin());
    // Different folders under the same parent: the categories are siblings within one player's
    // folder.
    EXPECT_EQ(control.Parent(*heroFolders.begin()), control.Parent(*buildingFolders.begin()));
    ChoiceRecord items;
    items.kind = kChoiceUnit;
    items.values[1] = kOwnerItems;
    EXPECT_NE(EntryOf(items), tk::kNoNode);
}

TEST_F(PaletteTreeTest, TilesUnitsAndItemsShowSixteenPixelIconsWithAClearRingAndItemsStandByLevel) {
    const tk::WidgetTreeView& control = Tree().Control();
    // A picture of 16 by 16 whose outermost ring is fully clear, and something drawn inside it.
    const auto expectIcon = [&](const tk::TreeNode node, const char* what) {
        const std::shared_ptr<const tk::ToolkitImage>& icon = control.NodeImage(node);
        // A failed ASSERT leaves only this lambda, not the test, so the later icons are still
        // checked. It also keeps the pixel loop from reading a missing or short picture.
        ASSERT_NE(icon, nullptr) << what;
        ASSERT_EQ(icon->width, 16) << what;
        ASSERT_EQ(icon->height, 16) << what;
        ASSERT_EQ(icon->pixels.size(), 256u) << what;
        // A fully clear picture would pass the ring check, so at least one of the 14 by 14 inner
        // pixels must be drawn.
        bool inside = false;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t pixel = icon->pixels[static_cast<std::size_t>(y * 16 + x)];
                if (x == 0 || y == 0 || x == 15 || y == 15) {
                    EXPECT_EQ(pixel, 0u) << what << " at " << x << "," << y;
                } else {
                    inside |= pixel != 0;
                }
            }
        }
        EXPECT_TRUE(inside) << what;
    };
    ChoiceRecord tile;
    tile.kind = kChoiceTerrain;
    std::vector<TypeCode> tiles;
    Workspace().GetDocument()->GetTerrain().TileList().GetTileCodes(tiles);
    ASSERT_FALSE(tiles.empty());
    tile.values[0] = static_cast<std::int32_t>(tiles.front());
    expectIcon(EntryOf(tile), "a tile");
    tile.values[0] = kBlightTileCode;
    expectIcon(EntryOf(tile), "the blight");
    const TypeCode unit = FirstTypeOf(0);
    ASSERT_NE(unit, 0u);
    expectIcon(EntryOf(Unit(unit, 0)), "a unit");
    // Folders have no picture.
    EXPECT_EQ(control.NodeImage(Tree().SectionRoot(PaletteTree::kUnitsSection)), nullptr);

    // Items: one folder per level class, the random items apart; every item under its own level.
    ChoiceRecord items;
    items.kind = kChoiceUnit;
    items.values[1] = kOwnerItems;
    const std::vector<tk::TreeNode> itemEntries = EntriesLike(items);
    ASSERT_FALSE(itemEntries.empty());
    const ItemDataTable& table = *GetItemDataTable();
    std::map<std::int32_t, std::set<tk::TreeNode>> foldersByLevel;
    for (const tk::TreeNode entry : itemEntries) {
        const auto code = static_cast<TypeCode>(Tree().EntryChoice(entry)->values[0]);
        // The random item has no level to look up. The key -1 keeps it apart from the real levels
        // and selects the other folder text below; an item of level 3 is expected under
        // "PALETTE_TREE_ITEM_LEVEL 3".
        const std::int32_t level = code == kRandomItemCode ? -1 : table.GetIntField2(code);
        foldersByLevel[level].insert(control.Parent(entry));
        EXPECT_EQ(
            control.NodeText(control.Parent(entry)),
            level < 0 ? "PALETTE_TREE_RANDOM_ITEMS" : "PALETTE_TREE_ITEM_LEVEL " + std::to_string(level));
    }
    EXPECT_GE(foldersByLevel.size(), 2u) << "the demo's items have more than one level";
    std::set<tk::TreeNode> all;
    for (const auto& [level, folders] : foldersByLevel) {
        EXPECT_EQ(folders.size(), 1u) << level;
        all.insert(folders.begin(), folders.end());
    }
    // Each level has one folder by now, so a shared one would make the union smaller: three levels
    // over two folders would give 2 instead of 3.
    EXPECT_EQ(all.size(), foldersByLevel.size()) << "no two levels share a folder";
}

TEST_F(PaletteTreeTest, TheTreeGivesTheKeyboardBackToTheMainWindow) {
    tk::WidgetTreeView& control = Tree().Control();
    control.SetFocus();
    // Without this the check after the update could pass on a tree that never had the keyboard.
    ASSERT_TRUE(control.HasFocus());
    // The main window's update hands the keyboard over.
    main_->Update(0.0f);
    EXPECT_FALSE(control.HasFocus());
    EXPECT_EQ(control.Window().FocusedControl(), nullptr);
    // A tree without the keyboard leaves another control's focus alone.
    Tree().HandOverFocus();
    EXPECT_FALSE(control.HasFocus());
}

TEST_F(PaletteTreeTest, PickingAnEntryHandsItToThePalettesAndAFolderTellsTheBrushNoChoice) {
    // Owner 1 rather than 0, so that the check of secondValue can tell an owner that was handed
    // over from a plain zero.
    const TypeCode type = FirstTypeOf(1);
    const tk::TreeNode footman = EntryOf(Unit(type, 1));
    ASSERT_NE(footman, tk::kNoNode);
    Tree().Control().UserSelect(footman);
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeUnits);
    EXPECT_EQ(Tool().type, kToolUnitPlacement);
    EXPECT_EQ(Tool().code, static_cast<std::int32_t>(type));
    EXPECT_EQ(Tool().secondValue, 1);
    EXPECT_FALSE(main_->Brush().NoChoice());

    // A folder has no choice record to hand over. Picking it therefore ends the placement that the
    // entry began and leaves the brush without a tool.
    Tree().Control().UserSelect(Tree().Control().Parent(footman));
    EXPECT_TRUE(main_->Brush().NoChoice());
    EXPECT_EQ(Tool().type, kToolNone);
}

TEST_F(PaletteTreeTest, AChoiceThatMatchesNoEntrySelectsTheFolderOfTheOldEntryAndNoChoiceGivesItBack) {
    const TypeCode type = FirstTypeOf(0);
    UnitPalettePanel& units = Units();
    units.OwnerSelector().UserSelect(0);
    ASSERT_TRUE(units.Types().FindAndSelect(type));
    // The row is read while the type is selected, then the selection is cleared. The user's pick
    // thus starts from an empty selection, and the tree has to follow it to the matching entry.
    const int row = units.Types().List().GetValue();
    units.Types().SelectNothing();
    units.Types().List().UserSelect(row);
    const tk::TreeNode footman = EntryOf(Unit(type, 0));
    ASSERT_NE(footman, tk::kNoNode);
    EXPECT_EQ(Tree().Control().CurrentNode(), footman);

    // A type that no entry lists (the tree was built before it existed).
    const ChoiceRecord unknown = Unit(CodeFromString("zzzz"), 0);
    Tree().SelectChoice(unknown);
    EXPECT_EQ(Tree().Control().CurrentNode(), Tree().Control().Parent(footman));
    // The choice without an entry is not remembered; the record of the entry selected before it
    // is. SetNoChoice(false) finds the way back from that record.
    EXPECT_TRUE(Tree().RememberedChoice().Matches(Unit(type, 0)));
    Tree().SetNoChoice(false);
    EXPECT_EQ(Tree().Control().CurrentNode(), footman);

    // A tile and a cliff chosen at once match the tile's entry and the cliff's: the first in table
    // order (the tile's) is selected.
    ChoiceRecord both;
    both.kind = kChoiceTerrain;
    both.values[0] = kBlightTileCode;
    both.values[1] = 0;
    both.values[2] =
        static_cast<std::int32_t>(Workspace().GetDocument()->GetTerrain().Cliffs().Codes().front());
    // An entry's record is the pattern here, so an entry that sets fewer values than the choice
    // can still match. Operation 0 narrows the cliff's eight entries to one, which with the blight
    // entry makes two.
    const std::vector<tk::TreeNode> matching = Tree().EntriesMatching(both);
    ASSERT_EQ(matching.size(), 2u);
    Tree().SelectChoice(both);
    EXPECT_EQ(Tree().Control().CurrentNode(), matching.front());
    EXPECT_EQ(Tree().EntryChoice(matching.front())->values[0], kBlightTileCode);
}

TEST_F(PaletteTreeTest, ARebuildKeepsOpenFoldersAndTheSelectedEntry) {
    const TypeCode type = FirstTypeOf(0);
    const tk::TreeNode footman = EntryOf(Unit(type, 0));
    ASSERT_NE(footman, tk::kNoNode);
    Tree().Control().Expand(Tree().Control().Parent(footman), true);
    Tree().Control().UserSelect(footman);
    Tree().RebuildAll();
    // The rebuild removed the old nodes, so footman must not be used from here on; the same record
    // finds the new node.
    const tk::TreeNode again = EntryOf(Unit(type, 0));
    ASSERT_NE(again, tk::kNoNode);
    EXPECT_EQ(Tree().Control().CurrentNode(), again);
    EXPECT_TRUE(Tree().Control().IsExpanded(Tree().Control().Parent(again)));

    // Hidden, a rebuild waits until the tree shows again.
    Tree().SetVisible(false);
    Tree().RebuildUnits();
    // The request is only noted while the tree is hidden. Showing it builds the section and clears
    // the flag.
    EXPECT_TRUE(Tree().RebuildPending(PaletteTree::kUnitsSection));
    Tree().SetVisible(true);
    EXPECT_FALSE(Tree().RebuildPending(PaletteTree::kUnitsSection));
    EXPECT_NE(EntryOf(Unit(type, 0)), tk::kNoNode);
}

TEST_F(PaletteTreeTest, ADestructableWithField29IsListedTwiceTheSecondWithValue4One) {
    // The gate's row gains the field in a copy of the table that stands above the demo data.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("palette_tree_" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test processes that run at the same time from
    // sharing it.
    std::filesystem::create_directories(folder / "doodads");
    std::ifstream in(testing_support::SourcePath("data/base/doodads/destructable_data.slk"));
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An SLK table ends with its E record, so the new cell has to go in before that line. The cell
    // puts the value 1 in column 31 of row 2.
    const std::size_t end = table.rfind("\nE");
    ASSERT_NE(end, std::string::npos);
    table.insert(end, "\nC;X31;Y2;K1");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // archive is opened.
    std::ofstream(folder / "doodads" / "destructable_data.slk") << table;
    platform::support::ArchiveHandle archive = 0;
    ASSERT_TRUE(platform::support::OpenArchive(folder.string().c_str(), 10, 0, &archive));
    Strings("[DestructableCategories]\nG=Gates\n");
    // Tables that are already loaded keep their old rows. They are loaded anew with the archive
    // open, and only then is the tree rebuilt from them.
    ReleaseObjectDataTables();
    InstallObjectDataTables();
    Tree().RebuildAll();

    ChoiceRecord gate;
    gate.kind = kChoiceDoodad;
    gate.values[0] = static_cast<std::int32_t>(CodeFromString("BGgt"));
    const std::vector<tk::TreeNode> entries = EntriesLike(gate);
    ASSERT_EQ(entries.size(), 2u);
    // Both listings carry the same type code and stand in the same folder; values[4] alone tells
    // them apart, with the plain listing first.
    EXPECT_EQ(Tree().EntryChoice(entries[0])->values[4], 0);
    EXPECT_EQ(Tree().EntryChoice(entries[1])->values[4], kDestructableSecondListing);
    EXPECT_EQ(Tree().Control().Parent(entries[0]), Tree().Control().Parent(entries[1]));
    // A destructable without it is listed once.
    gate.values[0] = static_cast<std::int32_t>(CodeFromString("BBcr"));
    EXPECT_LE(EntriesLike(gate).size(), 1u);

    // The archive closes before the tables are loaded again, so they come from the demo data for
    // whatever runs next. The folder goes last, when nothing has it open.
    platform::support::CloseArchive(archive);
    ReleaseObjectDataTables();
    InstallObjectDataTables();
    std::filesystem::remove_all(folder);
}

TEST_F(PaletteTreeTest, TheMapsCustomTypesAreListedAndAChangeNoticeRefillsThePalettes) {
    MapDocument& document = *Workspace().GetDocument();
    // A custom footman added to the map's own changes and written back, as the object editor does.
    ObjectModStore& store = document.ObjectChanges().Store();
    const TypeCode base = FirstTypeOf(0);
    const TypeCode custom = store.AddCustom(base);
    ASSERT_NE(custom, 0u);
    ASSERT_TRUE(document.ObjectChanges().Commit());
    // Committing does not touch the tree by itself; the entry appears only after the notice below.
    EXPECT_EQ(EntryOf(Unit(custom, 0)), tk::kNoNode);

    // The object editor's notice: the palettes and the tree list the new type.
    ObjectChangeList changes;
    changes.changed.push_back(custom);
    main_->NotifyObjectDataChanged(changes);
    EXPECT_NE(EntryOf(Unit(custom, 0)), tk::kNoNode);
    UnitPalettePanel& units = Units();
    units.OwnerSelector().UserSelect(0);
    EXPECT_TRUE(units.Types().FindAndSelect(custom));

    // A map bound again lists them from the start, without a notice.
    main_->SelectWorkspace(-1);
    main_->SelectWorkspace(0);
    EXPECT_NE(EntryOf(Unit(custom, 0)), tk::kNoNode);
    EXPECT_TRUE(Units().Types().SelectType(custom));
}

}  // namespace
}  // namespace tessera
