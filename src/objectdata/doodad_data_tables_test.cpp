/*
 * Checks the doodad and destructable tables against small tables that the fixture writes before
 * each test, one row per edge case. Every test fetches the tables through their singleton getters
 * after SetUp has written the files and the game text. The editor mode flag is global and decides
 * whether the tileset, group and category lists are read, so tests that need those lists set it
 * before the first fetch, and TearDown clears it again. The other tests cover model paths,
 * colours, tints, file cells, display names and sorting, which work with the flag off.
 */
#include "objectdata/doodad_data_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/c_random.h"
#include "base/code_sorting.h"
#include "base/editor_mode.h"
#include "base/game_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"

namespace tessera {
namespace {

namespace names = object_data_names;

// Turns a four-character literal such as "DTrk" into the code that the table lookups take as a
// key.
constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

using testing::Header;
using testing::Row;

// The rows differ on purpose. DTrk is a full row, DCcl uses "_", "*" and out-of-range tint values,
// DXno leaves its category and tilesets empty, and DRqq has a category letter without a group.
// BGat has states and two variations, BCrt has neither. Several tests share a row, so changing one
// cell can shift the expectations of more than one test.
class PlacedTypeTablesTest : public testing::ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        std::vector<std::string> doodad = Header(names::kDoodadKeyColumn, names::kDoodadColumns);
        // The colour columns are added to the header by hand: all three channels for number 1, red
        // alone for number 3 and nothing for number 2. The colour test relies on those gaps to see
        // what a missing column yields.
        doodad.insert(doodad.end(), {"variationRed1", "variationGreen1", "variationBlue1", "variationRed3"});
        WriteTable(names::kDoodadFile, {doodad,
                                        Row(doodad, "DTrk",
                                            {{"category", "T"},
                                             {"modelDir", "doodads\\trees"},
                                             {"modelFile", "oak"},
                                             {"displayName", "Oak"},
                                             {"variations", "3"},
                                             {"tilesets", "AB"},
                                             {"sortGroup", "trees"},
                                             {"variationRed1", "300"},
                                             {"variationGreen1", "20"},
                                             {"variationBlue1", "10"},
                                             {"variationRed3", "7"},
                                             {"specialFile", "none"},
                                             {"ambientSound", "TreeRustle"}}),
                                        Row(doodad, "DCcl",
                                            {{"category", "_"},
                                             {"modelDir", "doodads\\cliffs"},
                                             {"modelFile", "ledge"},
                                             {"displayName", "Ledge"},
                                             {"variations", "1"},
                                             {"tilesets", "*"},
                                             {"sortGroup", "cliffs"},
                                             {"hasTint", "1"},
                                             {"tintRed", "256"},
                                             {"tintGreen", "128"},
                                             {"tintBlue", "-1"},
                                             {"specialFile", "doodads\\cliffs\\glow"},
                                             {"ambientSound", "none"}}),
                                        Row(doodad, "DXno",
                                            {{"modelDir", "doodads\\misc"},
                                             {"modelFile", "stone"},
                                             {"displayName", "Stone"},
                                             {"variations", "0"},
                                             {"sortGroup", "trees"},
                                             {"specialFile", "_"}}),
                                        Row(doodad, "DRqq", {{"category", "Q"}, {"displayName", "Odd"}})});
        // BGat fills both special file columns with different names, so a lookup that picks the
        // wrong one is noticed. BCrt leaves them empty.
        const std::vector<std::string> destructable =
            Header(names::kDestructableKeyColumn, names::kDestructableColumns);
        WriteTable(names::kDestructableFile, {destructable,
                                              Row(destructable, "BGat",
                                                  {{"category", "G"},
                                                   {"modelDir", "destructables\\gates"},
                                                   {"modelFile", "gate"},
                                                   {"hasStates", "1"},
                                                   {"displayName", "Gate"},
                                                   {"variations", "2"},
                                                   {"specialFile", "gates\\gate_a"},
                                                   {"altSpecialFile", "gates\\gate_b"},
                                                   {"deathSound", "-"}}),
                                              Row(destructable, "BCrt",
                                                  {{"category", "_"},
                                                   {"modelDir", "destructables\\crates"},
                                                   {"modelFile", "crate"},
                                                   {"displayName", "Crate"},
                                                   {"variations", "1"},
                                                   {"deathSound", "CrateBreak"}})});
        // The order of the keys in a section gives the index: T is group 0, C is 1 and R is 2, and
        // tileset B is 1. STRINGREF_MISSING_GROUP has no line under [Strings] on purpose, and the
        // cliff name is 44 characters long to force a cut.
        AddText(
            "[Tilesets]\nA=STRINGREF_ASH\nB=STRINGREF_BOG\n"
            "[DoodadGroups]\nT=STRINGREF_TREES\nC=STRINGREF_CLIFFS\nR=STRINGREF_MISSING_GROUP\n"
            "[DestructableCategories]\nG=STRINGREF_GATES\n"
            "[Strings]\nSTRINGREF_ASH=Ashen Plains\nSTRINGREF_BOG=Bogland\nSTRINGREF_TREES=Trees\n"
            "STRINGREF_CLIFFS=Cliff details that have a much too long name\nSTRINGREF_GATES=Gates\n");
    }
    void TearDown() override {
        // The flag outlives the fixture, so without this reset a later test would start in editor
        // mode and find lists where it expects none.
        SetEditorModeFlag(0);
        ObjectDataTest::TearDown();
    }
};

// Runs the same lookups with the flag off and then on. With it off the counts are 0 and the
// indexes are -1, even though the text sections exist.
TEST_F(PlacedTypeTablesTest, TheEditorsListsAreReadOnlyInEditorMode) {
    const DoodadDataTable& game = *GetDoodadDataTable();
    EXPECT_EQ(game.GetTilesetCount(), 0);
    EXPECT_EQ(game.GetGroupCount(), 0);
    EXPECT_EQ(game.GetGroupIndex(Code("DTrk")), -1);
    EXPECT_EQ(GetDestructableDataTable()->GetCategoryIndex(Code("BGat")), -1);
    // The lists are filled according to the flag at the time a table is made, so the tables have
    // to be dropped before the flag changes and fetched again afterwards. The reference "game"
    // must not be used past this call.
    ReleaseObjectDataTables();

    SetEditorModeFlag(1);
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    // Two tilesets come from the keys A and B. This is an ASSERT because the reads of index 1
    // below make no sense with a shorter list.
    ASSERT_EQ(doodads.GetTilesetCount(), 2);
    char name[64];
    doodads.GetTilesetName(1, name, sizeof name);
    EXPECT_STREQ(name, "Bogland");
    EXPECT_EQ(doodads.GetTilesetLetter(1), 'B');
    ASSERT_EQ(doodads.GetGroupCount(), 3);
    doodads.GetGroupName(1, name, sizeof name);
    // The name is cut to 31 characters although the buffer holds 64, so the limit comes from the
    // table and not from the caller. What remains is "Cliff details that have a much " with its
    // trailing space.
    EXPECT_EQ(std::string(name), std::string("Cliff details that have a much too long name").substr(0, 31));
    // A value that names no text is the name itself, with one warning.
    doodads.GetGroupName(2, name, sizeof name);
    EXPECT_STREQ(name, "STRINGREF_MISSING_GROUP");
    // Counts the warning lines that mention the key. Exactly one is expected, so neither silence
    // nor a repeated warning passes.
    EXPECT_EQ(std::count_if(Warnings().begin(), Warnings().end(),
                            [](const std::string& line) {
                                return line.find("STRINGREF_MISSING_GROUP") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(GetDestructableDataTable()->GetCategoryCount(), 1);
}

// The group lists exist in editor mode alone, so the flag is set before either table is fetched.
TEST_F(PlacedTypeTablesTest, GroupsAndCategoriesFollowTheLetterCell) {
    SetEditorModeFlag(1);
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    const DestructableDataTable& destructables = *GetDestructableDataTable();
    struct Case {
        const char* code;
        int group;
        bool wideSnap;
    };
    // "_" and an empty cell take the code's second character.
    for (const Case& c : {Case{"DTrk", 0, false}, Case{"DCcl", 1, true}, Case{"DXno", -1, false},
                          Case{"DRqq", -1, false}, Case{"Dnot", -1, false}}) {
        // DTrk has T and gets group 0. DCcl has "_", so its second character C gives group 1. DXno
        // has an empty cell and falls back to X, which is no group. DRqq gives -1 because its cell
        // Q is used as it stands, although the code's own R would have matched group 2. Dnot has
        // no row at all.
        EXPECT_EQ(doodads.GetGroupIndex(Code(c.code)), c.group) << c.code;
        EXPECT_EQ(doodads.IsInGroupC(Code(c.code)), c.wideSnap) << c.code;
    }
    // An index past the three groups has to give false instead of reading beyond the list.
    EXPECT_FALSE(doodads.IsGroupC(5));
    EXPECT_EQ(destructables.GetCategoryIndex(Code("BGat")), 0);
    // For destructables "_" is no category, whatever the code.
    EXPECT_EQ(destructables.GetCategoryIndex(Code("BCrt")), -1);
}

// The expected form is directory, file name as a folder, then the file name again with an optional
// variation digit and the extension.
TEST_F(PlacedTypeTablesTest, ModelPathsCarryTheVariationOnlyWhenThereAreSeveral) {
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    const DestructableDataTable& destructables = *GetDestructableDataTable();
    char path[260];
    doodads.GetVariationModelPath(Code("DTrk"), path, sizeof path, 2);
    EXPECT_STREQ(path, "doodads\\trees\\oak\\oak2.model");
    // DCcl has one variation, so index 0 adds no digit; with several variations the digit is part
    // of the file name, as in oak2 above.
    doodads.GetVariationModelPath(Code("DCcl"), path, sizeof path, 0);
    EXPECT_STREQ(path, "doodads\\cliffs\\ledge\\ledge.model");
    // No variations and a random pick: variation 0, no character.
    doodads.GetVariationModelPath(Code("DXno"), path, sizeof path, -1);
    EXPECT_STREQ(path, "doodads\\misc\\stone\\stone.model");
    // The generator is reset before the path is built and again before the expected value is
    // drawn, so both start from the same point of the sequence. The test therefore also pins that
    // the pick is the first draw after a reset, made with the bounds 0 and 3.
    ResetCRandomGenerator();
    doodads.GetVariationModelPath(Code("DTrk"), path, sizeof path, -1);
    ResetCRandomGenerator();
    const char picked = static_cast<char>('0' + CRandomIntInRange(0, 3));
    EXPECT_EQ(std::string(path), std::string("doodads\\trees\\oak\\oak") + picked + ".model");

    struct Case {
        const char* code;
        bool noState;
        bool secondState;
        const char* path;
    };
    // BGat has states: S marks the first state, D the second, and noState drops the letter while
    // the variation digit 1 stays. BCrt has no states and one variation, so it gets neither letter
    // nor digit even though variation 1 and the second state are asked for.
    for (const Case& c : {Case{"BGat", false, false, "destructables\\gates\\gate\\gate1S.model"},
                          Case{"BGat", false, true, "destructables\\gates\\gate\\gate1D.model"},
                          Case{"BGat", true, true, "destructables\\gates\\gate\\gate1.model"},
                          Case{"BCrt", false, true, "destructables\\crates\\crate\\crate.model"}}) {
        destructables.GetVariationModelPath(Code(c.code), path, sizeof path, 1, c.noState, c.secondState);
        EXPECT_STREQ(path, c.path) << c.code << c.noState << c.secondState;
    }
}

TEST_F(PlacedTypeTablesTest, ColoursTintsAndTilesets) {
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    // Variation 0 reads the columns numbered 1. Red 300 keeps its low byte, 300 - 256 = 44 = 0x2C,
    // green 20 is 0x14 and blue 10 is 0x0A, with the alpha byte at 0xFF.
    EXPECT_EQ(doodads.GetVariationColor(Code("DTrk"), 0), 0xFF2C140Au);
    // Variation 2 reads the columns numbered 3, where red is 7 and the other channels have no
    // column and count as 0.
    EXPECT_EQ(doodads.GetVariationColor(Code("DTrk"), 2), 0xFF070000u);
    // No columns were added for this variation, so the result is opaque black.
    EXPECT_EQ(doodads.GetVariationColor(Code("DTrk"), 1), 0xFF000000u);

    // The starting value is an arbitrary pattern. A row without a tint must return 0 and leave it
    // untouched, so a caller can preset its own colour.
    std::uint32_t colour = 0x12345678u;
    EXPECT_EQ(doodads.GetTint(Code("DTrk"), colour), 0);
    EXPECT_EQ(colour, 0x12345678u);
    EXPECT_EQ(doodads.GetTint(Code("DCcl"), colour), 1);
    // The tint cells also keep their low byte: 256 becomes 0x00, 128 becomes 0x80 and -1 becomes
    // 0xFF.
    EXPECT_EQ(colour, 0xFF0080FFu);

    // The cell is a set of letters: "AB" allows B but not C, "*" allows any letter tried, and an
    // empty cell allows none.
    EXPECT_TRUE(doodads.IsAllowedOnTileset(Code("DTrk"), 'B'));
    EXPECT_FALSE(doodads.IsAllowedOnTileset(Code("DTrk"), 'C'));
    EXPECT_TRUE(doodads.IsAllowedOnTileset(Code("DCcl"), 'C'));
    EXPECT_FALSE(doodads.IsAllowedOnTileset(Code("DXno"), 'A'));
}

// Covers the spellings that stand for no file: "none", "_", "-" and an empty cell.
TEST_F(PlacedTypeTablesTest, FileCellsCountAsSetUnlessTheyNameNothing) {
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    const DestructableDataTable& destructables = *GetDestructableDataTable();
    char text[260];
    EXPECT_FALSE(doodads.HasSpecialField10(Code("DTrk"), text, sizeof text));  // "none"
    // The cell text is copied out even when the answer is false, so callers have to go by the
    // return value and not by whether the buffer is empty.
    EXPECT_STREQ(text, "none");
    EXPECT_TRUE(doodads.HasSpecialField10(Code("DCcl"), text, sizeof text));
    EXPECT_FALSE(doodads.HasSpecialField10(Code("DXno"), text, sizeof text));  // "_"
    EXPECT_FALSE(doodads.HasSpecialField10(Code("DRqq"), text, sizeof text));  // empty
    EXPECT_TRUE(doodads.HasField20(Code("DTrk"), text, sizeof text));
    EXPECT_FALSE(doodads.HasField20(Code("DCcl"), text, sizeof text));

    // The flag picks the column: true reads altSpecialFile and false reads specialFile.
    EXPECT_TRUE(destructables.HasSpecialPath(Code("BGat"), true, text, sizeof text));
    EXPECT_STREQ(text, "gates\\gate_b");
    EXPECT_TRUE(destructables.HasSpecialPath(Code("BGat"), false, text, sizeof text));
    EXPECT_STREQ(text, "gates\\gate_a");
    EXPECT_FALSE(destructables.HasSpecialPath(Code("BCrt"), false, text, sizeof text));
    EXPECT_FALSE(destructables.HasField28(Code("BGat"), text, sizeof text));  // "-"
    EXPECT_TRUE(destructables.HasField28(Code("BCrt"), text, sizeof text));
    EXPECT_STREQ(text, "CrateBreak");
}

// Goes through the shared helpers instead of the tables' own methods, with one code from each
// table.
TEST_F(PlacedTypeTablesTest, BaseNamesAndSortsTypesThroughTheTables) {
    char name[64];
    EXPECT_EQ(CodeToDisplayName(Code("BGat"), name, sizeof name), 1);
    EXPECT_STREQ(name, "Gate");
    EXPECT_EQ(CodeToDisplayName(Code("DXno"), name, sizeof name), 1);
    EXPECT_STREQ(name, "Stone");
    // By the sort group, then the name.
    TypeCode codes[] = {Code("DTrk"), Code("DXno"), Code("DCcl")};
    // "cliffs" comes before "trees", so DCcl moves from last to first. DTrk and DXno share the
    // group "trees" and are ordered by name, Oak before Stone.
    SortDoodadCodes(codes, 3);
    EXPECT_EQ(codes[0], Code("DCcl"));
    EXPECT_EQ(codes[1], Code("DTrk"));
    EXPECT_EQ(codes[2], Code("DXno"));
}

}  // namespace
}  // namespace tessera
