#pragma once
// The per-map store of changes to object type data: changed field values of standard unit and
// item types (changed standard objects) and new types derived from a standard one (custom objects,
// at most 100), each with its field changes. It keeps only differences: a value equal to what the
// data tables give for the object's base type is not stored, and a changed standard object left
// without changes leaves the store.
//
// Every lookup of a code (object or field) searches the changed objects first, then the custom
// objects.
//
// The change file (Load, Save, ReadFile): little-endian, version 1 written; a code is its four
// characters, first character first (ReadCodeChars):
//   int32 version, int32 changedCount, changedCount objects, int32 customCount, customCount objects;
//   object: code baseCode, code newCode (0 for a changed standard object), int32 modCount, records;
//   record: code fieldCode, int32 kind (0 integer, 1 float, 2 Real, 3 text), the value (4 bytes,
//   for kind 3 a text of at most 299 characters and its terminator, for any other kind nothing),
//   code originCode (not in version 0 files).
// Every version reads as version 1 (version 0 without the origin codes), and the custom count is
// taken as it stands (only AddCustom keeps to 100). A count the bytes left cannot hold or an
// over-long text is refused whole, and the store keeps what it held.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/hash_table.h"
#include "base/real.h"
#include "base/type_code.h"
#include "objectdata/field_meta_table.h"

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

class ItemDataTable;
class MapStringTable;
class UnitDataTable;

struct FieldMod {
    TypeCode fieldCode = 0;
    // 0 integer, 1 float, 2 Real, 3 text: the field's value kind when the record is made.
    std::int32_t kind = 0;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    char text[kFieldTextSize] = {};
    // Kind 2's value; kind 0's integer as a Real when the record was read from a file.
    Real realValue = 0;
    // The type whose data the editor's value chooser took the value from; 0 when unknown.
    TypeCode originCode = 0;
};

struct ModifiedObject {
    // A changed object's own code; the standard type a custom object derives from.
    TypeCode baseCode = 0;
    // A custom object's own code; 0 for a changed standard object.
    TypeCode newCode = 0;
    // Each record has a stable address until it is removed.
    std::vector<std::unique_ptr<FieldMod>> mods;
};

class ObjectModStore {
  public:
    ObjectModStore();
    ~ObjectModStore();
    ObjectModStore(const ObjectModStore&) = delete;
    ObjectModStore& operator=(const ObjectModStore&) = delete;

    // --- Lookup and bookkeeping ---
    int FindChanged(TypeCode code) const;
    int FindCustom(TypeCode code) const;
    static int FindModIndex(const ModifiedObject& object, TypeCode field);
    // A row of the unit or the item table's main file.
    bool IsKnownCode(TypeCode code) const;
    bool IsKnownField(TypeCode field) const;
    int GetValueKind(TypeCode field) const;
    bool IsCustomCode(TypeCode code) const { return FindCustom(code) != -1; }
    // A custom object's base; a standard code itself; else 0.
    TypeCode GetBaseCode(TypeCode code) const;
    bool IsItem(TypeCode code) const;
    // The record of (code, field), made (with its object) when create is set and the tables know
    // both; null otherwise.
    FieldMod* FindMod(TypeCode code, TypeCode field, bool create);
    const FieldMod* FindMod(TypeCode code, TypeCode field) const;
    // customCounts: true for any custom code.
    bool HasMod(TypeCode code, TypeCode field, bool customCounts) const;
    bool HasAnyMod(TypeCode code) const;
    int GetChangedCount() const { return static_cast<int>(changed_.size()); }
    TypeCode GetChangedCodeAt(int i) const { return changed_[static_cast<std::size_t>(i)].baseCode; }
    int GetCustomCount() const { return static_cast<int>(custom_.size()); }
    const ModifiedObject& GetChangedObject(int i) const { return changed_[static_cast<std::size_t>(i)]; }
    const ModifiedObject& GetCustomObject(int i) const { return custom_[static_cast<std::size_t>(i)]; }

    // --- Values by code and field: a value equal to the base data removes the change ---
    void SetIntField(TypeCode code, TypeCode field, std::int32_t value);
    void SetFloatField(TypeCode code, TypeCode field, float value);
    void SetRealField(TypeCode code, TypeCode field, Real value);
    void SetStringField(TypeCode code, TypeCode field, const char* value);
    // The value as the map sees it: the change, else for a custom code its base type's data; else
    // zero values (the string form leaves the buffer unchanged). "IDID" names the code itself.
    std::int32_t GetIntField(TypeCode code, TypeCode field) const;
    float GetFloatField(TypeCode code, TypeCode field) const;
    Real GetRealField(TypeCode code, TypeCode field) const;
    void GetStringField(TypeCode code, TypeCode field, char* buffer, std::size_t size) const;
    // A text that stays valid while the record (or the field metadata) lives, or null.
    const char* GetStringPtr(TypeCode code, TypeCode field) const;
    void SetModCode(TypeCode code, TypeCode field, TypeCode origin);
    TypeCode GetModCode(TypeCode code, TypeCode field) const;
    void RemoveMod(TypeCode code, TypeCode field);
    void ResetObject(TypeCode code);
    void ClearChanged();

    // --- Custom objects ---
    // The new code, or 0 when 100 custom objects exist.
    TypeCode AddCustom(TypeCode baseCode);
    // -1 when there is none.
    int RemoveCustom(TypeCode newCode);
    // The lowest number 0 to 99 that no custom object takes, or -1.
    int NextFreeNumber() const;
    // Filters: -1 and 0 every code, 1 and 2 no items, 3 to 5 no items and a row in that unit file,
    // 6 items; any other none.
    bool MatchesFilter(TypeCode code, int filter) const;
    int CountCustom(int filter) const;
    // The n-th custom object passing the filter; 0 when there are fewer.
    TypeCode GetCustomCodeAt(int n, int filter) const;

    // --- Lookups by text: a profile key of the object's section, or a column of a table ---
    bool FindModByKey(const char* codeText, const char* keyName, int index, TypeCode* outCode,
                      TypeCode* outField) const;
    bool HasModByKey(const char* codeText, const char* keyName, int index) const;
    std::int32_t GetIntByKey(const char* codeText, const char* keyName, int index) const;
    float GetFloatByKey(const char* codeText, const char* keyName, int index) const;
    Real GetRealByKey(const char* codeText, const char* keyName, int index) const;
    void GetStringByKey(const char* codeText, const char* keyName, char* buffer, std::size_t size,
                        int index) const;
    int GetValueCountByKey(const char* codeText, const char* keyName) const;
    // A buffer of the store's own, refilled on every call, valid while the store lives.
    const char* GetCachedStringByKey(const char* codeText, const char* keyName, int index);
    // unitTable 1: a column of the unit files; 0: of the item file.
    bool FindModByColumn(const char* codeText, const char* columnName, int unitTable, TypeCode* outCode,
                         TypeCode* outField) const;
    bool HasModByColumn(const char* codeText, const char* columnName, int unitTable) const;
    std::int32_t GetIntByColumn(const char* codeText, const char* columnName, int unitTable) const;
    float GetFloatByColumn(const char* codeText, const char* columnName, int unitTable) const;
    Real GetRealByColumn(const char* codeText, const char* columnName, int unitTable) const;
    void GetStringByColumn(const char* codeText, const char* columnName, int unitTable, char* buffer,
                           std::size_t size) const;
    // A change, or a non-zero (non-empty) value as the map sees it.
    bool HasValue(TypeCode code, TypeCode field) const;

    // --- Maintenance and persistence ---
    void PruneDefaultMods();
    // Text records of fields that may hold map string references: resolved into their texts, or
    // (resolve clear) stored in the map strings as references.
    void ApplyMapStrings(bool resolve, MapStringTable& strings);
    // References to an old id of a pair (first match) become references to its new id.
    void RenumberStringRefs(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs,
                            const MapStringTable& strings);
    // Worked out on the first call after construction or a load and kept: the setters leave it.
    std::uint32_t GetChecksum();
    bool IsDirty() const { return dirty_; }

    // 1 when baseName + the change file extension was read whole; 0 (store unchanged) otherwise.
    int Load(const char* baseName);
    // Prunes and writes the file whole; an empty store writes nothing and answers 1. The dirty
    // flag is cleared only when the file was written.
    int Save(const char* baseName);
    // The file's bytes in memory (for Load, tests and tools); false (store unchanged) when refused.
    bool ReadFile(const std::uint8_t* data, std::size_t size);
    bool ReadStream(platform::objects::MemoryStream& stream);
    // False when memory ran out before every byte was written.
    bool WriteStream(platform::objects::MemoryStream& stream) const;

  private:
    struct TextBuffer {
        char text[kFieldTextSize] = {};
    };
    ModifiedObject* FindObject(TypeCode code);
    const ModifiedObject* FindObject(TypeCode code) const;
    void MarkChanged();
    bool TextMatchesBase(TypeCode field, TypeCode base, const char* text) const;
    template <typename Visit>
    void ForEachStringRefRecord(Visit visit);
    static bool ReadObject(platform::objects::MemoryStream& stream, std::int32_t version,
                           ModifiedObject& object);
    static bool ReadFieldMod(platform::objects::MemoryStream& stream, std::int32_t version, FieldMod& record);

    std::vector<ModifiedObject> changed_;
    std::vector<ModifiedObject> custom_;
    bool dirty_ = false;
    bool checksumStale_ = true;
    std::uint32_t checksum_ = 0;
    UnitDataTable* unitTable_;
    ItemDataTable* itemTable_;
    FieldMetaTable* fieldMeta_;
    HashTable<CaseTextKey, TextBuffer> profileTextCache_{"ProfileTextCache"};
};

}  // namespace tessera
