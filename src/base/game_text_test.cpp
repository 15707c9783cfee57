/*
 * Tests game text from the string store up: key lookup, reference chains, typed values, markup,
 * names by code and the warnings that failed lookups log. The fixture starts each test with an
 * empty store, an empty set of warnings already given and a console that records logged lines. A
 * test then parses a small text into the store, calls the free functions or static readers and
 * compares both the result and the recorded lines. Store, log, warn-once set, load flag and object
 * tables are shared by the whole process, so teardown resets them. The last test reads the bundled
 * data instead.
 */
#include "base/game_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/key_value_file.h"
#include "base/message_log.h"
#include "base/object_data_tables.h"
#include "platform/support/archives.h"

namespace tessera {
namespace {

// Keeps the text of each line and drops the other two arguments. ClearLines does nothing, so a
// clear by the log cannot hide a warning from a test.
class RecordingConsole : public ConsoleFrameSink {
  public:
    void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
    void ClearLines() override {}
    std::vector<std::string> lines;
};

// A string table filled from text, and every warning the message log receives.
class GameTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FlushMessageLogQueue();
        ResetMessageLog();
        SetMessageLogFilter(0, 0);
        // Installed after the flush and the reset, so whatever those two do cannot add lines to
        // this test's record.
        ConsoleFramePort::Install(console_);
        ClearWarnOnceSet();
        LoadStringTable();  // no archive is open: an empty store
        // Fill dereferences the store without a check. A fatal failure here makes the test
        // framework skip the test body.
        ASSERT_NE(StringTable::Get(), nullptr);
    }
    // Runs even after a failed assertion, so the load flag and the installed tables do not leak
    // into the next test. The console is taken back here because console_ dies with the fixture
    // while the port would still refer to it.
    void TearDown() override {
        ReleaseStringTable();
        ClearWarnOnceSet();
        SetLoadAllStringFiles(0);
        ObjectDataTablePort::TakeBack();
        ReleaseObjectDataTables();
        ConsoleFramePort::TakeBack();
        FlushMessageLogQueue();
        ResetMessageLog();
    }
    static void Fill(const std::string& text) { StringTable::Get()->Parse(text.data(), text.size()); }
    // Drops the found flag. For a missing key the result is the key itself, so a test that must
    // tell the two apart calls GetString directly.
    static std::string String(const char* key) {
        char buffer[kGameTextSize];
        StringTable::GetString(key, buffer, sizeof buffer);
        return buffer;
    }
    static std::string Resolved(const char* text) {
        char buffer[kGameTextSize];
        ResolveStringReference(text, buffer, sizeof buffer);
        return buffer;
    }
    std::vector<std::string>& Warnings() { return console_.lines; }

    RecordingConsole console_;
};

// A reference is a text that starts with the prefix and is itself a key of the strings section.
// "STRINGREF" alone qualifies, while "STRINGRE" is one letter short and passes through unchanged.
TEST_F(GameTextTest, ReferencesResolveThroughTheStringsSection) {
    Fill(
        "[Strings]\n"
        "MISSING_TEXT=Missing:\n"
        "STRINGREF_OK=Okay\n"
        "STRINGREF_CHAIN=STRINGREF_OK\n"
        "STRINGREF=Bare prefix\n"
        "STRINGREF_LOOP=STRINGREF_LOOP\n"
        "Title=STRINGREF_CHAIN\n");
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Plain text", "Plain text"},
        {"STRINGREF_OK", "Okay"},
        {"STRINGREF_CHAIN", "Okay"},  // chains are followed to their end
        {"STRINGREF", "Bare prefix"},
        {"stringref_ok", "stringref_ok"},  // the prefix is compared with its letter case
        {"STRINGRE", "STRINGRE"},
        {"STRINGREF_LOOP", "STRINGREF_LOOP"},  // a loop ends at the depth limit
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Resolved(c.text), c.expected) << c.text;
    // GetString follows references in the value it finds: Title gives STRINGREF_CHAIN, which gives
    // STRINGREF_OK, which gives "Okay".
    EXPECT_EQ(String("Title"), "Okay");
    EXPECT_EQ(String("title"), "Okay");  // keys ignore case

    // Three bytes hold two characters and the terminator, so "Okay" is cut to "Ok".
    char small[3];
    ResolveStringReference("STRINGREF_OK", small, sizeof small);
    EXPECT_STREQ(small, "Ok");
}

// Two keys are each looked up twice but give two lines, because a warning is remembered by its
// text. The lookup still answers 0 and copies the key into the buffer.
TEST_F(GameTextTest, MissingKeyGivesKeyAndWarnsOnce) {
    Fill("[Strings]\nMISSING_TEXT=Missing:\n");
    char buffer[kGameTextSize];
    EXPECT_EQ(StringTable::GetString("NO_SUCH_KEY", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "NO_SUCH_KEY");
    EXPECT_EQ(String("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(Resolved("STRINGREF_GONE"), "STRINGREF_GONE");
    EXPECT_EQ(Resolved("STRINGREF_GONE"), "STRINGREF_GONE");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Missing: NO_SUCH_KEY", "Missing: STRINGREF_GONE"}));

    ReplayWarnings();
    // The replay logs both remembered warnings again in their first order: two old lines plus two
    // new ones make four, and index 2 is the first one repeated.
    EXPECT_EQ(Warnings().size(), 4u);
    EXPECT_EQ(Warnings()[2], "Missing: NO_SUCH_KEY");

    Warnings().clear();
    // Forgetting the given warnings lets the same key warn again.
    ClearWarnOnceSet();
    EXPECT_EQ(String("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Missing: NO_SUCH_KEY"}));
}

TEST_F(GameTextTest, MissingTemplateUsesBuiltInWording) {
    // Nothing was filled in, so the wording key MISSING_TEXT is missing as well.
    EXPECT_EQ(String("NO_SUCH_KEY"), "NO_SUCH_KEY");
    // The inner lookup of the template warns with the built-in wording; the outer warning then
    // takes the template key's own text (the key itself) as its wording.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Text not found: MISSING_TEXT", "MISSING_TEXT NO_SUCH_KEY"}));
    Warnings().clear();
    EXPECT_EQ(String("MISSING_TEXT"), "MISSING_TEXT");
    EXPECT_TRUE(Warnings().empty());  // that exact warning was given already
}

// Building the warning needs the template, and resolving the template meets another missing text.
// The test asks that this recursion ends and that something was logged; the exact wording is left
// open.
TEST_F(GameTextTest, TemplateThatIsAMissingReferenceStillEnds) {
    Fill("[Strings]\nMISSING_TEXT=STRINGREF_NOWHERE\n");
    EXPECT_EQ(String("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_FALSE(Warnings().empty());
}

TEST_F(GameTextTest, GetTextReportsKeyPresence) {
    Fill("[Strings]\nMISSING_TEXT=Missing:\n[Menu]\nOk=STRINGREF_GONE\nPlain=Hello,World\n");
    // The old content shows that an absent key overwrites the buffer with an empty string instead
    // of leaving it alone.
    char buffer[kGameTextSize] = "stale";
    EXPECT_EQ(StringTable::GetText("Menu", "Absent", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(Warnings().empty());  // only the strings section warns
    // The last argument picks a comma-separated value counted from 0: "Hello" is 0 and "World" is
    // 1.
    EXPECT_EQ(StringTable::GetText("Menu", "Plain", buffer, sizeof buffer, 1), 1);
    EXPECT_STREQ(buffer, "World");
    // A reference to a missing text still counts as found; the caller sees the reference key.
    EXPECT_EQ(StringTable::GetText("Menu", "Ok", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "STRINGREF_GONE");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Missing: STRINGREF_GONE"}));
    EXPECT_TRUE(StringTable::HasKey("menu", "plain"));
    EXPECT_EQ(StringTable::CountValues("Menu", "Plain"), 2);
}

TEST_F(GameTextTest, TypedValues) {
    Fill("[Colors]\nTeam=255,0,128,300\nVec=1,2,3,4.5\nNum=0x20\n");
    // The four values fill the bytes from the highest down: 255 is FF, 0 is 00, 128 is 80. 300 is
    // 0x12C and keeps just its low byte 2C; it is not clamped to FF.
    EXPECT_EQ(StringTable::GetColor("Colors", "Team"), 0xFF00802Cu);
    // Integers may be written in hexadecimal: 0x20 is 32.
    EXPECT_EQ(StringTable::GetInt("Colors", "Num"), 32);
    const ConstVector v = StringTable::GetVector3("Colors", "Vec", 1);  // indices 1, 2, 3
    EXPECT_FLOAT_EQ(v.x, 2.0f);
    EXPECT_FLOAT_EQ(v.z, 4.5f);
    EXPECT_FLOAT_EQ(StringTable::GetReal("Colors", "Vec", 3), 4.5f);
    // An absent key reads as 0, the same as a stored 0; HasKey tells them apart.
    EXPECT_EQ(StringTable::GetInt("Colors", "None"), 0);
}

// With the store released, numbers read as 0, key checks as false, and texts fall back to the key
// or reference given. Teardown releases once more after this.
TEST_F(GameTextTest, ReadsWithoutStoreDegrade) {
    ReleaseStringTable();
    ReleaseStringTable();  // twice is harmless
    EXPECT_EQ(StringTable::Get(), nullptr);
    EXPECT_EQ(StringTable::GetInt("A", "b"), 0);
    EXPECT_FALSE(StringTable::HasKey("A", "b"));
    EXPECT_EQ(String("KEY"), "KEY");
    EXPECT_EQ(Resolved("STRINGREF_X"), "STRINGREF_X");
}

// Field values of two fixed codes, and names for a few tables.
class FakeObjectData : public ObjectDataTableInterface {
  public:
    // The kind decides which codes an instance knows, so one class can stand for every table.
    explicit FakeObjectData(ObjectDataTableKind kind) : kind_(kind) {}
    bool GetCategoryText(TypeCode, char* buffer, std::size_t size) const override {
        std::snprintf(buffer, size, "%s", "");
        return false;
    }
    std::int32_t GetSortInteger(TypeCode) const override { return 0; }
    // An unknown code returns false and leaves the buffer as it was, which the display name test
    // relies on.
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override {
        const char* name = nullptr;
        if (kind_ == ObjectDataTableKind::kUnit && code == CodeFromString("hfoo")) name = "Footman";
        if (kind_ == ObjectDataTableKind::kItem && code == CodeFromString("ratc")) name = "Claws";
        if (kind_ == ObjectDataTableKind::kCliff && code == CodeFromString("cols")) name = "Cliff";
        if (kind_ == ObjectDataTableKind::kCliff && code == CodeFromString("CLdi")) name = "Dirt cliff";
        if (name == nullptr) return false;
        std::snprintf(buffer, size, "%s", name);
        return true;
    }
    // The fractions are chosen to show truncation: 12.75 prints as 12, and 0.255 with the percent
    // flag becomes 25.5 and prints as 25. The value 1e30 does not fit an int and tests the upper
    // limit.
    bool GetFieldValue(TypeCode code, const char* field, float& value) const override {
        if (std::strcmp(field, "Dmg") != 0) return false;
        // Field values are looked up by the code of the reference's characters.
        if (kind_ == ObjectDataTableKind::kUnit && code == CodeFromString("hfoo"))
            value = 12.75f;
        else if (kind_ == ObjectDataTableKind::kAbility && code == CodeFromString("AHbz"))
            value = 0.255f;
        else if (kind_ == ObjectDataTableKind::kItem && code == CodeFromString("huge"))
            value = 1e30f;
        else
            return false;
        return true;
    }

    // Registers the fake tables as the object data layer would.
    static void Install() {
        // Static, so the factories stay valid after this call however the port holds them.
        static const ObjectDataTableFactories tables{
            [](ObjectDataTableKind kind) { return std::make_unique<FakeObjectData>(kind); }};
        ObjectDataTablePort::Install(tables);
    }
    static void Remove() {
        ObjectDataTablePort::TakeBack();
        ReleaseObjectDataTables();
    }

  private:
    ObjectDataTableKind kind_;
};

TEST_F(GameTextTest, MarkupExpansion) {
    FakeObjectData::Install();
    struct Case {
        const char* text;
        const char* expected;
    };
    // A bar and the character after it are both dropped when they form no known code, which is why
    // "a||b" gives "ab". A colour code also swallows its eight digits. A field reference with an
    // unknown or too short code prints 0, an unknown flag is ignored, and a reference without its
    // closing bracket prints nothing.
    const Case cases[] = {
        {"|cFFFF0000Red|r", "Red"},
        {"line|nnext", "line\nnext"},
        {"a||b", "ab"},
        {"|CFF|N.", "FF."},  // the codes are lower-case letters
        {"Damage <hfoo,Dmg>.", "Damage 12."},
        {"Chance <AHbz,Dmg,%>!", "Chance 25!"},
        {"<none,Dmg> <hfo,Dmg>", "0 0"},
        {"<huge,Dmg>", "2147483647"},  // no out-of-range conversion
        {"<hfoo,Dmg,x>y", "12y"},
        // Cut short by the end of the text: nothing is read past the terminator.
        {"end|", "end"},
        {"|cFF00", ""},
        {"ab|c", "ab"},
        {"cut <hfoo,Dm", "cut "},
        {"cut <hfoo", "cut "},
        {"<hfoo,Dmg,%", ""},
        {"<hfoo,Dmg,%>", "1275"},
        {"<hfoo,Dmg,", ""},
    };
    for (const Case& c : cases) {
        // An exactly sized heap copy lets the address checker see any read past the end.
        const std::size_t length = std::strlen(c.text);
        auto text = std::make_unique<char[]>(length + 1);
        std::memcpy(text.get(), c.text, length + 1);
        char buffer[kGameTextSize];
        ExpandTextMarkup(text.get(), buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.expected) << c.text;
    }
    char small[4];
    ExpandTextMarkup("abcdef", small, sizeof small);
    EXPECT_STREQ(small, "abc");
    // The size passed is 2, not the array's 4, so "12" is cut to one digit and the terminator.
    ExpandTextMarkup("<hfoo,Dmg>", small, 2);
    EXPECT_STREQ(small, "1");
    // A null text gives an empty string.
    ExpandTextMarkup(nullptr, small, sizeof small);
    EXPECT_STREQ(small, "");
}

// The unit and item tables, fixed string keys and the cliff table all supply names. The code
// "cols" is known to both a fixed key and the cliff table, so its result shows which is asked
// first.
TEST_F(GameTextTest, DisplayNamesInTableOrder) {
    Fill("[Strings]\nNAME_COLORS=Colours\nNAME_BLIGHT=Blight\n");
    FakeObjectData::Install();
    struct Case {
        const char* code;
        int result;
        const char* name;
    };
    const Case cases[] = {
        {"hfoo", 1, "Footman"},   {"ratc", 1, "Claws"},
        {"cols", 1, "Colours"},  // the fixed key comes before the cliff table
        {"BLIG", 1, "Blight"},    {"CLdi", 1, "Dirt cliff"},
        {"zzzz", 0, "untouched"},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so "zzzz" proves that a failed lookup writes nothing.
        char buffer[kGameTextSize] = "untouched";
        EXPECT_EQ(CodeToDisplayName(CodeFromString(c.code), buffer, sizeof buffer), c.result) << c.code;
        EXPECT_STREQ(buffer, c.name) << c.code;
    }
    FakeObjectData::Remove();
    char buffer[kGameTextSize] = "untouched";
    // The same code gave "Footman" above. Now that the tables are gone it fails, so the name was
    // not kept anywhere else.
    EXPECT_EQ(CodeToDisplayName(CodeFromString("hfoo"), buffer, sizeof buffer), 0);
}

TEST_F(GameTextTest, DerivedTexts) {
    Fill(
        "[Strings]\nMISSING_TEXT=Missing:\nPLAYER_COLOR_0=Red\nRANGE_2=Far\nRANGE_LONG_1=Close\n"
        "THRESHOLD_NONE=Huge\n"
        "[Thresholds]\nCount=2\nEntry1=10,Small\nEntry2=100,Medium\n"
        "[Ranges]\nCount=2\nEntry1=300\nEntry2=900\n"
        "[Records]\nCount=1\n5=Short,42,A long record name\n");
    char buffer[kGameTextSize];
    GetPlayerColorName(0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Red");
    // The indices 12 and -1 are out of range and give an empty text. The absence of warnings shows
    // that no key was looked up for them, since a missing key in the strings section would have
    // warned.
    GetPlayerColorName(12, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    GetPlayerColorName(-1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(Warnings().empty());

    GetThresholdText(5, 2, buffer, sizeof buffer);  // 10 >= 10
    EXPECT_STREQ(buffer, "Small");
    // The two numbers are multiplied and the first entry whose limit is at least the product wins:
    // 15 is over 10 but within 100. Below, 150 is over both limits, so THRESHOLD_NONE is used.
    GetThresholdText(5, 3, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Medium");
    GetThresholdText(50, 3, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Huge");

    // The first limit, 300, covers this range, so entry 1 is chosen. The last argument picks the
    // key family: 1 reads RANGE_LONG_1, 0 reads RANGE_2 for the entry chosen below.
    GetRangeText(TextRange{100.0f, 250.0f}, buffer, sizeof buffer, 1);
    EXPECT_STREQ(buffer, "Close");
    GetRangeText(TextRange{5000.0f, 0.0f}, buffer, sizeof buffer, 0);  // the last entry
    EXPECT_STREQ(buffer, "Far");

    EXPECT_EQ(GetRecordCount(0), 1);
    NumberedRecord record;
    // The record number is used as the key, so 5 is found although Count is 1. The value is field
    // 1 and the text field 2; field 0, the short name, stays empty until the load flag is set.
    GetNumberedRecord(5, 0, record);
    EXPECT_EQ(record.value, 42);
    EXPECT_STREQ(record.text, "A long record name");
    EXPECT_STREQ(record.shortName, "");
    SetLoadAllStringFiles(1);
    GetNumberedRecord(5, 0, record);
    EXPECT_STREQ(record.shortName, "Short");
}

TEST_F(GameTextTest, WarningsResolveAndAreLoggedAsText) {
    Fill("[Strings]\nSTRINGREF_UNIT=Footman\n");
    // The first argument is resolved as a reference, and the percent sign in the second passes
    // through as plain text. The final 1 asks for one warning per text, so the repeat is dropped.
    WarnFormatted("%s lacks %s", "STRINGREF_UNIT", "100% armor", 1);
    WarnFormatted("%s lacks %s", "STRINGREF_UNIT", "100% armor", 1);
    WarnOnce("%s %d %n", 0);  // never used as a format
    WarnOnce("%s %d %n", 0);  // without the once flag it logs every time
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Footman lacks 100% armor", "%s %d %n", "%s %d %n"}));
}

TEST_F(GameTextTest, FormatAndWarnOnceFillsOnlyTextDirectivesOfADataFormat) {
    Fill("[Strings]\nFMT_SAFE=%s has %d %n %s (100%%) %s\nARG=Archer\nFMT_PLAIN=no directives\n");
    // The first two arguments are string keys, while the third is used as it stands. The first and
    // second %s take "Archer" and "no arrows", %d and %n are copied unchanged, and %% becomes one
    // percent sign. The third %s has no argument left and becomes empty, hence the trailing space.
    FormatAndWarnOnce("FMT_SAFE", "ARG", "no arrows", 1);
    FormatAndWarnOnce("FMT_SAFE", "ARG", "no arrows", 1);  // once
    FormatAndWarnOnce("FMT_PLAIN", "ARG", "x", 1);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Archer has %d %n no arrows (100%) ", "no directives"}));
}

// The bundled string tables load, and their references resolve without a warning.
TEST_F(GameTextTest, BundledStringTablesLoad) {
    // Without the variable the data is looked for below the current directory.
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    const std::filesystem::path base =
        std::filesystem::path(source != nullptr ? source : ".") / "data" / "base";
    platform::support::ArchiveHandle archive = 0;
    ASSERT_TRUE(platform::support::OpenArchive(base.c_str(), 0, 2, &archive)) << base;
    // The four always-loaded text files and the five profile files the demo set has.
    EXPECT_EQ(LoadStringTable(), 9);
    EXPECT_EQ(String("OPTIONS_OK"), "OK");
    EXPECT_EQ(String("RESOURCE_GOLD"), "Gold");
    // The editor's texts are left out until the load flag is set, and the flag takes effect at the
    // next load.
    EXPECT_FALSE(StringTable::HasKey("Strings", "EDITOR_TITLE"));
    // With every file asked for: the editor's two, its dialog layouts, its object lists and its
    // trigger vocabulary.
    SetLoadAllStringFiles(1);
    // The nine files from before plus five more: two of the editor and one each for layouts,
    // object lists and triggers.
    EXPECT_EQ(LoadStringTable(), 14);
    EXPECT_EQ(String("EDITOR_TITLE"), "Tessera Map Editor");
    EXPECT_EQ(StringTable::GetInt("DialogButtons", "Button_size", 1), 24);
    char buffer[kGameTextSize];
    GetPlayerColorName(11, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Brown");
    EXPECT_TRUE(Warnings().empty());
    // Later tests count on SetUp loading an empty store, so the archive must not stay open.
    platform::support::CloseArchive(archive);
}

}  // namespace
}  // namespace tessera
