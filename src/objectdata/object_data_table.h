#pragma once
// The common base of the object-type data tables: one or more table files whose rows are keyed by
// an object type's four characters (CodeFromString of the key), and numbered field slots that name
// the columns a derived table reads. Derived tables add their slots in their constructor from a
// fixed list of column names, so slot n always names the same column.
//
// Reads never fail: a missing row, column or cell reads as an empty text (result 0), 0, the float
// default or the Real zero. Every cell read looks its row up, reads one cell and lets the row go;
// nothing is cached per row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/object_data_tables.h"
#include "base/real.h"
#include "base/rotate_bits.h"
#include "base/table_file.h"
#include "base/type_code.h"

namespace tessera {

class ObjectDataTable : public ObjectDataTableInterface {
  public:
    // Loads the main file (text form) and finds its key column. A main file that cannot be loaded
    // leaves an empty table whose every read gives the defaults.
    ObjectDataTable(const char* mainFileName, const char* keyColumnName);
    ~ObjectDataTable() override;
    ObjectDataTable(const ObjectDataTable&) = delete;
    ObjectDataTable& operator=(const ObjectDataTable&) = delete;

    // Reads by column name. fileIndex -1 searches the files (FindFileWithColumn); when no file
    // has the column the result is 0, the float default or zero, and the buffer is untouched.
    virtual int GetStringFieldByName(TypeCode code, const char* column, char* buffer, std::size_t size,
                                     int fileIndex) const;
    virtual std::int32_t GetIntFieldByName(TypeCode code, const char* column, int fileIndex) const;
    virtual float GetFloatFieldByName(TypeCode code, const char* column, int fileIndex) const;
    virtual Real GetRealFieldByName(TypeCode code, const char* column, int fileIndex) const;
    // Reads by slot; 1 from the string form when the cell exists as text.
    virtual int GetStringField(TypeCode code, int slot, char* buffer, std::size_t size) const;
    virtual std::int32_t GetIntField(TypeCode code, int slot) const;
    virtual float GetFloatField(TypeCode code, int slot) const;
    virtual Real GetRealField(TypeCode code, int slot) const;

    // The file's own values of a slot, whatever a derived table does.
    int GetStringFieldBase(TypeCode code, int slot, char* buffer, std::size_t size) const;
    std::int32_t GetIntFieldBase(TypeCode code, int slot) const;
    float GetFloatFieldBase(TypeCode code, int slot) const;
    Real GetRealFieldBase(TypeCode code, int slot) const;
    int GetStringFieldByNameBase(TypeCode code, const char* column, char* buffer, std::size_t size,
                                 int fileIndex) const;
    std::int32_t GetIntFieldByNameBase(TypeCode code, const char* column, int fileIndex) const;
    float GetFloatFieldByNameBase(TypeCode code, const char* column, int fileIndex) const;
    Real GetRealFieldByNameBase(TypeCode code, const char* column, int fileIndex) const;

    // Index below 1: the main file; n: the n-th added file. Null for a file that did not load or
    // an index past the added files.
    DataTableFile* GetFile(int fileIndex) const;
    int GetExtraFileCount() const { return static_cast<int>(extraFiles_.size()); }
    // A counted column handle (index -1 when missing; null without the file).
    DataTableColumnRef FindColumn(const char* column, int fileIndex) const;
    bool HasCode(TypeCode code, int fileIndex) const;
    // A counted row handle of the code's row (reads as empty when missing; null without the file).
    DataTableRowRef GetRow(TypeCode code, int fileIndex) const;
    // Data rows of the main file (the header row not counted); extra files do not count.
    int GetRowCount() const;
    // Code of data row n (0-based) of the main file; 0 when its key cell is not text.
    TypeCode GetCodeAt(int n) const;
    // 0 when the main file has the column, else the first added file that has it, else -1.
    int FindFileWithColumn(const char* column) const;

    int ReadStringCell(TypeCode code, const DataTableColumnHandle* column, int fileIndex, char* buffer,
                       std::size_t size) const;
    std::int32_t ReadIntCell(TypeCode code, const DataTableColumnHandle* column, int fileIndex) const;
    float ReadFloatCell(TypeCode code, const DataTableColumnHandle* column, int fileIndex) const;
    Real ReadRealCell(TypeCode code, const DataTableColumnHandle* column, int fileIndex) const;

    // alpha << 24 | r << 16 | g << 8 | b from four integer slots (through GetIntField), each cut
    // to 8 bits; alpha slot -1 gives 0xFF.
    std::uint32_t GetColorFields(TypeCode code, int redSlot, int greenSlot, int blueSlot,
                                 int alphaSlot) const;
    // The slot's text (260 characters, through GetStringField) holds the character.
    bool StringFieldHasChar(TypeCode code, int slot, char character) const;
    // The main file's checksum, then for each added file h = rotl3(h ^ its checksum); recomputed
    // only after a file was added.
    std::uint32_t ComputeChecksum();

    // Tables that consult a per-map change store do so only while this is non-zero.
    int GetChangeLookup() const { return changeLookup_; }
    void SetChangeLookup(const int value) { changeLookup_ = value; }
    int GetSlotCount() const { return static_cast<int>(slots_.size()); }
    // The column name of a slot (null for an unknown slot or a missing column).
    const char* GetSlotColumnName(int slot) const;
    // The column handle of a slot, for reading a row's cells directly (null for an unknown slot).
    const DataTableColumnHandle* GetSlotColumn(int slot) const;
    // The slot's text into the buffer (through GetStringField); true when the main file has the type.
    bool ReadTypeText(TypeCode code, int slot, char* buffer, std::size_t size) const;

    // Base's view: no names or sort fields unless a derived table gives them; field values of
    // rows of the main file, read by name from whichever file has the column.
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;
    std::int32_t GetSortInteger(TypeCode code) const override;
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    bool GetFieldValue(TypeCode code, const char* field, float& value) const override;

  protected:
    void AddFile(const char* fileName);
    void AddField(const char* column, int fileIndex);
    // Adds slots from a list of column names; counts[i] of them lie in file i.
    void AddFields(const char* const* columns, const int* counts, int fileCount);
    // Whether the table knows the code for base's reads (derived tables widen it to custom types).
    virtual bool HasTypeForValues(TypeCode code) const { return HasCode(code, 0); }

  private:
    struct FieldSlot {
        DataTableColumnRef column;
        int fileIndex = 0;
    };
    const FieldSlot* Slot(int slot) const;

    platform::objects::RefPtr<DataTableFile> mainFile_;
    std::vector<platform::objects::RefPtr<DataTableFile>> extraFiles_;
    DataTableColumnRef keyColumn_;
    std::vector<FieldSlot> slots_;
    int changeLookup_ = 1;
    bool checksumDirty_ = true;
    std::uint32_t checksum_ = 0;
};

// The code's four characters and a terminator, as every lookup by code formats it.
struct CodeChars {
    explicit CodeChars(const TypeCode code) { CodeToString(code, text); }
    const char* c_str() const { return text; }
    char text[kTypeCodeTextSize];
};

// A display name's suffix: appended after the name separator, or directly when it starts with a
// space; nothing for an empty suffix. Bounded by the buffer.
void AppendNameSuffix(char* buffer, std::size_t size, const char* suffix);

// One of the candidates, drawn from the running game's stream of type picks (base/sync_random.h);
// 0 and no draw when there are none.
TypeCode PickRandomCode(const std::vector<TypeCode>& candidates);

}  // namespace tessera
