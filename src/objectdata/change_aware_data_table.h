#pragma once
// The base of the unit and item tables, the two tables that consult a per-map change store: with
// a store attached and the change lookup on, every field read asks the store first (by the
// column's name, on the table's side of the field metadata) and profile reads ask it by key;
// custom types of the map's side join the enumeration. A custom code reads its base type's row.

#include <cstddef>
#include <cstdint>

#include "objectdata/object_data_table.h"

namespace tessera {

class ObjectModStore;

class ChangeAwareDataTable : public ObjectDataTable {
  public:
    // unitSide: the unit table's columns (1) or the item table's (0). slotColumns names slot n's
    // column for the store's lookups; categorySlot is the text base sorts by.
    ChangeAwareDataTable(const char* mainFileName, const char* keyColumnName, bool unitSide,
                         const char* const* slotColumns, int slotColumnCount, int categorySlot);

    // The change store of the current map (not owned); null for none.
    void SetChangeStore(ObjectModStore* store) { store_ = store; }
    ObjectModStore* GetChangeStore() const { return store_; }

    int GetStringFieldByName(TypeCode code, const char* column, char* buffer, std::size_t size,
                             int fileIndex) const override;
    std::int32_t GetIntFieldByName(TypeCode code, const char* column, int fileIndex) const override;
    float GetFloatFieldByName(TypeCode code, const char* column, int fileIndex) const override;
    Real GetRealFieldByName(TypeCode code, const char* column, int fileIndex) const override;
    int GetStringField(TypeCode code, int slot, char* buffer, std::size_t size) const override;
    std::int32_t GetIntField(TypeCode code, int slot) const override;
    float GetFloatField(TypeCode code, int slot) const override;
    Real GetRealField(TypeCode code, int slot) const override;

    // Enumeration: the main file's rows first, then (withCustom) the store's custom types of this
    // table's side in store order.
    int CountTypes(bool withCustom) const;
    TypeCode GetCodeAt(int n) const;
    bool HasType(TypeCode code, bool withCustom) const;
    bool IsCustomType(TypeCode code) const;
    int CountCustomTypes() const;

    // Profile texts (section = the code's characters), the store first, then the game text.
    int CountProfileValues(TypeCode code, const char* key) const;
    // 1 when the store answered, else the game text's found flag.
    int GetProfileString(TypeCode code, const char* key, char* buffer, std::size_t size, int index = 0) const;
    std::int32_t GetProfileInt(TypeCode code, const char* key, int index = 0) const;
    float GetProfileFloat(TypeCode code, const char* key, int index = 0) const;
    Real GetProfileReal(TypeCode code, const char* key, int index = 0) const;

    // Base's sort field: the category slot's text of a known type.
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;

  protected:
    bool HasTypeForValues(TypeCode code) const override { return HasType(code, true); }

  private:
    bool UsesStore() const { return store_ != nullptr && GetChangeLookup() != 0; }
    // The code whose row a read goes to: a custom code's base type, a standard row itself, else 0.
    TypeCode RowCode(TypeCode code) const;
    const char* SlotColumn(int slot) const;
    bool StoreHasColumn(TypeCode code, const char* column) const;
    bool StoreHasKey(TypeCode code, const char* key, int index) const;
    bool IsOwnCustom(TypeCode code) const;

    ObjectModStore* store_ = nullptr;
    bool unitSide_;
    const char* const* slotColumns_;
    int slotColumnCount_;
    int categorySlot_;
};

}  // namespace tessera
