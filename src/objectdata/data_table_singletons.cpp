/*
 * Builds the concrete object data tables and hands them out under their own types.
 * MakeObjectDataTable turns a kind into a new table; InstallObjectDataTables registers it with the
 * port, and the typed getters pass the same function to GetObjectDataTable and cast what comes
 * back. A new kind therefore needs both a case in the factory and a getter that names the matching
 * class.
 */
#include "objectdata/data_table_singletons.h"

#include "objectdata/ability_data_table.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/ground_decal_data_table.h"
#include "objectdata/item_data_table.h"
#include "objectdata/sound_data_table.h"
#include "objectdata/tile_data_tables.h"
#include "objectdata/trigger_data_table.h"
#include "objectdata/unit_data_table.h"
#include "objectdata/water_data_table.h"
#include "objectdata/weather_data_table.h"

namespace tessera {

namespace {

// The result is borrowed and may be null, either because no table came back or because its class
// is not Table, so callers have to check it. A kind paired with the wrong class still compiles and
// shows up only as null.
template <typename Table>
Table* Typed(const ObjectDataTableKind kind) {
    // Another factory (a test's) may stand in; its tables are not ours.
    return dynamic_cast<Table*>(GetObjectDataTable(kind, MakeObjectDataTable));
}

}  // namespace

// The factory record is static so that it outlives this call, whether or not the port keeps a
// reference to it. It is built once, and repeated calls install the same record.
void InstallObjectDataTables() {
    static const ObjectDataTableFactories tables{MakeObjectDataTable};
    ObjectDataTablePort::Install(tables);
}

// Each call makes a separate table owned by the caller; nothing is cached here.
std::unique_ptr<ObjectDataTableInterface> MakeObjectDataTable(const ObjectDataTableKind kind) {
    switch (kind) {
        case ObjectDataTableKind::kUnit:
            return std::make_unique<UnitDataTable>();
        case ObjectDataTableKind::kItem:
            return std::make_unique<ItemDataTable>();
        case ObjectDataTableKind::kAbility:
            return std::make_unique<AbilityDataTable>();
        case ObjectDataTableKind::kUpgrade:
            return std::make_unique<UpgradeDataTable>();
        case ObjectDataTableKind::kTile:
            return std::make_unique<TileDataTable>();
        case ObjectDataTableKind::kCliff:
            return std::make_unique<CliffDataTable>();
        case ObjectDataTableKind::kFieldMeta:
            return std::make_unique<FieldMetaTable>();
        case ObjectDataTableKind::kDoodad:
            return std::make_unique<DoodadDataTable>();
        case ObjectDataTableKind::kDestructable:
            return std::make_unique<DestructableDataTable>();
        case ObjectDataTableKind::kWeather:
            return std::make_unique<WeatherDataTable>();
        case ObjectDataTableKind::kWater:
            return std::make_unique<WaterDataTable>();
        case ObjectDataTableKind::kGroundDecal:
            return std::make_unique<GroundDecalDataTable>();
        case ObjectDataTableKind::kSound:
            return std::make_unique<SoundDataTable>();
        case ObjectDataTableKind::kTrigger:
            return std::make_unique<TriggerDataTable>();
    }
    // Reached only by a value outside the cases above. Leaving out a default label lets compilers
    // warn when a new kind has no case.
    return nullptr;
}

// Each getter from here on must name the class that the factory builds for its kind, or its cast
// gives null.
UnitDataTable* GetUnitDataTable() {
    return Typed<UnitDataTable>(ObjectDataTableKind::kUnit);
}
ItemDataTable* GetItemDataTable() {
    return Typed<ItemDataTable>(ObjectDataTableKind::kItem);
}
AbilityDataTable* GetAbilityDataTable() {
    return Typed<AbilityDataTable>(ObjectDataTableKind::kAbility);
}
// The getter's name has an extra word, but the class and the kind are the plain upgrade ones.
UpgradeDataTable* GetUpgradeTypeDataTable() {
    return Typed<UpgradeDataTable>(ObjectDataTableKind::kUpgrade);
}
TileDataTable* GetTileDataTable() {
    return Typed<TileDataTable>(ObjectDataTableKind::kTile);
}
CliffDataTable* GetCliffDataTable() {
    return Typed<CliffDataTable>(ObjectDataTableKind::kCliff);
}
FieldMetaTable* GetFieldMetaTable() {
    return Typed<FieldMetaTable>(ObjectDataTableKind::kFieldMeta);
}
DoodadDataTable* GetDoodadDataTable() {
    return Typed<DoodadDataTable>(ObjectDataTableKind::kDoodad);
}
DestructableDataTable* GetDestructableDataTable() {
    return Typed<DestructableDataTable>(ObjectDataTableKind::kDestructable);
}
WeatherDataTable* GetWeatherDataTable() {
    return Typed<WeatherDataTable>(ObjectDataTableKind::kWeather);
}
WaterDataTable* GetWaterDataTable() {
    return Typed<WaterDataTable>(ObjectDataTableKind::kWater);
}
GroundDecalDataTable* GetGroundDecalDataTable() {
    return Typed<GroundDecalDataTable>(ObjectDataTableKind::kGroundDecal);
}
SoundDataTable* GetSoundDataTable() {
    return Typed<SoundDataTable>(ObjectDataTableKind::kSound);
}
TriggerDataTable* GetTriggerDataTable() {
    return Typed<TriggerDataTable>(ObjectDataTableKind::kTrigger);
}

}  // namespace tessera
