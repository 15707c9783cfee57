/*
 * Builds small text tables in a temporary data archive, opens them through a thin subclass of
 * ObjectDataTable and checks what the reads return. The fixture writes a main file and an added
 * file before a test runs, because a table loads its main file in its constructor. A test then
 * adds files and slots, and slot numbers follow the order of the AddField calls. Reads by slot, by
 * column name and by row index are checked on present and missing cells, followed by text
 * references, colour packing and checksums.
 */
#include "objectdata/object_data_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objectdata/object_data_test_support.h"

namespace tessera {
namespace {

// A table over whatever files a test names.
class FixtureTable final : public ObjectDataTable {
  public:
    // AddField and AddFile are protected in the base. The using-declarations below make them
    // public, so a test can lay out its own slots and files.
    FixtureTable(const char* mainFile, const char* keyColumn) : ObjectDataTable(mainFile, keyColumn) {}
    using ObjectDataTable::AddField;
    using ObjectDataTable::AddFile;
};

class ObjectDataTableTest : public testing::ObjectDataTest {
  protected:
    // The base SetUp opens the temporary folder as the archive and installs the table factory; the
    // two tables are then written into that folder.
    void SetUp() override {
        ObjectDataTest::SetUp();
        // Four data rows follow the header. TableText leaves empty cells out, so the third row
        // exists but has no key cell, and the fourth has a number as its key. The red value 300
        // needs more than eight bits.
        WriteTable("t\\main", {{"id", "name", "count", "ratio", "red", "green", "blue", "alpha"},
                               {"ab01", "Pike", "12", "2.75", "300", "1", "2", "3"},
                               {"ab02", "STRINGREF_PIKE", "-3", "-1.5", "", "", "", ""},
                               {"", "keyless"},
                               {"17", "numeric key"}});
        // Only ab01 has a row here, so a slot that lies in this file finds no row for ab02.
        WriteTable("t\\extra", {{"id", "range"}, {"ab01", "640"}});
    }
    // The buffer starts with text of its own, so a read that failed to write to it would return
    // "untouched" instead of passing as an empty cell.
    static std::string Text(const ObjectDataTable& table, const char* code, const int slot) {
        char buffer[64] = "untouched";
        table.GetStringField(CodeFromString(code), slot, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(ObjectDataTableTest, SlotsReadTheirCellsAndMissingOnesGiveTheDefaults) {
    FixtureTable table("t\\main", "id");
    table.AddFile("t\\extra");
    // A column that does not exist still takes a slot: nosuch becomes slot 3, so range below is
    // slot 4.
    for (const char* const column : {"name", "count", "ratio", "nosuch"}) table.AddField(column, 0);
    table.AddField("range", 1);

    const TypeCode pike = CodeFromString("ab01");
    EXPECT_EQ(Text(table, "ab01", 0), "Pike");
    EXPECT_EQ(table.GetIntField(pike, 1), 12);
    EXPECT_EQ(table.GetFloatField(pike, 2), 2.75f);
    // 2.75 and the other fractions here are exact in binary, so plain equality works without a
    // tolerance.
    EXPECT_EQ(table.GetRealField(pike, 2), 2.75f);
    EXPECT_EQ(table.GetIntField(pike, 4), 640);  // the slot's own file
    // An 'F' cell read as an integer rounds toward zero; an 'I' cell converts to float.
    EXPECT_EQ(table.GetIntField(CodeFromString("ab02"), 2), -1);
    EXPECT_EQ(table.GetFloatField(CodeFromString("ab02"), 1), -3.0f);

    struct Case {
        const char* what;
        const char* code;
        int slot;
    };
    // Each case misses in a different way: no such row, no such column, a cell that holds a
    // number, and a row that only the main file has.
    const Case missingTexts[] = {
        {"row", "zz99", 0},
        {"column", "ab01", 3},
        {"a number", "ab01", 1},
        {"row of the added file", "ab02", 4},
    };
    for (const Case& c : missingTexts) {
        // A failed read by slot returns 0 and also empties the buffer, unlike a failed read by
        // name, which leaves it alone.
        char buffer[8] = "junk";
        EXPECT_EQ(table.GetStringField(CodeFromString(c.code), c.slot, buffer, sizeof buffer), 0) << c.what;
        EXPECT_STREQ(buffer, "") << c.what;
    }
    const Case missingNumbers[] = {
        {"row", "zz99", 1},
        {"column", "ab01", 3},
        {"a text", "ab01", 0},
        {"row of the added file", "ab02", 4},
    };
    for (const Case& c : missingNumbers) {
        const TypeCode code = CodeFromString(c.code);
        EXPECT_EQ(table.GetIntField(code, c.slot), 0) << c.what;
        EXPECT_EQ(table.GetFloatField(code, c.slot), 0.0f) << c.what;
        EXPECT_EQ(table.GetRealField(code, c.slot), 0.0f) << c.what;
    }
}

TEST_F(ObjectDataTableTest, ReadsByNameSearchTheFilesOrLeaveTheBufferAlone) {
    FixtureTable table("t\\main", "id");
    table.AddFile("t\\extra");
    const TypeCode pike = CodeFromString("ab01");
    EXPECT_EQ(table.FindFileWithColumn("count"), 0);
    EXPECT_EQ(table.FindFileWithColumn("range"), 1);
    EXPECT_EQ(table.FindFileWithColumn("nosuch"), -1);
    // With index -1 the files are searched: range is not in the main file, so the value comes from
    // file 1.
    EXPECT_EQ(table.GetIntFieldByName(pike, "range", -1), 640);
    EXPECT_EQ(table.GetIntFieldByName(pike, "range", 0), 0);  // asked in the wrong file
    char buffer[16] = "untouched";
    // No file has the column, so the read ends before any cell is looked up and the buffer keeps
    // its text.
    EXPECT_EQ(table.GetStringFieldByName(pike, "nosuch", buffer, sizeof buffer, -1), 0);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(table.GetFloatFieldByName(pike, "nosuch", -1), 0.0f);

    FixtureTable mainOnly("t\\main", "id");
    for (const char* const column : {"id", "ratio", "range"}) {
        // With no added file the search can only end at 0 or -1: id and ratio are in the main
        // file, range is not.
        const int file = mainOnly.FindFileWithColumn(column);
        EXPECT_TRUE(file == 0 || file == -1) << column;
    }
}

TEST_F(ObjectDataTableTest, RowsAreCountedAndNamedByTheirKeyText) {
    FixtureTable table("t\\main", "id");
    // Four, because the header is left out while the rows without a usable key still count.
    EXPECT_EQ(table.GetRowCount(), 4);
    EXPECT_EQ(table.GetCodeAt(0), CodeFromString("ab01"));
    EXPECT_EQ(table.GetCodeAt(2), 0u);  // empty key cell
    EXPECT_EQ(table.GetCodeAt(3), 0u);  // a number, not text
    // Index 9 is past the four rows and gives 0, the same result as a row without a text key.
    EXPECT_EQ(table.GetCodeAt(9), 0u);
    EXPECT_TRUE(table.HasCode(CodeFromString("ab02"), 0));
    EXPECT_FALSE(table.HasCode(CodeFromString("20ba"), 0));  // its characters reversed name no row

    FixtureTable absent("t\\nosuch", "id");
    EXPECT_EQ(absent.GetRowCount(), 0);
    // A table without a main file finds the column nowhere, so the read by name falls back to 0.
    EXPECT_EQ(absent.GetIntFieldByName(CodeFromString("ab01"), "count", -1), 0);
}

TEST_F(ObjectDataTableTest, StringReferencesResolveAndAMissingKeyWarnsOnce) {
    // PIKE leads to LANCE and then to plain text, LOOP names itself, and GONE has no entry at all.
    // MISSING_TEXT supplies the words that begin the missing-key warning.
    AddText(
        "[Strings]\n"
        "MISSING_TEXT=Missing:\n"
        "STRINGREF_PIKE=STRINGREF_LANCE\n"
        "STRINGREF_LANCE=Lance\n"
        "STRINGREF_LOOP=STRINGREF_LOOP\n");
    WriteTable("t\\refs", {{"id", "text"},
                           {"r001", "STRINGREF_PIKE"},
                           {"r002", "STRINGREF_GONE"},
                           {"r003", "STRINGREF_LOOP"},
                           {"r004", "STRINGREF_PIKEXYZ"}});
    FixtureTable table("t\\refs", "id");
    table.AddField("text", 0);
    EXPECT_EQ(Text(table, "r001", 0), "Lance");  // a chain is followed to its end
    EXPECT_EQ(Text(table, "r002", 0), "STRINGREF_GONE");
    // The second read of the same missing key must return the same text but add no second warning;
    // the list compared at the end checks that.
    EXPECT_EQ(Text(table, "r002", 0), "STRINGREF_GONE");
    EXPECT_EQ(Text(table, "r003", 0), "STRINGREF_LOOP");  // a loop ends
    EXPECT_EQ(Text(table, "r003", 0), "STRINGREF_LOOP");
    // Cut to the buffer first: the cut text is the key looked up.
    char cut[15];
    // Fifteen bytes hold 14 characters and the terminator, so STRINGREF_PIKEXYZ is cut to
    // STRINGREF_PIKE, which resolves to Lance.
    EXPECT_EQ(table.GetStringField(CodeFromString("r004"), 0, cut, sizeof cut), 1);
    EXPECT_STREQ(cut, "Lance");
    const std::vector<std::string> expected = {"Missing: STRINGREF_GONE",
                                               "String reference loop at STRINGREF_LOOP"};
    EXPECT_EQ(Warnings(), expected);
}

TEST(CodeCharsTest, ATableKeyAndItsCodeRoundTrip) {
    // A high first character must not sign-extend into the other bytes.
    for (const char* const text : {"hfoo", "Amov", "\xE9zzz", "ab", ""}) {
        // Texts shorter than four characters, even the empty one, must come back at their own
        // length without padding.
        EXPECT_STREQ(CodeChars(CodeFromString(text)).c_str(), text);
    }
}

TEST_F(ObjectDataTableTest, ColoursPackFourSlotsCutToEightBits) {
    FixtureTable table("t\\main", "id");
    for (const char* const column : {"red", "green", "blue", "alpha"}) table.AddField(column, 0);
    const TypeCode pike = CodeFromString("ab01");
    // Red 300 is 0x12C and keeps only 0x2C; with alpha 3, green 1 and blue 2 the result is
    // 0x032C0102.
    EXPECT_EQ(table.GetColorFields(pike, 0, 1, 2, 3), 0x032C0102u);
    EXPECT_EQ(table.GetColorFields(pike, 0, 1, 2, -1), 0xFF2C0102u);
}

TEST_F(ObjectDataTableTest, ChecksumIsTheMainFilesOrMixedWithEachAddedFile) {
    WriteTable("c\\one", {{"id", "val"}, {"ab", "7"}});
    WriteTable("c\\two", {{"id", "w"}, {"ab", "-2"}});
    // Each byte b adds (b * 31277) ^ b: "id", "val", "ab" and the four bytes of 7.
    constexpr std::uint32_t kOne = 0x015C64D0u;
    // h = rotl3(kOne ^ checksum of "id", "w", "ab" and the bytes of -2 = 0x02DE0048).
    constexpr std::uint32_t kBoth = 0x1C1324C0u;
    FixtureTable table("c\\one", "id");
    // This first call stores its result, so AddFile must mark the checksum as out of date or the
    // next call would still return kOne.
    EXPECT_EQ(table.ComputeChecksum(), kOne);
    table.AddFile("c\\two");
    // kOne ^ 0x02DE0048 is 0x03826498. Its top three bits are zero, so rotating left by 3 equals
    // multiplying by 8, which gives 0x1C1324C0.
    EXPECT_EQ(table.ComputeChecksum(), kBoth);
    // Asking again without a new file must not mix the added file in a second time.
    EXPECT_EQ(table.ComputeChecksum(), kBoth);
}

}  // namespace
}  // namespace tessera
