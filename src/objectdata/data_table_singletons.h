#pragma once
// The typed accessors of the object data tables. Base keeps the singletons (and releases them in
// its stop step); this layer registers the factory that makes them. Each accessor makes its table
// on first use and answers null only when the table cannot be made.

#include "base/object_data_tables.h"

namespace tessera {

class AbilityDataTable;
class CliffDataTable;
class DestructableDataTable;
class DoodadDataTable;
class FieldMetaTable;
class GroundDecalDataTable;
class ItemDataTable;
class SoundDataTable;
class TileDataTable;
class TriggerDataTable;
class UnitDataTable;
class UpgradeDataTable;
class WaterDataTable;
class WeatherDataTable;

// Installs the factory in base's port, so base's own lookups find these tables (the accessors
// below make them themselves while the port is at its defaults).
void InstallObjectDataTables();
// The factory: the table of a kind.
std::unique_ptr<ObjectDataTableInterface> MakeObjectDataTable(ObjectDataTableKind kind);

UnitDataTable* GetUnitDataTable();
ItemDataTable* GetItemDataTable();
AbilityDataTable* GetAbilityDataTable();
UpgradeDataTable* GetUpgradeTypeDataTable();
TileDataTable* GetTileDataTable();
CliffDataTable* GetCliffDataTable();
FieldMetaTable* GetFieldMetaTable();
DoodadDataTable* GetDoodadDataTable();
DestructableDataTable* GetDestructableDataTable();
WeatherDataTable* GetWeatherDataTable();
WaterDataTable* GetWaterDataTable();
GroundDecalDataTable* GetGroundDecalDataTable();
SoundDataTable* GetSoundDataTable();
TriggerDataTable* GetTriggerDataTable();

}  // namespace tessera
