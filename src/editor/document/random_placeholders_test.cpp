/*
 * Tests the row, column and kind rules of random groups, and how placeholders resolve by level and
 * by list. The group tests build a MapInfo in memory through Group and need no object data. The
 * level tests run on a fixture with a rewritten level table, in which the levels asked for have a
 * single unit each, so random picks have a fixed answer.
 */
#include "editor/document/random_placeholders.h"

#include <gtest/gtest.h>

#include "objectdata/object_data_fixture.h"
#include "world/map/map_info.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// Makes a group with a unit column and a building column and one row per chance. The unit code
// grows by one per row, so rows can be told apart in column 0; column 1 holds the same building
// throughout.
RandomGroup Group(const std::int32_t id, const std::vector<std::int32_t>& chances) {
    RandomGroup group;
    group.id = id;
    group.columnCount = 2;
    group.columnKind[0] = kPlacedUnit;
    group.columnKind[1] = kPlacedBuilding;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        RandomGroupRow row;
        row.chance = chances[i];
        row.code[0] = CodeFromString("hfoo") + static_cast<TypeCode>(i);
        row.code[1] = CodeFromString("htow");
        group.rows.push_back(row);
    }
    return group;
}

TEST(RandomGroupTest, ARollPicksTheRowWhoseRunningChanceItReachesAndRowZeroBeyondThemAll) {
    const RandomGroup group = Group(5, {30, 20});
    struct Case {
        std::int32_t roll;
        std::int32_t row;
    };
    // The running sums are 30 and 50. Roll 30 still belongs to row 0 because reaching the sum is
    // enough, 31 is the first to need row 1, and 51 and 99 lie past both rows and fall back to row
    // 0.
    for (const Case& c : {Case{1, 0}, Case{30, 0}, Case{31, 1}, Case{50, 1}, Case{51, 0}, Case{99, 0}})
        EXPECT_EQ(RandomGroupRowAt(group, c.roll), c.row) << c.roll;
    // Chances of 50 in total are raised to 100, while a total of 150 is kept.
    EXPECT_EQ(RandomGroupRollRange(group), 100);
    EXPECT_EQ(RandomGroupRollRange(Group(5, {100, 50})), 150);
    // A group without rows still answers 0 and reads no row.
    EXPECT_EQ(RandomGroupRowAt(Group(5, {}), 7), 0);
}

TEST(RandomGroupTest, AGroupGivesItsColumnsCodesAndNothingOutsideThem) {
    MapInfo info;
    // With a single row every roll lands on row 0, so the expected codes do not depend on the
    // random numbers.
    info.randomGroups.push_back(Group(5, {100}));
    EXPECT_EQ(PickRandomGroupObject(info, 5, 0), CodeFromString("hfoo"));
    EXPECT_EQ(PickRandomGroupObject(info, 5, 1), CodeFromString("htow"));
    EXPECT_EQ(PickRandomGroupObject(info, 5, 2), 0u) << "a column equal to the count";
    EXPECT_EQ(PickRandomGroupObject(info, 5, -1), 0u);
    EXPECT_EQ(PickRandomGroupObject(info, 6, 0), 0u) << "no such group";
}

TEST(RandomGroupTest, APlaceholderMustReferToAColumnOfItsOwnKind) {
    MapInfo info;
    info.randomGroups.push_back(Group(5, {100}));
    struct Case {
        TypeCode code;
        std::int32_t kind;
        std::int32_t group;
        std::int32_t column;
        bool passes;
    };
    // Column 0 holds units and column 1 buildings, so the same column passes for one placeholder
    // and fails for another. Column 2 equals the column count, and group 9 does not exist. The
    // last case passes with a bad group and column because a placeholder set by level does not use
    // them.
    for (const Case& c : {Case{kRandomUnitCode, kRandomKindGroup, 5, 0, true},
                          Case{kRandomUnitCode, kRandomKindGroup, 5, 1, false},
                          Case{kRandomBuildingCode, kRandomKindGroup, 5, 1, true},
                          Case{kRandomItemCode, kRandomKindGroup, 5, 0, false},
                          Case{kRandomUnitCode, kRandomKindGroup, 5, 2, false},
                          Case{kRandomUnitCode, kRandomKindGroup, 9, 0, false},
                          Case{kRandomUnitCode, kRandomKindLevel, 9, 7, true}}) {
        PlacedObjectSettings settings;
        settings.randomKind = c.kind;
        settings.randomLevel = 4;
        settings.randomGroup = c.group;
        settings.randomColumn = c.column;
        // The plain check has to run first, since the validating form changes the settings when
        // the reference fails.
        EXPECT_EQ(CheckPlaceholderReference(info, c.code, settings), c.passes);
        EXPECT_EQ(ValidatePlaceholderReference(info, c.code, settings), c.passes);
        // A reference that fails is cleared; one that passes stays.
        EXPECT_EQ(settings.randomKind, c.passes ? c.kind : 0);
        EXPECT_EQ(settings.randomLevel, c.passes ? 4 : 0);
    }
}

// The small object data set with its spider raised to level 10.
class LevelTenUnitTest : public testing::StandardDataTest {
  protected:
    // The base set-up runs first; run afterwards, it could put its own levels back over this
    // table.
    void SetUp() override {
        StandardDataTest::SetUp();
        WriteTable(object_data_names::kUnitFiles[2], {{"unitId", "level"},
                                                      {"kfot", "2"},
                                                      {"Kpal", "5"},
                                                      {"nwlf", "3"},
                                                      {"nspd", "10"},
                                                      {"nmkt", "1"},
                                                      {"hgrh", "1"}});
    }
};

TEST_F(LevelTenUnitTest, ALevelCodeGivesAUnitOfItsLevelAndTheLastLevelCharacterIsTen) {
    MapInfo info;
    info.tilesetLetter = 'A';
    PlacedObjectSettings settings;
    settings.randomKind = kRandomKindList;
    // The level is one character, and ':' follows '9' in ASCII: ':' - '0' is 58 - 48 = 10. It
    // stands for level 10, which two digits could not express in a four-character code.
    settings.randomList = {{CodeFromString("YYU:"), 100}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ResolvePlaceholder(info, kRandomUnitCode, settings), CodeFromString("nspd"));
    // The digit 3 asks for level 3, which only nwlf has in the table above.
    settings.randomList = {{CodeFromString("YYU3"), 100}};
    EXPECT_EQ(ResolvePlaceholder(info, kRandomUnitCode, settings), CodeFromString("nwlf"));
    // By level, the placeholder's own level word.
    settings.randomKind = kRandomKindLevel;
    // The list from the step before is still in the settings, but with the kind set to level it is
    // ignored: the answer is the level 10 spider, not the wolf.
    settings.randomLevel = 10;
    EXPECT_EQ(ResolvePlaceholder(info, kRandomUnitCode, settings), CodeFromString("nspd"));
    // Any other kind letter is a code like any other, shown as itself; an empty list shows none.
    settings.randomKind = kRandomKindList;
    // YYX3 is not taken for a level code, so ResolvePlaceholder returns the picked code without
    // looking for a type.
    settings.randomList = {{CodeFromString("YYX3"), 100}};
    EXPECT_EQ(ResolvePlaceholder(info, kRandomUnitCode, settings), CodeFromString("YYX3"));
    settings.randomList.clear();
    EXPECT_EQ(ResolvePlaceholder(info, kRandomUnitCode, settings), 0u);
}

}  // namespace
}  // namespace tessera
