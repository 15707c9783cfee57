#include "objectdata/change_aware_data_table.h"

#include "objectdata/profile_text.h"

namespace tessera {

ChangeAwareDataTable::ChangeAwareDataTable(const char* mainFileName, const char* keyColumnName,
                                           const bool unitSide, const char* const* slotColumns,
                                           const int slotColumnCount, const int categorySlot)
    : ObjectDataTable(mainFileName, keyColumnName),
      unitSide_(unitSide),
      slotColumns_(slotColumns),
      slotColumnCount_(slotColumnCount),
      categorySlot_(categorySlot) {}

const char* ChangeAwareDataTable::SlotColumn(const int slot) const {
    return slot >= 0 && slot < slotColumnCount_ ? slotColumns_[slot] : nullptr;
}

// --- What the store answers (no store yet: the files alone) ------------------------------------------

TypeCode ChangeAwareDataTable::RowCode(const TypeCode code) const {
    return code;
}
bool ChangeAwareDataTable::StoreHasColumn(TypeCode, const char*) const {
    return false;
}
bool ChangeAwareDataTable::StoreHasKey(TypeCode, const char*, int) const {
    return false;
}
bool ChangeAwareDataTable::IsOwnCustom(TypeCode) const {
    return false;
}

// --- Reads -------------------------------------------------------------------------------------

int ChangeAwareDataTable::GetStringFieldByName(const TypeCode code, const char* column, char* buffer,
                                               const std::size_t size, const int fileIndex) const {
    return GetStringFieldByNameBase(RowCode(code), column, buffer, size, fileIndex);
}
std::int32_t ChangeAwareDataTable::GetIntFieldByName(const TypeCode code, const char* column,
                                                     const int fileIndex) const {
    return GetIntFieldByNameBase(RowCode(code), column, fileIndex);
}
float ChangeAwareDataTable::GetFloatFieldByName(const TypeCode code, const char* column,
                                                const int fileIndex) const {
    return GetFloatFieldByNameBase(RowCode(code), column, fileIndex);
}
Real ChangeAwareDataTable::GetRealFieldByName(const TypeCode code, const char* column,
                                              const int fileIndex) const {
    return GetRealFieldByNameBase(RowCode(code), column, fileIndex);
}
int ChangeAwareDataTable::GetStringField(const TypeCode code, const int slot, char* buffer,
                                         const std::size_t size) const {
    return GetStringFieldBase(RowCode(code), slot, buffer, size);
}
std::int32_t ChangeAwareDataTable::GetIntField(const TypeCode code, const int slot) const {
    return GetIntFieldBase(RowCode(code), slot);
}
float ChangeAwareDataTable::GetFloatField(const TypeCode code, const int slot) const {
    return GetFloatFieldBase(RowCode(code), slot);
}
Real ChangeAwareDataTable::GetRealField(const TypeCode code, const int slot) const {
    return GetRealFieldBase(RowCode(code), slot);
}

// --- Enumeration -------------------------------------------------------------------------------

int ChangeAwareDataTable::CountTypes(const bool withCustom) const {
    return GetRowCount() + (withCustom ? CountCustomTypes() : 0);
}

TypeCode ChangeAwareDataTable::GetCodeAt(const int n) const {
    if (n < GetRowCount()) return ObjectDataTable::GetCodeAt(n);
    return 0;
}

bool ChangeAwareDataTable::HasType(const TypeCode code, const bool withCustom) const {
    return HasCode(code, 0) || (withCustom && IsOwnCustom(code));
}

bool ChangeAwareDataTable::IsCustomType(const TypeCode code) const {
    return IsOwnCustom(code);
}

int ChangeAwareDataTable::CountCustomTypes() const {
    return 0;
}

bool ChangeAwareDataTable::GetCategoryText(const TypeCode code, char* buffer, const std::size_t size) const {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    if (!HasType(code, true)) return false;
    GetStringField(code, categorySlot_, buffer, size);
    return true;
}

// --- Profile texts -----------------------------------------------------------------------------

int ChangeAwareDataTable::CountProfileValues(const TypeCode code, const char* key) const {
    return profile_text::CountValues(code, key);
}
int ChangeAwareDataTable::GetProfileString(const TypeCode code, const char* key, char* buffer,
                                           const std::size_t size, const int index) const {
    return profile_text::GetText(code, key, buffer, size, index);
}
std::int32_t ChangeAwareDataTable::GetProfileInt(const TypeCode code, const char* key,
                                                 const int index) const {
    return profile_text::GetInt(code, key, index);
}
float ChangeAwareDataTable::GetProfileFloat(const TypeCode code, const char* key, const int index) const {
    return profile_text::GetFloat(code, key, index);
}
Real ChangeAwareDataTable::GetProfileReal(const TypeCode code, const char* key, const int index) const {
    return profile_text::GetReal(code, key, index);
}

}  // namespace tessera
