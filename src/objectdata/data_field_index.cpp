/*
 * Binds the 160 field slots to columns of five table files and reads them through the loaded map's
 * view of each type. Binding gives each slot a column handle for the table cell and a field code
 * for the map's changes; a RowRef likewise pairs a row handle with a map code. The typed getters
 * all go through Lookup, which tries the map's change, then the base code's row, then the cell.
 * The text mappers, the random picks and the footprint pass are built on those getters, so they
 * see map changes too. Tables must be bound before anything is read.
 */
#include "objectdata/data_field_index.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_text.h"
#include "base/text_utilities.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_data_table.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
using platform::objects::RefPtr;

namespace {

// The first slot of each table and its key slot.
struct TableSlots {
    // The ranges are listed in slot order, not table order: table 4 comes second and table 2 last.
    // Together they cover slots 0 to 159 without a gap, so binding range by range fills the whole
    // slot array.
    int table;
    int first;
    int count;
};
// A new column shifts the slots behind it, so these ranges, the key slots, the kind ranges, the
// numbers in ColumnName and the Slot enum have to change together.
constexpr TableSlots kTableSlots[DataFieldIndex::kTableCount] = {
    {0, 0, 32}, {4, 32, 36}, {1, 68, 36}, {3, 104, 51}, {2, 155, 5},
};
// Indexed by table number, unlike the ranges above: table 1 has its key in slot 80, which is not
// the first slot of its range (68), while the other four keys are first in theirs.
constexpr int kKeySlots[DataFieldIndex::kTableCount] = {0, 80, 155, 104, 32};

// Both ends are inclusive.
struct KindRange {
    int first;
    int last;
    DataFieldIndex::Kind kind;
};
using K = DataFieldIndex::Kind;
// Slots 109 to 154 are left out on purpose: they are the weapon slots, whose kind follows from the
// field number in WeaponKind.
constexpr KindRange kKinds[] = {
    {0, 1, K::kText},     {2, 3, K::kInt},      {4, 9, K::kReal},     {10, 11, K::kInt},
    {12, 16, K::kReal},   {17, 19, K::kInt},    {20, 22, K::kText},   {23, 24, K::kReal},
    {25, 25, K::kText},   {26, 27, K::kInt},    {28, 29, K::kText},   {30, 30, K::kReal},
    {31, 31, K::kInt},    {32, 33, K::kText},   {34, 41, K::kInt},    {42, 43, K::kReal},
    {44, 46, K::kInt},    {47, 48, K::kReal},   {49, 49, K::kText},   {50, 55, K::kReal},
    {56, 56, K::kText},   {57, 57, K::kInt},    {58, 59, K::kReal},   {60, 62, K::kInt},
    {63, 65, K::kReal},   {66, 67, K::kText},   {68, 68, K::kFloat},  {69, 69, K::kInt},
    {70, 71, K::kFloat},  {72, 72, K::kInt},    {73, 74, K::kFloat},  {75, 75, K::kInt},
    {76, 79, K::kFloat},  {80, 86, K::kText},   {87, 87, K::kFloat},  {88, 90, K::kInt},
    {91, 93, K::kText},   {94, 97, K::kFloat},  {98, 98, K::kReal},   {99, 99, K::kInt},
    {100, 100, K::kText}, {101, 103, K::kInt},  {104, 105, K::kText}, {106, 106, K::kInt},
    {107, 108, K::kReal}, {155, 159, K::kText},
};

// Weapon fields by k: texts, Reals, integers, Reals, an integer, Reals.
DataFieldIndex::Kind WeaponKind(const int k) {
    // The ranges of k are 0 to 4 text, 5 to 9 Real, 10 to 13 integer, 14 to 18 Real, 19 integer,
    // and 20 upwards Real.
    if (k <= 4) return K::kText;
    if (k <= 9 || (k >= 14 && k <= 18) || k >= 20) return K::kReal;
    return K::kInt;
}

// The result points either into a static name list or into scratch, so it may be used only while
// the caller's buffer lives. Slots 11 to 15 and 54 to 59 take their names from separate lists,
// while the main lists are still indexed by the full offset within the table.
const char* ColumnName(const int slot, char* scratch, const std::size_t size) {
    if (slot < 32)
        return slot >= 11 && slot <= 15 ? names::kFieldIndexTable0List[slot - 11]
                                        : names::kFieldIndexTable0Columns[slot];
    if (slot < 68)
        return slot >= 54 && slot <= 59 ? names::kFieldIndexTable4List[slot - 54]
                                        : names::kFieldIndexTable4Columns[slot - 32];
    if (slot < 104) return names::kFieldIndexTable1Columns[slot - 68];
    if (slot < 109) return names::kFieldIndexTable3Columns[slot - 104];
    if (slot < 155) {
        // Weapon slots come in pairs, one per weapon, for each field. Slot 112 gives k = 3 / 2 = 1
        // and the number 3 % 2 + 1 = 2: field 1 of the second weapon. WeaponSlot computes the same
        // layout in the other direction.
        const int k = (slot - 109) / 2;
        platform::support::StrPrintF(scratch, size, names::kNameNumberFormat, names::kWeaponFieldNames[k],
                                     (slot - 109) % 2 + 1);
        return scratch;
    }
    return names::kFieldIndexTable2Columns[slot - 155];
}

// Exact, case-sensitive comparison; -1 when nothing matches. The count is passed by hand and must
// not exceed the list's length.
int IndexOfText(const char* text, const char* const* list, const int count) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(text, list[i]) == 0) return i;
    }
    return -1;
}

bool IsEmptyMarker(const char* text) {
    return std::strcmp(text, kEmptyListMarker) == 0;
}

// Returns an owned string because the local buffer ends with the call. Callers that pass c_str()
// on directly rely on the temporary living to the end of the full expression.
std::string CodeTextOf(const TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

}  // namespace

// Column handles are dropped before the tables they were taken from are released.
DataFieldIndex::~DataFieldIndex() {
    for (FieldSlot& slot : slots_) CloseColumn(slot);
    for (RefPtr<DataTableFile>& table : tables_) DataTableFile::Release(std::move(table));
}

void DataFieldIndex::Load() {
    RefPtr<DataTableFile> tables[kTableCount];
    for (int t = 0; t < kTableCount; ++t) tables[t] = LoadDataTableFile(names::kFieldIndexFiles[t], false);
    BindDataFields(tables);
}

// Neither index is checked here, so table must be 0 to 4 and slot 0 to 159. A table that failed to
// load leaves the column null, but the field code is still looked up, so changes made by the map
// can still be found for that slot.
TypeCode DataFieldIndex::BindField(const int table, const int slot, const char* name) {
    FieldSlot& bound = slots_[slot];
    bound.column = tables_[table] ? tables_[table]->GetColumn(name) : nullptr;
    bound.fieldCode = GetMapObjectData()->FindFieldCode(name, 1);
    bound.tableIndex = -1;
    return bound.fieldCode;
}

void DataFieldIndex::BindDataFields(RefPtr<DataTableFile> tables[kTableCount]) {
    // Moves the references out of the caller's array, which is left empty. This has to come first,
    // because BindField takes its columns from tables_.
    for (int t = 0; t < kTableCount; ++t) tables_[t] = std::move(tables[t]);
    for (const TableSlots& range : kTableSlots) {
        for (int slot = range.first; slot < range.first + range.count; ++slot) {
            char scratch[kGameTextSize];
            BindField(range.table, slot, ColumnName(slot, scratch, sizeof scratch));
        }
    }
    // New tables make the cached checksum stale; the next GetChecksum computes it again.
    checksumValid_ = false;
    // Every unit type with a pathing texture gets its footprint.
    const int count = GetTypeCount(0);
    for (int n = 0; n < count; ++n) {
        RowRef row = OpenRowAt(n, 0);
        // These reads work only now that slots 0 and 25 are bound, which is why the footprint pass
        // follows the binding loop.
        const char* const texture = GetString(row, kPathTextureSlot);
        const char* const key = GetString(row, 0);
        if (texture != nullptr && !IsEmptyMarker(texture) && key != nullptr) {
            TypeUIRecord::SetPathingFootprint(CodeFromString(key), texture, false, false);
        }
        CloseRow(row);
    }
}

// The pointer is borrowed, and null stands both for a number out of range and for a table that did
// not load. Callers test for null instead of checking the range themselves.
DataTableFile* DataFieldIndex::GetTable(const int table) const {
    return table >= 0 && table < kTableCount ? tables_[table].Get() : nullptr;
}

bool DataFieldIndex::HasColumn(const char* name, const int table) const {
    const DataTableFile* const file = GetTable(table);
    return file != nullptr && file->HasColumn(name);
}

// Unlike a bound slot, the result records its table. Without that table it stays at its defaults:
// no column, field code 0 and table -1.
DataFieldIndex::FieldSlot DataFieldIndex::OpenColumn(const char* name, const int table) const {
    FieldSlot slot;
    DataTableFile* const file = GetTable(table);
    if (file == nullptr) return slot;
    slot.column = file->GetColumn(name);
    slot.fieldCode = GetMapObjectData()->FindFieldCode(name, 1);
    slot.tableIndex = table;
    return slot;
}

void DataFieldIndex::CloseColumn(FieldSlot& slot) {
    slot = FieldSlot{};
}

// The two halves are filled independently. A standard type changed by the map gets both a row
// handle and a map code, a custom type normally only the map code, and an unknown code neither,
// which is what IsRowValid tests.
DataFieldIndex::RowRef DataFieldIndex::OpenRow(const char* codeText, const int table) const {
    RowRef row;
    row.tableIndex = table;
    DataTableFile* const file = GetTable(table);
    if (codeText == nullptr) return row;
    if (file != nullptr && file->HasRow(codeText)) row.row = file->GetRow(codeText);
    if (GetMapObjectData()->IsKnownCode(codeText, false)) row.mapCode = CodeFromString(codeText);
    return row;
}

DataFieldIndex::RowRef DataFieldIndex::OpenRowAt(const int n, const int table) const {
    RowRef row;
    row.tableIndex = table;
    DataTableFile* const file = GetTable(table);
    // File row 0 is the header, so it is not counted as a type.
    const int rows = file != nullptr ? file->GetRowCount() - 1 : 0;
    if (n < 0) return row;
    if (n < rows) {
        // Skips the header: type 0 is file row 1.
        row.row = file->GetRowAt(n + 1);
        if (table >= 0 && table < kTableCount) {
            const char* const key =
                DataTableFile::GetText(row.row.Get(), slots_[kKeySlots[table]].column.Get());
            // Set for every standard row without asking the map whether it knows the code; Lookup
            // asks for a change per field anyway.
            row.mapCode = CodeFromString(key);
        }
        return row;
    }
    // Numbers past the file's rows continue into the map's custom objects. With 3 file rows there
    // are 2 types, so n = 2 is custom object 0. GetTypeCount counts in the same way and must stay
    // in step.
    row.mapCode = GetMapObjectData()->GetCustomCodeAt(n - rows, table);
    return row;
}

void DataFieldIndex::CloseRow(RowRef& row) {
    row = RowRef{};
}

// Returns false and leaves out untouched when the row has its own table row or when the code is
// its own base. Lookup's recursion relies on these two cases to end.
bool DataFieldIndex::OpenBaseRow(const RowRef& row, RowRef& out) const {
    if (row.row) return false;
    const TypeCode base = GetMapObjectData()->GetBaseCode(row.mapCode);
    if (base == row.mapCode) return false;
    out = OpenRow(CodeTextOf(base).c_str(), row.tableIndex);
    return true;
}

// A custom code counts only if its base code has a row in this table, so being known to the map is
// not enough by itself.
bool DataFieldIndex::HasType(const char* codeText, const int table) const {
    const DataTableFile* const file = GetTable(table);
    if (file == nullptr || codeText == nullptr) return false;
    if (file->HasRow(codeText)) return true;
    const MapObjectData* const map = GetMapObjectData();
    if (!map->IsKnownCode(codeText, false)) return false;
    return file->HasRow(CodeTextOf(map->GetBaseCode(CodeFromString(codeText))).c_str());
}

int DataFieldIndex::GetTypeCount(const int table) const {
    const DataTableFile* const file = GetTable(table);
    const int rows = file != nullptr ? file->GetRowCount() - 1 : 0;
    return rows + GetMapObjectData()->CountCustom(table);
}

// A slot out of range yields a shared empty slot, with no column and field code 0, instead of
// reading past the array.
const DataFieldIndex::FieldSlot& DataFieldIndex::Bound(const int slot) const {
    static const FieldSlot kNone;
    return slot >= 0 && slot < kSlotCount ? slots_[slot] : kNone;
}

DataFieldIndex::Kind DataFieldIndex::GetSlotKind(const int slot) {
    // Tested first because the ranges have no entry for weapon slots. Slot 129 gives k = 20 / 2 =
    // 10, an integer.
    if (slot >= kFirstWeaponSlot && slot < 155) return WeaponKind((slot - kFirstWeaponSlot) / 2);
    for (const KindRange& range : kKinds) {
        if (slot >= range.first && slot <= range.last) return range.kind;
    }
    // Reached only by numbers outside 0 to 159.
    return Kind::kInt;
}

// The one place that decides which source wins. A change on the code itself comes first; otherwise
// a custom code repeats the whole lookup on its base row, so a change the map made to the base
// type also shows in custom types that do not override the field. If neither applies the cell is
// read, and the row or column passed to fromCell may then be null.
template <typename T, typename FromMap, typename FromCell>
T DataFieldIndex::Lookup(const RowRef& row, const FieldSlot& slot, FromMap fromMap, FromCell fromCell) const {
    const MapObjectData* const map = GetMapObjectData();
    if (map->HasMod(row.mapCode, slot.fieldCode)) return fromMap(*map, row.mapCode, slot.fieldCode);
    RowRef base;
    if (OpenBaseRow(row, base)) return Lookup<T>(base, slot, fromMap, fromCell);
    return fromCell(row.row.Get(), slot.column.Get());
}

// The four typed getters differ only in the pair of readers they hand to Lookup. Both readers of a
// pair must give the same type, since either may supply the result.
std::int32_t DataFieldIndex::GetInt(const RowRef& row, const FieldSlot& slot) const {
    return Lookup<std::int32_t>(
        row, slot,
        [](const MapObjectData& map, const TypeCode code, const TypeCode field) {
            return map.GetIntMod(code, field);
        },
        [](const DataTableRowHandle* r, const DataTableColumnHandle* c) {
            return DataTableFile::GetInt(r, c);
        });
}

float DataFieldIndex::GetFloat(const RowRef& row, const FieldSlot& slot) const {
    return Lookup<float>(
        row, slot,
        [](const MapObjectData& map, const TypeCode code, const TypeCode field) {
            return map.GetFloatMod(code, field);
        },
        [](const DataTableRowHandle* r, const DataTableColumnHandle* c) {
            return DataTableFile::GetFloat(r, c);
        });
}

Real DataFieldIndex::GetReal(const RowRef& row, const FieldSlot& slot) const {
    return Lookup<Real>(
        row, slot,
        [](const MapObjectData& map, const TypeCode code, const TypeCode field) {
            return map.GetRealMod(code, field);
        },
        [](const DataTableRowHandle* r, const DataTableColumnHandle* c) {
            return DataTableFile::GetReal(r, c);
        });
}

const char* DataFieldIndex::GetString(const RowRef& row, const FieldSlot& slot) const {
    return Lookup<const char*>(
        row, slot,
        [](const MapObjectData& map, const TypeCode code, const TypeCode field) {
            return map.GetStringMod(code, field);
        },
        [](const DataTableRowHandle* r, const DataTableColumnHandle* c) {
            return DataTableFile::GetText(r, c);
        });
}

// --- Text mappers ------------------------------------------------------------------------------

namespace {

// The word is matched as it stands: case counts and spaces are not trimmed.
std::uint32_t WeaponTargetFlagsOfWord(const std::string_view word) {
    for (const names::NamedFlags& entry : names::kWeaponTargetFlags) {
        if (word == entry.name) return entry.bits;
    }
    return 0;
}

}  // namespace

// A weapon's targets are a comma list ("ground,structure"): each word adds its bits, and a word
// that names no flag adds none. Compared whole, a list would match no name and the weapon would
// lose its impact kind and sound.
std::uint32_t DataFieldIndex::GetWeaponTextFlags(const int weapon, const RowRef& row) const {
    const char* const text = GetString(row, WeaponSlot(0, weapon));
    if (text == nullptr) return 0;
    std::uint32_t bits = 0;
    std::string_view rest = text;
    // For "ground,structure" the first comma is at 6, so "ground" is looked up and 7 characters
    // are removed; the second pass finds no comma, takes the rest whole and stops. Repeated words
    // are harmless because the bits are combined with OR.
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        bits |= WeaponTargetFlagsOfWord(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return bits;
}

// A missing or unknown text gives 1, not 0. The names and values are parallel lists of 7, so an
// entry added to one needs its partner and a new count here.
int DataFieldIndex::GetWeaponTextKind(const int weapon, const RowRef& row) const {
    const char* const text = GetString(row, WeaponSlot(4, weapon));
    const int index = text != nullptr ? IndexOfText(text, names::kAttackKindNames, 7) : -1;
    return index >= 0 ? names::kAttackKindValues[index] : 1;
}

// Missing text, the empty marker and an unknown name all give 0.
int DataFieldIndex::GetWeaponTextClass(const int weapon, const RowRef& row) const {
    const char* const text = GetString(row, WeaponSlot(1, weapon));
    if (text == nullptr || IsEmptyMarker(text)) return 0;
    const int index = IndexOfText(text, names::kWeaponClassNames, 8);
    return index >= 0 ? names::kWeaponClassValues[index] : 0;
}

// Falls back to 5 when the text is missing or unknown.
int DataFieldIndex::GetTypeTextKind(const RowRef& row) const {
    const char* const text = GetString(row, kArmorKindSlot);
    const int index = text != nullptr ? IndexOfText(text, names::kDefenseKindNames, 8) : -1;
    return index >= 0 ? names::kDefenseKindValues[index] : 5;
}

int DataFieldIndex::GetTypeTextBits(const RowRef& row) const {
    const char* const text = GetString(row, kAttackSpecialsSlot);
    if (text == nullptr || IsEmptyMarker(text)) return 0;
    const int index = IndexOfText(text, names::kAttackSpecialNames, 4);
    // The position in the name list is the bit number, so reordering the names changes the result:
    // index 2 gives 4. The text is compared whole, so at most one bit is set.
    return index >= 0 ? 1 << index : 0;
}

// --- Random picks ------------------------------------------------------------------------------

template <typename Accept>
TypeCode DataFieldIndex::PickRandom(const char tileChar, Accept accept) const {
    // Candidates are gathered in enumeration order, so the same tables, map and random draw give
    // the same type.
    std::vector<TypeCode> candidates;
    const int count = GetTypeCount(1);
    for (int n = 0; n < count; ++n) {
        RowRef presentation = OpenRowAt(n, 1);
        const char* const key = GetString(presentation, kKeySlot1);
        if (key != nullptr) {
            RowRef data = OpenRow(key, 0);
            RowRef balance = OpenRow(key, 4);
            const char* const tiles = GetString(presentation, kTilesetSlot);
            // A tileChar of 0 switches the tile filter off, even for a row without tile text.
            // Otherwise the text must contain the character or a '*'.
            const bool onTile =
                tileChar == 0 || (tiles != nullptr && (std::strchr(tiles, '*') != nullptr ||
                                                       std::strchr(tiles, tileChar) != nullptr));
            if (IsRowValid(balance) && onTile && accept(presentation, data, balance)) {
                candidates.push_back(CodeFromString(key));
            }
            CloseRow(balance);
            CloseRow(data);
        }
        CloseRow(presentation);
    }
    // Returning here leaves the engine generator untouched: a number is drawn only when there is
    // something to pick.
    if (candidates.empty()) return 0;
    const std::uint64_t r = GetObjectDataServices().NextEngineRandom();
    // Scales a 32-bit draw to an index without a division. With 5 candidates and a draw of 2^31
    // the product shifted by 32 is 2. The 64-bit product keeps the high bits, and a draw below
    // 2^32 keeps the index below the size.
    return candidates[static_cast<std::size_t>((r * candidates.size()) >> 32)];
}

// The level must match exactly, and the building and special flags must both be 0. Kind, level and
// flags come from three different tables, hence the three rows.
TypeCode DataFieldIndex::PickRandomTypeOfLevel(const std::int32_t level, const char tileChar) const {
    return PickRandom(tileChar, [&](const RowRef& presentation, const RowRef& data, const RowRef& balance) {
        const char* const kind = GetString(data, kKindSlot);
        return kind != nullptr && std::strcmp(kind, names::kRandomUnitKind) == 0 &&
               GetInt(balance, kLevelSlot) == level && GetInt(presentation, kBuildingFlagSlot) == 0 &&
               GetInt(presentation, kSpecialFlagSlot) == 0;
    });
}

// Wants the building flag set, the reverse of the level pick, and also the neutral flag set with
// the hidden and special flags clear. The balance row is not read here, but PickRandom still
// requires it to be valid.
TypeCode DataFieldIndex::PickRandomType(const char tileChar) const {
    return PickRandom(tileChar, [&](const RowRef& presentation, const RowRef& data, const RowRef&) {
        const char* const kind = GetString(data, kKindSlot);
        return kind != nullptr && std::strcmp(kind, names::kRandomBuildingKind) == 0 &&
               GetInt(presentation, kBuildingFlagSlot) != 0 && GetInt(presentation, kHiddenFlagSlot) == 0 &&
               GetInt(presentation, kSpecialFlagSlot) == 0 && GetInt(presentation, kNeutralFlagSlot) != 0;
    });
}

std::uint32_t DataFieldIndex::GetChecksum() {
    if (checksumValid_) return checksum_;
    // A table that is not loaded counts as 0 instead of being skipped, so the rotations stay the
    // same.
    const auto h = [&](const int t) { return tables_[t] ? tables_[t]->ComputeChecksum() : 0u; };
    std::uint32_t x = h(0);
    // Rotating before each XOR makes the result depend on the table order, so 2, 3, 4 must not be
    // rearranged. Only the table files are asked; the map's changes are not mixed in here.
    for (const int t : {2, 3, 4}) x = h(t) ^ RotateLeft3(x);
    checksum_ = RotateLeft3(x);
    checksumValid_ = true;
    return checksum_;
}

}  // namespace tessera
