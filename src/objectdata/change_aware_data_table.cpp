/*
 * Puts a store of object changes in front of a data table and the profile texts. Each read asks
 * the store first, under the requested code, and goes to the file or profile only when the store
 * has no change for that column or key. The enumeration lists the file's rows first and then the
 * store's custom objects that belong to this table's side, units or items. The store pointer is
 * used only after UsesStore has agreed, so every new path needs that check as well.
 */
#include "objectdata/change_aware_data_table.h"

#include "objectdata/object_mod_store.h"
#include "objectdata/profile_text.h"

namespace tessera {

// The column names must be in the same order as the slots of the underlying table, because a slot
// number is turned into a name for the store and used directly for the file. The array is not
// copied here, so it has to outlive the table.
ChangeAwareDataTable::ChangeAwareDataTable(const char* mainFileName, const char* keyColumnName,
                                           const bool unitSide, const char* const* slotColumns,
                                           const int slotColumnCount, const int categorySlot)
    : ObjectDataTable(mainFileName, keyColumnName),
      unitSide_(unitSide),
      slotColumns_(slotColumns),
      slotColumnCount_(slotColumnCount),
      categorySlot_(categorySlot) {}

const char* ChangeAwareDataTable::SlotColumn(const int slot) const {
    // An out-of-range slot gives null, which StoreHasColumn treats as unchanged, so the read goes
    // on to the file.
    return slot >= 0 && slot < slotColumnCount_ ? slotColumns_[slot] : nullptr;
}

// --- What the store answers ----------------------------------------------------------------------

TypeCode ChangeAwareDataTable::RowCode(const TypeCode code) const {
    // The code whose file row supplies the unchanged cells. With a store in use, the store names
    // it, which lets a custom object read the row of the type it was made from.
    return UsesStore() ? store_->GetBaseCode(code) : code;
}

bool ChangeAwareDataTable::StoreHasColumn(const TypeCode code, const char* column) const {
    // The null check must precede the store call, since SlotColumn may pass null. The side flag
    // goes along so that the store can tell unit columns from item columns.
    return UsesStore() && column != nullptr &&
           store_->HasModByColumn(CodeChars(code).c_str(), column, unitSide_);
}

bool ChangeAwareDataTable::StoreHasKey(const TypeCode code, const char* key, const int index) const {
    return UsesStore() && store_->HasModByKey(CodeChars(code).c_str(), key, index);
}

bool ChangeAwareDataTable::IsOwnCustom(const TypeCode code) const {
    // The store holds units and items together. An object is this table's own when its item flag
    // differs from unitSide_: a non-item on the unit side, an item on the other.
    return UsesStore() && store_->IsCustomCode(code) && store_->IsItem(code) != unitSide_;
}

// --- Reads -------------------------------------------------------------------------------------

int ChangeAwareDataTable::GetStringFieldByName(const TypeCode code, const char* column, char* buffer,
                                               const std::size_t size, const int fileIndex) const {
    // The change is looked up under the requested code but the file is read under RowCode.
    // Swapping the two would miss a custom object's own changes or look for its cells in the wrong
    // row.
    if (!StoreHasColumn(code, column))
        return GetStringFieldByNameBase(RowCode(code), column, buffer, size, fileIndex);
    store_->GetStringByColumn(CodeChars(code).c_str(), column, unitSide_, buffer, size);
    // A change counts as found even if its text is empty, so an emptied field does not bring the
    // file's text back. The file index plays no part in a stored value.
    return 1;
}
std::int32_t ChangeAwareDataTable::GetIntFieldByName(const TypeCode code, const char* column,
                                                     const int fileIndex) const {
    if (!StoreHasColumn(code, column)) return GetIntFieldByNameBase(RowCode(code), column, fileIndex);
    return store_->GetIntByColumn(CodeChars(code).c_str(), column, unitSide_);
}
float ChangeAwareDataTable::GetFloatFieldByName(const TypeCode code, const char* column,
                                                const int fileIndex) const {
    if (!StoreHasColumn(code, column)) return GetFloatFieldByNameBase(RowCode(code), column, fileIndex);
    return store_->GetFloatByColumn(CodeChars(code).c_str(), column, unitSide_);
}
Real ChangeAwareDataTable::GetRealFieldByName(const TypeCode code, const char* column,
                                              const int fileIndex) const {
    if (!StoreHasColumn(code, column)) return GetRealFieldByNameBase(RowCode(code), column, fileIndex);
    return store_->GetRealByColumn(CodeChars(code).c_str(), column, unitSide_);
}
int ChangeAwareDataTable::GetStringField(const TypeCode code, const int slot, char* buffer,
                                         const std::size_t size) const {
    // The store knows columns by name, not by slot, so the slot is translated first; the file read
    // below still uses the number.
    const char* const column = SlotColumn(slot);
    if (!StoreHasColumn(code, column)) return GetStringFieldBase(RowCode(code), slot, buffer, size);
    store_->GetStringByColumn(CodeChars(code).c_str(), column, unitSide_, buffer, size);
    return 1;
}
std::int32_t ChangeAwareDataTable::GetIntField(const TypeCode code, const int slot) const {
    const char* const column = SlotColumn(slot);
    if (!StoreHasColumn(code, column)) return GetIntFieldBase(RowCode(code), slot);
    return store_->GetIntByColumn(CodeChars(code).c_str(), column, unitSide_);
}
float ChangeAwareDataTable::GetFloatField(const TypeCode code, const int slot) const {
    const char* const column = SlotColumn(slot);
    if (!StoreHasColumn(code, column)) return GetFloatFieldBase(RowCode(code), slot);
    return store_->GetFloatByColumn(CodeChars(code).c_str(), column, unitSide_);
}
Real ChangeAwareDataTable::GetRealField(const TypeCode code, const int slot) const {
    const char* const column = SlotColumn(slot);
    if (!StoreHasColumn(code, column)) return GetRealFieldBase(RowCode(code), slot);
    return store_->GetRealByColumn(CodeChars(code).c_str(), column, unitSide_);
}

// --- Enumeration -------------------------------------------------------------------------------

int ChangeAwareDataTable::CountTypes(const bool withCustom) const {
    return GetRowCount() + (withCustom ? CountCustomTypes() : 0);
}

TypeCode ChangeAwareDataTable::GetCodeAt(const int n) const {
    const int rows = GetRowCount();
    // Indexes below the row count are file rows, and custom objects continue from there. This
    // matches CountTypes, which adds the two counts.
    if (n < rows) return ObjectDataTable::GetCodeAt(n);
    if (!UsesStore()) return 0;
    int seen = 0;
    for (int i = 0; i < store_->GetCustomCount(); ++i) {
        const TypeCode code = store_->GetCustomObject(i).newCode;
        // Objects of the other side are passed over without being counted, so they leave no gaps
        // in the numbering.
        if (store_->IsItem(code) == unitSide_) continue;
        // The comparison uses the count before the increment. With 10 rows, unitSide_ true and
        // custom objects item, unit A, unit B, index 11 seeks position 1: the item is skipped, A
        // is 0 and B is 1, so B is returned.
        if (seen++ == n - rows) return code;
    }
    return 0;
}

bool ChangeAwareDataTable::HasType(const TypeCode code, const bool withCustom) const {
    // A file row counts in either case; the flag only decides whether the store's objects count
    // too.
    return HasCode(code, 0) || (withCustom && IsOwnCustom(code));
}

bool ChangeAwareDataTable::IsCustomType(const TypeCode code) const {
    return IsOwnCustom(code);
}

int ChangeAwareDataTable::CountCustomTypes() const {
    if (!UsesStore()) return 0;
    int count = 0;
    for (int i = 0; i < store_->GetCustomCount(); ++i) {
        // Must stay the exact opposite of the skip in GetCodeAt. If the two filters differed, the
        // last indexes would return 0 or some custom objects would never be reached.
        if (store_->IsItem(store_->GetCustomObject(i).newCode) != unitSide_) ++count;
    }
    return count;
}

bool ChangeAwareDataTable::GetCategoryText(const TypeCode code, char* buffer, const std::size_t size) const {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    // Custom types are accepted here, so they sort under a category like the file's types.
    if (!HasType(code, true)) return false;
    // Goes through the store-aware read, so a changed category is used, and an unchanged custom
    // object takes that of its RowCode row.
    GetStringField(code, categorySlot_, buffer, size);
    return true;
}

// --- Profile texts -----------------------------------------------------------------------------

int ChangeAwareDataTable::CountProfileValues(const TypeCode code, const char* key) const {
    // A change at index 0 decides for the whole list: the count then comes from the store alone
    // and is not added to the profile's.
    if (StoreHasKey(code, key, 0)) return store_->GetValueCountByKey(CodeChars(code).c_str(), key);
    return profile_text::CountValues(code, key);
}
int ChangeAwareDataTable::GetProfileString(const TypeCode code, const char* key, char* buffer,
                                           const std::size_t size, const int index) const {
    // Decided for each index, so one entry of a list may come from the store and its neighbour
    // from the profile. The profile is asked with the requested code itself, not with RowCode.
    if (!StoreHasKey(code, key, index)) return profile_text::GetText(code, key, buffer, size, index);
    store_->GetStringByKey(CodeChars(code).c_str(), key, buffer, size, index);
    return 1;
}
std::int32_t ChangeAwareDataTable::GetProfileInt(const TypeCode code, const char* key,
                                                 const int index) const {
    if (StoreHasKey(code, key, index)) return store_->GetIntByKey(CodeChars(code).c_str(), key, index);
    return profile_text::GetInt(code, key, index);
}
float ChangeAwareDataTable::GetProfileFloat(const TypeCode code, const char* key, const int index) const {
    if (StoreHasKey(code, key, index)) return store_->GetFloatByKey(CodeChars(code).c_str(), key, index);
    return profile_text::GetFloat(code, key, index);
}
Real ChangeAwareDataTable::GetProfileReal(const TypeCode code, const char* key, const int index) const {
    if (StoreHasKey(code, key, index)) return store_->GetRealByKey(CodeChars(code).c_str(), key, index);
    return profile_text::GetReal(code, key, index);
}

}  // namespace tessera
