/*
 * Reads typed cells from one main table file and any number of extra files, with the row picked by
 * type code. A column is reached either by a slot, resolved once when AddField runs, or by name,
 * looked up on each call. Both routes end in the Read...Cell methods, which fetch the row and let
 * DataTableFile convert the cell. Files have to be added before the fields that refer to them,
 * since a slot keeps the column handle found at that time. File index 0 is the main file and 1
 * upwards are the extra files in the order added.
 */
#include "objectdata/object_data_table.h"

#include <cstring>
#include <utility>

#include "base/game_text.h"
#include "base/sync_random.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
using platform::objects::RefPtr;

ObjectDataTable::ObjectDataTable(const char* mainFileName, const char* keyColumnName)
    : mainFile_(LoadDataTableFile(mainFileName, false)) {
    // Without a main file the key column stays unset, and GetCodeAt then answers 0.
    if (mainFile_) keyColumn_ = mainFile_->GetColumn(keyColumnName);
}

ObjectDataTable::~ObjectDataTable() {
    // The slots and the key column hold column handles taken from the files, so they are dropped
    // before the files are released.
    slots_.clear();
    keyColumn_ = nullptr;
    // A table file's name tables hold references to it; Release drops them.
    DataTableFile::Release(std::move(mainFile_));
    for (RefPtr<DataTableFile>& file : extraFiles_) DataTableFile::Release(std::move(file));
}

void ObjectDataTable::AddFile(const char* fileName) {
    // The entry is added whatever the load returns, so the indexes of later files do not shift;
    // readers test the entry for null.
    extraFiles_.push_back(LoadDataTableFile(fileName, false));
    // A new file changes the combined checksum, so the cached value must be computed again.
    checksumDirty_ = true;
}

void ObjectDataTable::AddField(const char* column, const int fileIndex) {
    // A slot is stored even when the column is not found, which keeps slot numbers equal to the
    // order of the AddField calls. Such a slot has a null column.
    slots_.push_back(FieldSlot{FindColumn(column, fileIndex), fileIndex});
}

// The columns lie in one flat array, grouped by file. With counts {2, 1}, columns[0] and
// columns[1] go to file 0 and columns[2] to file 1, so the counts must add up to no more than the
// array's length.
void ObjectDataTable::AddFields(const char* const* columns, const int* counts, const int fileCount) {
    int slot = 0;
    for (int file = 0; file < fileCount; ++file) {
        for (int i = 0; i < counts[file]; ++i) AddField(columns[slot++], file);
    }
}

DataTableFile* ObjectDataTable::GetFile(const int fileIndex) const {
    // Anything below 1 means the main file, -1 included, so code that uses -1 for "not found" has
    // to test for it before coming here.
    if (fileIndex < 1) return mainFile_.Get();
    // Extra files are numbered from 1 but stored from 0: index 1 reads extraFiles_[0].
    const auto index = static_cast<std::size_t>(fileIndex - 1);
    return index < extraFiles_.size() ? extraFiles_[index].Get() : nullptr;
}

DataTableColumnRef ObjectDataTable::FindColumn(const char* column, const int fileIndex) const {
    DataTableFile* const file = GetFile(fileIndex);
    return file != nullptr ? file->GetColumn(column) : nullptr;
}

bool ObjectDataTable::HasCode(const TypeCode code, const int fileIndex) const {
    const DataTableFile* const file = GetFile(fileIndex);
    // The CodeChars temporary lives until the end of the full expression, so its pointer is good
    // for this call but must not be kept.
    return file != nullptr && file->HasRow(CodeChars(code).c_str());
}

DataTableRowRef ObjectDataTable::GetRow(const TypeCode code, const int fileIndex) const {
    DataTableFile* const file = GetFile(fileIndex);
    return file != nullptr ? file->GetRow(CodeChars(code).c_str()) : nullptr;
}

int ObjectDataTable::GetRowCount() const {
    // Row 0 is not counted as a type; GetCodeAt skips it in the same way. A file of 4 rows gives
    // 3, for n from 0 to 2.
    return mainFile_ ? mainFile_->GetRowCount() - 1 : 0;
}

TypeCode ObjectDataTable::GetCodeAt(const int n) const {
    if (!mainFile_ || !keyColumn_ || n < 0) return 0;
    // n counts from 0 past the first row, so n = 0 reads row 1.
    return CodeFromString(mainFile_->GetTextAt(n + 1, keyColumn_->Index()));
}

// The first file that has the column wins, the main file before the extras. The result is a file
// index as GetFile takes it, so a hit in extraFiles_[0] gives 1.
int ObjectDataTable::FindFileWithColumn(const char* column) const {
    if (mainFile_ && mainFile_->HasColumn(column)) return 0;
    for (std::size_t i = 0; i < extraFiles_.size(); ++i) {
        if (extraFiles_[i] && extraFiles_[i]->HasColumn(column)) return static_cast<int>(i) + 1;
    }
    return -1;
}

int ObjectDataTable::ReadStringCell(const TypeCode code, const DataTableColumnHandle* column,
                                    const int fileIndex, char* buffer, const std::size_t size) const {
    // Emptied first, so a missing row or cell leaves a valid empty string.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const DataTableRowRef row = GetRow(code, fileIndex);
    const char* const text = DataTableFile::GetText(row.Get(), column);
    if (text == nullptr) return 0;
    // A caller without a buffer can still learn that the cell has text.
    if (buffer == nullptr || size == 0) return 1;
    // The text is cut to the buffer before the reference test: the cut text is the key.
    platform::support::StrCopy(buffer, text, size);
    // The buffer is both the key and the destination, so a resolved text replaces the reference in
    // place.
    ResolveStringReference(buffer, buffer, size);
    return 1;
}

std::int32_t ObjectDataTable::ReadIntCell(const TypeCode code, const DataTableColumnHandle* column,
                                          const int fileIndex) const {
    const DataTableRowRef row = GetRow(code, fileIndex);
    return DataTableFile::GetInt(row.Get(), column);
}

float ObjectDataTable::ReadFloatCell(const TypeCode code, const DataTableColumnHandle* column,
                                     const int fileIndex) const {
    // The table file's own default (kFloatDefault) for a missing row, column or cell.
    const DataTableRowRef row = GetRow(code, fileIndex);
    return DataTableFile::GetFloat(row.Get(), column);
}

Real ObjectDataTable::ReadRealCell(const TypeCode code, const DataTableColumnHandle* column,
                                   const int fileIndex) const {
    const DataTableRowRef row = GetRow(code, fileIndex);
    return DataTableFile::GetReal(row.Get(), column);
}

// Returns null for a slot out of range; the slot readers turn that into their default value.
const ObjectDataTable::FieldSlot* ObjectDataTable::Slot(const int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < slots_.size()
               ? &slots_[static_cast<std::size_t>(slot)]
               : nullptr;
}

const char* ObjectDataTable::GetSlotColumnName(const int slot) const {
    const FieldSlot* const s = Slot(slot);
    return s != nullptr && s->column ? s->column->Name() : nullptr;
}

const DataTableColumnHandle* ObjectDataTable::GetSlotColumn(const int slot) const {
    const FieldSlot* const s = Slot(slot);
    return s != nullptr ? s->column.Get() : nullptr;
}

bool ObjectDataTable::ReadTypeText(const TypeCode code, const int slot, char* buffer,
                                   const std::size_t size) const {
    GetStringField(code, slot, buffer, size);
    // The result tells whether the main file has a row for the code, not whether the slot held
    // text, so true can come with an empty buffer.
    return HasCode(code, 0);
}

int ObjectDataTable::GetStringFieldBase(const TypeCode code, const int slot, char* buffer,
                                        const std::size_t size) const {
    const FieldSlot* const s = Slot(slot);
    if (s == nullptr) {
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return 0;
    }
    return ReadStringCell(code, s->column.Get(), s->fileIndex, buffer, size);
}

std::int32_t ObjectDataTable::GetIntFieldBase(const TypeCode code, const int slot) const {
    const FieldSlot* const s = Slot(slot);
    return s != nullptr ? ReadIntCell(code, s->column.Get(), s->fileIndex) : 0;
}

float ObjectDataTable::GetFloatFieldBase(const TypeCode code, const int slot) const {
    const FieldSlot* const s = Slot(slot);
    // The float default is kFloatDefault rather than 0, matching what ReadFloatCell gives for a
    // missing cell; the Real reader uses zero for an unknown slot.
    return s != nullptr ? ReadFloatCell(code, s->column.Get(), s->fileIndex) : names::kFloatDefault;
}

Real ObjectDataTable::GetRealFieldBase(const TypeCode code, const int slot) const {
    const FieldSlot* const s = Slot(slot);
    return s != nullptr ? ReadRealCell(code, s->column.Get(), s->fileIndex) : Real{0};
}

int ObjectDataTable::GetStringFieldByNameBase(const TypeCode code, const char* column, char* buffer,
                                              const std::size_t size, int fileIndex) const {
    // -1 asks for a search through all files. If it is still -1 afterwards no file has the column,
    // and the next test must stop here, as GetFile would take -1 for the main file.
    if (fileIndex == -1) fileIndex = FindFileWithColumn(column);
    if (fileIndex == -1) return 0;
    const DataTableColumnRef handle = FindColumn(column, fileIndex);
    return ReadStringCell(code, handle.Get(), fileIndex, buffer, size);
}

std::int32_t ObjectDataTable::GetIntFieldByNameBase(const TypeCode code, const char* column,
                                                    int fileIndex) const {
    if (fileIndex == -1) fileIndex = FindFileWithColumn(column);
    if (fileIndex == -1) return 0;
    const DataTableColumnRef handle = FindColumn(column, fileIndex);
    return ReadIntCell(code, handle.Get(), fileIndex);
}

float ObjectDataTable::GetFloatFieldByNameBase(const TypeCode code, const char* column, int fileIndex) const {
    if (fileIndex == -1) fileIndex = FindFileWithColumn(column);
    if (fileIndex == -1) return names::kFloatDefault;
    const DataTableColumnRef handle = FindColumn(column, fileIndex);
    return ReadFloatCell(code, handle.Get(), fileIndex);
}

Real ObjectDataTable::GetRealFieldByNameBase(const TypeCode code, const char* column, int fileIndex) const {
    if (fileIndex == -1) fileIndex = FindFileWithColumn(column);
    if (fileIndex == -1) return Real{0};
    const DataTableColumnRef handle = FindColumn(column, fileIndex);
    return ReadRealCell(code, handle.Get(), fileIndex);
}

int ObjectDataTable::GetStringFieldByName(const TypeCode code, const char* column, char* buffer,
                                          const std::size_t size, const int fileIndex) const {
    return GetStringFieldByNameBase(code, column, buffer, size, fileIndex);
}
std::int32_t ObjectDataTable::GetIntFieldByName(const TypeCode code, const char* column,
                                                const int fileIndex) const {
    return GetIntFieldByNameBase(code, column, fileIndex);
}
float ObjectDataTable::GetFloatFieldByName(const TypeCode code, const char* column,
                                           const int fileIndex) const {
    return GetFloatFieldByNameBase(code, column, fileIndex);
}
Real ObjectDataTable::GetRealFieldByName(const TypeCode code, const char* column, const int fileIndex) const {
    return GetRealFieldByNameBase(code, column, fileIndex);
}
int ObjectDataTable::GetStringField(const TypeCode code, const int slot, char* buffer,
                                    const std::size_t size) const {
    return GetStringFieldBase(code, slot, buffer, size);
}
std::int32_t ObjectDataTable::GetIntField(const TypeCode code, const int slot) const {
    return GetIntFieldBase(code, slot);
}
float ObjectDataTable::GetFloatField(const TypeCode code, const int slot) const {
    return GetFloatFieldBase(code, slot);
}
Real ObjectDataTable::GetRealField(const TypeCode code, const int slot) const {
    return GetRealFieldBase(code, slot);
}

std::uint32_t ObjectDataTable::GetColorFields(const TypeCode code, const int redSlot, const int greenSlot,
                                              const int blueSlot, const int alphaSlot) const {
    const auto part = [&](const int slot) {
        // Only the low byte is kept, so a part cannot spill into its neighbour: 256 becomes 0 and
        // -1 becomes 255.
        return static_cast<std::uint32_t>(GetIntField(code, slot)) & 0xFFu;
    };
    // An alphaSlot of -1 means opaque. Red 255, green 128 and blue 0 without an alpha slot give
    // 0xFFFF8000.
    const std::uint32_t alpha = alphaSlot == -1 ? 0xFFu : part(alphaSlot);
    return alpha << 24 | part(redSlot) << 16 | part(greenSlot) << 8 | part(blueSlot);
}

bool ObjectDataTable::StringFieldHasChar(const TypeCode code, const int slot, const char character) const {
    char text[kGameTextSize];
    GetStringField(code, slot, text, sizeof text);
    // strchr also finds the terminator, so '\0' is ruled out separately or it would match every
    // text. Text cut off at kGameTextSize is not searched.
    return std::strchr(text, character) != nullptr && character != '\0';
}

std::uint32_t ObjectDataTable::ComputeChecksum() {
    if (!checksumDirty_) return checksum_;
    std::uint32_t h = mainFile_ ? mainFile_->ComputeChecksum() : 0;
    for (const RefPtr<DataTableFile>& file : extraFiles_) {
        // Rotating after each XOR makes the order of the extra files count, where a plain XOR
        // would not. A null file adds 0 but still rotates.
        h = RotateLeft3(h ^ (file ? file->ComputeChecksum() : 0));
    }
    checksum_ = h;
    checksumDirty_ = false;
    return h;
}

// The table itself has no category text, sort value or name: this method, GetSortInteger and
// GetName give empty answers whatever the code.
bool ObjectDataTable::GetCategoryText(TypeCode, char* buffer, const std::size_t size) const {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return false;
}

std::int32_t ObjectDataTable::GetSortInteger(TypeCode) const {
    return 0;
}

bool ObjectDataTable::GetName(TypeCode, char* buffer, const std::size_t size) const {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return false;
}

bool ObjectDataTable::GetFieldValue(const TypeCode code, const char* field, float& value) const {
    // On false, value is left as the caller set it. On true it can still be the float default,
    // when no file has the field.
    if (!HasTypeForValues(code)) return false;
    value = GetFloatFieldByName(code, field, -1);
    return true;
}

// Appends in place, so buffer must already hold a terminated string no longer than size allows. An
// empty suffix adds nothing, not even the separator.
void AppendNameSuffix(char* buffer, const std::size_t size, const char* suffix) {
    if (buffer == nullptr || size == 0 || suffix == nullptr || suffix[0] == '\0') return;
    const auto append = [&](const char* text) {
        const std::size_t used = std::strlen(buffer);
        // Needs room for at least one character besides the terminator. With size 8 and 7
        // characters used, 7 + 1 < 8 fails and the text stays as it is; otherwise the copy is
        // limited to the space left.
        if (used + 1 < size) platform::support::StrCopy(buffer + used, text, size - used);
    };
    // A suffix that starts with a space brings its own gap, so the separator is left out.
    if (suffix[0] != ' ') append(names::kNameSeparator);
    append(suffix);
}

TypeCode PickRandomCode(const std::vector<TypeCode>& candidates) {
    // An empty list answers 0 without a draw, so the random stream does not advance. A list of one
    // still draws, so skipping that draw would change the numbers that follow.
    if (candidates.empty()) return 0;
    const auto count = static_cast<std::int32_t>(candidates.size());
    return candidates[static_cast<std::size_t>(SyncRandomIntInRange(kTypePickStream, 0, count))];
}

}  // namespace tessera
