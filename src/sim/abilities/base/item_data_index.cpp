/*
 * Answers item data lookups from the item table, letting the loaded map's changes win over the
 * table's cells. The first GetItemDataIndex makes the one shared index, and it lives until
 * ReleaseItemDataIndex; a later get makes a new one, which loads the table again.
 * FillAbilityServices hands out the getter and not the index, so filling the services loads
 * nothing.
 */
#include "sim/abilities/base/item_data_index.h"

#include <memory>
#include <string>

#include "base/table_file.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"

namespace tessera {
namespace {

class TableItemDataIndex final : public ItemDataIndex {
  public:
    TableItemDataIndex() : table_(LoadDataTableFile(object_data_names::kItemFile, false)) {}

    bool HasColumn(const char* field) const override { return table_.HasColumn(field); }
    // A row of the table, or a custom item of the map.
    bool HasRow(const char* codeText) const override {
        return table_.HasRow(codeText) || GetMapObjectData()->IsKnownCode(codeText, true);
    }
    float GetFloat(const char* codeText, const char* field) const override {
        const MapObjectData* const map = GetMapObjectData();
        const TypeCode code = CodeFromString(codeText);
        const TypeCode fieldCode = map->FindFieldCode(field, 0);
        // A field the map has changed is answered here; the table is read only for the others.
        if (map->HasMod(code, fieldCode)) return map->GetFloatMod(code, fieldCode);
        char base[kTypeCodeTextSize];
        CodeToString(map->GetBaseCode(code), base);
        auto& table = const_cast<DataTableRef&>(table_);
        // A code with a row of its own uses it; a custom item without one reads the row of its
        // base type.
        const DataTableRowRef row = table.FindRow(table.HasRow(codeText) ? codeText : base);
        const DataTableColumnRef column = table.FindColumn(field);
        return DataTableFile::GetFloat(row.Get(), column.Get());
    }

  private:
    DataTableRef table_;
};

std::unique_ptr<TableItemDataIndex>& Index() {
    static std::unique_ptr<TableItemDataIndex> index;
    return index;
}

}  // namespace

ItemDataIndex* GetItemDataIndex() {
    if (!Index()) Index() = std::make_unique<TableItemDataIndex>();
    return Index().get();
}

void ReleaseItemDataIndex() {
    Index().reset();
}

void FillAbilityServices(ObjectDataServiceParts& services) {
    services.getItemDataIndex = GetItemDataIndex;
}

}  // namespace tessera
