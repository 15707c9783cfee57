#pragma once
// Read-only grids of typed cells loaded from table files. Row 0 is the header whose cells name
// the columns; column 0 holds the row names. Readers resolve names to handles once and then read
// cells through them. Row and column names are case-significant; when a name occurs twice the
// one with the higher index wins.
//
// Two forms:
//   - binary image (kTableBinaryExtension), little-endian: int32 column count C, int32 row count
//     R, then C x R cells of 8 bytes row after row {type byte, 3 zero bytes, 4-byte value}, then
//     the zero-terminated texts that 'S' cells name by their byte offset from the file's start.
//     An image whose counts, offsets or terminators do not fit its size is refused.
//   - text (kTableTextExtension): a small spreadsheet exchange format. The first line is
//     kTableTextIdLine exactly; then one record per line: "B;X<c>;Y<r>" sizes the grid,
//     "C;X<c>;Y<r>;K<value>" sets a cell (value optionally in double quotes; X and Y are 1-based
//     and keep their last value), "F;..." only moves the position, "N..." is ignored, "E" ends.
//     A malformed record (an empty line included, or one that would grow the grid past 65536
//     columns, 1048576 rows or 4194304 cells) ends the parse; what was read stays.
//     Cells are typed by their text: empty 'B'; starting with a digit, '.' or '-' a number ('F'
//     when it holds '.', 'd', 'D', 'e' or 'E', else 'I'); anything else 'S'.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/game_context.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr const char kTableTextExtension[] = ".slk";
inline constexpr const char kTableBinaryExtension[] = ".tbin";
inline constexpr const char kTableTextIdLine[] = "ID;PTESSERA;N;E";
// Multiplier of the table checksum; shared by every copy of the program that compares checksums.
inline constexpr std::uint32_t kTableChecksumMultiplier = 31277;

// Text-form parse statuses.
enum class TableParseStatus : std::int32_t {
    kOk = 0,
    kNoData = -1000,
    kBadFirstLine = -999,
    kMalformedRecord = -998,
    kValueBeforeColumn = -997,
    kValueBeforeRow = -996,
};

struct DataTableCell {
    // 'S' text, 'I' integer, 'F' float, 'B' empty (text form); any other value holds nothing.
    char type = 0;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    const char* text = nullptr;
};

class DataTableFile;
class DataTableNameIndex;

// What both handle kinds hold: the table (one reference), the index and the name.
class DataTableHandle : public platform::objects::RefObject {
  public:
    // Index -1: a name that is not in the table; every read through it gives the read's default.
    int Index() const { return index_; }
    // The header cell's text (not a copy); null for handles made by index.
    const char* Name() const { return name_; }
    DataTableFile* Table() const { return table_.Get(); }

  protected:
    DataTableHandle(DataTableFile* table, int index, const char* name);
    // Leaves the name table that holds it, if any.
    ~DataTableHandle() override;

  private:
    friend class DataTableNameIndex;
    platform::objects::RefPtr<DataTableFile> table_;
    int index_;
    const char* name_;
    DataTableNameIndex* nameIndex_ = nullptr;
    void* nameNode_ = nullptr;
};

class DataTableRowHandle final : public DataTableHandle {
  private:
    friend class DataTableFile;
    DataTableRowHandle(DataTableFile* table, int index, const char* name)
        : DataTableHandle(table, index, name) {}
};

class DataTableColumnHandle final : public DataTableHandle {
  private:
    friend class DataTableFile;
    DataTableColumnHandle(DataTableFile* table, int index, const char* name)
        : DataTableHandle(table, index, name) {}
};

using DataTableRowRef = platform::objects::RefPtr<DataTableRowHandle>;
using DataTableColumnRef = platform::objects::RefPtr<DataTableColumnHandle>;

class DataTableFile : public platform::objects::RefObject {
  public:
    ~DataTableFile() override;
    DataTableFile(const DataTableFile&) = delete;
    DataTableFile& operator=(const DataTableFile&) = delete;

    // Counts include the header row and the name column.
    virtual int GetColumnCount() const = 0;
    virtual int GetRowCount() const = 0;
    // The cell, or none when an index is negative or not below its count.
    virtual std::optional<DataTableCell> GetCell(int column, int row) const = 0;

    // The handle of the name with a new reference; for a name not in the table a new handle with
    // index -1 that belongs to no name table.
    DataTableColumnRef GetColumn(const char* name);
    DataTableRowRef GetRow(const char* name);
    // A new row handle of that index, with no name.
    DataTableRowRef GetRowAt(int index);
    bool HasColumn(const char* name) const;
    bool HasRow(const char* name) const;

    // Reads through handles (on the row handle's table); null or index -1 handles give defaults.
    // GetInt: 'I' as stored, 'F' truncated toward zero (saturating; NaN gives 0), else 0.
    static std::int32_t GetInt(const DataTableRowHandle* row, const DataTableColumnHandle* column);
    static float GetFloat(const DataTableRowHandle* row, const DataTableColumnHandle* column);
    // Real is the system's 32-bit float number type.
    static float GetReal(const DataTableRowHandle* row, const DataTableColumnHandle* column);
    static const char* GetText(const DataTableRowHandle* row, const DataTableColumnHandle* column);

    // The same reads by index.
    std::int32_t GetIntAt(int row, int column) const;
    float GetFloatAt(int row, int column) const;
    float GetRealAt(int row, int column) const;
    const char* GetTextAt(int row, int column) const;

    // First data row (1 and up) whose cell in the column matches, or -1.
    int FindRowByInt(int column, std::int32_t value) const;
    int FindRowByFloat(int column, float value) const;
    int FindRowByText(int column, const char* value) const;

    // 32-bit wrapping sum over every cell's bytes b of (b * kTableChecksumMultiplier) ^ b: text
    // bytes of 'S' cells, the four value bytes of 'I' and 'F' cells. Independent of cell order.
    std::uint32_t ComputeChecksum() const;

    // RefObject's single-reference drop; the static Release below is the owner's last call.
    using RefObject::Release;
    // The owner's last call: drops the table's references on its handles (which would otherwise
    // keep it alive), then the caller's reference. Null is ignored.
    static void Release(platform::objects::RefPtr<DataTableFile>&& table);

  protected:
    DataTableFile();
    // Builds the row and column name tables from the header row and the name column.
    void BuildNameTables();

  private:
    std::unique_ptr<DataTableNameIndex> rowNames_;
    std::unique_ptr<DataTableNameIndex> columnNames_;
    // Release drops the table's handle references once; a second Release must not drop them again.
    bool handlesReleased_ = false;
};

// Loads name + the form's extension (at most 259 characters) through the data archives. Null when
// the file cannot be read or a binary image is malformed. status (optional) receives the text
// parser's status (kOk for the binary form).
platform::objects::RefPtr<DataTableFile> LoadDataTableFile(const char* name, bool preParsed,
                                                           TableParseStatus* status = nullptr);
// The same from bytes in memory (copied); for tests and tools.
platform::objects::RefPtr<DataTableFile> ParseDataTable(const char* data, std::size_t size, bool preParsed,
                                                        TableParseStatus* status = nullptr);

// Holder of one table reference; releasing (or destroying) the holder releases the table with
// DataTableFile::Release. As a game-context entry (the ability data table) its checksum is the
// table's, computed on first use and cached; data row n is table row n + 1 (the header row is not
// counted).
class DataTableRef final : public ContextEntry {
  public:
    DataTableRef() = default;
    explicit DataTableRef(platform::objects::RefPtr<DataTableFile> table);
    ~DataTableRef() override;
    DataTableRef(DataTableRef&& other) noexcept;
    DataTableRef& operator=(DataTableRef&& other) noexcept;
    DataTableRef(const DataTableRef&) = delete;
    DataTableRef& operator=(const DataTableRef&) = delete;

    DataTableFile* Get() const { return table_.Get(); }
    DataTableFile* operator->() const { return table_.Get(); }
    explicit operator bool() const { return table_ != nullptr; }
    // Takes over the caller's reference (an earlier table is released first).
    void SetTable(platform::objects::RefPtr<DataTableFile> table);
    void Release() { Reset(); }
    // 0 without a table.
    std::uint32_t Checksum() const override;
    // Data rows: the table's rows without the header row; 0 without a table.
    int GetRowCount() const;
    DataTableRowRef GetRowAt(int n);
    // Handles with index -1 when the name is missing; null when no table is held.
    DataTableRowRef FindRow(const char* key);
    DataTableColumnRef FindColumn(const char* name);
    bool HasRow(const char* key) const;
    bool HasColumn(const char* name) const;
    void Reset();

  private:
    platform::objects::RefPtr<DataTableFile> table_;
    mutable bool checksumKnown_ = false;
    mutable std::uint32_t checksum_ = 0;
};

}  // namespace tessera
