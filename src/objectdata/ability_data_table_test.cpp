/*
 * Runs the ability, upgrade and item tables and the ability row reader against a shared fixture's
 * small data set. The expected values are tied to that data, so changing its rows or profile texts
 * means changing them here too. The last test also releases the shared ability table, after its
 * row objects have gone out of scope.
 */
#include "objectdata/ability_data_table.h"

#include <gtest/gtest.h>

#include <string>

#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_fixture.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

using AbilityAndItemTest = testing::StandardDataTest;

TEST_F(AbilityAndItemTest, AbilityProfileKeysFallBackToTheBaseAbility) {
    const AbilityDataTable& abilities = *GetAbilityDataTable();
    EXPECT_EQ(abilities.GetBaseCode(Code("Acrt")), Code("Aroo"));
    // A code without a row has no base, which is the 0 that ends the fallback in KeySection.
    EXPECT_EQ(abilities.GetBaseCode(Code("zzzz")), 0u);
    struct Case {
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"Adef", "Defend"},
        {"Acrt", "Root (rooted)"},   // name and suffix from the base's section
        {"Aano", "Ability (Aano)"},  // its own base, no name: the fallback text
    };
    for (const Case& c : cases) {
        // Starting from junk text shows that GetName really writes the buffer in each case.
        char name[64] = "junk";
        abilities.GetName(Code(c.code), name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.code;
    }
    // One key, two outcomes: Acrt has a different base to fall back on, while Aano is its own base
    // and so has no second section to try.
    EXPECT_TRUE(abilities.HasProfileKey(Code("Acrt"), "TargetArt"));
    EXPECT_FALSE(abilities.HasProfileKey(Code("Aano"), "TargetArt"));
    EXPECT_EQ(abilities.GetButtonPosition(Code("Adef")), 5);  // column 2 + 3 x row 1
    char text[64];
    abilities.GetText6Or3(Code("Adef"), text, sizeof text);
    EXPECT_STREQ(text, "art\\defend");
    abilities.GetText5Or4(Code("Acrt"), text, sizeof text);
    EXPECT_STREQ(text, "art\\root_target");
    // Acrt has at least one of the two keys, if only through its base; Adef has neither.
    EXPECT_TRUE(abilities.HasKey4Or5(Code("Acrt")));
    EXPECT_FALSE(abilities.HasKey4Or5(Code("Adef")));
    // Without an icon key the alternative icon key is read.
    abilities.GetIconPath(Code("Acrt"), text, sizeof text);
    EXPECT_STREQ(text, "icons\\root_off");
    // 1.25 and 3.5 have exact binary forms, so these values can be compared without a tolerance.
    EXPECT_EQ(abilities.GetAbglOrAbgsFloat(false), 1.25f);
}

TEST_F(AbilityAndItemTest, UpgradeTextsAndKeysAreKeptPerLevel) {
    const UpgradeDataTable& upgrades = *GetUpgradeTypeDataTable();
    char name[64];
    // Level index 1 is the second entry of the name list.
    upgrades.GetName(Code("Rkrg"), 1, name, sizeof name);
    EXPECT_STREQ(name, "Steel Blades");
    char key[16];
    char other[16];
    UpgradeDataTable::FormatLevelKey(0, key, sizeof key);
    UpgradeDataTable::FormatLevelKey(-1, other, sizeof other);
    EXPECT_STREQ(key, "Effect");
    EXPECT_STREQ(other, key);
    EXPECT_TRUE(upgrades.HasLevelKey(Code("Rkrg"), 1));
    // Level 2 has a key, but it is not below the level count.
    EXPECT_FALSE(upgrades.HasLevelKey(Code("Rkrg"), 2));
    // Level and index are separate: this asks for the second entry of level 1's list. The next
    // check asks for a level without a key and gets 0.
    EXPECT_EQ(upgrades.GetLevelCode(Code("Rkrg"), 1, 1), Code("Rghi"));
    EXPECT_EQ(upgrades.GetLevelCode(Code("Rkrg"), 5, 0), 0u);
    struct Case {
        const char* code;
        int race;
    };
    // One case for each way out of the lookup: the first list, the first name of the second list,
    // its other names, and no match.
    for (const Case c : {Case{"Rkrg", 0}, Case{"Rwld", 4}, Case{"Rbst", 6}, Case{"Rnon", -2}}) {
        EXPECT_EQ(upgrades.GetRaceIndex(Code(c.code)), c.race) << c.code;
    }
}

TEST_F(AbilityAndItemTest, ItemsNameDescribeAndPickByLevelClass) {
    const ItemDataTable& items = *GetItemDataTable();
    EXPECT_EQ(items.CountTypes(false), 3);
    char text[64];
    items.GetName(Code("ihpt"), text, sizeof text);
    EXPECT_STREQ(text, "Potion");
    items.GetDescription(Code("ihpt"), text, sizeof text);
    EXPECT_STREQ(text, "Heals fast");
    // No item has this class, so there is nothing to pick and the code is 0.
    EXPECT_EQ(items.PickRandomItem(7), 0u);
    EXPECT_EQ(items.PickRandomItem(1), Code("ihpt"));
    // Two items share this class and the pick is random, so either one passes.
    const TypeCode pick = items.PickRandomItem(2);
    EXPECT_TRUE(pick == Code("iamu") || pick == Code("iclk"));
}

TEST_F(AbilityAndItemTest, AbilityRowsReadByColumnAndLevelsClampToThree) {
    {
        const AbilityDataRow root(CodeFromString("Abgl"));
        EXPECT_EQ(root.GetReal("effectArea"), 3.5f);
        EXPECT_STREQ(root.GetString("baseAbility"), "Abgl");
        // The row exists but the column does not; the next object tests the reverse, a real column
        // on a code without a row.
        EXPECT_EQ(root.GetInt("nosuch"), 0);
        const AbilityDataRow missing(CodeFromString("Azzz"));
        EXPECT_EQ(missing.GetInt("levels"), 0);
        EXPECT_EQ(missing.GetReal("levels"), 0.0f);
        EXPECT_EQ(missing.GetString("baseAbility"), nullptr);
    }
    // The braces above end both rows first, since they hold pointers into the table that is freed
    // here.
    ReleaseAbilityData();
    struct Case {
        int level;
        int picked;
    };
    // Covers both ends and beyond: -4 and 0 rise to 1, and 7 drops to 3. The values passed to
    // PickLevelValue equal their levels, so one expected number serves both checks.
    for (const Case c : {Case{-4, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
        EXPECT_EQ(ClampLevel(c.level), c.picked);
        EXPECT_EQ(PickLevelValue(c.level, 1, 2, 3), c.picked) << c.level;
    }
}

}  // namespace
}  // namespace tessera
