/*
 * Answers questions about editable object fields, where each row of this table describes one
 * field: its column, value type, source and limits. A field's source decides the path of a read:
 * kind 0 goes to the profile text, kind 6 to the item table and the rest to the unit table, with a
 * file index chosen by the kind. Base values are read with the source table's change lookup
 * switched off, so they show what the files say. The value type then selects how text is compared
 * and displayed, through named values, lists of codes or plain text. Field lookups by name are
 * kept in nameCache_, and textCache_ owns the strings that GetEntry hands out.
 */
#include "objectdata/field_meta_table.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "base/text_utilities.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// Clears a table's change lookup while its file values are read.
class ChangeLookupOff {
  public:
    // The old setting is saved before it is cleared. Guards can nest on one table: the inner one
    // saves 0 and puts 0 back, and the outer one restores the real value. The table must not be
    // null.
    explicit ChangeLookupOff(ObjectDataTable* table) : table_(table), saved_(table->GetChangeLookup()) {
        table_->SetChangeLookup(0);
    }
    // Runs on every way out of the scope, and after a return expression has been evaluated, so a
    // value read in the return statement still comes from the files.
    ~ChangeLookupOff() { table_->SetChangeLookup(saved_); }
    // A copy would restore the saved setting a second time, possibly while another guard still
    // needs it cleared.
    ChangeLookupOff(const ChangeLookupOff&) = delete;
    ChangeLookupOff& operator=(const ChangeLookupOff&) = delete;

  private:
    // Borrowed, not owned; the table has to outlive the guard.
    ObjectDataTable* table_;
    int saved_;
};

// Exact, case-sensitive match. The first equal entry wins, and -1 stands for none.
int IndexOfName(const char* text, const char* const* list, const int count) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(text, list[i]) == 0) return i;
    }
    return -1;
}

// Keeps the joined text within what a buffer of the given size can hold with its terminator. With
// size 8, "abcdef" plus "ghi" is cut to the 7 bytes "abcdefg". A size of 0 switches the limit off.
void Append(std::string& out, const char* text, const std::size_t size) {
    out += text;
    if (size > 0 && out.size() > size - 1) out.resize(size - 1);
}

// Gives the text section that holds a type's named values. The range check also takes the -1 that
// GetValueType returns for an unknown type, and callers treat null as a type without named values.
const char* TypeSection(const int type) {
    return type >= 0 && type < names::kValueTypeCount ? names::kValueTypeNames[type] : nullptr;
}

}  // namespace

// The accessors read cells by slot number, so the order of the column list and the slot constants
// have to agree. Changing one means changing the other.
FieldMetaTable::FieldMetaTable() : ObjectDataTable(names::kFieldMetaFile, names::kFieldMetaKeyColumn) {
    for (const char* const column : names::kFieldMetaColumns) AddField(column, 0);
}

FieldMetaTable::~FieldMetaTable() = default;

// --- Row accessors -------------------------------------------------------------------------------

void FieldMetaTable::GetColumnName(const TypeCode field, char* buffer, const std::size_t size) const {
    GetStringField(field, kColumnSlot, buffer, size);
}
void FieldMetaTable::GetDisplayName(const TypeCode field, char* buffer, const std::size_t size) const {
    GetStringField(field, kDisplayNameSlot, buffer, size);
}
void FieldMetaTable::GetSortGroup(const TypeCode field, char* buffer, const std::size_t size) const {
    GetStringField(field, kSortGroupSlot, buffer, size);
}

// A plain substring test on the whole cell; the list is not split, so the kind of separator does
// not matter. The temporary from CodeChars lives until the end of the statement, long enough for
// the search.
bool FieldMetaTable::ListsCode(const TypeCode field, const TypeCode code) const {
    char list[kGameTextSize];
    GetStringField(field, kAlsoForSlot, list, sizeof list);
    return std::strstr(list, CodeChars(code).c_str()) != nullptr;
}

// The result indexes the parallel arrays of kinds, list forms and section names. An unknown type
// name gives -1, which the functions taking a type check for.
int FieldMetaTable::GetValueType(const TypeCode field) const {
    char type[kGameTextSize];
    GetStringField(field, kTypeSlot, type, sizeof type);
    return IndexOfName(type, names::kValueTypeNames, names::kValueTypeCount);
}

// An unknown type falls back to kind 0, which GetRealValue reads as an integer.
int FieldMetaTable::GetValueKind(const int type) {
    return type >= 0 && type < names::kValueTypeCount ? names::kValueKinds[type] : 0;
}

// Form 2 is treated as one named value and form 3 as a comma list of them. Other forms, including
// the 0 for an unknown type, have no named values to look up.
int FieldMetaTable::GetListForm(const int type) {
    return type >= 0 && type < names::kValueTypeCount ? names::kListForms[type] : 0;
}

// An unrecognised source name counts as kind 0, the profile text, so the result can be used as an
// array index without a check.
int FieldMetaTable::GetSourceKind(const TypeCode field) const {
    char source[kGameTextSize];
    GetStringField(field, kSourceSlot, source, sizeof source);
    const int kind = IndexOfName(source, names::kSourceNames, names::kSourceCount);
    return kind < 0 ? 0 : kind;
}

// The file index is written before the early return, so the caller gets one even for a profile
// field. Null means kind 0 or a getter that had no table; the value readers then take the profile
// path in both cases.
ObjectDataTable* FieldMetaTable::GetSourceTable(const TypeCode field, int* fileIndex) const {
    const int source = GetSourceKind(field);
    if (fileIndex != nullptr) *fileIndex = names::kSourceFileIndexes[source];
    if (source == 0) return nullptr;
    if (source == 6) return GetItemDataTable();
    return GetUnitDataTable();
}

// Profile fields have no table to look in and therefore count as present.
bool FieldMetaTable::SourceHasRow(const TypeCode field, const TypeCode code) const {
    int fileIndex = 0;
    const ObjectDataTable* const table = GetSourceTable(field, &fileIndex);
    return table == nullptr || table->HasCode(code, fileIndex);
}

// Filters 3 to 5 are source kinds too and demand a row in the matching unit file. Any other filter
// lets every code through, while a missing unit table rejects all codes for these three.
bool FieldMetaTable::MatchesFilter(const TypeCode code, const int filter) const {
    if (filter < 3 || filter > 5) return true;
    const UnitDataTable* const units = GetUnitDataTable();
    return units != nullptr && units->HasCode(code, names::kSourceFileIndexes[filter]);
}

// --- Base values ---------------------------------------------------------------------------------

template <typename T>
T FieldMetaTable::ReadSourceValue(const TypeCode field, const TypeCode code,
                                  T (ObjectDataTable::*fromTable)(TypeCode, const char*, int) const,
                                  T (FieldMetaTable::*fromProfile)(const char*, const char*, int)
                                      const) const {
    // This name serves both paths: it is the column in a source table or the key in the code's
    // profile section.
    char column[kGameTextSize];
    GetColumnName(field, column, sizeof column);
    int fileIndex = 0;
    ObjectDataTable* const table = GetSourceTable(field, &fileIndex);
    if (table != nullptr) {
        // Without the guard the table could answer with a changed value instead of the one in its
        // file. It ends with this block, after the value has been read.
        const ChangeLookupOff off(table);
        return (table->*fromTable)(code, column, fileIndex);
    }
    // A negative list index stands for the whole list. A single number cannot hold that, so the
    // first item is read instead.
    const std::int32_t index = GetListIndex(field);
    return (this->*fromProfile)(CodeChars(code).c_str(), column, index < 0 ? 0 : index);
}

// The int, float and real readers pass a matching pair of member functions, which keeps the choice
// of source in one place.
std::int32_t FieldMetaTable::GetIntValue(const TypeCode field, const TypeCode code) const {
    return ReadSourceValue(field, code, &ObjectDataTable::GetIntFieldByName, &FieldMetaTable::GetProfileInt);
}

float FieldMetaTable::GetFloatValue(const TypeCode field, const TypeCode code) const {
    return ReadSourceValue(field, code, &ObjectDataTable::GetFloatFieldByName,
                           &FieldMetaTable::GetProfileFloat);
}

Real FieldMetaTable::GetRealValue(const TypeCode field, const TypeCode code) const {
    // Integer fields are read as integers and then converted, so a cell of 7 gives 7.0. An unknown
    // value type has kind 0 as well and takes this path.
    if (GetValueKind(GetValueType(field)) == 0) return static_cast<Real>(GetIntValue(field, code));
    return ReadSourceValue(field, code, &ObjectDataTable::GetRealFieldByName,
                           &FieldMetaTable::GetProfileReal);
}

// Tries the sources in a fixed order: pseudo fields, the source table, one profile item, then the
// whole profile list.
void FieldMetaTable::GetStringValue(const TypeCode field, const TypeCode code, char* buffer,
                                    const std::size_t size) const {
    if (buffer == nullptr || size == 0) return;
    // Gives the caller a terminated string before any of the reads below start.
    buffer[0] = '\0';
    // The pseudo fields that FindFieldCode returns are answered from the code itself, before a row
    // of this table is consulted.
    if (field == kIdPseudoField) {
        support::StrCopy(buffer, CodeChars(code).c_str(), size);
        return;
    }
    if (field == kCodePseudoField) {
        FormatCodeText(code, buffer, size);
        return;
    }
    char column[kGameTextSize];
    GetColumnName(field, column, sizeof column);
    int fileIndex = 0;
    ObjectDataTable* const table = GetSourceTable(field, &fileIndex);
    if (table != nullptr) {
        // As in ReadSourceValue, the text has to come from the file and not from a change.
        const ChangeLookupOff off(table);
        table->GetStringFieldByName(code, column, buffer, size, fileIndex);
        return;
    }
    // A named object, because its text is used by several calls below and a temporary would be
    // gone after the first.
    const CodeChars section(code);
    const std::int32_t index = GetListIndex(field);
    if (index >= 0) {
        GetProfileText(section.c_str(), column, buffer, size, index);
        return;
    }
    // The whole list, joined.
    std::string joined;
    // With a count of 0 the loop does not run and the buffer ends up as an empty string.
    const int count = CountProfileValues(section.c_str(), column);
    for (int i = 0; i < count; ++i) {
        char entry[kGameTextSize];
        GetProfileText(section.c_str(), column, entry, sizeof entry, i);
        // The separator goes in front of every item but the first, so none is left at the end.
        // Append clips at the caller's size, and items beyond it drop out.
        if (i > 0) Append(joined, names::kProfileListSeparator, size);
        Append(joined, entry, size);
    }
    support::StrCopy(buffer, joined.c_str(), size);
}

// Returns text owned by textCache_. It is read anew on every call, so the cache provides storage
// rather than saving work: a second call for the same field and code overwrites the text the first
// one returned, while other pairs have their own node.
const char* FieldMetaTable::GetEntry(const TypeCode field, const TypeCode code) {
    // The field fills the upper 32 bits and the code the lower 32, so field 1 with code 2 gives
    // 0x0000000100000002 and swapping them gives another key.
    const std::uint64_t key = static_cast<std::uint64_t>(field) << 32 | code;
    auto* node = textCache_.Find(key);
    if (node == nullptr) node = textCache_.Insert(key);
    // If no node can be made the caller still gets a valid empty string, never null.
    if (node == nullptr) return "";
    GetStringValue(field, code, node->value.text, sizeof node->value.text);
    return node->value.text;
}

// --- Field lookup by name ------------------------------------------------------------------------

TypeCode FieldMetaTable::Cached(const char* cacheKey, bool* found) const {
    // Whether an entry exists is reported apart from its value, because 0 is a valid cached answer
    // meaning that no field matches.
    const auto* const node = nameCache_.Find(cacheKey);
    *found = node != nullptr;
    return node != nullptr ? node->value : 0;
}

// Maps a table column to the field that describes it, on the unit side or the item side. Returns 0
// when none does. The answer is cached, so the rows are scanned once per column and side.
TypeCode FieldMetaTable::FindFieldCode(const char* column, const int unitSide) {
    if (column == nullptr) return 0;
    char cacheKey[kGameTextSize];
    // The side is reduced to 0 or 1 so that every nonzero argument shares one cache entry.
    support::StrPrintF(cacheKey, sizeof cacheKey, names::kColumnCacheKeyFormat, column,
                       unitSide != 0 ? 1 : 0);
    bool found = false;
    const TypeCode cached = Cached(cacheKey, &found);
    if (found) return cached;

    TypeCode field = 0;
    if (std::strcmp(column, names::kCodeColumnName) == 0) {
        field = kCodePseudoField;
    } else {
        for (const char* const idName : names::kIdColumnNames) {
            // Empty entries in the name list are skipped, or an empty column name would be taken
            // for the id.
            if (idName[0] != '\0' && std::strcmp(column, idName) == 0) field = kIdPseudoField;
        }
    }
    // A pseudo field is already the answer, so the row count is set to 0 and the scan is skipped.
    const int rows = field == 0 ? GetRowCount() : 0;
    for (int n = 0; n < rows; ++n) {
        const TypeCode candidate = GetCodeAt(n);
        const int source = GetSourceKind(candidate);
        // Profile fields are passed over. Kind 6 is kept when unitSide is 0 and the other kinds
        // when it is not: for kind 3 and unitSide 0 the test is false != true, so the row is
        // skipped.
        if (source == 0 || (source == 6) != (unitSide == 0)) continue;
        char name[kGameTextSize];
        GetColumnName(candidate, name, sizeof name);
        if (std::strcmp(name, column) == 0) {
            field = candidate;
            break;
        }
    }
    // Misses are stored too, as 0, so an unknown column does not cause a full scan each time.
    nameCache_.Insert(cacheKey, field);
    return field;
}

// The counterpart of FindFieldCode for profile keys, considering kind 0 rows alone.
TypeCode FieldMetaTable::FindKeyField(const char* key, const int listIndex) {
    if (key == nullptr) return 0;
    char cacheKey[kGameTextSize];
    // Both lookups share nameCache_, so the two key formats must not produce the same text for
    // different questions.
    support::StrPrintF(cacheKey, sizeof cacheKey, names::kProfileKeyCacheFormat, key, listIndex);
    bool found = false;
    const TypeCode cached = Cached(cacheKey, &found);
    if (found) return cached;

    TypeCode field = 0;
    const int rows = GetRowCount();
    for (int n = 0; n < rows; ++n) {
        const TypeCode candidate = GetCodeAt(n);
        if (GetSourceKind(candidate) != 0) continue;
        char name[kGameTextSize];
        GetColumnName(candidate, name, sizeof name);
        const std::int32_t index = GetListIndex(candidate);
        // A row with index -1 covers the whole list and fits any listIndex. For listIndex 1, a row
        // with index 0 is passed over and one with 1 or -1 is taken. The first fitting row wins,
        // so row order matters when both kinds exist.
        if (std::strcmp(name, key) == 0 && (index == -1 || index == listIndex)) {
            field = candidate;
            break;
        }
    }
    nameCache_.Insert(cacheKey, field);
    return field;
}

void FieldMetaTable::FormatCodeText(const TypeCode code, char* buffer, const std::size_t size) {
    support::StrPrintF(buffer, size, names::kCodeTextFormat, CodeChars(code).c_str());
}

// --- Named values --------------------------------------------------------------------------------

int FieldMetaTable::GetNamedValueCount(const int type) const {
    // An unknown type has 0 named values, so loops over the count do nothing.
    const char* const section = TypeSection(type);
    return section != nullptr ? StringTable::GetInt(section, names::kNamedValueCountKey) : 0;
}

void FieldMetaTable::GetNamedValueName(const int type, const int n, char* buffer,
                                       const std::size_t size) const {
    char key[8];
    support::StrPrintF(key, sizeof key, names::kNamedValueKeyFormat, n);
    const char* const section = TypeSection(type);
    // The name is item 0 of the entry with number n, and the text shown for it is item 1. The null
    // test comes first because the section is passed on to the string table; either failure leaves
    // an empty string.
    if (section == nullptr || StringTable::GetText(section, key, buffer, size, 0) == 0)
        support::StrCopy(buffer, "", size);
}

void FieldMetaTable::GetNamedValueText(const int type, const int n, char* buffer,
                                       const std::size_t size) const {
    char key[8];
    support::StrPrintF(key, sizeof key, names::kNamedValueKeyFormat, n);
    const char* const section = TypeSection(type);
    if (section == nullptr || StringTable::GetText(section, key, buffer, size, 1) == 0)
        support::StrCopy(buffer, "", size);
}

bool FieldMetaTable::IsValueListSorted(const int type) const {
    const char* const section = TypeSection(type);
    return section != nullptr && StringTable::GetInt(section, names::kNamedValueSortKey) != 0;
}

// Aliases sit under a key of their own for each named value, one list item per alias.
int FieldMetaTable::GetAliasCount(const int type, const int n) const {
    char key[8];
    support::StrPrintF(key, sizeof key, names::kNamedValueAliasKeyFormat, n);
    const char* const section = TypeSection(type);
    return section != nullptr ? StringTable::CountValues(section, key) : 0;
}

void FieldMetaTable::GetAlias(const int type, const int n, const int i, char* buffer,
                              const std::size_t size) const {
    char key[8];
    support::StrPrintF(key, sizeof key, names::kNamedValueAliasKeyFormat, n);
    const char* const section = TypeSection(type);
    if (section == nullptr || StringTable::GetText(section, key, buffer, size, i) == 0)
        support::StrCopy(buffer, "", size);
}

// Asks whether the value appears somewhere in the text, not whether it equals it: the name "fire"
// occurs in "cold,fire". The name is tried first and then the aliases, and one hit is enough.
bool FieldMetaTable::NamedValueOccursIn(const int type, const int n, const char* text,
                                        const bool caseSensitive) const {
    char name[kGameTextSize];
    GetNamedValueName(type, n, name, sizeof name);
    // An empty name would occur in every text.
    if (name[0] != '\0' && ContainsText(text, name, caseSensitive)) return true;
    const int aliases = GetAliasCount(type, n);
    for (int i = 0; i < aliases; ++i) {
        GetAlias(type, n, i, name, sizeof name);
        if (name[0] != '\0' && ContainsText(text, name, caseSensitive)) return true;
    }
    return false;
}

// Returns the lowest number whose name or alias occurs in the text, or -1. The order of the
// entries counts when one name contains another: with 0 "air" and 1 "airborne", the text
// "airborne" gives 0.
int FieldMetaTable::FindNamedValue(const TypeCode field, const char* text) const {
    const int type = GetValueType(field);
    const bool caseSensitive = IsCaseSensitive(field);
    const int count = GetNamedValueCount(type);
    for (int n = 0; n < count; ++n) {
        if (NamedValueOccursIn(type, n, text, caseSensitive)) return n;
    }
    return -1;
}

// Named values are compared by what they name, so a name equals its alias, and the order of a list
// and repeated items do not matter. An item that names nothing makes the result false, even if
// both texts are identical.
bool FieldMetaTable::TextEquals(const TypeCode field, const char* a, const char* b) const {
    const int type = GetValueType(field);
    const int form = GetListForm(type);
    // The qualifier is needed because this member hides the free function of the same name.
    if (form != 2 && form != 3) return tessera::TextEquals(a, b, IsCaseSensitive(field));
    const bool caseSensitive = IsCaseSensitive(field);
    // Every item of one side names a value that the other side also holds.
    const auto covered = [&](const char* from, const char* other) {
        std::vector<std::string> items;
        SplitCommaList(from, items);
        for (const std::string& item : items) {
            const int n = FindNamedValue(field, item.c_str());
            if (n < 0 || !NamedValueOccursIn(type, n, other != nullptr ? other : "", caseSensitive))
                return false;
        }
        return true;
    };
    // One direction is not enough: "a" is covered by "a,b", but b is missing from "a", so the
    // second call makes them differ.
    return covered(a, b) && covered(b, a);
}

// --- Display -----------------------------------------------------------------------------------

void FieldMetaTable::GetCodeName(const int type, const TypeCode code, char* buffer,
                                 const std::size_t size) const {
    // Resolves one code of a code list to its name. The type picks the table; an unsupported type
    // or a missing table leaves the empty string set here. The change lookup is not touched, so
    // the table answers with its current setting.
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    switch (type) {
        case names::kUnitListType:
            if (const UnitDataTable* const units = GetUnitDataTable()) units->GetName(code, buffer, size);
            break;
        case names::kItemListType:
            if (const ItemDataTable* const items = GetItemDataTable()) items->GetName(code, buffer, size);
            break;
        case names::kUpgradeListType:
            if (const UpgradeDataTable* const upgrades = GetUpgradeTypeDataTable())
                upgrades->GetName(code, 0, buffer, size);
            break;
        case names::kAbilityListType:
        case names::kHeroAbilityListType:
            if (const AbilityDataTable* const abilities = GetAbilityDataTable())
                abilities->GetName(code, buffer, size);
            break;
        default:
            break;
    }
}

// Turns stored text into display text. Named values are tried first, then references by value,
// then lists of codes, and text that fits none of these is copied as it is.
void FieldMetaTable::FormatValueText(const TypeCode field, const char* text, const TypeCode code,
                                     char* buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return;
    if (text == nullptr) text = "";
    const int type = GetValueType(field);
    const int form = GetListForm(type);
    if (form == 2) {
        const int n = FindNamedValue(field, text);
        // A value without a named entry does not end here; it falls through to the checks below
        // and in the end to the plain copy.
        if (n >= 0) {
            GetNamedValueText(type, n, buffer, size);
            return;
        }
    } else if (form == 3) {
        std::vector<std::string> items;
        SplitCommaList(text, items);
        std::string joined;
        for (std::size_t i = 0; i < items.size(); ++i) {
            char shown[kGameTextSize];
            const int n = FindNamedValue(field, items[i].c_str());
            if (n >= 0) {
                GetNamedValueText(type, n, shown, sizeof shown);
            } else {
                // An unknown item keeps its raw text, so nothing disappears from the displayed
                // list.
                support::StrCopy(shown, items[i].c_str(), sizeof shown);
            }
            if (i > 0) Append(joined, names::kDisplayListSeparator, size);
            Append(joined, shown, size);
        }
        support::StrCopy(buffer, joined.c_str(), size);
        return;
    }

    if (type == names::kUnitByValueType || type == names::kItemByValueType) {
        const bool units = type == names::kUnitByValueType;
        // Empty text or text starting with "_" refers to nothing. Otherwise a nonzero code from
        // the caller is used directly, which saves the search through all types that FindByValue
        // makes.
        const TypeCode found = text[0] == '\0' || text[0] == '_' ? 0
                               : code != 0                       ? code
                                                                 : FindByValue(field, text, units);
        // The casts give both branches the common base type that the conditional operator needs. A
        // code of 0 leads to null here, and the raw text is shown.
        ObjectDataTable* const table = found == 0 ? nullptr
                                       : units    ? static_cast<ObjectDataTable*>(GetUnitDataTable())
                                                  : static_cast<ObjectDataTable*>(GetItemDataTable());
        if (table == nullptr) {
            support::StrCopy(buffer, text, size);
            return;
        }
        // The guard starts after the search, which sets its own where it needs one, and makes
        // GetName return the name from the file.
        const ChangeLookupOff off(table);
        table->GetName(found, buffer, size);
        return;
    }
    if (type == names::kUnitListType || type == names::kItemListType || type == names::kUpgradeListType ||
        type == names::kAbilityListType || type == names::kHeroAbilityListType) {
        std::vector<std::string> items;
        SplitCommaList(text, items);
        std::string joined;
        for (std::size_t i = 0; i < items.size(); ++i) {
            char shown[kGameTextSize];
            GetCodeName(type, CodeFromString(items[i].c_str()), shown, sizeof shown);
            // The separator is added even if a code has no name, so the position of the other
            // items in the list stays visible.
            if (i > 0) Append(joined, names::kDisplayListSeparator, size);
            Append(joined, shown, size);
        }
        support::StrCopy(buffer, joined.c_str(), size);
        return;
    }
    support::StrCopy(buffer, text, size);
}

void FieldMetaTable::FormatIntValue(const TypeCode field, const std::int32_t value, char* buffer,
                                    const std::size_t size) const {
    // The range check protects the four-entry index: for this type 2 picks the third text, while 4
    // or -1 is printed as a number like any other integer.
    if (GetValueType(field) == names::kFixedTextIntType && value >= 0 && value <= 3) {
        StringTable::GetString(names::kFixedTextIntKeys[value], buffer, size);
        return;
    }
    support::StrPrintF(buffer, size, names::kIntValueFormat, value);
}

void FieldMetaTable::FormatFloatValue(TypeCode, const float value, char* buffer, const std::size_t size) {
    support::StrPrintF(buffer, size, names::kFloatValueFormat, static_cast<double>(value));
}

// --- Bounds ------------------------------------------------------------------------------------

std::int32_t FieldMetaTable::IntBound(const TypeCode field, const TypeCode code, const int slot) const {
    // A limit cell can hold a number, one of the fixed names or the name of another column. "-5"
    // and an empty cell are read as numbers; other text is looked up among the names and then read
    // as a column of the same object.
    char text[kGameTextSize];
    GetStringField(field, slot, text, sizeof text);
    // The cast is required because isdigit is undefined for negative char values.
    if (text[0] == '\0' || std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') {
        return GetIntField(field, slot);
    }
    for (const names::IntBoundName& bound : names::kIntBoundNames) {
        if (std::strcmp(text, bound.name) == 0) return bound.value;
    }
    // Here the limit depends on the object, so the code picks the row. No ChangeLookupOff is used,
    // so the column is read with the table's current change setting. A field without a source
    // table gets 0.
    int fileIndex = 0;
    const ObjectDataTable* const table = GetSourceTable(field, &fileIndex);
    return table != nullptr ? table->GetIntFieldByName(code, text, fileIndex) : 0;
}

// Works like IntBound, but a leading "." also marks a number, so ".5" is not taken for a column
// name.
float FieldMetaTable::FloatBound(const TypeCode field, const TypeCode code, const int slot) const {
    char text[kGameTextSize];
    GetStringField(field, slot, text, sizeof text);
    if (text[0] == '\0' || std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' ||
        text[0] == '.') {
        return GetFloatField(field, slot);
    }
    for (int which = 0; which < 2; ++which) {
        if (std::strcmp(text, names::kFloatBoundNames[which]) != 0) continue;
        const UnitDataTable* const units = GetUnitDataTable();
        // The two names stand for sums the unit table computes from a pair of values. The pairs
        // are numbered from 1, so name 0 asks for pair 1 and name 1 for pair 2.
        return units != nullptr ? units->GetFloatPairSum(code, which + 1) : names::kFloatDefault;
    }
    int fileIndex = 0;
    const ObjectDataTable* const table = GetSourceTable(field, &fileIndex);
    return table != nullptr ? table->GetFloatFieldByName(code, text, fileIndex) : names::kFloatDefault;
}

// Searches the types in table order and returns the first whose base value matches, or 0. The
// comparison goes through TextEquals, so aliases and list order are handled as they are there.
// Each step reads and compares a value, so the cost grows with the number of types.
TypeCode FieldMetaTable::FindByValue(const TypeCode field, const char* text, const bool units) const {
    const ChangeAwareDataTable* const table =
        units ? static_cast<const ChangeAwareDataTable*>(GetUnitDataTable())
              : static_cast<const ChangeAwareDataTable*>(GetItemDataTable());
    if (table == nullptr) return 0;
    const int count = table->CountTypes(true);
    for (int i = 0; i < count; ++i) {
        const TypeCode code = table->GetCodeAt(i);
        char value[kFieldTextSize];
        GetStringValue(field, code, value, sizeof value);
        if (TextEquals(field, value, text)) return code;
    }
    return 0;
}

TypeCode FieldMetaTable::FindUnitByValue(const TypeCode field, const char* text) const {
    return FindByValue(field, text, true);
}

TypeCode FieldMetaTable::FindItemByValue(const TypeCode field, const char* text) const {
    return FindByValue(field, text, false);
}

// --- Profile reads -----------------------------------------------------------------------------

int FieldMetaTable::CountProfileValues(const char* section, const char* key) const {
    // All profile reads go to profileStore_ when one is set and to the global string table
    // otherwise. The count has to use the same source as the reads, or the join in GetStringValue
    // would walk the wrong number of items.
    return profileStore_ != nullptr ? profileStore_->CountValues(section, key)
                                    : StringTable::CountValues(section, key);
}

std::int32_t FieldMetaTable::GetProfileInt(const char* section, const char* key, const int index) const {
    if (profileStore_ == nullptr) return StringTable::GetInt(section, key, index);
    // The store reports through a reference, so the value starts at 0 and stays 0 if the read does
    // not set it. The float and real versions do the same.
    std::int32_t value = 0;
    profileStore_->GetInt(section, key, value, index);
    return value;
}

float FieldMetaTable::GetProfileFloat(const char* section, const char* key, const int index) const {
    if (profileStore_ == nullptr) return StringTable::GetFloat(section, key, index);
    float value = 0.0f;
    profileStore_->GetFloat(section, key, value, index);
    return value;
}

Real FieldMetaTable::GetProfileReal(const char* section, const char* key, const int index) const {
    if (profileStore_ == nullptr) return StringTable::GetReal(section, key, index);
    Real value = 0.0f;
    profileStore_->GetReal(section, key, value, index);
    return value;
}

int FieldMetaTable::GetProfileText(const char* section, const char* key, char* buffer, const std::size_t size,
                                   const int index) const {
    if (profileStore_ == nullptr) return StringTable::GetText(section, key, buffer, size, index);
    // The store returns a bool, which is mapped to the 1 or 0 that callers of the string table
    // version expect.
    return profileStore_->GetText(section, key, buffer, size, index) ? 1 : 0;
}

}  // namespace tessera
