#include "base/object_data_tables.h"

#include <array>
#include <utility>

namespace tessera {
namespace {

struct Tables {
    ObjectDataTableFactory factory;
    std::array<std::unique_ptr<ObjectDataTable>, kObjectDataTableCount> tables;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

}  // namespace

void SetObjectDataTableFactory(ObjectDataTableFactory factory) {
    GetTables().factory = std::move(factory);
}

ObjectDataTable* GetObjectDataTable(const ObjectDataTableKind kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= kObjectDataTableCount) return nullptr;
    Tables& t = GetTables();
    std::unique_ptr<ObjectDataTable>& table = t.tables[index];
    if (!table && t.factory) table = t.factory(kind);
    return table.get();
}

ObjectDataTable* GetUnitDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kUnit);
}
ObjectDataTable* GetDoodadDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kDoodad);
}
ObjectDataTable* GetDestructableDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kDestructable);
}
ObjectDataTable* GetItemDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kItem);
}
ObjectDataTable* GetTriggerDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kTrigger);
}
ObjectDataTable* GetTerrainRecordDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kTerrainRecord);
}
ObjectDataTable* GetTerrainCellDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kTerrainCell);
}
ObjectDataTable* GetTileDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kTile);
}
ObjectDataTable* GetCliffDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kCliff);
}
ObjectDataTable* GetAbilityDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kAbility);
}
ObjectDataTable* GetUpgradeDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kUpgrade);
}
ObjectDataTable* GetPlacementDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kPlacement);
}
ObjectDataTable* GetFieldMetaTable() {
    return GetObjectDataTable(ObjectDataTableKind::kFieldMeta);
}
ObjectDataTable* GetSoundDataTable() {
    return GetObjectDataTable(ObjectDataTableKind::kSound);
}

void ReleaseObjectDataTables() {
    for (std::unique_ptr<ObjectDataTable>& table : GetTables().tables) table.reset();
}

}  // namespace tessera
