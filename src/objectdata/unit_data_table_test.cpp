/*
 * Checks the unit table against a small standard data set whose rows are chosen to hit particular
 * branches: a plain unit (kfot), a hero (Kpal), buildings (hgrh, nmkt) and further-race units
 * (nwlf, nspd). The code zzzz stands for a type that does not exist. The tests reach the table
 * through its global accessor, and the last one goes through the common table interface and the
 * free lookup functions instead. Expected values are tied to the fixture's data, so a change there
 * has to be matched here.
 */
#include "objectdata/unit_data_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/c_random.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_fixture.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Units() dereferences the global table without a check, so the base fixture must have set it up
// before a test body runs.
class UnitDataTableTest : public testing::StandardDataTest {
  protected:
    UnitDataTable& Units() { return *GetUnitDataTable(); }
    std::string Name(const char* code) {
        // Filled beforehand so that an empty result proves GetName wrote to the buffer, as the
        // zzzz case needs.
        char buffer[64] = "junk";
        Units().GetName(Code(code), buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(UnitDataTableTest, SlotsReadTheirOwnFiles) {
    UnitDataTable& units = Units();
    // Slots are numbered from 0, so 58 makes 57 the last one, which is the highest that
    // GetFloatPairSum reads.
    EXPECT_EQ(units.GetSlotCount(), 58);
    EXPECT_EQ(units.CountTypes(false), units.GetRowCount());
    EXPECT_EQ(units.GetRowCount(), 6);
    EXPECT_EQ(units.GetCodeAt(1), Code("Kpal"));
    // One past the last of the six rows: the index is answered with 0.
    EXPECT_EQ(units.GetCodeAt(6), 0u);
    EXPECT_EQ(units.GetLevel(Code("Kpal")), 5);
    EXPECT_TRUE(units.IsBuilding(Code("nmkt")));
    EXPECT_EQ(units.GetFloatPairSum(Code("kfot"), 1), 0.0f);   // -16 + 16
    EXPECT_EQ(units.GetFloatPairSum(Code("kfot"), 2), 16.5f);  // -8 + 24.5
    EXPECT_EQ(units.GetTintColor(Code("kfot")), 0xFFFF802Cu);
    char path[64];
    units.GetModelPath(Code("kfot"), path, sizeof path);
    EXPECT_STREQ(path, "units\\kindred\\footman.model");
}

TEST_F(UnitDataTableTest, NamesComeFromTheNameListOrTheNameKeyWithTheirSuffix) {
    EXPECT_EQ(Name("kfot"), "Footman");
    EXPECT_EQ(Name("Kpal"), "Arlen the Bold");  // name list; a suffix that starts with a space
    EXPECT_EQ(Name("nwlf"), "Wolf Alpha");      // the separator first
    // An unknown type gives an empty name, not leftover text.
    EXPECT_EQ(Name("zzzz"), "");
    UnitDataTable& units = Units();
    // The list has three names, yet GetName above shows the first one only.
    EXPECT_EQ(units.CountNameListEntries(Code("Kpal")), 3);
    char tooltip[64];
    units.GetTooltip(Code("kfot"), tooltip, sizeof tooltip);
    EXPECT_STREQ(tooltip, "Train a Footman\nStrong.");
    units.GetTooltip(Code("Kpal"), tooltip, sizeof tooltip);  // the second key when the first is missing
    EXPECT_STREQ(tooltip, "Hero");
}

// The hero rows imply 2.75 gold and 0.5 lumber per level on bases of 10 and 4. Level 2 is the
// telling case: applying the factor before truncation would give 438 gold and 89 lumber instead of
// 436 and 88.
TEST_F(UnitDataTableTest, HeroCostsTruncateTheBracketBeforeTheFactor) {
    UnitDataTable& units = Units();
    struct Case {
        const char* code;
        int level;
        std::int32_t gold;
        std::int32_t lumber;
    };
    // Gold factor 3, lumber factor 2. A non-hero pays its plain cost at every level.
    const Case cases[] = {
        {"kfot", 1, 100, 20},
        {"kfot", 9, 100, 20},
        {"Kpal", 1, 400 + 3 * 10, 80 + 2 * 4},
        {"Kpal", 2, 400 + 3 * 12, 80 + 2 * 4},  // 12.75 and 4.5 truncated
        {"Kpal", 3, 400 + 3 * 15, 80 + 2 * 5},  // 15.5 and 5.0
    };
    for (const Case& c : cases) {
        // The code and level are streamed into the message because a failure inside the loop would
        // not otherwise show which row it came from.
        EXPECT_EQ(units.GetGoldCost(Code(c.code), c.level), c.gold) << c.code << " " << c.level;
        EXPECT_EQ(units.GetLumberCost(Code(c.code), c.level), c.lumber) << c.code << " " << c.level;
    }
    EXPECT_TRUE(IsHeroCode(Code("Kpal")));
    EXPECT_FALSE(IsHeroCode(Code("kfot")));
}

TEST_F(UnitDataTableTest, RacesCompareWithoutCase) {
    UnitDataTable& units = Units();
    struct Case {
        const char* code;
        int race;
    };
    // Covers the three outcomes: a main race by position, the shared index 5 for further races,
    // and -1 for a type that does not exist.
    for (const Case c : {Case{"kfot", 0}, Case{"Kpal", 0}, Case{"hgrh", 3}, Case{"nspd", 5}, Case{"nmkt", 5},
                         Case{"zzzz", -1}}) {
        EXPECT_EQ(units.GetRaceIndex(Code(c.code)), c.race) << c.code;
    }
    EXPECT_TRUE(units.IsOtherRace(Code("nwlf")));
    // The wolf shares index 5 but has another of the further race names, which the index alone
    // cannot show.
    EXPECT_FALSE(units.IsThirdFurtherRace(Code("nwlf")));
    char text[64];
    EXPECT_EQ(units.GetRaceSizeText(Code("kfot"), text, sizeof text, false), 1);
    EXPECT_STREQ(text, "Medium");
    EXPECT_EQ(units.GetRaceSizeText(Code("hgrh"), text, sizeof text, false), 1);
    EXPECT_STREQ(text, "Large hollow building");  // footprint 4 is above the threshold
    EXPECT_EQ(units.GetRaceSizeText(Code("hgrh"), text, sizeof text, true), 1);
    EXPECT_STREQ(text, "Rooted hollow building");
    // A building whose race index is 5 has no row among the building texts, so nothing is written.
    EXPECT_EQ(units.GetRaceSizeText(Code("nmkt"), text, sizeof text, false), 0);
}

TEST_F(UnitDataTableTest, AbilityListsMatchEntriesAndTheirBaseAbilities) {
    UnitDataTable& units = Units();
    EXPECT_EQ(units.GetListCode(Code("kfot"), 0), Code("Adef"));
    EXPECT_EQ(units.GetListCode(Code("kfot"), 1), Code("Acrt"));
    // The position after the last entry gives 0, which is what ends the loop in HasAbility.
    EXPECT_EQ(units.GetListCode(Code("kfot"), 2), 0u);
    EXPECT_TRUE(units.HasAbility(Code("kfot"), Code("Adef")));
    EXPECT_FALSE(units.HasAbility(Code("kfot"), Code("Abgl")));
    // A listed ability derived from the root ability counts as the root ability.
    EXPECT_TRUE(units.HasAbilityAroo(Code("nwlf")));
    EXPECT_FALSE(units.HasAbilityAroo(Code("nspd")));
    // Hero positions: all five are examined past an empty one; the sixth is never read.
    EXPECT_TRUE(units.HasAvulOrAneu(Code("Kpal")));
    EXPECT_FALSE(units.HasArglOrArgd(Code("Kpal")));
    // Shows the gap that the hero search above had to step over.
    EXPECT_EQ(units.GetHeroListCode(Code("Kpal"), 2), 0u);
    EXPECT_EQ(units.GetAbglOrAbgsValue(Code("hgrh")), 3.5f);
    // Neither ability is listed, so the float default comes back without a look at the ability
    // table.
    EXPECT_EQ(units.GetAbglOrAbgsValue(Code("kfot")), 0.0f);
}

TEST_F(UnitDataTableTest, WordsTilesetsAndFileSlots) {
    UnitDataTable& units = Units();
    EXPECT_TRUE(units.Field11HasWord(Code("kfot"), 3));   // worker
    EXPECT_FALSE(units.Field11HasWord(Code("kfot"), 1));  // air
    EXPECT_TRUE(units.Field11HasWord(Code("kfot"), 7));   // no such word: the empty one
    EXPECT_TRUE(units.Field39IsFixedText(Code("nspd")));
    EXPECT_TRUE(units.IsAllowedOnTileset(Code("kfot"), 'Q'));
    EXPECT_TRUE(units.IsAllowedOnTileset(Code("nwlf"), 'B'));
    EXPECT_FALSE(units.IsAllowedOnTileset(Code("nwlf"), 'C'));
    char file[64];
    EXPECT_TRUE(units.GetFile22Or23(Code("kfot"), file, sizeof file, false));
    EXPECT_STREQ(file, "shadows\\small");
    EXPECT_FALSE(units.GetFile22Or23(Code("Kpal"), file, sizeof file, false));  // the none text
    EXPECT_TRUE(units.GetFile22Or23(Code("nmkt"), file, sizeof file, false));
    EXPECT_STREQ(file, "shadows\\market");
    // The same building as above, now forced to the unit shadow column, which holds no usable file
    // for it.
    EXPECT_FALSE(units.GetFile22Or23(Code("nmkt"), file, sizeof file, true));
}

// An empty candidate list must not advance the shared generator, or later random results would
// shift. The first draw after a reset is recorded, the generator is reset again, two picks without
// candidates are made, and the next draw has to equal the recorded one.
TEST_F(UnitDataTableTest, RandomPicksDrawOnlyWhenThereIsACandidate) {
    UnitDataTable& units = Units();
    ResetCRandomGenerator();
    // The wide range makes an accidental match between two different draws unlikely.
    const std::int32_t firstDraw = CRandomIntInRange(0, 1 << 14);
    ResetCRandomGenerator();
    EXPECT_EQ(units.PickRandomUnit(7, 'A'), 0u);
    EXPECT_EQ(units.PickRandomBuilding('Q'), 0u);
    EXPECT_EQ(CRandomIntInRange(0, 1 << 14), firstDraw);  // nothing was drawn
    // Repeated because each pick is random. Where two types qualify either is accepted, so the
    // loop checks that no wrong type appears, not that both do.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(units.PickRandomUnit(3, 'C'), Code("nspd"));  // the wolf lives on A and B only
        const TypeCode pick = units.PickRandomUnit(3, 'A');
        EXPECT_TRUE(pick == Code("nwlf") || pick == Code("nspd"));
        EXPECT_EQ(units.PickRandomBuilding('A'), Code("nmkt"));
    }
}

TEST_F(UnitDataTableTest, AlternateFormsAndProfileCodeLists) {
    UnitDataTable& units = Units();
    EXPECT_EQ(units.GetAlternateForm(Code("kwar")), Code("kwrr"));
    EXPECT_EQ(units.GetAlternateForm(Code("kwrr")), Code("kwar"));
    EXPECT_EQ(units.GetAlternateForm(Code("kfot")), 0u);
    // The preset -1 shows whether the count was written: 3 replaces it on a match, and it survives
    // the lookup that finds no row.
    std::int32_t count = -1;
    EXPECT_EQ(units.GetFormRequirement(Code("hbox"), &count), Code("Rhbx"));
    EXPECT_EQ(count, 3);
    count = -1;
    EXPECT_EQ(units.GetFormRequirement(Code("kfot"), &count), 0u);
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(units.IsSecondForm(Code("kwrr")));
    EXPECT_FALSE(units.IsSecondForm(Code("kwar")));
    EXPECT_EQ(units.CountListCodes(Code("kfot"), 0), 2);
    EXPECT_EQ(units.GetListCodeAt(Code("kfot"), 0, 1), Code("hgrh"));
    // The reverse of the line above: from the listed code back to the type that lists it. Nothing
    // lists kfot, hence 0.
    EXPECT_EQ(units.FindTypeListing(Code("hgrh"), 0), Code("kfot"));
    EXPECT_EQ(units.FindTypeListing(Code("kfot"), 0), 0u);
    EXPECT_TRUE(IsGoldMineCode(Code("egol")));
    EXPECT_TRUE(IsCodeNwgt(Code("nwgt")));
    EXPECT_TRUE(IsCodeUgol(Code("ugol")));
    EXPECT_FALSE(IsCodeUgol(Code("egol")));
}

TEST_F(UnitDataTableTest, BaseReadsNamesSortFieldsAndFieldValues) {
    const ObjectDataTableInterface* const units = GetObjectDataTable(ObjectDataTableKind::kUnit);
    // A fatal check, since the pointer is dereferenced further down.
    ASSERT_NE(units, nullptr);
    char text[32];
    EXPECT_TRUE(units->GetCategoryText(Code("nwlf"), text, sizeof text));
    EXPECT_STREQ(text, "creep");
    // The sort number of a unit is its level, reached here through the virtual override.
    EXPECT_EQ(units->GetSortInteger(Code("Kpal")), 5);
    // The same function serves unit, item and ability codes, and an unknown code reads as 0.
    EXPECT_EQ(GetObjectFieldValue("kfot", "goldCost"), 100.0f);
    EXPECT_EQ(GetObjectFieldValue("iamu", "levelClass"), 2.0f);
    EXPECT_EQ(GetObjectFieldValue("Abgl", "effectArea"), 3.5f);
    EXPECT_EQ(GetObjectFieldValue("zzzz", "goldCost"), 0.0f);
    EXPECT_TRUE(CodeToDisplayName(Code("Kpal"), text, sizeof text));
    EXPECT_STREQ(text, "Arlen the Bold");
}

}  // namespace
}  // namespace tessera
