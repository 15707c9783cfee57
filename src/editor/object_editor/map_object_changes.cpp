/*
 * Moves object data changes between a change store and the part of the map document kept under the
 * object changes suffix. Reading always yields a store, and writing replaces the part or drops it.
 */
#include "editor/object_editor/map_object_changes.h"

#include <cstdint>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "objectdata/object_mod_store.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"

namespace tessera {

std::unique_ptr<ObjectModStore> ReadMapObjectChanges(const MapDocument& document) {
    auto store = std::make_unique<ObjectModStore>();
    const auto kept = document.KeptParts().find(document_names::kObjectChangesSuffix);
    if (kept == document.KeptParts().end()) return store;
    const std::string& bytes = kept->second;
    // A failed read is only logged; the caller still gets the store and has no other sign of it.
    if (!store->ReadFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "editor: the map's object data changes do not read (%zu bytes)",
                                    bytes.size());
    }
    return store;
}

bool WriteMapObjectChanges(ObjectModStore& store, MapDocument& document) {
    // Pruning comes before the counts, so a store whose edits all equal the defaults counts as
    // empty and drops the part.
    store.PruneDefaultMods();
    document.SetModified(true);
    if (store.GetChangedCount() == 0 && store.GetCustomCount() == 0) {
        document.DropKeptPart(document_names::kObjectChangesSuffix);
        return true;
    }
    platform::objects::MemoryStream stream;
    if (!store.WriteStream(stream)) return false;
    // The length is passed because the stream is binary and may contain zero bytes.
    document.SetKeptPart(document_names::kObjectChangesSuffix,
                         std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length()));
    return true;
}

}  // namespace tessera
