#pragma once
// What the object-type data reaches in the layers above it, installed by the entry at start-up.
// The defaults do the least: no map strings, no game-side index or table (the lookups answer 0),
// no footprint, no random pick beyond the first candidate, no definition string.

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

class ObjectDataServices {
  public:
    virtual ~ObjectDataServices() = default;
    // World: an empty table of map strings (null for none), and the base name of the loaded map's
    // part files (null without a map).
    virtual std::unique_ptr<MapStringTable> CreateMapStrings() const;
    virtual const char* MapBaseName() const { return nullptr; }

    // Units: the game's unit data field index and game-side upgrade table (both made on first
    // use by the units layer), a unit type's pathing footprint made from a texture name, and the
    // game's text registry.
    virtual DataFieldIndex* GetUnitDataFieldIndex() const { return nullptr; }
    virtual DataTableRef* GetUpgradeDataTable() const { return nullptr; }
    virtual platform::objects::RefPtr<platform::objects::RefObject> MakePathingFootprint(
        const char* /*texture*/, TypeCode /*code*/) const {
        return {};
    }
    virtual void RegisterTypeText(TypeCode /*code*/, const char* /*text*/) const {}
    // The model attachment tag of a name (extended: the extended tag table), 0 for a name the
    // table lacks.
    virtual TypeCode AttachmentTag(const char* /*name*/, bool /*extended*/) const { return 0; }

    // Abilities: the game-side item data index.
    virtual ItemDataIndex* GetItemDataIndex() const { return nullptr; }

    // Models: the next value of the engine random generator.
    virtual std::uint32_t NextEngineRandom() const { return 0; }

    // Frames: a named string of the interface definition files; 1 when it exists (out emptied
    // otherwise).
    virtual int GetDefinitionString(const char* name, char* out, std::size_t size) const;
};

// The services as each layer fills its part (the entry puts them together; tests fill what they
// need): every part may be left empty, and then it answers as the defaults do.
class ObjectDataServiceParts final : public ObjectDataServices {
  public:
    std::unique_ptr<MapStringTable> CreateMapStrings() const override;
    const char* MapBaseName() const override { return mapBaseName; }
    DataFieldIndex* GetUnitDataFieldIndex() const override {
        return getUnitDataFieldIndex ? getUnitDataFieldIndex() : nullptr;
    }
    DataTableRef* GetUpgradeDataTable() const override {
        return getUpgradeDataTable ? getUpgradeDataTable() : nullptr;
    }
    platform::objects::RefPtr<platform::objects::RefObject> MakePathingFootprint(
        const char* texture, TypeCode code) const override;
    void RegisterTypeText(const TypeCode code, const char* const text) const override {
        if (registerTypeText) registerTypeText(code, text);
    }
    TypeCode AttachmentTag(const char* const name, const bool extended) const override {
        return attachmentTag ? attachmentTag(name, extended) : 0;
    }
    ItemDataIndex* GetItemDataIndex() const override {
        return getItemDataIndex ? getItemDataIndex() : nullptr;
    }
    std::uint32_t NextEngineRandom() const override { return nextEngineRandom ? nextEngineRandom() : 0; }
    int GetDefinitionString(const char* name, char* out, std::size_t size) const override;

    std::function<std::unique_ptr<MapStringTable>()> createMapStrings;
    const char* mapBaseName = nullptr;
    std::function<DataFieldIndex*()> getUnitDataFieldIndex;
    std::function<DataTableRef*()> getUpgradeDataTable;
    std::function<platform::objects::RefPtr<platform::objects::RefObject>(const char* texture, TypeCode code)>
        makePathingFootprint;
    std::function<void(TypeCode code, const char* text)> registerTypeText;
    std::function<TypeCode(const char* name, bool extended)> attachmentTag;
    std::function<ItemDataIndex*()> getItemDataIndex;
    std::function<std::uint32_t()> nextEngineRandom;
    std::function<int(const char* name, char* out, std::size_t size)> getDefinitionString;
};

// Installed by the entry at start-up.
using ObjectDataPort = Port<const ObjectDataServices>;
const ObjectDataServices& GetObjectDataServices();

}  // namespace tessera
