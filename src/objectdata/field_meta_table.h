#pragma once
// The field metadata: one row per data field of unit and item types, keyed by a four-character
// field code. A row says where the field's base value lives (a column of one of the unit files,
// the item file, or a key of the type's profile texts), its value type, how it is shown and
// bounded, and to which kinds of object it applies. On top of the rows: the base (unchanged)
// value of any (field, code), the field code of a column or profile key, the named values of the
// enumerated value types, and display texts.

#include <cstddef>
#include <cstdint>

#include "base/hash_table.h"
#include "objectdata/object_data_table.h"

namespace tessera {

class KeyValueStore;

// Pseudo-fields that no file holds: the object's own code, and its code as formatted text.
inline constexpr TypeCode kIdPseudoField = CodeFromString("IDID");
inline constexpr TypeCode kCodePseudoField = CodeFromString("CODE");
// The text buffers the metadata and the change store hand out.
inline constexpr std::size_t kFieldTextSize = 300;

class FieldMetaTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kColumnSlot = 0,
        kSourceSlot = 1,
        kListIndexSlot = 2,
        kDisplayNameSlot = 3,
        kSortGroupSlot = 4,
        kTypeSlot = 5,
        kMinSlot = 6,
        kMaxSlot = 7,
        kHeroesSlot = 8,
        kUnitsSlot = 9,
        kBuildingsSlot = 10,
        kItemsSlot = 11,
        kAlsoForSlot = 12,
        kCaseSensitiveSlot = 13,
        kStringRefSlot = 14,
        kEditorFlagSlot = 15,
    };

    FieldMetaTable();
    ~FieldMetaTable() override;

    // Row accessors by field code.
    void GetColumnName(TypeCode field, char* buffer, std::size_t size) const;
    void GetDisplayName(TypeCode field, char* buffer, std::size_t size) const;
    void GetSortGroup(TypeCode field, char* buffer, std::size_t size) const;
    std::int32_t GetListIndex(TypeCode field) const { return GetIntField(field, kListIndexSlot); }
    bool AppliesToHeroes(TypeCode field) const { return GetIntField(field, kHeroesSlot) != 0; }
    bool AppliesToUnits(TypeCode field) const { return GetIntField(field, kUnitsSlot) != 0; }
    bool AppliesToBuildings(TypeCode field) const { return GetIntField(field, kBuildingsSlot) != 0; }
    bool AppliesToItems(TypeCode field) const { return GetIntField(field, kItemsSlot) != 0; }
    bool IsCaseSensitive(TypeCode field) const { return GetIntField(field, kCaseSensitiveSlot) != 0; }
    bool IsStringRefField(TypeCode field) const { return GetIntField(field, kStringRefSlot) != 0; }
    bool HasEditorFlag(TypeCode field) const { return GetIntField(field, kEditorFlagSlot) != 0; }
    // Slot 12 holds the code's four characters (case-sensitive).
    bool ListsCode(TypeCode field, TypeCode code) const;

    // 0 to 25, or -1 for a type name that matches none.
    int GetValueType(TypeCode field) const;
    // 0 integer, 1 float, 2 Real, 3 text (0 for an unknown type).
    static int GetValueKind(int type);
    // 2 one named value, 3 a list of named values, 0 a plain value.
    static int GetListForm(int type);
    // 0 (profile text) to 6 (the item file); a source name that matches none is 0.
    int GetSourceKind(TypeCode field) const;
    // The unit table for sources 1 to 5, the item table for 6, null for profile fields.
    ObjectDataTable* GetSourceTable(TypeCode field, int* fileIndex) const;
    bool SourceHasRow(TypeCode field, TypeCode code) const;
    // The change store's custom-object filters 3 to 5: the unit file of that source has the row.
    bool MatchesFilter(TypeCode code, int filter) const;

    // Base values: what the data gives, with no change applied.
    std::int32_t GetIntValue(TypeCode field, TypeCode code) const;
    float GetFloatValue(TypeCode field, TypeCode code) const;
    Real GetRealValue(TypeCode field, TypeCode code) const;
    void GetStringValue(TypeCode field, TypeCode code, char* buffer, std::size_t size) const;
    // A kFieldTextSize text holding GetStringValue, refilled on every call; the same pointer for
    // the same pair as long as the table lives.
    const char* GetEntry(TypeCode field, TypeCode code);

    // The field of a column (unitSide 1: the unit files; 0: the item file) or of a profile key at a
    // list index; 0 when none. Answers, 0 included, are cached by name.
    TypeCode FindFieldCode(const char* column, int unitSide);
    TypeCode FindKeyField(const char* key, int listIndex);
    static void FormatCodeText(TypeCode code, char* buffer, std::size_t size);

    // Named values of a value type (from the game-text section named by the type).
    int GetNamedValueCount(int type) const;
    void GetNamedValueName(int type, int n, char* buffer, std::size_t size) const;
    void GetNamedValueText(int type, int n, char* buffer, std::size_t size) const;
    bool IsValueListSorted(int type) const;
    int GetAliasCount(int type, int n) const;
    void GetAlias(int type, int n, int i, char* buffer, std::size_t size) const;
    bool NamedValueOccursIn(int type, int n, const char* text, bool caseSensitive) const;
    int FindNamedValue(TypeCode field, const char* text) const;
    bool TextEquals(TypeCode field, const char* a, const char* b) const;

    // Display texts.
    void FormatValueText(TypeCode field, const char* text, TypeCode code, char* buffer,
                         std::size_t size) const;
    void FormatIntValue(TypeCode field, std::int32_t value, char* buffer, std::size_t size) const;
    static void FormatFloatValue(TypeCode field, float value, char* buffer, std::size_t size);
    void GetCodeName(int type, TypeCode code, char* buffer, std::size_t size) const;

    std::int32_t GetMinInt(TypeCode field, TypeCode code) const { return IntBound(field, code, kMinSlot); }
    std::int32_t GetMaxInt(TypeCode field, TypeCode code) const { return IntBound(field, code, kMaxSlot); }
    float GetMinFloat(TypeCode field, TypeCode code) const { return FloatBound(field, code, kMinSlot); }
    float GetMaxFloat(TypeCode field, TypeCode code) const { return FloatBound(field, code, kMaxSlot); }

    TypeCode FindUnitByValue(TypeCode field, const char* text) const;
    TypeCode FindItemByValue(TypeCode field, const char* text) const;

    // Profile reads: from the override store when one is set, else from the game text.
    void SetProfileStore(KeyValueStore* store) { profileStore_ = store; }
    KeyValueStore* GetProfileStore() const { return profileStore_; }
    int CountProfileValues(const char* section, const char* key) const;
    std::int32_t GetProfileInt(const char* section, const char* key, int index) const;
    float GetProfileFloat(const char* section, const char* key, int index) const;
    Real GetProfileReal(const char* section, const char* key, int index) const;
    int GetProfileText(const char* section, const char* key, char* buffer, std::size_t size, int index) const;

  private:
    struct EntryText {
        char text[kFieldTextSize] = {};
    };
    // A base value from the field's source table (its change lookup off) or its profile key.
    template <typename T>
    T ReadSourceValue(TypeCode field, TypeCode code,
                      T (ObjectDataTable::*fromTable)(TypeCode, const char*, int) const,
                      T (FieldMetaTable::*fromProfile)(const char*, const char*, int) const) const;
    std::int32_t IntBound(TypeCode field, TypeCode code, int slot) const;
    float FloatBound(TypeCode field, TypeCode code, int slot) const;
    TypeCode FindByValue(TypeCode field, const char* text, bool units) const;
    TypeCode Cached(const char* cacheKey, bool* found) const;

    HashTable<NoCaseTextKey, TypeCode> nameCache_{"FieldNameCache"};
    HashTable<U64Key, EntryText> textCache_{"FieldTextCache"};
    KeyValueStore* profileStore_ = nullptr;
};

}  // namespace tessera
