/*
 * Loads the ability table on the first request, keeps one shared reference to it, and publishes
 * that reference in the game context. Row objects borrow the reference: opening one finds a code's
 * row, and each read then resolves its column by name. Close or destroy a row before the shared
 * table is released, because it owns neither the table nor the cells.
 */
#include "objectdata/ability_data_row.h"

#include <memory>

#include "base/game_context.h"
#include "objectdata/object_data_names.h"

namespace tessera {

namespace {

std::unique_ptr<DataTableRef>& AbilityData() {
    static std::unique_ptr<DataTableRef> reference;
    return reference;
}

}  // namespace

DataTableRef* GetAbilityDataRef() {
    std::unique_ptr<DataTableRef>& reference = AbilityData();
    if (!reference) {
        reference =
            std::make_unique<DataTableRef>(LoadDataTableFile(object_data_names::kAbilityDataFile, false));
        SetContextEntry(kContextAbilityData, reference.get());
    }
    return reference.get();
}

void InitAbilityData() {
    GetAbilityDataRef();
}

void ReleaseAbilityData() {
    std::unique_ptr<DataTableRef>& reference = AbilityData();
    if (!reference) return;
    // The entry is emptied only if it still holds this reference, and before the reset, so no
    // pointer to the freed table stays there.
    if (GetContextEntry(kContextAbilityData) == reference.get())
        SetContextEntry(kContextAbilityData, nullptr);
    reference.reset();
}

void AbilityDataRow::Open(const TypeCode code) {
    Close();
    table_ = GetAbilityDataRef();
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    row_ = table_->FindRow(text);
}

void AbilityDataRow::Close() {
    row_ = nullptr;
    table_ = nullptr;
}

std::int32_t AbilityDataRow::GetInt(const char* column) const {
    // A closed row has no table to search, so it answers before the column lookup.
    if (table_ == nullptr) return 0;
    const DataTableColumnRef handle = table_->FindColumn(column);
    return DataTableFile::GetInt(row_.Get(), handle.Get());
}

Real AbilityDataRow::GetReal(const char* column) const {
    if (table_ == nullptr) return Real{0};
    const DataTableColumnRef handle = table_->FindColumn(column);
    return DataTableFile::GetReal(row_.Get(), handle.Get());
}

const char* AbilityDataRow::GetString(const char* column) const {
    if (table_ == nullptr) return nullptr;
    const DataTableColumnRef handle = table_->FindColumn(column);
    return DataTableFile::GetText(row_.Get(), handle.Get());
}

}  // namespace tessera
