/*
 * Checks the terrain groups through the records they produce, along with record matching, the page
 * of each edit mode and the terrain tool made from a choice. Most tests drive the groups by the
 * user's selections or by applied records, then read the result back with Choice, so one pass
 * covers both the group state and its translation into codes.
 */
#include "editor/app/palettes/terrain_palette_groups.h"

#include <gtest/gtest.h>

#include "editor/document/tool_record.h"

namespace tessera {
namespace {

const TypeCode kGrass = CodeFromString("Lgrs");
const TypeCode kDirt = CodeFromString("Ldrt");
const TypeCode kRock = CodeFromString("Lrok");
const TypeCode kCityCliff = CodeFromString("CLcl");
const TypeCode kDirtCliff = CodeFromString("CLdi");

class TerrainPaletteGroupsTest : public testing::Test {
  protected:
    // Index 2 is kRock among the tiles and index 1 is kDirtCliff among the cliff types; the
    // expectations below rely on this order.
    void SetUp() override { groups_.SetLists({kGrass, kDirt, kRock}, {kCityCliff, kDirtCliff}); }
    // Starts from a fresh record, so the values of groups that are off keep their unset state.
    ChoiceRecord Choice() const {
        ChoiceRecord record;
        groups_.GetChoice(record);
        return record;
    }

    TerrainPaletteGroups groups_;
};

// Tiles and cliffs can be on together, and the brushes replace both. Each comes back by its own
// check box, with the selection it had.
TEST_F(TerrainPaletteGroupsTest, CheckingTheBrushesClearsTilesAndCliffsAndRecheckingRestoresThem) {
    groups_.SelectTile(2);
    groups_.SelectCliffType(1);
    groups_.SelectCliffLevel(1);
    ASSERT_TRUE(groups_.IsGroupOn(kTileGroup));
    ASSERT_TRUE(groups_.IsGroupOn(kCliffGroup));

    groups_.SetGroupEnabled(kBrushGroup, true, true, true);
    EXPECT_FALSE(groups_.IsGroupOn(kTileGroup));
    EXPECT_FALSE(groups_.IsGroupOn(kCliffGroup));
    ChoiceRecord brushes = Choice();
    EXPECT_EQ(brushes.values[0], kChoiceValueUnset);
    EXPECT_EQ(brushes.values[2], kChoiceValueUnset);
    // The brush group had nothing remembered, so it takes its default, row 0.
    EXPECT_EQ(brushes.values[3], 0);

    groups_.SetGroupEnabled(kTileGroup, true, true, true);
    EXPECT_FALSE(groups_.IsGroupOn(kBrushGroup));
    EXPECT_EQ(Choice().values[0], static_cast<std::int32_t>(kRock));
    EXPECT_EQ(Choice().values[4], -1);
    // Tiles stay on here, since tiles and cliffs do not exclude each other.
    groups_.SetGroupEnabled(kCliffGroup, true, true, true);
    EXPECT_EQ(Choice().values[1], 1);
    EXPECT_EQ(Choice().values[2], static_cast<std::int32_t>(kDirtCliff));
}

TEST_F(TerrainPaletteGroupsTest, AGroupSwitchedOnWithNothingRememberedTakesItsDefault) {
    EXPECT_TRUE(groups_.IsNoChoice());
    groups_.SetGroupEnabled(kCliffGroup, true, true, true);
    EXPECT_FALSE(groups_.IsNoChoice());
    // The default is level 3, and the type reads 0 because no cliff type was selected.
    EXPECT_EQ(Choice().values[1], 3);
    EXPECT_EQ(Choice().values[2], 0);
    groups_.ClearChoice();
    EXPECT_TRUE(groups_.IsNoChoice());
}

TEST_F(TerrainPaletteGroupsTest, AppliedRecordsSetTheGroupsFromTheirValues) {
    ChoiceRecord empty;
    empty.kind = kChoiceTerrain;
    // With no tile, cliff type or brush in the record, the first tile of the list is chosen.
    groups_.ApplyChoice(empty);
    EXPECT_EQ(Choice().values[0], static_cast<std::int32_t>(kGrass));
    EXPECT_FALSE(groups_.IsGroupOn(kCliffGroup));

    ChoiceRecord action;
    action.kind = kChoiceTerrain;
    // Level 6 is stored as pressed button 1 and read back as 5 + 1.
    action.values[1] = 6;
    action.values[2] = static_cast<std::int32_t>(kCityCliff);
    groups_.ApplyChoice(action);
    EXPECT_FALSE(groups_.IsGroupOn(kTileGroup));
    const ChoiceRecord read = Choice();
    EXPECT_EQ(read.values[1], 6);
    EXPECT_EQ(read.values[2], static_cast<std::int32_t>(kCityCliff));
    EXPECT_TRUE(action.Matches(read));

    ChoiceRecord blight;
    blight.kind = kChoiceTerrain;
    blight.values[0] = static_cast<std::int32_t>(CodeFromString("BLIG"));
    groups_.ApplyChoice(blight);
    EXPECT_EQ(Choice().values[0], static_cast<std::int32_t>(CodeFromString("BLIG")));

    // A record of another kind changes nothing, so the tile group from the blight record is still
    // on.
    ChoiceRecord unit;
    unit.kind = kChoiceUnit;
    groups_.ApplyChoice(unit);
    EXPECT_TRUE(groups_.IsGroupOn(kTileGroup));
}

TEST(PaletteChoiceTest, ARecordMatchesAsAPatternAndTheModesMapToTheirPages) {
    ChoiceRecord pattern;
    pattern.kind = kChoiceDoodad;
    pattern.values[0] = 7;
    pattern.reals[1] = 1.5f;
    ChoiceRecord other = pattern;
    other.values[3] = 12;
    other.brushSize = 4;
    // The pattern leaves values[3] and the brush size unset, which accept anything. The reverse
    // fails because other demands 12 where the pattern has no value.
    EXPECT_TRUE(pattern.Matches(other));
    EXPECT_FALSE(other.Matches(pattern));
    other = pattern;
    other.reals[1] = 1.6f;
    EXPECT_FALSE(pattern.Matches(other));
    other = pattern;
    other.kind = kChoiceUnit;
    EXPECT_FALSE(pattern.Matches(other));

    // The page numbers differ from the modes only at 1 and 2, which are swapped; modes outside 0
    // to 4 give -1.
    const std::int32_t pages[] = {0, 2, 1, 3, 4};
    for (std::int32_t mode = 0; mode < 5; ++mode) EXPECT_EQ(PalettePageOfEditMode(mode), pages[mode]);
    EXPECT_EQ(PalettePageOfEditMode(-1), -1);
    EXPECT_EQ(PalettePageOfEditMode(5), -1);
}

TEST_F(TerrainPaletteGroupsTest, TheChoiceBecomesTheCombinedTerrainTool) {
    EXPECT_EQ(TerrainToolOfChoice(Choice()).type, kToolNone);
    groups_.SelectTile(1);
    groups_.SelectCliffType(0);
    ChoiceRecord choice = Choice();
    // The groups do not supply a brush size, so it is added to the record by hand.
    choice.brushSize = 3;
    const ToolRecord tool = TerrainToolOfChoice(choice);
    EXPECT_EQ(tool.type, kToolCombinedTerrain);
    EXPECT_EQ(tool.code, static_cast<std::int32_t>(kDirt));
    // No level was picked: 3 is the default the cliff group took when its type was selected.
    EXPECT_EQ(tool.secondValue, 3);
    EXPECT_EQ(tool.thirdValue, static_cast<std::int32_t>(kCityCliff));
    EXPECT_EQ(tool.heightOperation, kToolValueNone);
    EXPECT_EQ(tool.brushSize, 3);
}

}  // namespace
}  // namespace tessera
