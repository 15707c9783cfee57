/*
 * Resolves a decal name and a tileset letter to one table row, then reads the texture path or the
 * size from it. Both getters go through FindRow, so the same name and letter give them the same
 * row. They reach columns by slot number, so the column list the constructor adds has to keep the
 * order of the Slot enum.
 */
#include "objectdata/ground_decal_data_table.h"

#include "base/game_text.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

GroundDecalDataTable::GroundDecalDataTable()
    : ObjectDataTable(names::kGroundDecalFile, names::kGroundDecalKeyColumn) {
    for (const char* const column : names::kGroundDecalColumns) AddField(column, 0);
}

DataTableRowRef GroundDecalDataTable::FindRow(const char* name, const char tilesetLetter) const {
    DataTableFile* const file = GetFile(0);
    if (file == nullptr || name == nullptr) return nullptr;
    char variant[kGameTextSize];
    support::StrPrintF(variant, sizeof variant, names::kGroundDecalVariantFormat, name, tilesetLetter);
    // The variant row is taken whole: an empty cell in it is not filled from the plain row.
    if (file->HasRow(variant)) return file->GetRow(variant);
    if (file->HasRow(name)) return file->GetRow(name);
    return nullptr;
}

void GroundDecalDataTable::GetTexturePath(const char* name, const char tilesetLetter, char* buffer,
                                          const std::size_t size) const {
    // Emptied before the lookup, so a miss leaves no old text in the caller's buffer.
    support::StrCopy(buffer, "", size);
    const DataTableRowRef row = FindRow(name, tilesetLetter);
    if (!row) return;
    const char* const dir = DataTableFile::GetText(row.Get(), GetSlotColumn(kTextureDirSlot));
    const char* const file = DataTableFile::GetText(row.Get(), GetSlotColumn(kTextureFileSlot));
    // A null text is printed as "", since a null argument for a string conversion is undefined.
    support::StrPrintF(buffer, size, names::kTexturePathFormat, dir != nullptr ? dir : "",
                       file != nullptr ? file : "", names::kTextureExtension);
}

float GroundDecalDataTable::GetSize(const char* name, const char tilesetLetter) const {
    const DataTableRowRef row = FindRow(name, tilesetLetter);
    return row ? DataTableFile::GetFloat(row.Get(), GetSlotColumn(kSizeSlot)) : names::kFloatDefault;
}

}  // namespace tessera
