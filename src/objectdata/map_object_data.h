#pragma once
// The game's holder of the loaded map's change store. When the game loads a map it reads the
// map's change file into a fresh store; every game-side data lookup asks this holder first.
// Without a store (no map, or a map without a change file) every lookup gives the neutral answer,
// so the game reads the tables alone.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/game_context.h"
#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class KeyValueStore;
class ObjectModStore;

class MapObjectData final : public ContextEntry {
  public:
    MapObjectData();
    ~MapObjectData() override;

    // Reads the current map's change file (and resolves its map string references); without one
    // the holder keeps no store. 1 when a store was loaded.
    int LoadMapChanges();
    void Clear();
    ObjectModStore* GetStore() const { return store_.get(); }
    // The field metadata's table checksum, with the store's mixed in: rotl3(tables ^ store).
    std::uint32_t GetChecksum() const;
    std::uint32_t Checksum() const override { return GetChecksum(); }

    // --- By code and field ---
    // False without a store, for code 0 or field 0; true for a custom code and any field.
    bool HasMod(TypeCode code, TypeCode field) const;
    // Callers ask HasMod first: these need a store.
    std::int32_t GetIntMod(TypeCode code, TypeCode field) const;
    float GetFloatMod(TypeCode code, TypeCode field) const;
    Real GetRealMod(TypeCode code, TypeCode field) const;
    const char* GetStringMod(TypeCode code, TypeCode field) const;
    // Without a store the code itself; with one a custom code's base, a standard code itself, else 0.
    TypeCode GetBaseCode(TypeCode code) const;
    // A custom object; unless customOnly, also a changed standard object that has changes.
    bool IsKnownCode(const char* codeText, bool customOnly) const;
    // The custom objects that pass the filter of the unit data index's table t.
    int CountCustom(int table) const;
    TypeCode GetCustomCodeAt(int n, int table) const;
    int CountCustomItems() const;
    TypeCode GetCustomItemAt(int n) const;
    TypeCode FindFieldCode(const char* columnName, int unitTable) const;

    // --- By profile section (the code's text) and key ---
    bool HasProfileValue(const char* section, const char* key, int index) const;
    std::int32_t GetProfileInt(const char* section, const char* key, int index) const;
    float GetProfileFloat(const char* section, const char* key, int index) const;
    Real GetProfileReal(const char* section, const char* key, int index) const;
    int GetProfileValueCount(const char* section, const char* key) const;
    // Null without a store.
    const char* GetProfileStringPtr(const char* section, const char* key, int index) const;
    // The field metadata reads the base values of profile fields from this store.
    void SetProfileStore(KeyValueStore* store) const;

  private:
    // The field metadata is asked for on each use: the tables may be made again after a stop.
    std::unique_ptr<ObjectModStore> store_;
};

// The holder, made on first use (and kept in the game context's map object data entry).
MapObjectData* GetMapObjectData();
// Clears and frees the holder and empties its context entry.
void DestroyMapObjectData();
// Clears the holder when it exists (makes none).
void ClearMapObjectData();

}  // namespace tessera
