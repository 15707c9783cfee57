/*
 * Reads a grid of typed cells from a binary image or a line-based text form, and answers by
 * position or by name. The bytes go through BuildTable into one of two table classes, which supply
 * the grid size and GetCell; the base class builds name lookup, typed reads, searches and the
 * checksum on those. Cell texts point into the loaded bytes, so they are valid no longer than the
 * table. A table is given up through DataTableFile::Release, which also lets go of the named
 * handles; DataTableRef does this for its owner.
 */
#include "base/table_file.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "base/hash_table.h"
#include "base/real_text.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/system_services.h"
#include "platform/support/files.h"
#include "platform/support/text.h"

namespace tessera {

namespace support = platform::support;
using platform::objects::RefPtr;

// Handles by name, case-significant. Appending to chains while inserting from the last index to
// the first lets the higher index of a repeated name win.
class DataTableNameIndex {
  public:
    using Table = HashTable<CaseTextRefKey, DataTableHandle*>;

    // With rows 2 and 5 both named "x", 5 goes in first and 2 is chained behind it, so a lookup
    // meets 5.
    DataTableNameIndex() : table_("DataTableNameIndex", ChainOrder::kAppend) {}

    // Takes the table's reference on the handle.
    void Add(DataTableHandle* handle) {
        Table::Node* const node = table_.Insert(handle->name_, handle);
        // Taken before the result of the insert is checked, so that the Release below can free a
        // handle nobody else holds.
        handle->AddRef();
        if (node == nullptr) {
            handle->Release();  // out of memory: the name stays unknown
            return;
        }
        // These links let the handle's destructor delete its own node. A search by name could hit
        // another handle of the same name.
        handle->nameIndex_ = this;
        handle->nameNode_ = node;
    }
    DataTableHandle* Find(const char* name) const {
        const Table::Node* const node = table_.Find(name);
        return node != nullptr ? node->value : nullptr;
    }
    void Remove(DataTableHandle* handle) {
        table_.DeleteNode(static_cast<Table::Node*>(handle->nameNode_));
        handle->nameIndex_ = nullptr;
        handle->nameNode_ = nullptr;
    }
    // Drops the table's reference on every handle; those nobody else holds leave at once.
    void ReleaseAll() {
        for (Table::Node* node = table_.First(); node != nullptr;) {
            // The next node is fetched first because Release may destroy the handle, and its
            // destructor deletes the current node.
            Table::Node* const next = table_.Next(node);
            node->value->Release();
            node = next;
        }
    }

  private:
    Table table_;
};

DataTableHandle::DataTableHandle(DataTableFile* table, const int index, const char* name)
    : table_(table), index_(index), name_(name) {}

// Handles made for a missing name or by position were never indexed and have nothing to remove.
DataTableHandle::~DataTableHandle() {
    if (nameIndex_ != nullptr) nameIndex_->Remove(this);
}

namespace {

constexpr std::size_t kNameSize = 260;
// Bounds of the text form's grid: a record that would exceed them is malformed, so a few bytes of
// input can never ask for gigabytes, nor make a walk over every cell (the checksum) take minutes.
constexpr std::int64_t kMaxTextColumns = 1 << 16;
// 1048576 rows; the cell limit below then leaves room for four columns.
constexpr std::int64_t kMaxTextRows = 1 << 20;
// 4194304 cells. A table with the full 65536 columns can therefore have at most 64 rows.
constexpr std::int64_t kMaxTextCells = 1 << 22;

// Stands in for cells without a text, so the text form can look at the first character without a
// null check.
const char kEmptyText[] = "";

// The loaded bytes, kept for the table's life with one zero byte after them.
class FileBytes {
  public:
    FileBytes() = default;
    // Takes over the buffer. The flag records which allocator it came from, because the destructor
    // must give it back to the same one.
    FileBytes(char* data, const std::size_t size, const bool fromLoader)
        : data_(data), size_(size), fromLoader_(fromLoader) {}
    // The pointer is taken out of the source so that the two destructors do not free the same
    // buffer.
    FileBytes(FileBytes&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(other.size_), fromLoader_(other.fromLoader_) {}
    FileBytes& operator=(FileBytes&&) = delete;
    ~FileBytes() {
        if (fromLoader_) {
            support::FreeFileData(data_);
        } else {
            delete[] data_;
        }
    }
    static FileBytes CopyOf(const char* data, const std::size_t size) {
        char* const copy = new char[size + 1];
        // With size 0 the data may be null, which memcpy does not allow even for zero bytes.
        if (size > 0) std::memcpy(copy, data, size);
        copy[size] = '\0';
        return FileBytes(copy, size, false);
    }
    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    bool fromLoader_ = false;
};

// Converting a float outside the int range is undefined in C++, so the ends are clamped: 3e9 gives
// 2147483647, -2.7 gives -2 and NaN gives 0. The upper test uses >= because 2^31 is a float while
// 2147483647 is not.
std::int32_t TruncateToInt(const float value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// The product wraps at 32 bits. A zero byte contributes 0.
std::uint32_t ChecksumTerm(const std::uint8_t b) {
    return (static_cast<std::uint32_t>(b) * kTableChecksumMultiplier) ^ b;
}

// --- binary image ------------------------------------------------------------------------------

class BinaryDataTable final : public DataTableFile {
  public:
    // Null when the counts, a text offset or a terminator do not fit the image.
    static BinaryDataTable* Create(FileBytes&& bytes) {
        // The stream size and the text offsets are 32 bits wide.
        if (bytes.Size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
        const auto size = static_cast<std::uint32_t>(bytes.Size());
        platform::objects::MemoryStream stream(bytes.Data(), size);
        const std::int32_t columns = stream.ReadInt32();
        const std::int32_t rows = stream.ReadInt32();
        // This must come before the size check below: with fewer than 8 bytes, size - 8u would
        // wrap to a huge number.
        if (stream.Failed() || columns < 0 || rows < 0) return nullptr;
        // A grid with cells in one direction only would have loops run over a count no cell backs.
        if ((columns == 0) != (rows == 0)) return nullptr;
        const std::uint64_t cellCount =
            static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
        // Each cell takes 8 bytes after the 8 bytes of counts, so a 40-byte image holds at most 4
        // cells. Dividing the size avoids an overflow in cellCount * 8, and checking here keeps
        // the allocation in proportion to the image.
        if (cellCount > (size - 8u) / 8u) return nullptr;

        std::vector<DataTableCell> cells(static_cast<std::size_t>(cellCount));
        for (DataTableCell& cell : cells) {
            // A cell is one type byte, three skipped bytes and a 32-bit value.
            cell.type = static_cast<char>(stream.ReadUInt8());
            stream.ReadUInt8();
            stream.ReadUInt16();
            const std::uint32_t value = stream.ReadUInt32();
            switch (cell.type) {
                case 'I':
                    cell.intValue = static_cast<std::int32_t>(value);
                    break;
                case 'F':
                    // The bits are reinterpreted, not converted as a number.
                    cell.floatValue = std::bit_cast<float>(value);
                    break;
                case 'S':
                    // The offset counts from the start of the image, and the text must end inside
                    // it. The range test comes first because size - value would wrap otherwise.
                    if (value >= size || std::memchr(bytes.Data() + value, '\0', size - value) == nullptr) {
                        return nullptr;
                    }
                    cell.text = bytes.Data() + value;
                    break;
                // Cells of other types are kept; the typed getters answer 0 or null for them.
                default:
                    break;
            }
        }
        if (stream.Failed()) return nullptr;
        // Moving the bytes passes the same buffer on, so the text pointers already stored in the
        // cells stay valid.
        auto* const table = new BinaryDataTable(std::move(bytes), columns, rows, std::move(cells));
        // Called after construction because it uses the virtual GetCell, which the base
        // constructor could not reach in this class.
        table->BuildNameTables();
        return table;
    }

    int GetColumnCount() const override { return columns_; }
    int GetRowCount() const override { return rows_; }
    std::optional<DataTableCell> GetCell(const int column, const int row) const override {
        if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return std::nullopt;
        // Cells lie row by row: with 5 columns, column 2 of row 1 is cell 1 * 5 + 2 = 7.
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)];
    }

  private:
    BinaryDataTable(FileBytes&& bytes, const int columns, const int rows, std::vector<DataTableCell>&& cells)
        : bytes_(std::move(bytes)), columns_(columns), rows_(rows), cells_(std::move(cells)) {}

    FileBytes bytes_;
    int columns_;
    int rows_;
    std::vector<DataTableCell> cells_;
};

// --- text form ---------------------------------------------------------------------------------

class TextDataTable final : public DataTableFile {
  public:
    // Answers a table even when parsing stops early; it holds what was read up to then, and status
    // tells the reason.
    static TextDataTable* Create(FileBytes&& bytes, TableParseStatus& status) {
        auto* const table = new TextDataTable(std::move(bytes));
        status = table->Parse();
        table->BuildNameTables();
        return table;
    }

    int GetColumnCount() const override { return static_cast<int>(columns_); }
    int GetRowCount() const override { return static_cast<int>(rows_.size()); }
    std::optional<DataTableCell> GetCell(const int column, const int row) const override {
        if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount()) return std::nullopt;
        const auto& cells = rows_[static_cast<std::size_t>(row)];
        const auto c = static_cast<std::size_t>(column);
        // The text is typed anew on each read, so a caller that needs a number often should keep
        // it.
        return TypeCell(c < cells.size() ? cells[c] : kEmptyText);
    }

  private:
    explicit TextDataTable(FileBytes&& bytes) : bytes_(std::move(bytes)) {}

    // The first character picks number or text, so "+5" is text. A number with a point or one of
    // the letters d and e anywhere is a float: "12" is I, "1.5" is F, and "2nd" is F as well
    // because of its d.
    static DataTableCell TypeCell(const char* text) {
        DataTableCell cell;
        const char first = text[0];
        if (first == '\0') {
            cell.type = 'B';
        } else if (std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == '-') {
            if (std::strpbrk(text, ".dDeE") != nullptr) {
                cell.type = 'F';
                cell.floatValue = RealFromText(text);
                cell.intValue = std::bit_cast<std::int32_t>(cell.floatValue);
            } else {
                cell.type = 'I';
                cell.intValue = support::TextToInt(text);
            }
        } else {
            cell.type = 'S';
            cell.text = text;
        }
        return cell;
    }

    // The next line, its end replaced by a zero (CR, LF or CR LF); null at the end of the text.
    char* NextLine() {
        char* const end = bytes_.Data() + bytes_.Size();
        if (cursor_ >= end) return nullptr;
        char* const line = cursor_;
        char* p = line;
        while (p < end && *p != '\r' && *p != '\n') ++p;
        if (p < end) {
            // Remembered before the zero overwrites the character; otherwise CR LF would count as
            // two line ends and yield an empty line, which Parse rejects.
            const bool cr = *p == '\r';
            *p++ = '\0';
            if (cr && p < end && *p == '\n') *p++ = '\0';
        }
        cursor_ = p;
        return line;
    }

    // The number after a field letter, minus one (positions are 1-based in the file).
    static std::int64_t FieldPosition(const char* field) {
        // Widened before the subtraction so that the smallest int cannot overflow. "X3" gives 2,
        // and "X0" gives -1, which counts as not set.
        return static_cast<std::int64_t>(support::TextToInt(field + 1)) - 1;
    }

    // Grows the size to hold (column, row); false when that exceeds the bounds.
    bool GrowTo(const std::int64_t columns, const std::int64_t rows) {
        // Taking the larger value means that a record for an earlier cell never shrinks the grid.
        const std::int64_t newColumns = std::max(columns, static_cast<std::int64_t>(columns_));
        const std::int64_t newRows = std::max(rows, static_cast<std::int64_t>(rows_.size()));
        // The limits are tested before anything is resized. The product is evaluated only when
        // both sides are within bounds, so it fits in 64 bits.
        if (newColumns > kMaxTextColumns || newRows > kMaxTextRows || newColumns * newRows > kMaxTextCells) {
            return false;
        }
        columns_ = static_cast<std::size_t>(newColumns);
        rows_.resize(static_cast<std::size_t>(newRows));
        return true;
    }

    // Neither position may be negative; ParseRecord checks that. A second value for a cell
    // replaces the first.
    bool SetCell(const std::int64_t column, const std::int64_t row, const char* text) {
        if (!GrowTo(column + 1, row + 1)) return false;
        auto& cells = rows_[static_cast<std::size_t>(row)];
        const auto c = static_cast<std::size_t>(column);
        // Setting column 4 of an empty row makes five entries, the first four empty.
        if (c >= cells.size()) cells.resize(c + 1, kEmptyText);
        cells[c] = text;
        return true;
    }

    // Parses the text in place, cutting lines and values with zeros. A value without a position
    // sets the status and parsing goes on, whereas a malformed record ends it.
    TableParseStatus Parse() {
        cursor_ = bytes_.Data();
        const char* const first = NextLine();
        if (first == nullptr) return TableParseStatus::kNoData;
        if (std::strcmp(first, kTableTextIdLine) != 0) return TableParseStatus::kBadFirstLine;

        TableParseStatus status = TableParseStatus::kOk;
        while (char* const line = NextLine()) {
            const char kind = line[0];
            if (kind == 'E') break;
            // Tested before the separator check, so a line starting with N needs no ';' as its
            // second character.
            if (kind == 'N') continue;
            if (kind == '\0' || line[1] != ';') return TableParseStatus::kMalformedRecord;
            if (kind != 'B' && kind != 'C' && kind != 'F') continue;
            // Skips the record letter and its separator.
            if (!ParseRecord(kind, line + 2, status)) return TableParseStatus::kMalformedRecord;
        }
        return status;
    }

    // One B, C or F record's fields; false when it would grow the grid beyond its bounds.
    bool ParseRecord(const char kind, char* field, TableParseStatus& status) {
        while (field != nullptr && *field != '\0') {
            char* next = std::strchr(field, ';');
            if (field[0] == 'X') {
                // Positions outlast the record: after "C;Y2;X1;K5", the record "C;X2;K7" still
                // writes to the second row.
                x_ = FieldPosition(field);
            } else if (field[0] == 'Y') {
                y_ = FieldPosition(field);
            } else if (field[0] == 'K' && kind == 'C') {
                // A quoted value may contain ';', so the separator found above cannot be trusted
                // and is searched again behind the closing quote.
                char* value = field + 1;
                if (*value == '"') ++value;
                char* const close = std::strchr(value, '"');
                if (close != nullptr) {
                    *close = '\0';
                    next = std::strchr(close + 1, ';');
                } else {
                    next = nullptr;  // the value takes the rest of the line
                }
                // The rest of this record is dropped, but true lets Parse continue with the next
                // line.
                if (x_ < 0 || y_ < 0) {
                    status =
                        x_ < 0 ? TableParseStatus::kValueBeforeColumn : TableParseStatus::kValueBeforeRow;
                    return true;
                }
                if (!SetCell(x_, y_, value)) return false;
            }
            field = next != nullptr ? next + 1 : nullptr;
        }
        // A B record states the size: "B;X3;Y10" makes 3 columns and 10 rows, even if fewer cells
        // follow.
        if (kind == 'B') return GrowTo(x_ + 1, y_ + 1);
        return true;
    }

    FileBytes bytes_;
    char* cursor_ = nullptr;
    // -1 means that no position has been read yet.
    std::int64_t x_ = -1;
    std::int64_t y_ = -1;
    std::size_t columns_ = 0;
    // Each row holds the texts of its first columns; cells past its end are empty.
    std::vector<std::vector<const char*>> rows_;
};

// Callers should test the pointer as well as the status: a refused binary image gives null, while
// a text that fails to parse gives a table with the failure in status.
RefPtr<DataTableFile> BuildTable(FileBytes&& bytes, const bool preParsed, TableParseStatus* status) {
    TableParseStatus parsed = TableParseStatus::kOk;
    DataTableFile* const table = preParsed
                                     ? static_cast<DataTableFile*>(BinaryDataTable::Create(std::move(bytes)))
                                     : TextDataTable::Create(std::move(bytes), parsed);
    if (status != nullptr) *status = parsed;
    if (table == nullptr) return nullptr;
    RefPtr<DataTableFile> result(table);
    return result;
}

}  // namespace

// --- DataTableFile -----------------------------------------------------------------------------

DataTableFile::DataTableFile()
    : rowNames_(std::make_unique<DataTableNameIndex>()),
      columnNames_(std::make_unique<DataTableNameIndex>()) {}

// Defined here because the index type is complete only in this source, and its unique_ptr needs
// that to delete it.
DataTableFile::~DataTableFile() = default;

// Row 0 names the columns and column 0 names the rows. Only text cells become names: a heading
// such as "2024" is typed as a number and can be reached by position alone.
void DataTableFile::BuildNameTables() {
    for (int column = GetColumnCount() - 1; column >= 0; --column) {
        const auto cell = GetCell(column, 0);
        if (cell && cell->type == 'S' && cell->text != nullptr) {
            columnNames_->Add(new DataTableColumnHandle(this, column, cell->text));
        }
    }
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        const auto cell = GetCell(0, row);
        if (cell && cell->type == 'S' && cell->text != nullptr) {
            rowNames_->Add(new DataTableRowHandle(this, row, cell->text));
        }
    }
}

// An unknown name gives a handle with index -1 instead of null. GetCell finds no cell there, so
// reads through it give 0 or a null text; HasColumn tells a missing column from an empty one.
DataTableColumnRef DataTableFile::GetColumn(const char* name) {
    if (name != nullptr) {
        if (DataTableHandle* const handle = columnNames_->Find(name)) {
            return DataTableColumnRef(static_cast<DataTableColumnHandle*>(handle));
        }
    }
    return DataTableColumnRef(new DataTableColumnHandle(this, -1, nullptr));
}

DataTableRowRef DataTableFile::GetRow(const char* name) {
    if (name != nullptr) {
        // The cast is valid because BuildNameTables puts row handles only into this index.
        if (DataTableHandle* const handle = rowNames_->Find(name)) {
            return DataTableRowRef(static_cast<DataTableRowHandle*>(handle));
        }
    }
    return DataTableRowRef(new DataTableRowHandle(this, -1, nullptr));
}

// The index counts grid rows, with the heading row as 0, and is not checked here; a row outside
// the grid reads as empty.
DataTableRowRef DataTableFile::GetRowAt(const int index) {
    return DataTableRowRef(new DataTableRowHandle(this, index, nullptr));
}

bool DataTableFile::HasColumn(const char* name) const {
    return name != nullptr && columnNames_->Find(name) != nullptr;
}

bool DataTableFile::HasRow(const char* name) const {
    return name != nullptr && rowNames_->Find(name) != nullptr;
}

namespace {

std::optional<DataTableCell> HandleCell(const DataTableRowHandle* row, const DataTableColumnHandle* column) {
    if (row == nullptr || column == nullptr || row->Table() == nullptr) return std::nullopt;
    // The table comes from the row and the column adds just its number, so both handles must
    // belong to the same table.
    return row->Table()->GetCell(column->Index(), row->Index());
}

// Texts and blanks count as 0, and a float loses its fraction: 2.9 gives 2.
std::int32_t CellInt(const std::optional<DataTableCell>& cell) {
    if (!cell) return 0;
    if (cell->type == 'I') return cell->intValue;
    if (cell->type == 'F') return TruncateToInt(cell->floatValue);
    return 0;
}

float CellFloat(const std::optional<DataTableCell>& cell) {
    if (!cell) return 0.0f;
    if (cell->type == 'F') return cell->floatValue;
    // Integers beyond 16777216 may be rounded, as a float has 24 significant bits.
    if (cell->type == 'I') return static_cast<float>(cell->intValue);
    return 0.0f;
}

const char* CellText(const std::optional<DataTableCell>& cell) {
    // Numbers are not turned into text; a number cell answers null.
    return cell && cell->type == 'S' ? cell->text : nullptr;
}

}  // namespace

std::int32_t DataTableFile::GetInt(const DataTableRowHandle* row, const DataTableColumnHandle* column) {
    return CellInt(HandleCell(row, column));
}
float DataTableFile::GetFloat(const DataTableRowHandle* row, const DataTableColumnHandle* column) {
    return CellFloat(HandleCell(row, column));
}
float DataTableFile::GetReal(const DataTableRowHandle* row, const DataTableColumnHandle* column) {
    return CellFloat(HandleCell(row, column));
}
const char* DataTableFile::GetText(const DataTableRowHandle* row, const DataTableColumnHandle* column) {
    return CellText(HandleCell(row, column));
}

std::int32_t DataTableFile::GetIntAt(const int row, const int column) const {
    // The public order is row, column, whereas GetCell takes the column first.
    return CellInt(GetCell(column, row));
}
float DataTableFile::GetFloatAt(const int row, const int column) const {
    return CellFloat(GetCell(column, row));
}
float DataTableFile::GetRealAt(const int row, const int column) const {
    return CellFloat(GetCell(column, row));
}
const char* DataTableFile::GetTextAt(const int row, const int column) const {
    return CellText(GetCell(column, row));
}

// Starts below the heading row and answers a grid row. Texts and blanks read as 0, so a search for
// 0 can stop at one of them.
int DataTableFile::FindRowByInt(const int column, const std::int32_t value) const {
    for (int row = 1; row < GetRowCount(); ++row) {
        if (GetIntAt(row, column) == value) return row;
    }
    return -1;
}

int DataTableFile::FindRowByFloat(const int column, const float value) const {
    for (int row = 1; row < GetRowCount(); ++row) {
        // An exact comparison; a NaN matches no row.
        if (GetFloatAt(row, column) == value) return row;
    }
    return -1;
}

// Compares with letter case and answers the lowest matching row, while GetRow answers the highest
// one of a repeated name.
int DataTableFile::FindRowByText(const int column, const char* value) const {
    if (value == nullptr) return -1;
    for (int row = 1; row < GetRowCount(); ++row) {
        const char* const text = GetTextAt(row, column);
        if (text != nullptr && std::strcmp(text, value) == 0) return row;
    }
    return -1;
}

// Adds up a term per byte, wrapping at 32 bits: texts without their ending zero, numbers as four
// bytes from the lowest up, so 258 gives 2, 1, 0, 0. Blank cells add nothing. Type letters and
// positions are not included.
std::uint32_t DataTableFile::ComputeChecksum() const {
    std::uint32_t sum = 0;
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        for (int column = GetColumnCount() - 1; column >= 0; --column) {
            const auto cell = GetCell(column, row);
            if (!cell) continue;
            if (cell->type == 'S' && cell->text != nullptr) {
                for (const char* p = cell->text; *p != '\0'; ++p)
                    sum += ChecksumTerm(static_cast<std::uint8_t>(*p));
            } else if (cell->type == 'I' || cell->type == 'F') {
                const std::uint32_t bits = cell->type == 'I' ? static_cast<std::uint32_t>(cell->intValue)
                                                             : std::bit_cast<std::uint32_t>(cell->floatValue);
                for (int shift = 0; shift < 32; shift += 8)
                    sum += ChecksumTerm(static_cast<std::uint8_t>(bits >> shift));
            }
        }
    }
    return sum;
}

void DataTableFile::Release(RefPtr<DataTableFile>&& table) {
    // Holding the table here keeps it alive while its handles are released.
    const RefPtr<DataTableFile> held = std::move(table);
    if (!held) return;
    // Handles still in use elsewhere keep their nodes, so a second pass would release references
    // the index no longer owns.
    if (!held->handlesReleased_) {
        held->handlesReleased_ = true;
        held->rowNames_->ReleaseAll();
        held->columnNames_->ReleaseAll();
    }
}

// --- loading -----------------------------------------------------------------------------------

RefPtr<DataTableFile> ParseDataTable(const char* data, const std::size_t size, const bool preParsed,
                                     TableParseStatus* status) {
    if (data == nullptr && size != 0) return nullptr;
    // The bytes are copied, so the caller may free its buffer after the call.
    return BuildTable(FileBytes::CopyOf(data, size), preParsed, status);
}

RefPtr<DataTableFile> LoadDataTableFile(const char* name, const bool preParsed, TableParseStatus* status) {
    // Set first, so that a failure before parsing does not leave the caller's old status in place.
    if (status != nullptr) *status = TableParseStatus::kNoData;
    if (name == nullptr) return nullptr;
    const char* const extension = preParsed ? kTableBinaryExtension : kTableTextExtension;
    // Counts the ending zero: name and extension together may have 259 characters.
    if (std::strlen(name) + std::strlen(extension) >= kNameSize) return nullptr;  // never a cut name
    char path[kNameSize];
    support::StrCopy(path, name, sizeof(path));
    support::StrAppend(path, extension, sizeof(path));

    char* data = nullptr;
    std::size_t size = 0;
    const int mode = platform::objects::GetDataLoadMode() == 3 ? 3 : 0;
    if (!support::LoadFileEx(path, &data, &size, 0, mode)) return nullptr;
    // From here on the table owns the loader's buffer.
    return BuildTable(FileBytes(data, size, true), preParsed, status);
}

// --- DataTableRef ------------------------------------------------------------------------------

DataTableRef::DataTableRef(RefPtr<DataTableFile> table) : table_(std::move(table)) {}

// Goes through Reset because dropping the pointer alone would not release the named handles.
DataTableRef::~DataTableRef() {
    Reset();
}

DataTableRef::DataTableRef(DataTableRef&& other) noexcept
    : table_(std::move(other.table_)), checksumKnown_(other.checksumKnown_), checksum_(other.checksum_) {
    // The source has lost its table, so its stored checksum no longer describes anything.
    other.checksumKnown_ = false;
}

DataTableRef& DataTableRef::operator=(DataTableRef&& other) noexcept {
    // On self-assignment Reset would give up the very table that is about to be taken.
    if (this != &other) {
        Reset();
        table_ = std::move(other.table_);
        checksumKnown_ = other.checksumKnown_;
        checksum_ = other.checksum_;
        other.checksumKnown_ = false;
    }
    return *this;
}

void DataTableRef::Reset() {
    DataTableFile::Release(std::move(table_));
    // The checksum belongs to the old table and must be forgotten with it.
    checksumKnown_ = false;
    checksum_ = 0;
}

void DataTableRef::SetTable(RefPtr<DataTableFile> table) {
    Reset();
    table_ = std::move(table);
}

std::uint32_t DataTableRef::Checksum() const {
    if (!table_) return 0;
    // Computed on first request, since it walks the whole grid. A separate flag is needed because
    // 0 is a possible checksum, for example that of an empty table.
    if (!checksumKnown_) {
        checksum_ = table_->ComputeChecksum();
        checksumKnown_ = true;
    }
    return checksum_;
}

int DataTableRef::GetRowCount() const {
    // The heading row is left out: 10 grid rows give 9, and an empty table gives 0 instead of -1.
    return table_ && table_->GetRowCount() > 0 ? table_->GetRowCount() - 1 : 0;
}

DataTableRowRef DataTableRef::GetRowAt(const int n) {
    // Data row 0 is grid row 1. Without a table the answer is an empty reference, which the typed
    // getters read as no cell.
    return table_ ? table_->GetRowAt(n + 1) : DataTableRowRef();
}

DataTableRowRef DataTableRef::FindRow(const char* key) {
    // With a table loaded, an unknown key still gives a handle, so use HasRow to test whether the
    // key exists.
    return table_ ? table_->GetRow(key) : DataTableRowRef();
}

DataTableColumnRef DataTableRef::FindColumn(const char* name) {
    return table_ ? table_->GetColumn(name) : DataTableColumnRef();
}

bool DataTableRef::HasRow(const char* key) const {
    return table_ && table_->HasRow(key);
}

bool DataTableRef::HasColumn(const char* name) const {
    return table_ && table_->HasColumn(name);
}

}  // namespace tessera
