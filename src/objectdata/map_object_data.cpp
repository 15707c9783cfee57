/*
 * Owns the change store of the loaded map and forwards lookups to it, with a neutral answer when
 * there is none. LoadMapChanges drops the old store, fills a new one, resolves its texts and only
 * then puts it in store_. The holder itself is a single object made on demand by GetMapObjectData,
 * which also enters it in the game context; DestroyMapObjectData undoes both.
 */
#include "objectdata/map_object_data.h"

#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/map_string_table.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_mod_store.h"

namespace tessera {

namespace {

// The custom-object filter of each table of the unit data index (ObjectModStore::MatchesFilter):
// tables 0 and 1 take every unit, tables 2 to 4 the units that have a row in their unit file.
constexpr int kTableFilters[5] = {1, 1, 4, 5, 3};
// Items have their own filter outside the table list, so they are counted and fetched through
// separate methods that take no table number.
constexpr int kItemFilter = 6;

// A function-local static, so the pointer exists from the first call on, whatever the order in
// which other static objects are made.
std::unique_ptr<MapObjectData>& Holder() {
    static std::unique_ptr<MapObjectData> holder;
    return holder;
}

}  // namespace

MapObjectData::MapObjectData() = default;

// Defined here because unique_ptr needs the complete ObjectModStore to delete it, and the header
// only declares that class.
MapObjectData::~MapObjectData() = default;

int MapObjectData::LoadMapChanges() {
    // Cleared before any early return, so a failed load never leaves the previous map's changes in
    // force.
    Clear();
    const ObjectDataServices& services = GetObjectDataServices();
    const char* const baseName = services.MapBaseName();
    if (baseName == nullptr) return 0;
    auto store = std::make_unique<ObjectModStore>();
    if (store->Load(baseName) == 0) return 0;  // the map runs with the standard data
    // A services object may make no string table; the store is then kept with its texts as loaded.
    if (const std::unique_ptr<MapStringTable> strings = services.CreateMapStrings()) {
        strings->Load(baseName);
        store->ApplyMapStrings(true, *strings);
    }
    store_ = std::move(store);
    return 1;
}

// Destroys the store, so a pointer taken from GetStore must not be kept past this call or past
// LoadMapChanges, which clears first.
void MapObjectData::Clear() {
    store_.reset();
}

std::uint32_t MapObjectData::GetChecksum() const {
    FieldMetaTable* const fieldMeta = GetFieldMetaTable();
    const std::uint32_t tables = fieldMeta != nullptr ? fieldMeta->ComputeChecksum() : 0;
    // With tables 5 and store 3 the xor gives 6, and rotating left by 3 bits gives 48. The
    // rotation also happens for a store checksum of 0, so a loaded store still normally changes
    // the result.
    return store_ ? RotateLeft3(tables ^ store_->GetChecksum()) : tables;
}

bool MapObjectData::HasMod(const TypeCode code, const TypeCode field) const {
    return store_ && code != 0 && field != 0 && store_->HasMod(code, field, true);
}

std::int32_t MapObjectData::GetIntMod(const TypeCode code, const TypeCode field) const {
    return store_ ? store_->GetIntField(code, field) : 0;
}

float MapObjectData::GetFloatMod(const TypeCode code, const TypeCode field) const {
    return store_ ? store_->GetFloatField(code, field) : 0.0f;
}

Real MapObjectData::GetRealMod(const TypeCode code, const TypeCode field) const {
    return store_ ? store_->GetRealField(code, field) : Real{0};
}

const char* MapObjectData::GetStringMod(const TypeCode code, const TypeCode field) const {
    return store_ ? store_->GetStringPtr(code, field) : nullptr;
}

TypeCode MapObjectData::GetBaseCode(const TypeCode code) const {
    return store_ ? store_->GetBaseCode(code) : code;
}

bool MapObjectData::IsKnownCode(const char* codeText, const bool customOnly) const {
    if (!store_) return false;
    const TypeCode code = CodeFromString(codeText);
    // Custom codes are accepted before customOnly is looked at, so the flag decides only about
    // changed standard objects.
    if (store_->IsCustomCode(code)) return true;
    return !customOnly && store_->HasAnyMod(code);
}

int MapObjectData::CountCustom(const int table) const {
    // The range check guards the index into the five filters. Table 2, for example, asks the store
    // for filter 4, and table 5 gives 0.
    if (!store_ || table < 0 || table > 4) return 0;
    return store_->CountCustom(kTableFilters[table]);
}

TypeCode MapObjectData::GetCustomCodeAt(const int n, const int table) const {
    // Uses the same filter as CountCustom, so n has to be counted within the same table; a
    // position from one table means nothing in another.
    if (!store_ || table < 0 || table > 4) return 0;
    return store_->GetCustomCodeAt(n, kTableFilters[table]);
}

int MapObjectData::CountCustomItems() const {
    return store_ ? store_->CountCustom(kItemFilter) : 0;
}

TypeCode MapObjectData::GetCustomItemAt(const int n) const {
    return store_ ? store_->GetCustomCodeAt(n, kItemFilter) : 0;
}

TypeCode MapObjectData::FindFieldCode(const char* columnName, const int unitTable) const {
    FieldMetaTable* const fieldMeta = GetFieldMetaTable();
    return fieldMeta != nullptr ? fieldMeta->FindFieldCode(columnName, unitTable) : 0;
}

bool MapObjectData::HasProfileValue(const char* section, const char* key, const int index) const {
    return store_ && store_->HasModByKey(section, key, index);
}

std::int32_t MapObjectData::GetProfileInt(const char* section, const char* key, const int index) const {
    return store_ ? store_->GetIntByKey(section, key, index) : 0;
}

float MapObjectData::GetProfileFloat(const char* section, const char* key, const int index) const {
    return store_ ? store_->GetFloatByKey(section, key, index) : 0.0f;
}

Real MapObjectData::GetProfileReal(const char* section, const char* key, const int index) const {
    return store_ ? store_->GetRealByKey(section, key, index) : Real{0};
}

int MapObjectData::GetProfileValueCount(const char* section, const char* key) const {
    return store_ ? store_->GetValueCountByKey(section, key) : 0;
}

const char* MapObjectData::GetProfileStringPtr(const char* section, const char* key, const int index) const {
    return store_ ? store_->GetCachedStringByKey(section, key, index) : nullptr;
}

void MapObjectData::SetProfileStore(KeyValueStore* store) const {
    // Without field metadata the call does nothing and the store is not remembered for later.
    if (FieldMetaTable* const fieldMeta = GetFieldMetaTable()) fieldMeta->SetProfileStore(store);
}

MapObjectData* GetMapObjectData() {
    std::unique_ptr<MapObjectData>& holder = Holder();
    if (!holder) {
        holder = std::make_unique<MapObjectData>();
        // The context gets a plain pointer; ownership stays with the static holder.
        SetContextEntry(kContextMapObjectData, holder.get());
    }
    return holder.get();
}

void DestroyMapObjectData() {
    std::unique_ptr<MapObjectData>& holder = Holder();
    if (!holder) return;
    // The entry is emptied only while it still points to this holder, so another object entered
    // there is left alone. It happens before the reset, so the context is not left with a pointer
    // to freed memory.
    if (GetContextEntry(kContextMapObjectData) == holder.get())
        SetContextEntry(kContextMapObjectData, nullptr);
    holder.reset();
}

void ClearMapObjectData() {
    if (Holder()) Holder()->Clear();
}

}  // namespace tessera
