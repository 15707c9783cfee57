#pragma once
// What the object-type data reaches in the layers above it. Each layer registers its part at
// start-up (the entry puts them together); every entry may be empty, and then the call does the
// least: no map strings, no game-side index or table (the lookups answer 0), no footprint, no
// random pick beyond the first candidate, no definition string.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/port.h"
#include "base/type_code.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class DataFieldIndex;
class DataTableRef;
class MapStringTable;

// The game-side item data index of the ability framework: item type numbers by code text and
// column, with the map's changes applied.
class ItemDataIndex {
  public:
    virtual ~ItemDataIndex() = default;
    virtual bool HasColumn(const char* field) const = 0;
    virtual bool HasRow(const char* codeText) const = 0;
    // The float default for a missing row or column.
    virtual float GetFloat(const char* codeText, const char* field) const = 0;
};

struct ObjectDataServices {
    // World: an empty table of map strings, and the base name of the loaded map's part files.
    std::function<std::unique_ptr<MapStringTable>()> createMapStrings;
    const char* mapBaseName = nullptr;

    // Units: the game's unit data field index and game-side upgrade table (both made on first
    // use by the units layer), a unit type's pathing footprint made from a texture name, and the
    // game's text registry.
    std::function<DataFieldIndex*()> getUnitDataFieldIndex;
    std::function<DataTableRef*()> getUpgradeDataTable;
    std::function<platform::objects::RefPtr<platform::objects::RefObject>(const char* texture, TypeCode code)>
        makePathingFootprint;
    std::function<void(TypeCode code, const char* text)> registerTypeText;
    // The model attachment tag of a name (extended: the extended tag table), 0 for a name the
    // table lacks.
    std::function<TypeCode(const char* name, bool extended)> attachmentTag;

    // Abilities: the game-side item data index.
    std::function<ItemDataIndex*()> getItemDataIndex;

    // Models: the next value of the engine random generator.
    std::function<std::uint32_t()> nextEngineRandom;

    // Frames: a named string of the interface definition files; 1 when it exists (out emptied
    // otherwise).
    std::function<int(const char* name, char* out, std::size_t size)> getDefinitionString;
};

// Installed by the entry at start-up.
using ObjectDataPort = Port<const ObjectDataServices>;
const ObjectDataServices& GetObjectDataServices();

}  // namespace tessera
