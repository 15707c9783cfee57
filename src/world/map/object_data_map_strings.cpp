/*
 * Puts the world's MapStrings behind the string table interface of the object data services. Each
 * virtual call is forwarded with its arguments unchanged, and one function hands the services a
 * factory for such tables and the base name of the map's parts.
 */
#include "world/map/object_data_map_strings.h"

#include <memory>

#include "objectdata/map_string_table.h"
#include "objectdata/object_data_services.h"
#include "world/map/map_strings.h"
#include "world/world_names.h"

namespace tessera {
namespace {

class WorldMapStringTable final : public MapStringTable {
  public:
    int Load(const char* baseName) override { return strings_.Load(baseName); }
    void ResolveReference(char* text, const std::size_t size) const override {
        strings_.ResolveReference(text, size);
    }
    std::int32_t Store(char* text, const char* oldValue, const bool wantReference, const std::size_t size,
                       const bool alwaysNew) override {
        return strings_.Store(text, oldValue, wantReference, size, alwaysNew);
    }
    void SetInUse(const std::int32_t id, const std::int32_t value) override { strings_.SetInUse(id, value); }
    // Parsing and formatting go to static functions of MapStrings, so neither uses the strings
    // held in strings_.
    std::int32_t ParseReference(const char* text) const override { return MapStrings::ParseReference(text); }
    void FormatReference(const std::int32_t id, char* buffer, const std::size_t size) const override {
        MapStrings::FormatReference(id, buffer, size);
    }

  private:
    MapStrings strings_;
};

}  // namespace

void FillWorldObjectDataServices(ObjectDataServiceParts& services) {
    // Each call makes a new table with its own strings_, owned by the caller.
    services.createMapStrings = [] { return std::make_unique<WorldMapStringTable>(); };
    services.mapBaseName = world_names::kMapPartBaseName;
}

}  // namespace tessera
