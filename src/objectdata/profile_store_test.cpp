/*
 * Runs the object profile readers and the UI records built on them against two small profile files
 * that the fixture writes before each test. The readers are called first with plain keys, list
 * entries and levels, then placeholder expansion, then a change file that overrides and extends
 * the sections. The last two tests go through the ability and type records, which take their
 * values from the same files. Several expected values therefore depend on exact lines in SetUp, so
 * changing a key there can alter tests far below.
 */
#include "objectdata/profile_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/key_value_file.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

class ProfileStoreTest : public testing::GameDataTest {
  protected:
    void SetUp() override {
        // Has to come first, as the rest of this method writes files and replaces service
        // callbacks on top of what the base fixture prepares.
        GameDataTest::SetUp();
        // Two of the profile files; the store skips the others.
        WriteFile("text/units.txt",
                  "[kfot]\n"
                  "Name=Footman\n"
                  "Numbers=12,-5,x7,34,56\n"
                  "Mixed=1a\n"
                  "Missiles=arrows\\a,arrows\\b,arrows\\c\n"
                  "Radius=120.5\n"
                  "Portraits=portraits\\footman\n"
                  "Requires=khal,kbar\n"
                  "TrainLevels=2\n"
                  "Trains=kwkr\n"
                  "Trains1=kwkr,karc\n"
                  "[nwlf]\n"
                  "Name=Wolf\n"
                  "Icon=icon_wolf\n");
        // The quotes in TooltipLong keep a placeholder's commas inside one entry, so the key has
        // three entries and not one per comma. Art3, Art2 and Art1 differ in their count keys,
        // which decide how "Requires2" is read.
        WriteFile("text/abilities.txt",
                  "[Adef]\n"
                  "Name=Defend,Guard,Bulwark\n"
                  "Tooltip=Defend\n"
                  "TooltipLong=\"Blocks <kfot,hitPoints> damage\",\"Reflects <Abgl,effectArea,%>%\","
                  "\"Cut <kfot,hitPoints\"\n"
                  "Hotkey=68\n"
                  "RequiresCount=2\n"
                  "Requires=Adef\n"
                  "RequiresLevel=2\n"
                  "Requires1=Adef,Aroo\n"
                  "RequiresLevel1=3,1\n"
                  "CasterTagCount=2\n"
                  "CasterTags=chest\n"
                  "GlobalMessage=The line holds\n"
                  "[Aroo]\n"
                  "Name=Root\n"
                  "[Art3]\n"
                  "RequiresCount=3\n"
                  "Requires1=Adef\n"
                  "Requires2=Aroo\n"
                  "[Art2]\n"
                  "RequiresCount=3\n"
                  "Requires2Count=1\n"
                  "Requires2=Aroo\n"
                  "[Art1]\n"
                  "Requires=Adef\n"
                  "Requires2=Aroo\n");
        // Answers every lookup with the same heading and ignores the name asked for, which makes
        // the first line of the requirements text predictable.
        objectData_.getDefinitionString = [](const char*, char* out, const std::size_t size) {
            std::snprintf(out, size, "%s", "Requires:");
            return 1;
        };
        // Records code and text as one string, so a single comparison shows both that the
        // registration took place and what it carried.
        objectData_.registerTypeText = [this](const TypeCode code, const char* text) {
            registered_ = CodeChars(code).c_str() + std::string("=") + text;
        };
    }
    std::string registered_;
};

TEST_F(ProfileStoreTest, TypeIntegersAreNumbersOrTheirFirstCharacter) {
    struct Case {
        int index;
        std::int32_t value;
    };
    // Entry 1 is "-5": the minus sign is not a digit, so the result is the character code of '-'
    // and not the number -5.
    for (const Case c : {Case{0, 12}, Case{1, '-'}, Case{2, 'x'}, Case{3, 34}}) {
        EXPECT_EQ(GetTypeProfileInt("kfot", "Numbers", c.index), c.value) << c.index;
    }
    EXPECT_EQ(GetTypeProfileInt("kfot", "Missing", 0), 0);
    EXPECT_EQ(GetTypeProfileInt("kfot", "Mixed", 0), '1') << "a digit followed by a letter is no number";
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Pair 1 covers entries 2 and 3, "x7" and "34".
    GetTypeProfileIntPair("kfot", "Numbers", 1, first, second);
    EXPECT_EQ(first, 0);  // "x7" is no number for GetProfileInt
    EXPECT_EQ(second, 34);
    EXPECT_STREQ(GetProfileString("kfot", "Missiles", 9), "arrows\\c");  // clamped to the last entry
    EXPECT_EQ(GetProfileString("kfot", "Missing"), nullptr);
    EXPECT_STREQ(GetTypeProfileString("kfot", "Missing"), "");
    EXPECT_EQ(GetProfileCode("kfot", "Requires", 1), Code("kbar"));
    EXPECT_EQ(GetProfileValueCount("kfot", "Trains", 1), 2);  // the level key "Trains1"
    std::vector<std::int32_t> ints;
    // The list reader follows the digits-or-first-character rule, so "-5" and "x7" come back as
    // '-' and 'x', where GetProfileInt gives 0 for "x7".
    GetProfileIntList("kfot", "Numbers", ints);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{12, '-', 'x', 34, 56}));
    // The vector still holds the five earlier values here, so an empty result shows that the
    // reader replaces the contents even when the key is missing.
    GetProfileIntList("kfot", "Missing", ints);
    EXPECT_TRUE(ints.empty());
}

TEST_F(ProfileStoreTest, PlaceholdersExpandToNumbersAndNeverGrowTheText) {
    struct Case {
        const char* source;
        const char* expanded;
    };
    // In the second case the placeholder yields 350 and the last '%' is ordinary text after it. In
    // the fourth, an unknown type and field still count as a number, 0.
    const Case cases[] = {
        {"Blocks <kfot,hitPoints> damage", "Blocks 420 damage"},
        {"Reflects <Abgl,effectArea,%>%", "Reflects 350%"},
        {"Cut <kfot,hitPoints", "Cut "},  // no closing '>': nothing is written
        {"<zzzz,nothing>!", "0!"},
        {"<kfot,hitPoints,x>", "420"},  // a mark other than '%' is skipped
        {"<a>", ""},
        {"<kfot,hitPoints>", "420"},
    };
    for (const Case& c : cases) {
        // The buffer has exactly the source's length plus the terminator and is filled with '#',
        // so a result that was left unterminated would not compare equal.
        std::vector<char> out(std::strlen(c.source) + 1, '#');
        ExpandPlaceholders(c.source, out.data(), out.size());
        EXPECT_STREQ(out.data(), c.expanded) << c.source;
    }
    // Bounded by the source's length: "<kfot,hitPoints>" is long enough, "<k,x>" holds one digit.
    char small[6];
    // The source is far longer than six bytes, yet "350" fits: the size limits what is written,
    // not what is read.
    ExpandPlaceholders("<Abgl,effectArea,%>", small, sizeof small);
    EXPECT_STREQ(small, "350");
}

TEST_F(ProfileStoreTest, TheMapsChangesComeFirstAndCustomSectionsReadTheirBase) {
    {
        // Builds a change file in memory with one custom object based on "nwlf" and one changed
        // standard object, then loads it as the map's changes. The store can go out of scope
        // afterwards because the readers work from the loaded file.
        ObjectModStore store;
        const TypeCode custom = store.AddCustom(CodeFromString("nwlf"));
        store.SetStringField(custom, CodeFromString("unam"), "Dire Wolf");
        store.SetStringField(CodeFromString("kfot"), CodeFromString("unam"), "Pikeman");
        platform::objects::MemoryStream stream;
        ASSERT_TRUE(store.WriteStream(stream));
        WriteFile("map.changes", std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length()));
        ASSERT_EQ(GetMapObjectData()->LoadMapChanges(), 1);
    }
    EXPECT_STREQ(GetProfileString("kfot", "Name"), "Pikeman");
    // "n000" is the code the first custom object based on "nwlf" receives; it has no section of
    // its own in the profile files.
    EXPECT_STREQ(GetProfileString("n000", "Name"), "Dire Wolf");
    EXPECT_STREQ(GetProfileString("n000", "Icon"), "icon_wolf");  // no field: the base's section
    // "kfot" has a changed name, but its other keys are still read from the profile file.
    EXPECT_EQ(GetProfileValueCount("kfot", "Numbers"), 5);
    char level[16];
    // 23 splits into the tens text "XX" and the units text "III"; for 0 both parts are empty.
    GetLevelNumberText(23, level, sizeof level);
    EXPECT_STREQ(level, "XXIII");
    GetLevelNumberText(0, level, sizeof level);
    EXPECT_STREQ(level, "");
    GetLevelNumberText(100, level, sizeof level);
    EXPECT_STREQ(level, "100");
}

TEST_F(ProfileStoreTest, RecordsAreMadeOnceAndPickTheLastLevelOrEntry) {
    // The same pointer must come back on the second call, since callers may change a record
    // through it and expect later readers to see that.
    AbilityUIRecord* const defend = GetAbilityUIRecord(Code("Adef"));
    EXPECT_EQ(GetAbilityUIRecord(Code("Adef")), defend);
    // Name levels count from 0, so level 1 is the second entry, and level 7 falls back to the last
    // of the three.
    EXPECT_STREQ(AbilityUI::GetName(Code("Adef"), 1), "Guard");
    EXPECT_STREQ(AbilityUI::GetName(Code("Adef"), 7), "Bulwark");
    EXPECT_STREQ(AbilityUI::GetName(Code("Anon"), 0), object_data_names::kAbilityDefaultTextA);
    EXPECT_STREQ(AbilityUI::GetButtonArt(Code("Adef")), object_data_names::kAbilityDefaultTextA);  // no key
    EXPECT_STREQ(AbilityUI::GetTargetAttach(Code("Adef")), object_data_names::kAbilityDefaultTextC);
    EXPECT_STREQ(AbilityUI::GetTooltipText(Code("Adef"), 1), "Reflects 350%");
    EXPECT_STREQ(AbilityUI::GetTooltipText(Code("Adef"), 5), "Cut ");
    // The key holds 68, all digits, so it is read as a number, which is the code of 'D'. Level 3
    // falls back to the only entry.
    EXPECT_EQ(AbilityUI::GetHotkey(Code("Adef"), 3), 'D');
    // Tags: two levels from the count key, the second holding only the default tag.
    ASSERT_EQ(defend->levelTags[0].size(), 2u);
    EXPECT_EQ(defend->levelTags[0][1], std::vector<TypeCode>{Code("orig")});
    ASSERT_EQ(defend->levelTags[1].size(), 1u);  // no count key: one level
    // Level 9 is past the end, so the last level, from "Requires1", is returned.
    EXPECT_EQ(AbilityUI::LevelList(defend->requiredTypes, 9),
              (std::vector<TypeCode>{Code("Adef"), Code("Aroo")}));
    char text[128];
    // Required levels count from 1 while name levels count from 0. "Adef" is required at level 3,
    // so its line shows name entry 2, "Bulwark"; "Aroo" at level 1 shows its first name.
    BuildRequirementsText(text, sizeof text, Code("Adef"), 1);
    EXPECT_STREQ(text, "Requires:\n - Bulwark\n - Root");
    BuildRequirementsText(text, sizeof text, Code("Aroo"), 0);
    EXPECT_STREQ(text, "");
    RegisterAbilityText(Code("Adef"));
    EXPECT_EQ(registered_, "Adef=The line holds");

    TypeUIRecord* const footman = GetTypeUIRecord(Code("kfot"));
    EXPECT_EQ(footman->sortPriority, 10000);
    EXPECT_EQ(TypeUI::GetScale(Code("kfot")), 1.0f);
    // The setter writes into the shared record, so the getter returns the new value without the
    // profile being read again.
    TypeUIRecord::SetScale(Code("kfot"), 1.5f);
    EXPECT_EQ(TypeUI::GetScale(Code("kfot")), 1.5f);
    EXPECT_EQ(TypeUI::GetTintColor(Code("kfot")), 0xFFFFFFFFu);
    // The single radius entry serves level 4 too; "nwlf" has no such key and gets the default,
    // 1500.
    EXPECT_EQ(TypeUI::GetRadius(Code("kfot"), 4), 120.5f);
    EXPECT_EQ(TypeUI::GetRadius(Code("nwlf"), 0), 1500.0f);
    // Level 5 is beyond the two that "TrainLevels" announces, so the list from "Trains1" is used.
    EXPECT_EQ(TypeUI::GetLevelCodes(Code("kfot"), 1, 5), (std::vector<TypeCode>{Code("kwkr"), Code("karc")}));
    EXPECT_TRUE(TypeUI::GetLevelCodes(Code("nwlf"), 1, 0).empty());
    EXPECT_EQ(TypeUI::GetTag(Code("kfot"), 0), 0u);
    // The word "none" is stored as an empty text, while other names are kept as given.
    TypeUIRecord::SetSplat(Code("kfot"), "none");
    EXPECT_EQ(footman->splat, "");
    TypeUIRecord::SetSplat(Code("kfot"), "art\\dust");
    EXPECT_EQ(footman->splat, "art\\dust");
}

// "Requires2" is both the second list's key and the first list's third level: with three levels
// and no count of its own it is the third level only; with its own count, or with fewer levels, it
// is the second list.
TEST_F(ProfileStoreTest, TheSecondRequirementsKeyIsTheThirdLevelOfAListOfThree) {
    using Codes = std::vector<TypeCode>;
    struct Case {
        const char* code;
        Codes thirdLevel;
        Codes secondList;
    };
    // "Art1" has no count key and so only one level: asking for its third level falls back to
    // "Adef" from "Requires".
    const Case cases[] = {
        {"Art3", {Code("Aroo")}, {}},
        {"Art2", {Code("Aroo")}, {Code("Aroo")}},
        {"Art1", {Code("Adef")}, {Code("Aroo")}},
    };
    for (const Case& c : cases) {
        const AbilityUIRecord* const record = GetAbilityUIRecord(Code(c.code));
        EXPECT_EQ(AbilityUI::LevelList(record->requiredTypes, 2), c.thirdLevel) << c.code;
        EXPECT_EQ(AbilityUI::LevelList(record->requiredTypes2, 2), c.secondList) << c.code;
    }
    // Level 1 still comes from "Requires1", so reading "Requires2" as the third level leaves the
    // level before it alone.
    EXPECT_EQ(AbilityUI::LevelList(GetAbilityUIRecord(Code("Art3"))->requiredTypes, 1), Codes{Code("Adef")});
}

}  // namespace
}  // namespace tessera
