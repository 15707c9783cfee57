/*
 * Reads a map's kept object changes into a store and lends that store to the unit and item tables
 * by plain pointer, while this holder stays the owner. Refresh drops the old store before it reads
 * and attaches a new one, and Detach takes the pointer out of both tables before freeing it.
 * Ownership is told by comparing pointers, so a store attached by someone else is left in place.
 */
#include "editor/app/palettes/map_type_changes.h"

#include <cstdint>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"

namespace tessera {

namespace {

// A part that does not read leaves the store empty: the map lists its standard types alone.
std::unique_ptr<ObjectModStore> ReadKeptChanges(const MapDocument& document) {
    auto store = std::make_unique<ObjectModStore>();
    const auto kept = document.KeptParts().find(document_names::kObjectChangesSuffix);
    if (kept != document.KeptParts().end() &&
        !store->ReadFile(reinterpret_cast<const std::uint8_t*>(kept->second.data()), kept->second.size()))
        store = std::make_unique<ObjectModStore>();
    return store;
}

}  // namespace

MapTypeChanges::MapTypeChanges() = default;

MapTypeChanges::~MapTypeChanges() {
    Detach();
}

// Only the unit table is asked, as Refresh attaches to both tables together.
bool MapTypeChanges::IsAttached() const {
    const UnitDataTable* const units = GetUnitDataTable();
    return store_ != nullptr && units != nullptr && units->GetChangeStore() == store_.get();
}

// Each table is checked on its own, because one may have been given another store meanwhile. The
// reset comes last so that neither table keeps a pointer to freed memory.
void MapTypeChanges::Detach() {
    if (store_ == nullptr) return;
    UnitDataTable* const units = GetUnitDataTable();
    if (units != nullptr && units->GetChangeStore() == store_.get()) units->SetChangeStore(nullptr);
    ItemDataTable* const items = GetItemDataTable();
    if (items != nullptr && items->GetChangeStore() == store_.get()) items->SetChangeStore(nullptr);
    store_.reset();
}

void MapTypeChanges::Refresh(const MapDocument* const document) {
    UnitDataTable* const units = GetUnitDataTable();
    ItemDataTable* const items = GetItemDataTable();
    if (units == nullptr || items == nullptr) return;
    const ObjectModStore* const attached = units->GetChangeStore();
    if (attached != nullptr && attached != store_.get()) {
        // Another owner's store answers now; this one would only go stale.
        Detach();
        return;
    }
    // A repeated call reads the map's changes anew, even for the same document.
    Detach();
    if (document == nullptr) return;
    store_ = ReadKeptChanges(*document);
    units->SetChangeStore(store_.get());
    items->SetChangeStore(store_.get());
}

}  // namespace tessera
