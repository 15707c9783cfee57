/*
 * Checks table parsing from both forms, name lookup, typed reads, searches, checksums, reference
 * lifetime and loading by name. Input is made in memory: ImageBuilder lays out binary images,
 * while text bodies get the identification line put in front. Most tests then hold the parsed
 * table in a DataTableRef, because a table and its handles refer to each other and need the
 * owner's release to come apart. Expected positions mix two conventions: text records count X and
 * Y from 1, reads count from 0. The kUnits grid serves the name, search, lifetime and load tests,
 * so a change to its cells moves expected values in several of them.
 */
#include "base/table_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
using platform::support::TestTempDir;

// Builds binary images cell by cell; texts go after the cells and 'S' offsets are filled in.
class ImageBuilder {
  public:
    // The counts go into the image as given and are not compared with the cells added. This lets a
    // test declare 2 x 2 and supply three cells.
    ImageBuilder(const std::int32_t columns, const std::int32_t rows) : columns_(columns), rows_(rows) {}
    // The 0 is a placeholder: the offset depends on how many cells follow, so it is known only in
    // Build.
    ImageBuilder& Text(const std::string& text) {
        cells_.push_back({'S', 0, text, true});
        return *this;
    }
    ImageBuilder& Int(const std::int32_t value) { return Raw('I', static_cast<std::uint32_t>(value)); }
    // Stores the bit pattern, not a converted number: 3.5f becomes 0x40600000.
    ImageBuilder& Float(const float value) { return Raw('F', std::bit_cast<std::uint32_t>(value)); }
    // The value is written unchanged, so 'S' with a number here makes an offset of the test's
    // choosing, with no text appended for it.
    ImageBuilder& Raw(const char type, const std::uint32_t value) {
        cells_.push_back({type, value, {}, false});
        return *this;
    }
    std::string Build() const {
        std::string image;
        Put(image, static_cast<std::uint32_t>(columns_));
        Put(image, static_cast<std::uint32_t>(rows_));
        std::string texts;
        // Texts begin after the two counts and the 8-byte cells. The six cells of UnitImage give 8
        // + 48 = 56, so "ID" lies at 56, "Speed" at 59, "footman" at 65 and "knight" at 73, and
        // the image is 80 bytes long.
        const std::size_t textStart = 8 + 8 * cells_.size();
        for (const Cell& cell : cells_) {
            image += cell.type;
            image.append(3, '\0');
            if (cell.isText) {
                // The offset must be taken before the text is appended; afterwards texts.size()
                // would point past it.
                Put(image, static_cast<std::uint32_t>(textStart + texts.size()));
                texts += cell.text;
                texts += '\0';
            } else {
                Put(image, cell.value);
            }
        }
        return image + texts;
    }
    // Writes the lowest byte first by shifting, so the image is little-endian whatever the host's
    // byte order: 270 (0x10E) becomes 0E 01 00 00.
    static void Put(std::string& out, const std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(value >> shift);
    }

  private:
    struct Cell {
        char type;
        std::uint32_t value;
        std::string text;
        // Decides whether Build computes an offset. The type letter alone cannot, since Raw may
        // also add an 'S' cell whose value has to stay as given.
        bool isText;
    };
    std::int32_t columns_;
    std::int32_t rows_;
    std::vector<Cell> cells_;
};

// 2 columns x 3 rows: a header, then two named rows.
std::string UnitImage() {
    return ImageBuilder(2, 3)
        .Text("ID")
        .Text("Speed")
        .Text("footman")
        .Int(270)
        .Text("knight")
        .Float(3.5f)
        .Build();
}

// Tests hold tables in DataTableRef, which releases them as owners must.
DataTableRef Binary(const std::string& image) {
    // Size is passed separately because images contain zero bytes. A refused image gives an empty
    // holder, which tests as false.
    return DataTableRef(ParseDataTable(image.data(), image.size(), true));
}

// Returns the bare reference for tests that check ownership themselves. The caller has to hand it
// to DataTableFile::Release or a DataTableRef, or the table's references on its handles keep it
// alive.
RefPtr<DataTableFile> TextRef(const std::string& body, TableParseStatus* status = nullptr) {
    const std::string text = std::string(kTableTextIdLine) + "\n" + body;
    // The local string dies on return; this works because the parser copies the bytes.
    return ParseDataTable(text.data(), text.size(), false, status);
}

DataTableRef Text(const std::string& body, TableParseStatus* status = nullptr) {
    return DataTableRef(TextRef(body, status));
}

// The example table of the text form: 3 x 2, a name, an integer and a float in row 0.
const char kExampleRecords[] = "B;X3;Y2\nC;X1;Y1;K\"Name\"\nC;X2;K5\nC;X3;K2.5\nE\n";

TEST(DataTableBinaryTest, ReadsCellsRowAfterRow) {
    const auto table = Binary(UnitImage());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetRowCount(), 3);
    // Cell (1, 2) is the sixth cell.
    const auto cell = table->GetCell(1, 2);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->type, 'F');
    EXPECT_EQ(cell->floatValue, 3.5f);
    // GetTextAt and the other At reads take the row first, while GetCell takes the column first.
    EXPECT_STREQ(table->GetTextAt(1, 0), "footman");
    // An index equal to its count is already outside: column 2 of 2 here, row 3 of 3 on the next
    // line.
    EXPECT_FALSE(table->GetCell(2, 0));
    EXPECT_FALSE(table->GetCell(0, 3));
    EXPECT_FALSE(table->GetCell(-1, 0));
    EXPECT_FALSE(table->GetCell(0, -1));
}

TEST(DataTableBinaryTest, TextOffsetsCountFromTheFileStart) {
    // Offset 40 lies inside the cell area: it reads cell 4's own bytes, its type letter 'S'.
    std::string image = ImageBuilder(2, 3).Int(0).Int(0).Int(0).Int(0).Raw('S', 40).Int(0).Build();
    const auto table = Binary(image);
    ASSERT_TRUE(table);
    // Cell 4 is row 2, column 0 of a two-column grid and starts at 8 + 4 * 8 = 40. The zero
    // padding after its type byte ends the text after one letter.
    EXPECT_STREQ(table->GetTextAt(2, 0), "S");
}

TEST(DataTableBinaryTest, RefusesImagesThatDoNotFitTheirSize) {
    const std::string valid = UnitImage();
    // The uncut image has to be accepted first, otherwise the refusals below would prove nothing
    // about the cuts.
    ASSERT_TRUE(Binary(valid));
    // Every cut of the image loses at least the last text's terminator.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        EXPECT_FALSE(ParseDataTable(valid.data(), size, true)) << "cut to " << size;
    }
    const struct {
        const char* name;
        std::string image;
    } cases[] = {
        {"NegativeColumns", ImageBuilder(-1, 1).Build()},
        {"NegativeRows", ImageBuilder(1, -2).Build()},
        {"MoreCellsThanBytes", ImageBuilder(2, 2).Int(1).Int(2).Int(3).Build()},
        {"CountsOverflow", ImageBuilder(0x40000000, 0x40000000).Int(1).Build()},
        {"RowsWithoutColumns", ImageBuilder(0, 100000000).Build()},
        {"ColumnsWithoutRows", ImageBuilder(100000000, 0).Build()},
        {"OffsetPastEnd", ImageBuilder(1, 1).Raw('S', 1000).Build()},
        {"OffsetAtEnd", ImageBuilder(1, 1).Raw('S', 16).Build()},
        {"OffsetHuge", ImageBuilder(1, 1).Raw('S', 0xFFFFFFFFu).Build()},
        {"TextWithoutTerminator", ImageBuilder(1, 1).Raw('S', 16).Build() + "abc"},
    };
    // CountsOverflow multiplies 2^30 by 2^30, which is 0 in 32 bits, so the size check needs wider
    // arithmetic. A one-cell image is 16 bytes long, so offset 16 is one past the end; with "abc"
    // appended it lies inside, but no zero byte follows.
    for (const auto& c : cases) {
        EXPECT_FALSE(Binary(c.image)) << c.name;
    }
    // Other type letters hold no value and need no check.
    EXPECT_TRUE(Binary(ImageBuilder(1, 1).Raw('Q', 0xFFFFFFFFu).Build()));
    // Eight count bytes alone are a valid empty table, although a zero count paired with a huge
    // one is refused above.
    EXPECT_TRUE(Binary(ImageBuilder(0, 0).Build()));
}

TEST(DataTableTextTest, ExampleTable) {
    // Starts as a status the test does not expect, so kOk can only come from the parser.
    TableParseStatus status = TableParseStatus::kNoData;
    const auto table = Text(kExampleRecords, &status);
    ASSERT_TRUE(table);
    EXPECT_EQ(status, TableParseStatus::kOk);
    EXPECT_EQ(table->GetColumnCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 2);
    const auto name = table->GetCell(0, 0);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->type, 'S');
    EXPECT_STREQ(name->text, "Name");
    // The record "C;X2;K5" has no Y and lands in row 0 because Y1 is kept from the record before.
    EXPECT_EQ(table->GetCell(1, 0)->type, 'I');
    EXPECT_EQ(table->GetCell(1, 0)->intValue, 5);
    EXPECT_EQ(table->GetCell(2, 0)->type, 'F');
    EXPECT_EQ(table->GetCell(2, 0)->floatValue, 2.5f);
    // No record sets a cell in row 1; it exists through the B record's Y2, and its cells are
    // empty.
    for (int column = 0; column < 3; ++column) EXPECT_EQ(table->GetCell(column, 1)->type, 'B');
}

TEST(DataTableTextTest, CellsAreTypedByTheirText) {
    const struct {
        const char* text;
        char type;
        std::int32_t intValue;
        float floatValue;
    } cases[] = {
        {"12abc", 'I', 12, 0}, {"-", 'I', 0, 0},      {"-3", 'I', -3, 0},        {"007", 'I', 7, 0},
        {".5", 'F', 0, 0.5f},  {"1e3", 'F', 0, 1000}, {"-2.25", 'F', 0, -2.25f}, {"2d1", 'F', 0, 2},
        {"abc", 'S', 0, 0},    {"+5", 'S', 0, 0},     {" 5", 'S', 0, 0},         {"", 'B', 0, 0},
    };
    // The first character picks number or text, then the marks '.', 'd', 'D', 'e' and 'E' pick
    // float. So "12abc" is the integer 12 and "2d1" a float whose reading stops at the 'd', giving
    // 2, while "+5" and " 5" stay texts.
    for (const auto& c : cases) {
        const auto table = Text(std::string("C;X1;Y1;K\"") + c.text + "\"\nE\n");
        const auto cell = table->GetCell(0, 0);
        ASSERT_TRUE(cell) << c.text;
        EXPECT_EQ(cell->type, c.type) << c.text;
        if (c.type == 'I') {
            EXPECT_EQ(cell->intValue, c.intValue) << c.text;
        } else if (c.type == 'F') {
            EXPECT_EQ(cell->floatValue, c.floatValue) << c.text;
        } else if (c.type == 'S') {
            EXPECT_STREQ(cell->text, c.text);
        }
    }
}

TEST(DataTableTextTest, RecordsAndStatuses) {
    const struct {
        const char* name;
        std::string body;
        TableParseStatus status;
        int columns;
        int rows;
        const char* cell00;  // text of cell (0, 0), or null when it is not a text
    } cases[] = {
        {"BlankLineStops", "C;X1;Y1;Ka\n\nC;X2;Y2;Kb\nE\n", TableParseStatus::kMalformedRecord, 1, 1, "a"},
        {"BlankCrLfLineStops", "C;X1;Y1;Ka\r\n\r\nC;X2;Y2;Kb\r\nE\r\n", TableParseStatus::kMalformedRecord, 1,
         1, "a"},
        {"CrLfAndCrLines", "C;X1;Y1;Ka\r\nC;X2;Y2;Kb\rE", TableParseStatus::kOk, 2, 2, "a"},
        {"NoSemicolonStops", "C;X1;Y1;Ka\nCX2\nC;X2;Y2;Kb\n", TableParseStatus::kMalformedRecord, 1, 1, "a"},
        {"EndStopsReading", "C;X1;Y1;Ka\nE\nC;X2;Y2;Kb\n", TableParseStatus::kOk, 1, 1, "a"},
        {"NoEndRecord", "C;X1;Y1;Ka", TableParseStatus::kOk, 1, 1, "a"},
        {"NAndOtherLettersIgnored", "NN\nP;PGeneral\nO;L\nC;X1;Y1;Ka\n", TableParseStatus::kOk, 1, 1, "a"},
        {"ValueBeforeColumn", "C;Y1;Ka\nC;X1;Y1;Kb\n", TableParseStatus::kValueBeforeColumn, 1, 1, "b"},
        {"ValueBeforeRow", "C;X1;Ka\nC;X1;Y1;Kb\n", TableParseStatus::kValueBeforeRow, 1, 1, "b"},
        {"UnquotedValueTakesTheLine", "C;X1;Y1;Kab;X3\n", TableParseStatus::kOk, 1, 1, "ab;X3"},
        {"FieldsAfterQuotedValue", "C;X1;Y1;K\"a\";X3;Y2\nC;K\"b\"\n", TableParseStatus::kOk, 3, 2, "a"},
        {"UnclosedQuoteTakesTheLine", "C;X1;Y1;K\"ab;c\n", TableParseStatus::kOk, 1, 1, "ab;c"},
        {"FRecordOnlyMoves", "F;X2;Y3;K\"x\"\nC;X1;Y1;Ka\n", TableParseStatus::kOk, 1, 1, "a"},
        {"CellOutsideDeclaredSizeGrows", "B;X1;Y1\nC;X4;Y3;Kz\nC;X1;Y1;Ka\n", TableParseStatus::kOk, 4, 3,
         "a"},
        {"BRecordSizesOnly", "B;X5;Y7\n", TableParseStatus::kOk, 5, 7, nullptr},
        {"HugeSizeRefused", "C;X1;Y1;Ka\nB;X100000000;Y100000000\n", TableParseStatus::kMalformedRecord, 1, 1,
         "a"},
        {"HugeCellRefused", "C;X1;Y1;Ka\nC;X1;Y99999999;Kb\n", TableParseStatus::kMalformedRecord, 1, 1, "a"},
        {"HugeGridRefused", "C;X1;Y1;Ka\nB;X60000;Y1\nB;X1;Y1000000\n", TableParseStatus::kMalformedRecord,
         60000, 1, "a"},
    };
    for (const auto& c : cases) {
        // No case expects kNoData, so a status the parser failed to write would show.
        TableParseStatus status = TableParseStatus::kNoData;
        const auto table = Text(c.body, &status);
        // Unlike a malformed binary image, a text that stops early still yields a table holding
        // what was read before the bad record.
        ASSERT_TRUE(table) << c.name;
        // A value without a column or row does not end the parse: the next record still sets "b",
        // yet the earlier status is kept.
        EXPECT_EQ(status, c.status) << c.name;
        // HugeGridRefused keeps 60000 columns although its second B record says X1: sizing does
        // not shrink the grid. The million rows it asks for would therefore need 60000 * 1000000
        // cells, far above the cell limit, and the record is refused.
        EXPECT_EQ(table->GetColumnCount(), c.columns) << c.name;
        EXPECT_EQ(table->GetRowCount(), c.rows) << c.name;
        if (c.cell00 != nullptr) {
            EXPECT_STREQ(table->GetTextAt(0, 0), c.cell00) << c.name;
        } else {
            EXPECT_EQ(table->GetTextAt(0, 0), nullptr) << c.name;
        }
    }
    const auto quoted = Text("C;X1;Y1;K\"a\";X3;Y2\nC;K\"b\"\n");
    // X3 and Y2 after the quoted value move the position, so the next record, which has neither,
    // writes at row 1, column 2 counted from 0.
    EXPECT_STREQ(quoted->GetTextAt(1, 2), "b");
}

TEST(DataTableTextTest, FirstLineMustMatchExactly) {
    TableParseStatus status = TableParseStatus::kOk;
    const std::string lower = "id;ptessera;n;e\nC;X1;Y1;Ka\n";
    DataTableRef table(ParseDataTable(lower.data(), lower.size(), false, &status));
    // A wrong first line gives an empty table, not null, so callers of the text form must look at
    // the status to notice the failure.
    ASSERT_TRUE(table);
    EXPECT_EQ(status, TableParseStatus::kBadFirstLine);
    EXPECT_EQ(table->GetRowCount(), 0);
    table = DataTableRef(ParseDataTable("", 0, false, &status));
    ASSERT_TRUE(table);
    EXPECT_EQ(status, TableParseStatus::kNoData);
}

// Row 0 names the columns, column 0 the rows: three columns and three data rows.
const char kUnits[] =
    "C;X1;Y1;K\"ID\"\nC;X2;K\"Speed\"\nC;X3;K\"Speed\"\nC;X4;K\"7up\"\n"
    "C;X1;Y2;K\"footman\"\nC;X2;K270\nC;X3;K1.75\n"
    "C;X1;Y3;K\"Knight\"\nC;X2;K\"fast\"\nC;X3;K-2.5\n"
    "C;X1;Y4;K\"footman\"\nC;X2;K0\nC;X3;K1e40\n"
    "E\n";

TEST(DataTableNamesTest, LookupsAreCaseSignificantAndTheHigherIndexWins) {
    const auto table = Text(kUnits);
    EXPECT_EQ(table->GetColumn("Speed")->Index(), 2);  // the one further right
    // Rows 1 and 3 are both named "footman".
    EXPECT_EQ(table->GetRow("footman")->Index(), 3);
    EXPECT_EQ(table->GetRow("Knight")->Index(), 2);
    EXPECT_EQ(table->GetRow("knight")->Index(), -1);
    EXPECT_TRUE(table->HasRow("Knight"));
    EXPECT_FALSE(table->HasRow("KNIGHT"));
    EXPECT_FALSE(table->HasColumn("speed"));
    // A header cell starting with a digit is a number and names nothing.
    EXPECT_FALSE(table->HasColumn("7up"));
    // The same name gives the same handle.
    EXPECT_EQ(table->GetColumn("Speed"), table->GetColumn("Speed"));
    EXPECT_STREQ(table->GetColumn("Speed")->Name(), "Speed");
}

TEST(DataTableNamesTest, TypedReadsThroughHandles) {
    const auto table = Text(kUnits);
    const auto footman = table->GetRow("footman");
    const auto knight = table->GetRow("Knight");
    const auto speed = table->GetColumn("Speed");
    const auto first = table->GetColumn("ID");
    // Row 2 holds -2.5 in this column; rounding down would give -3.
    EXPECT_EQ(DataTableFile::GetInt(knight.Get(), speed.Get()), -2);  // float truncated toward zero
    EXPECT_EQ(DataTableFile::GetFloat(knight.Get(), speed.Get()), -2.5f);
    EXPECT_EQ(DataTableFile::GetReal(knight.Get(), speed.Get()), -2.5f);
    // A number cell has no text form: the read gives null instead of formatting the value.
    EXPECT_EQ(DataTableFile::GetText(knight.Get(), speed.Get()), nullptr);
    EXPECT_STREQ(DataTableFile::GetText(knight.Get(), first.Get()), "Knight");
    EXPECT_EQ(DataTableFile::GetInt(footman.Get(), speed.Get()), INT32_MAX);  // 1e40 saturates
    // Reads the first "footman" row by index; the lookup by name reaches only row 3.
    EXPECT_EQ(table->GetIntAt(1, 1), 270);
    EXPECT_EQ(table->GetFloatAt(1, 1), 270.0f);
    EXPECT_EQ(table->GetIntAt(2, 1), 0);  // a text reads as 0
    EXPECT_EQ(table->GetFloatAt(2, 1), 0.0f);

    const auto missingRow = table->GetRow("missing");
    const auto missingColumn = table->GetColumn("missing");
    EXPECT_EQ(missingRow->Index(), -1);
    EXPECT_EQ(missingColumn->Index(), -1);
    // missingRow is still held, so the new handle cannot reuse its address and pass for the same
    // one.
    EXPECT_NE(table->GetRow("missing"), missingRow);  // a new handle each time
    EXPECT_EQ(DataTableFile::GetInt(missingRow.Get(), speed.Get()), 0);
    EXPECT_EQ(DataTableFile::GetFloat(missingRow.Get(), speed.Get()), 0.0f);
    EXPECT_EQ(DataTableFile::GetText(knight.Get(), missingColumn.Get()), nullptr);
    // The table is reached through the row handle, so without one the read has nothing to look in
    // and gives the default.
    EXPECT_EQ(DataTableFile::GetInt(nullptr, speed.Get()), 0);
    EXPECT_EQ(DataTableFile::GetText(knight.Get(), nullptr), nullptr);
}

TEST(DataTableNamesTest, SearchesSkipTheHeaderRow) {
    const auto table = Text(kUnits);
    EXPECT_EQ(table->FindRowByInt(1, 270), 1);
    EXPECT_EQ(table->FindRowByInt(1, 0), 2);  // a text cell reads as 0 and comes first
    EXPECT_EQ(table->FindRowByInt(1, 5), -1);
    // 1.75 and -2.5 have exact binary forms, so the searched and stored floats are equal.
    EXPECT_EQ(table->FindRowByFloat(2, 1.75f), 1);
    EXPECT_EQ(table->FindRowByFloat(2, -2.5f), 2);
    // Searches run downward and stop at the first match, so a repeated name gives row 1 here where
    // GetRow gives row 3.
    EXPECT_EQ(table->FindRowByText(0, "footman"), 1);
    EXPECT_EQ(table->FindRowByText(0, "knight"), -1);
    EXPECT_EQ(table->FindRowByText(0, "ID"), -1);  // the header row is never matched
    EXPECT_EQ(table->FindRowByText(9, "footman"), -1);
    // An empty cell matches 0 too.
    const auto sparse = Text("C;X1;Y1;Kname\nC;X2;Y2;K\"\"\nC;X2;Y3;K0\n");
    EXPECT_EQ(sparse->FindRowByInt(1, 0), 1);
}

TEST(DataTableChecksumTest, SameContentSameSumInEitherForm) {
    // "Name" + integer 5 + float 2.5, each byte b adding (b * 31277) ^ b.
    constexpr std::uint32_t kExampleSum = 15200688u;
    // Integer 5 adds (5 * 31277) ^ 5 = 156385 ^ 5 = 156388. Zero bytes add nothing, so of 2.5f (00
    // 00 20 40) only the last two bytes count.
    EXPECT_EQ(Text(kExampleRecords)->ComputeChecksum(), kExampleSum);
    const auto binary =
        Binary(ImageBuilder(3, 2).Text("Name").Int(5).Float(2.5f).Raw('B', 0).Raw('B', 0).Raw(0, 0).Build());
    // The second row's types differ between the forms ('B', and one cell of type 0), but cells
    // without a value leave the sum alone.
    EXPECT_EQ(binary->ComputeChecksum(), kExampleSum);
}

TEST(DataTableChecksumTest, RowOrderDoesNotMatter) {
    const auto ordered = Text("C;X1;Y1;Ka\nC;X2;K1\nC;X1;Y2;Kb\nC;X2;K2.5\nC;X1;Y3;Kc\nC;X2;K-7\n");
    const auto shuffled = Text("C;X1;Y1;Kc\nC;X2;K-7\nC;X1;Y2;Ka\nC;X2;K1\nC;X1;Y3;Kb\nC;X2;K2.5\n");
    // Differs from shuffled in one value, 2.6 for 2.5, to show that the equal sums below still
    // depend on content.
    const auto changed = Text("C;X1;Y1;Kc\nC;X2;K-7\nC;X1;Y2;Ka\nC;X2;K1\nC;X1;Y3;Kb\nC;X2;K2.6\n");
    EXPECT_EQ(ordered->ComputeChecksum(), shuffled->ComputeChecksum());
    EXPECT_NE(ordered->ComputeChecksum(), changed->ComputeChecksum());
}

// The table and its handles hold each other; Release breaks the cycle without cutting a handle
// someone still holds.
TEST(DataTableLifetimeTest, HandlesOutliveReleaseAndKeepTheTable) {
    auto table = TextRef(kUnits);
    // Holds no reference. It may be used after both releases only because knight and speed are
    // still alive and each keeps the table.
    DataTableFile* const raw = table.Get();
    const auto knight = table->GetRow("Knight");
    const auto speed = table->GetColumn("Speed");
    auto second = table;  // a second owner releasing too must not drop the handles' references twice
    DataTableFile::Release(std::move(second));
    DataTableFile::Release(std::move(table));
    EXPECT_FALSE(table);
    EXPECT_EQ(raw->RefCount(), 2);  // one per held handle
    // The table's own reference on the handle is gone, which leaves the local variable's.
    EXPECT_EQ(knight->RefCount(), 1);
    EXPECT_EQ(DataTableFile::GetInt(knight.Get(), speed.Get()), -2);
}

TEST(DataTableLifetimeTest, HolderReleasesItsTable) {
    // Declared outside the block so that the handle outlives the holder.
    DataTableRowRef row;
    DataTableFile* raw = nullptr;
    {
        DataTableRef holder(TextRef(kUnits));
        raw = holder.Get();
        EXPECT_TRUE(holder.HasRow("footman"));
        EXPECT_TRUE(holder.HasColumn("Speed"));
        EXPECT_FALSE(holder.HasColumn("ID2"));
        EXPECT_EQ(holder.FindColumn("nope")->Index(), -1);
        row = holder.FindRow("Knight");
        DataTableRef moved(std::move(holder));
        // The source must be empty after the move, so that one holder, not two, releases the table
        // at the end of the block.
        EXPECT_FALSE(holder);
        EXPECT_EQ(moved.FindRow("Knight"), row);
    }
    EXPECT_EQ(raw->RefCount(), 1);  // only the row handle keeps it
    EXPECT_EQ(row->Index(), 2);
    DataTableRef empty;
    // Without a table the lookup gives a null reference, not a handle with index -1, so callers
    // must test it before calling Index().
    EXPECT_FALSE(empty.FindRow("Knight"));
    EXPECT_FALSE(empty.HasRow("Knight"));
}

TEST(DataTableLifetimeTest, AsAContextEntryItCountsDataRowsAndCachesTheChecksum) {
    DataTableRef holder;
    EXPECT_EQ(holder.Checksum(), 0u);
    EXPECT_EQ(holder.GetRowCount(), 0);
    // Checksum() has already answered 0 for the empty holder; that answer must not stay cached
    // once a table is set.
    holder.SetTable(TextRef(kUnits));
    const int tableRows = holder->GetRowCount();
    EXPECT_EQ(holder.GetRowCount(), tableRows - 1) << "the header row is not counted";
    EXPECT_EQ(holder.GetRowAt(0)->Index(), 1) << "data row 0 is the first row after the header";
    const std::uint32_t sum = holder.Checksum();
    EXPECT_EQ(sum, holder->ComputeChecksum());
    // Reads through the base type, as code that knows only context entries would.
    const ContextEntry& entry = holder;
    EXPECT_EQ(entry.Checksum(), sum);
    holder.Release();
    EXPECT_FALSE(holder);
    EXPECT_EQ(holder.Checksum(), 0u) << "a released table forgets its cached sum";
}

TEST(DataTableLifetimeTest, AHeaderOnlyTableHasNoDataRows) {
    DataTableRef holder(TextRef("C;X1;Y1;K\"Name\"\nE\n"));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder.GetRowCount(), 0);
}

TEST(DataTableLoadTest, LoadsEitherFormByNameAndExtension) {
    TestTempDir dir;
    dir.Write(std::string("units") + kTableTextExtension, std::string(kTableTextIdLine) + "\n" + kUnits);
    dir.Write(std::string("units") + kTableBinaryExtension, UnitImage());
    // Byte 30 falls inside the third cell (bytes 24 to 31), while six cells need 56 bytes before
    // the texts.
    dir.Write(std::string("bad") + kTableBinaryExtension, UnitImage().substr(0, 30));
    // The name carries no extension; the loader adds the one of the requested form.
    const std::string base = dir / "units";
    DataTableRef text(LoadDataTableFile(base.c_str(), false));
    ASSERT_TRUE(text);
    // The two files differ on purpose: the text one has four rows and spells "Knight", the binary
    // one has three and spells "knight". The results therefore show which file was opened.
    EXPECT_EQ(text.Get()->GetRowCount(), 4);
    DataTableRef binary(LoadDataTableFile(base.c_str(), true));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary.FindRow("knight")->Index(), 2);
    EXPECT_FALSE(LoadDataTableFile((dir / "bad").c_str(), true));
    EXPECT_FALSE(LoadDataTableFile((dir / "missing").c_str(), false));
    // 300 characters exceed the limit of 259 on name plus extension, so the load gives null.
    EXPECT_FALSE(LoadDataTableFile(std::string(300, 'x').c_str(), false));
    EXPECT_FALSE(LoadDataTableFile(nullptr, false));
}

}  // namespace
}  // namespace tessera
