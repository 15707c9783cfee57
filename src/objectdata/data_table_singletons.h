#pragma once
// The typed accessors of the object data tables. Base keeps the singletons (and releases them in
// its stop step); this layer registers the factory that makes them. Each accessor makes its table
// on first use and answers null only when the table cannot be made. The doodad, destructable,
// weather, water, ground decal, sound and trigger tables are not made here yet: their kinds
// answer null.

#include "base/object_data_tables.h"

namespace tessera {

class AbilityDataTable;
class CliffDataTable;
class FieldMetaTable;
class ItemDataTable;
class TileDataTable;
class UnitDataTable;
class UpgradeDataTable;

// Registers the factory with base (the accessors below do it themselves when nobody has).
void InstallObjectDataTables();
// The factory: the table of a kind, or null for a kind this layer does not make.
std::unique_ptr<ObjectDataTableInterface> MakeObjectDataTable(ObjectDataTableKind kind);

UnitDataTable* GetUnitDataTable();
ItemDataTable* GetItemDataTable();
AbilityDataTable* GetAbilityDataTable();
UpgradeDataTable* GetUpgradeTypeDataTable();
TileDataTable* GetTileDataTable();
CliffDataTable* GetCliffDataTable();
FieldMetaTable* GetFieldMetaTable();

}  // namespace tessera
