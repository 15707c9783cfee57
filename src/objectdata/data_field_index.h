#pragma once
// The game's read access to the unit type data: five table files and 160 field slots, each a
// column bound once by name, read for a row as the loaded map sees it: the map's change or custom
// object first (MapObjectData), then for a custom code its base code's row, then the table cell.
// It also lists the type codes of a table (standard rows, then the map's custom objects), picks
// random unit types, and turns a few text fields into numbers. Code texts are the four
// characters.

#include <cstddef>
#include <cstdint>

#include "base/real.h"
#include "base/table_file.h"
#include "base/type_code.h"

namespace tessera {

class DataFieldIndex {
  public:
    static constexpr int kTableCount = 5;
    static constexpr int kSlotCount = 160;
    // Slots whose role is fixed.
    enum Slot : int {
        kKindSlot = 1,
        kPathTextureSlot = 25,
        kAttackSpecialsSlot = 29,
        kLevelSlot = 34,
        kGoldSlot = 35,
        kLumberSlot = 36,
        kStat4Slot = 39,
        kStat5Slot = 40,
        kArmorKindSlot = 56,
        kBuildingFlagSlot = 72,
        kKeySlot1 = 80,
        kSpecialFlagSlot = 99,
        kTilesetSlot = 100,
        kHiddenFlagSlot = 101,
        kNeutralFlagSlot = 103,
        kFirstWeaponSlot = 109,
    };
    // The slot's kind: the getter its accessor uses.
    enum class Kind { kText, kInt, kFloat, kReal };

    struct FieldSlot {
        DataTableColumnRef column;
        // The same column in the field metadata; 0 when it has none (the map never changes it).
        TypeCode fieldCode = 0;
        // -1 for the bound slots; the table of a column opened by OpenColumn.
        int tableIndex = -1;
    };
    struct RowRef {
        DataTableRowRef row;
        // The code when the map knows it (custom, or changed with changes), else 0.
        TypeCode mapCode = 0;
        int tableIndex = -1;
    };

    DataFieldIndex() = default;
    ~DataFieldIndex();
    DataFieldIndex(const DataFieldIndex&) = delete;
    DataFieldIndex& operator=(const DataFieldIndex&) = delete;

    // Loads the five files (text form) and binds every slot.
    void Load();
    // Takes the five tables (table 0 first) and binds every slot, then gives each unit type with a
    // pathing texture its footprint.
    void BindDataFields(platform::objects::RefPtr<DataTableFile> tables[kTableCount]);
    TypeCode BindField(int table, int slot, const char* name);

    bool HasColumn(const char* name, int table) const;
    FieldSlot OpenColumn(const char* name, int table) const;
    static void CloseColumn(FieldSlot& slot);
    RowRef OpenRow(const char* codeText, int table) const;
    RowRef OpenRowAt(int n, int table) const;
    static void CloseRow(RowRef& row);
    static bool IsRowValid(const RowRef& row) { return row.row || row.mapCode != 0; }
    static bool HasRowHandle(const RowRef& row) { return static_cast<bool>(row.row); }
    static bool HasRowHandle(const FieldSlot& slot) { return static_cast<bool>(slot.column); }
    // A custom code's row: its base code's row in the same table.
    bool OpenBaseRow(const RowRef& row, RowRef& out) const;
    bool HasType(const char* codeText, int table) const;
    int GetTypeCount(int table) const;
    DataTableFile* GetTable(int table) const;

    std::int32_t GetInt(const RowRef& row, const FieldSlot& slot) const;
    float GetFloat(const RowRef& row, const FieldSlot& slot) const;
    Real GetReal(const RowRef& row, const FieldSlot& slot) const;
    const char* GetString(const RowRef& row, const FieldSlot& slot) const;
    // The same through a bound slot (its kind is the caller's choice).
    std::int32_t GetInt(const RowRef& row, int slot) const { return GetInt(row, Bound(slot)); }
    float GetFloat(const RowRef& row, int slot) const { return GetFloat(row, Bound(slot)); }
    Real GetReal(const RowRef& row, int slot) const { return GetReal(row, Bound(slot)); }
    const char* GetString(const RowRef& row, int slot) const { return GetString(row, Bound(slot)); }
    static Kind GetSlotKind(int slot);
    // Weapon field k (0 to 22) of weapon 0 or 1.
    static int WeaponSlot(int k, int weapon) { return kFirstWeaponSlot + 2 * k + (weapon != 0 ? 1 : 0); }

    // Numbers from text fields.
    std::uint32_t GetWeaponTextFlags(int weapon, const RowRef& row) const;
    int GetWeaponTextKind(int weapon, const RowRef& row) const;
    int GetWeaponTextClass(int weapon, const RowRef& row) const;
    int GetTypeTextKind(const RowRef& row) const;
    int GetTypeTextBits(const RowRef& row) const;

    // Random unit types of table 1's rows (the engine random generator picks); 0 without one.
    TypeCode PickRandomTypeOfLevel(std::int32_t level, char tileChar) const;
    TypeCode PickRandomType(char tileChar) const;

    // Of tables 0, 2, 3 and 4 (presentation table 1 is left out); computed once.
    std::uint32_t GetChecksum();

  private:
    const FieldSlot& Bound(int slot) const;
    template <typename T, typename FromMap, typename FromCell>
    T Lookup(const RowRef& row, const FieldSlot& slot, FromMap fromMap, FromCell fromCell) const;
    template <typename Accept>
    TypeCode PickRandom(char tileChar, Accept accept) const;

    platform::objects::RefPtr<DataTableFile> tables_[kTableCount];
    FieldSlot slots_[kSlotCount];
    bool checksumValid_ = false;
    std::uint32_t checksum_ = 0;
};

}  // namespace tessera
