#include "sim/units/widgets/item_type_table.h"

#include <cstring>
#include <vector>

#include "objectdata/item_data_table.h"
#include "objectdata/object_mod_store.h"
#include "sim/units/types/unit_names.h"

namespace tessera {
namespace {

// A map's custom type may name another custom type as its base; a chain this long, or one that
// comes back to itself, stops at the type it reached.
constexpr int kMaxBaseSteps = 8;
constexpr std::size_t kCodeTextLimit = 4;
// The store's side of the item table's columns.
constexpr int kItemSide = 0;
// Every column is looked for in every file of the table.
constexpr int kAnyFile = -1;

const char* ColumnName(const ItemColumn column) {
    const auto index = static_cast<int>(column);
    return index >= 0 && index < unit_names::kItemTypeColumnCount ? unit_names::kItemTypeColumns[index]
                                                                  : nullptr;
}

// 0 for a text that names no code.
TypeCode CodeOfText(const char* text) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > kCodeTextLimit) return 0;
    return CodeFromString(text);
}

// Whether the map changed the column of this very type: the store answers a custom type's
// columns from its base's row whether it changed them or not.
bool HasOwnChange(const ObjectModStore& store, const TypeCode code, const char* column) {
    TypeCode field = 0;
    return store.FindModByColumn(CodeChars(code).c_str(), column, kItemSide, nullptr, &field) &&
           store.FindMod(code, field) != nullptr;
}

}  // namespace

bool ItemTypeTable::HasItemType(const char* codeText) const {
    const TypeCode code = CodeOfText(codeText);
    return table_ != nullptr && code != 0 && table_->HasType(code, true);
}

int ItemTypeTable::ItemTypeCount() const {
    return table_ != nullptr ? table_->CountTypes(true) : 0;
}

bool ItemTypeTable::GetItemRow(ItemRow& out, const char* codeText) const {
    out = ItemRow{};
    if (!HasItemType(codeText)) return false;
    out.code = CodeOfText(codeText);
    out.custom = !table_->HasCode(out.code, 0);
    return true;
}

bool ItemTypeTable::GetItemRowAt(ItemRow& out, const int index) const {
    out = ItemRow{};
    if (index < 0 || index >= ItemTypeCount()) return false;
    out.code = table_->GetCodeAt(index);
    out.custom = index >= table_->GetRowCount();
    return out.code != 0;
}

TypeCode ItemTypeTable::ValueSource(TypeCode code, const ItemColumn column) const {
    const ObjectModStore* const store = table_->GetChangeStore();
    if (store == nullptr || table_->GetChangeLookup() == 0) return code;
    const char* const name = ColumnName(column);
    for (int step = 0; step < kMaxBaseSteps; ++step) {
        if (!store->IsCustomCode(code) || HasOwnChange(*store, code, name)) return code;
        const TypeCode base = store->GetBaseCode(code);
        if (base == 0 || base == code) return code;
        code = base;
    }
    return code;
}

std::int32_t ItemTypeTable::GetItemInt(const ItemRow& row, const ItemColumn column) const {
    if (table_ == nullptr || ColumnName(column) == nullptr) return 0;
    return table_->GetIntFieldByName(ValueSource(row.code, column), ColumnName(column), kAnyFile);
}

float ItemTypeTable::GetItemFloat(const ItemRow& row, const ItemColumn column) const {
    if (table_ == nullptr || ColumnName(column) == nullptr) return 0.0f;
    return table_->GetFloatFieldByName(ValueSource(row.code, column), ColumnName(column), kAnyFile);
}

Real ItemTypeTable::GetItemReal(const ItemRow& row, const ItemColumn column) const {
    if (table_ == nullptr || ColumnName(column) == nullptr) return Real(0);
    return table_->GetRealFieldByName(ValueSource(row.code, column), ColumnName(column), kAnyFile);
}

int ItemTypeTable::GetItemString(const ItemRow& row, const ItemColumn column, char* buffer,
                                 const std::size_t size) const {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    if (table_ == nullptr || ColumnName(column) == nullptr) return 0;
    return table_->GetStringFieldByName(ValueSource(row.code, column), ColumnName(column), buffer, size,
                                        kAnyFile);
}

TypeCode ItemTypeTable::RandomItemOfLevel(const std::int32_t level) const {
    std::vector<TypeCode> candidates;
    const int count = ItemTypeCount();
    ItemRow row;
    for (int index = 0; index < count; ++index) {
        if (GetItemRowAt(row, index) && GetItemInt(row, ItemColumn::kLevel) == level)
            candidates.push_back(row.code);
    }
    return PickRandomCode(candidates);
}

}  // namespace tessera
