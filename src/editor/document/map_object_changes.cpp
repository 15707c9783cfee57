/*
 * Moves a map's object changes between the bytes kept in the document and a parsed store, and
 * lends that store to the shared unit and item tables. The bytes are parsed at construction; after
 * edits to the store, Commit prunes it and writes it back into the document's part. The tables
 * hold a bare pointer, so the store has to be detached before it is freed. TableChangesScope swaps
 * the tables' stores for a while and then puts the earlier ones back.
 */
#include "editor/document/map_object_changes.h"

#include <cstdint>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"

namespace tessera {

std::unique_ptr<ObjectModStore> ReadObjectChangeBytes(const std::string* const bytes) {
    auto store = std::make_unique<ObjectModStore>();
    if (bytes == nullptr) return store;
    // A failed read is only logged, so callers get a store in every case and need no null check.
    if (!store->ReadFile(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "editor: the map's object data changes do not read (%zu bytes)",
                                    bytes->size());
    }
    return store;
}

std::unique_ptr<ObjectModStore> ReadMapObjectChanges(const MapDocument& document) {
    const auto kept = document.KeptParts().find(document_names::kObjectChangesSuffix);
    return ReadObjectChangeBytes(kept != document.KeptParts().end() ? &kept->second : nullptr);
}

bool WriteMapObjectChanges(ObjectModStore& store, MapDocument& document) {
    // Pruning comes before the counts are read, so a store that it empties drops the part instead
    // of writing one.
    store.PruneDefaultMods();
    document.SetModified(true);
    if (store.GetChangedCount() == 0 && store.GetCustomCount() == 0) {
        document.DropKeptPart(document_names::kObjectChangesSuffix);
        return true;
    }
    platform::objects::MemoryStream stream;
    if (!store.WriteStream(stream)) return false;
    // The length is passed because the bytes may hold zeros.
    document.SetKeptPart(document_names::kObjectChangesSuffix,
                         std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length()));
    return true;
}

MapObjectChanges::MapObjectChanges(MapDocument& document, const std::string* const bytes)
    : document_(document), store_(ReadObjectChangeBytes(bytes)) {}

MapObjectChanges::~MapObjectChanges() {
    // Runs before the members are destroyed, so store_ is still alive when the tables' pointers
    // are compared with it.
    DetachFromTables();
}

bool MapObjectChanges::Commit() {
    if (WriteMapObjectChanges(*store_, document_)) return true;
    platform::support::DebugLog(platform::support::LogLevel::kError,
                                "editor: the object data changes could not be written into the map");
    return false;
}

void MapObjectChanges::AttachToTables() {
    if (UnitDataTable* const units = GetUnitDataTable()) units->SetChangeStore(store_.get());
    if (ItemDataTable* const items = GetItemDataTable()) items->SetChangeStore(store_.get());
}

void MapObjectChanges::DetachFromTables() {
    // Another map's changes may have been attached since: those stay.
    UnitDataTable* const units = GetUnitDataTable();
    if (units != nullptr && units->GetChangeStore() == store_.get()) units->SetChangeStore(nullptr);
    ItemDataTable* const items = GetItemDataTable();
    if (items != nullptr && items->GetChangeStore() == store_.get()) items->SetChangeStore(nullptr);
}

bool MapObjectChanges::IsAttached() const {
    const UnitDataTable* const units = GetUnitDataTable();
    // Asks the unit table alone, which AttachToTables sets together with the item table.
    return units != nullptr && units->GetChangeStore() == store_.get();
}

TableChangesScope::TableChangesScope(ObjectModStore* const store) {
    if (UnitDataTable* const units = GetUnitDataTable()) {
        previousUnits_ = units->GetChangeStore();
        units->SetChangeStore(store);
    }
    if (ItemDataTable* const items = GetItemDataTable()) {
        previousItems_ = items->GetChangeStore();
        items->SetChangeStore(store);
    }
}

TableChangesScope::~TableChangesScope() {
    // Restores without looking at what is attached now, unlike DetachFromTables. Nested scopes
    // must therefore end in reverse order, and the earlier stores must outlive the scope.
    if (UnitDataTable* const units = GetUnitDataTable()) units->SetChangeStore(previousUnits_);
    if (ItemDataTable* const items = GetItemDataTable()) items->SetChangeStore(previousItems_);
}

}  // namespace tessera
