/*
 * Finds the first data source that has both the named field and the type, then reads one float
 * from it. Both are tested before a source is read, and the choice is final: a stored 0 comes back
 * as 0 without a look at the later sources. The unit index works with row and column handles that
 * must be closed, while the other sources use ref objects or a direct read.
 */
#include "objectdata/object_type_lookup.h"

#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_field_index.h"
#include "objectdata/object_data_services.h"

namespace tessera {

float GetObjectTypeFloat(const char* codeText, const char* fieldName) {
    if (codeText == nullptr || fieldName == nullptr) return 0.0f;
    const ObjectDataServices& services = GetObjectDataServices();
    DataFieldIndex* const units = services.GetUnitDataFieldIndex();
    if (units != nullptr) {
        // Table 0 asks its own rows: a custom object of the map is found in the other tables.
        const DataTableFile* const first = units->GetTable(0);
        int table = -1;
        if (first != nullptr && first->HasColumn(fieldName) && first->HasRow(codeText)) {
            table = 0;
        } else {
            // The first hit wins, so a field and type present in both 4 and 2 are read from 4.
            // Without a hit, table stays -1 and the search moves on to the abilities.
            for (const int t : {4, 3, 2}) {
                if (units->HasColumn(fieldName, t) && units->HasType(codeText, t)) {
                    table = t;
                    break;
                }
            }
        }
        if (table >= 0) {
            DataFieldIndex::RowRef row = units->OpenRow(codeText, table);
            DataFieldIndex::FieldSlot column = units->OpenColumn(fieldName, table);
            const bool complete = DataFieldIndex::IsRowValid(row) && DataFieldIndex::HasRowHandle(column);
            const float value = complete ? units->GetFloat(row, column) : 0.0f;
            // The value is already worked out, so both handles can go; they are closed even when
            // the row or column did not open.
            DataFieldIndex::CloseRow(row);
            DataFieldIndex::CloseColumn(column);
            return value;
        }
    }
    DataTableRef* const abilities = GetAbilityDataRef();
    if (abilities->HasColumn(fieldName) && abilities->HasRow(codeText)) {
        const DataTableRowRef row = abilities->FindRow(codeText);
        const DataTableColumnRef column = abilities->FindColumn(fieldName);
        return DataTableFile::GetFloat(row.Get(), column.Get());
    }
    if (ItemDataIndex* const items = services.GetItemDataIndex()) {
        if (items->HasColumn(fieldName) && items->HasRow(codeText))
            return items->GetFloat(codeText, fieldName);
    }
    DataTableRef* const upgrades = services.GetUpgradeDataTable();
    if (upgrades != nullptr && upgrades->HasColumn(fieldName) && upgrades->HasRow(codeText)) {
        const DataTableRowRef row = upgrades->FindRow(codeText);
        const DataTableColumnRef column = upgrades->FindColumn(fieldName);
        return DataTableFile::GetFloat(row.Get(), column.Get());
    }
    return 0.0f;
}

}  // namespace tessera
