/*
 * Checks MapStrings from its file format to its table operations. Reader tests parse files built
 * in memory and compare id and text pairs; save tests feed the bytes from Format back through
 * Parse, so writer and reader are held against each other. The last test goes through real files
 * in the fixture's folder and checks the messages that were shown.
 */
#include "world/map/map_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/desktop_files.h"
#include "base/desktop_test_support.h"
#include "world/world_test_support.h"

namespace tessera {
namespace {

using testing_support::CapturedLog;
using testing_support::MapFixture;

// Leaves out the in-use mark, so a parsed table compares directly with a literal list.
struct IdText {
    std::int32_t id;
    std::string text;
    friend bool operator==(const IdText&, const IdText&) = default;
};

std::vector<IdText> Parsed(const std::string& file) {
    MapStrings table;
    table.Parse(file.data(), file.size());
    std::vector<IdText> out;
    for (const MapStrings::Entry& entry : table.Entries()) out.push_back({entry.id, entry.text});
    return out;
}

// Each text names its own id, so a text that ends up under the wrong id shows in the comparison.
std::string FileWithIds(const std::vector<std::int32_t>& ids) {
    std::string file;
    for (const std::int32_t id : ids) {
        file += "ENTRY " + std::to_string(id) + "\r\n{\r\ntext " + std::to_string(id) + "\r\n}\r\n";
    }
    return file;
}

// GoogleTest finds this by the argument's namespace and uses it to print a pair when a comparison
// fails.
void PrintTo(const IdText& value, std::ostream* os) {
    *os << value.id << ":\"" << value.text << '"';
}

TEST(MapStringsTest, GoldenFileLoadsAndSavesToTheSameBytes) {
    const testing_support::Bytes golden = MapFixture("map.strings");
    MapStrings table;
    table.Parse(reinterpret_cast<const char*>(golden.data()), golden.size());
    ASSERT_EQ(table.Count(), 6u);
    EXPECT_EQ(table.Entries()[0].id, 1);
    // The backslashes stay in the loaded text, and that lets the file come back byte for byte.
    EXPECT_STREQ(table.GetText(5), "Braces \\{like this\\} stay");
    EXPECT_STREQ(table.GetText(3), "First line\r\nsecond line");
    EXPECT_EQ(table.GetTextLength(2), std::string("Two rivers, one crossing").size());
    // Format skips unmarked entries, so all six are marked first. Only a field changes, so looping
    // over the table at the same time is fine.
    for (const MapStrings::Entry& entry : table.Entries()) table.SetInUse(entry.id, 1);
    const std::string written = table.Format();
    EXPECT_EQ(written, std::string(golden.begin(), golden.end()));
}

TEST(MapStringsTest, SavedInAscendingIdOrderWithEqualIdsInTableOrder) {
    MapStrings table;
    table.Parse(FileWithIds({7, 2, 5}).data(), FileWithIds({7, 2, 5}).size());
    for (const std::int32_t id : {7, 2, 5}) table.SetInUse(id, 1);
    EXPECT_EQ(Parsed(table.Format()), (std::vector<IdText>{{2, "text 2"}, {5, "text 5"}, {7, "text 7"}}));

    MapStrings equal;
    equal.Add("first");
    equal.Add("second");
    // Marked while the ids still tell the entries apart; after the renumbering both are 1, and a
    // lookup would reach just the first.
    equal.SetInUse(1, 1);
    equal.SetInUse(2, 1);
    equal.RenumberIds({{2, 1}});
    EXPECT_EQ(Parsed(equal.Format()), (std::vector<IdText>{{1, "first"}, {1, "second"}}));
}

TEST(MapStringsTest, ReaderRules) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<IdText> expected;
    };
    // Each case is a whole file and the entries it must give. In the stray text case the "//" line
    // is skipped, so its 9 is not taken, while the keyword is found in the middle of the noise
    // line. "ENTRY x" leaves the digits empty, so its text is dropped.
    const std::vector<Case> cases = {
        {"lines ending in LF alone", "ENTRY 4\n{\nfour\n}\nENTRY 6\n{\nsix\n}\n", {{4, "four"}, {6, "six"}}},
        {"comments and stray text between entries",
         "// ENTRY 9\r\nnoise ENTRY 3 trailing words\r\n{\r\nthree\r\n}\r\n",
         {{3, "three"}}},
        {"a keyword line without digits adds nothing; blanks before the digits are skipped",
         "ENTRY x\r\n{\r\nlost\r\n}\r\nENTRY   12\r\n{\r\nx\r\n}\r\n",
         {{12, "x"}}},
        {"ids keep their first 9 digits", "ENTRY 12345678901\r\n{\r\nlong\r\n}\r\n", {{123456789, "long"}}},
        {"a brace without a keyword adds nothing",
         "{\r\nlost\r\n}\r\nENTRY 1\r\n{\r\nkept\r\n}",
         {{1, "kept"}}},
        {"at most two line breaks before the brace are dropped",
         "ENTRY 1\r\n{\r\nx\r\n\r\n}",
         {{1, "x\r\n"}}},
        {"leading line breaks are skipped", "ENTRY 1\r\n{\r\n\r\n\r\ntext\r\n}", {{1, "text"}}},
        {"an empty text", "ENTRY 1\r\n{\r\n}\r\nENTRY 2\r\n{}", {{1, ""}, {2, ""}}},
        {"a backslash keeps the brace in the text", "ENTRY 1\r\n{\r\na\\}b\r\n}", {{1, "a\\}b"}}},
        {"a text that never closes is dropped", "ENTRY 1\r\n{\r\nno end", {}},
        {"duplicate ids load as separate entries",
         "ENTRY 1\r\n{\r\na\r\n}\r\nENTRY 1\r\n{\r\nb\r\n}",
         {{1, "a"}, {1, "b"}}},
        {"the byte-order mark is skipped",
         "\xEF\xBB\xBF"
         "ENTRY 8\r\n{\r\neight\r\n}",
         {{8, "eight"}}},
        {"a keyword at the very end", "ENTRY", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.file), c.expected) << c.name;
}

TEST(MapStringsTest, NextFreeId) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::int32_t expected;
    };
    // Ids 1, 2 and 998 still give 999, the highest id reached by adding one. Ids 0, 1 and 1000
    // make three entries, so 0 to 2 are tried and 2 is free.
    const std::vector<Case> cases = {
        {{}, 1},           {{1, 2, 998}, 999},   {{1, 999}, 0},  // the lowest free id below the entry count
        {{0, 1, 1000}, 2}, {{0, 1, 2, 2000}, 3}, {{0}, 1},       // only ids above 0 count as the largest
    };
    for (const Case& c : cases) {
        MapStrings table;
        const std::string file = FileWithIds(c.ids);
        table.Parse(file.data(), file.size());
        EXPECT_EQ(table.NextFreeId(), c.expected) << ::testing::PrintToString(c.ids);
    }
}

TEST(MapStringsTest, ReferencesParseFormatAndResolve) {
    // The bare prefix is still a reference, to id 0, unlike the -1 of plain text.
    EXPECT_EQ(MapStrings::ParseReference("MAPTEXT_"), 0);
    EXPECT_EQ(MapStrings::ParseReference("MAPTEXT_42 more"), 42);
    EXPECT_EQ(MapStrings::ParseReference("maptext_42"), -1);
    EXPECT_EQ(MapStrings::ParseReference("plain"), -1);
    EXPECT_EQ(MapStrings::ParseReference("MAPTEXT_99999999999999"), INT32_MAX);

    MapStrings table;
    const std::int32_t id = table.Add("A long resolved text");
    // Twelve bytes hold the 9 characters of MAPTEXT_1 and cut the 20-character text to 11 and its
    // closing zero.
    char field[12];
    MapStrings::FormatReference(id, field, sizeof field);
    EXPECT_STREQ(field, "MAPTEXT_1");
    table.ResolveReference(field, sizeof field);
    EXPECT_STREQ(field, "A long reso");  // bounded by the field
    char unknown[16] = "MAPTEXT_77";
    table.ResolveReference(unknown, sizeof unknown);
    EXPECT_STREQ(unknown, "");
    char plain[16] = "stays";
    table.ResolveReference(plain, sizeof plain);
    EXPECT_STREQ(plain, "stays");
}

TEST(MapStringsTest, StoreReusesReplacesOrAdds) {
    MapStrings table;
    char text[32] = "Hello";
    EXPECT_EQ(table.Store(text, nullptr, true, sizeof text, false), 1);
    EXPECT_STREQ(text, "MAPTEXT_1");

    char same[32] = "Hello";
    EXPECT_EQ(table.Store(same, nullptr, false, sizeof same, false), 1);  // reused
    EXPECT_STREQ(same, "Hello");
    // The buffer still holds "Hello", because the call before asked for no reference. Skipping the
    // search by text gives a second entry with equal text.
    EXPECT_EQ(table.Store(same, nullptr, false, sizeof same, true), 2);  // always new
    EXPECT_EQ(table.Count(), 2u);

    char changed[32] = "Changed";
    // The old value names entry 1, so its text is replaced under the same id and no third entry
    // appears, as the last count confirms.
    EXPECT_EQ(table.Store(changed, "MAPTEXT_1", true, sizeof changed, false), 1);
    EXPECT_STREQ(table.GetText(1), "Changed");
    EXPECT_STREQ(changed, "MAPTEXT_1");

    char empty[4] = "";
    EXPECT_EQ(table.Store(empty, nullptr, true, sizeof empty, false), -1);
    EXPECT_EQ(table.Count(), 2u);
}

TEST(MapStringsTest, RemoveMovesTheLastEntryIntoTheGap) {
    MapStrings table;
    for (const char* text : {"a", "b", "c"}) table.Add(text);
    // Id 1 sits at index 0, which is returned, and the last entry, id 3, moves there.
    EXPECT_EQ(table.Remove(1), 0);
    EXPECT_EQ(table.Remove(1), -1);
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Entries()[0].id, 3);
    EXPECT_STREQ(table.GetText(3), "c");
    EXPECT_EQ(table.FindByText("b"), 2);
    EXPECT_EQ(table.FindByText("a"), -1);
}

TEST(MapStringsTest, ATextAReloadWouldCutIsReportedWhenStoredAndSaved) {
    EXPECT_TRUE(MapStrings::SurvivesReload("a \\} b"));
    EXPECT_FALSE(MapStrings::SurvivesReload("}"));
    EXPECT_FALSE(MapStrings::SurvivesReload("a } b"));

    CapturedLog log;
    MapStrings table;
    char text[16] = "cut } here";
    const std::int32_t id = table.Store(text, nullptr, false, sizeof text, false);
    EXPECT_TRUE(log.Contains("Map string 1"));
    // Drops the warning from Store, so the check at the end can pass only on one from Save.
    log.lines.clear();
    // With nothing in use Save would return before it looks at any text.
    table.SetInUse(id, 1);
    platform::support::TestTempDir folder;
    EXPECT_EQ(table.Save((folder / "map").c_str()), 1);
    EXPECT_TRUE(log.Contains("Map string 1"));
}

// Takes the folder, the string table and the list of shown messages from the desktop fixture.
class MapStringsFileTest : public testing_support::DesktopTest {};

TEST_F(MapStringsFileTest, SaveLoadAndMissingIds) {
    MapStrings table;
    table.Add("kept");
    table.Add("not in use");
    const std::string base = Path("maps/demo.tmap");
    ASSERT_TRUE(EnsureDirectory(Path("maps").c_str(), false));
    EXPECT_EQ(table.Save(base.c_str()), 1);  // nothing in use: no file
    // The save above reported 1 without writing, so there is no file to load and the result is 0.
    EXPECT_EQ(MapStrings().Load(base.c_str()), 0);

    table.SetInUse(1, 1);
    EXPECT_EQ(table.Save(base.c_str()), 1);
    MapStrings loaded;
    // Shows that Load appends. This entry and the loaded one both have id 1, so the checks below
    // go by index; a lookup by id would find this one.
    loaded.Add("already here");
    ASSERT_EQ(loaded.Load(base.c_str()), 1);  // the extension is replaced by the strings extension
    ASSERT_EQ(loaded.Count(), 2u);
    EXPECT_STREQ(loaded.Entries()[1].text.c_str(), "kept");
    // The mark is not part of the file format, so it comes back as 0.
    EXPECT_EQ(loaded.Entries()[1].inUse, 0);

    Strings("[Strings]\nMAP_STRINGS_MISSING=Missing map strings:\n");
    MapStrings referencing;
    for (int i = 0; i < 4; ++i) referencing.Add("x");
    // The loaded table knows id 1 alone, so 3 and 4 are missing. Id 2 is missing as well but not
    // in use, so it must not be listed.
    for (const std::int32_t id : {1, 3, 4}) referencing.SetInUse(id, 1);
    EXPECT_EQ(MapStrings::FindMissing(referencing, loaded), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "Missing map strings: 3, 4");
    referencing.SetInUse(3, 0);
    referencing.SetInUse(4, 0);
    EXPECT_EQ(MapStrings::FindMissing(referencing, loaded), 1);
    // Still the one message from before: a check that finds nothing missing shows none.
    EXPECT_EQ(shown_.size(), 1u);
}

}  // namespace
}  // namespace tessera
