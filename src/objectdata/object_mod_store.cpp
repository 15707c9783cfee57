/*
 * Keeps a map's edits to unit and item data as per-field records in two lists: changed standard
 * objects, found by base code, and custom objects, found by their own new code. The setters
 * compare a value with the base object's value in the field table and drop the record on a match,
 * so what they leave behind is the differences. The typed getters answer from the record first
 * and, for a custom object without one, from its base object. Lookups by key or column name turn
 * text into a code and field and then use those same getters. Pruning, string reference updates
 * and the checksum walk both lists.
 */
#include "objectdata/object_mod_store.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/game_text.h"
#include "base/text_utilities.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/map_string_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// The comparison is strict and absolute, so a difference equal to the tolerance counts as unequal.
// A NaN on either side also compares unequal.
bool FloatsEqual(const float a, const float b) {
    return std::fabs(a - b) < names::kFloatTolerance;
}

// The Real conversion to an integer: toward zero, saturating, NaN 0.
std::int32_t RealToInt(const Real value) {
    // NaN has to go first: it fails both range tests below and would reach a cast that is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // As a float this literal rounds up to 2147483648, so the test catches exactly the values too
    // large for the cast.
    if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(value);
}

// Null text is copied as an empty string, and a null or zero-sized buffer is left alone, so
// callers can pass their arguments through unchecked.
void CopyText(char* buffer, const std::size_t size, const char* text) {
    if (buffer != nullptr && size > 0) support::StrCopy(buffer, text != nullptr ? text : "", size);
}

// The flag picks the key to compare: the new code for custom objects, the base code for changed
// standard ones. The scan is linear and returns the first match, or -1.
int FindByCode(const std::vector<ModifiedObject>& objects, const TypeCode code, const bool custom) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if ((custom ? objects[i].newCode : objects[i].baseCode) == code) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The three tables are fetched once and any of them may be null, which is why the methods test for
// null before they look something up.
ObjectModStore::ObjectModStore()
    : unitTable_(GetUnitDataTable()), itemTable_(GetItemDataTable()), fieldMeta_(GetFieldMetaTable()) {}

ObjectModStore::~ObjectModStore() = default;

// --- Lookup and bookkeeping ----------------------------------------------------------------------

int ObjectModStore::FindChanged(const TypeCode code) const {
    return FindByCode(changed_, code, false);
}

int ObjectModStore::FindCustom(const TypeCode code) const {
    return FindByCode(custom_, code, true);
}

// Returns a position in the object's record list, or -1. Adding or removing records can make a
// stored position stale.
int ObjectModStore::FindModIndex(const ModifiedObject& object, const TypeCode field) {
    for (std::size_t i = 0; i < object.mods.size(); ++i) {
        if (object.mods[i]->fieldCode == field) return static_cast<int>(i);
    }
    return -1;
}

// Only codes in the unit or item table count as known. The custom list is not consulted.
bool ObjectModStore::IsKnownCode(const TypeCode code) const {
    return (unitTable_ != nullptr && unitTable_->HasCode(code, 0)) ||
           (itemTable_ != nullptr && itemTable_->HasCode(code, 0));
}

bool ObjectModStore::IsKnownField(const TypeCode field) const {
    return fieldMeta_ != nullptr && fieldMeta_->HasCode(field, 0);
}

// Kinds as the rest of the code uses them: 0 integer, 1 float, 2 Real, 3 text. Without the field
// table each field counts as an integer.
int ObjectModStore::GetValueKind(const TypeCode field) const {
    return fieldMeta_ != nullptr ? FieldMetaTable::GetValueKind(fieldMeta_->GetValueType(field)) : 0;
}

// A custom code maps to the object it was made from, a known standard code to itself, and anything
// else to 0. Setters use the result to find the value that an edit is compared with.
TypeCode ObjectModStore::GetBaseCode(const TypeCode code) const {
    const int custom = FindCustom(code);
    if (custom >= 0) return custom_[static_cast<std::size_t>(custom)].baseCode;
    return IsKnownCode(code) ? code : 0;
}

// Goes through the base code, so a custom object made from an item counts as an item although its
// own code is not in the item table.
bool ObjectModStore::IsItem(const TypeCode code) const {
    return itemTable_ != nullptr && itemTable_->HasCode(GetBaseCode(code), 0);
}

// The changed list is searched before the custom list. The pointer goes into a vector, so it holds
// only until an entry is added to or removed from that list.
ModifiedObject* ObjectModStore::FindObject(const TypeCode code) {
    const int changed = FindChanged(code);
    if (changed >= 0) return &changed_[static_cast<std::size_t>(changed)];
    const int custom = FindCustom(code);
    return custom >= 0 ? &custom_[static_cast<std::size_t>(custom)] : nullptr;
}

const ModifiedObject* ObjectModStore::FindObject(const TypeCode code) const {
    // The cast is sound because the non-const overload only searches and modifies nothing.
    return const_cast<ObjectModStore*>(this)->FindObject(code);
}

// The checksum is of the store as it was loaded: peers compare the changes that came with the map,
// and an edit reaches them only once the map is saved and loaded again.
void ObjectModStore::MarkChanged() {
    dirty_ = true;
}

// With create set, a missing object entry or record is added and the store marked changed. Custom
// objects must already exist through AddCustom; only codes known to the unit or item table get a
// new entry here. The result is null when nothing was found and nothing could be created.
FieldMod* ObjectModStore::FindMod(const TypeCode code, const TypeCode field, const bool create) {
    ModifiedObject* object = FindObject(code);
    if (object == nullptr) {
        if (!create || !IsKnownCode(code)) return nullptr;
        // A new code of 0 goes with an entry for a standard object, which is identified by its
        // base code alone.
        changed_.push_back(ModifiedObject{code, 0, {}});
        object = &changed_.back();
        MarkChanged();
    }
    const int index = FindModIndex(*object, field);
    if (index >= 0) return object->mods[static_cast<std::size_t>(index)].get();
    if (!create || !IsKnownField(field)) return nullptr;
    auto record = std::make_unique<FieldMod>();
    record->fieldCode = field;
    // The kind is fixed when the record is created, and later reads, pruning and the checksum go
    // by it.
    record->kind = GetValueKind(field);
    object->mods.push_back(std::move(record));
    MarkChanged();
    // Records are held through unique_ptr, so this pointer survives growth of either vector and
    // stays good until the record itself is removed.
    return object->mods.back().get();
}

const FieldMod* ObjectModStore::FindMod(const TypeCode code, const TypeCode field) const {
    const ModifiedObject* const object = FindObject(code);
    if (object == nullptr) return nullptr;
    const int index = FindModIndex(*object, field);
    return index >= 0 ? object->mods[static_cast<std::size_t>(index)].get() : nullptr;
}

// With customCounts set, a custom code is enough on its own, whether or not the field has a
// record.
bool ObjectModStore::HasMod(const TypeCode code, const TypeCode field, const bool customCounts) const {
    if (customCounts && IsCustomCode(code)) return true;
    return FindMod(code, field) != nullptr;
}

// An entry alone is not enough: a custom object starts with no records and then yields false.
bool ObjectModStore::HasAnyMod(const TypeCode code) const {
    const ModifiedObject* const object = FindObject(code);
    return object != nullptr && !object->mods.empty();
}

// --- Values ----------------------------------------------------------------------------------------

void ObjectModStore::SetIntField(const TypeCode code, const TypeCode field, const std::int32_t value) {
    if (fieldMeta_ == nullptr) return;
    // Setting a field to its base value is how an edit is undone. With a base value of 100,
    // setting 120 creates a record and setting 100 again removes it.
    if (value == fieldMeta_->GetIntValue(field, GetBaseCode(code))) {
        RemoveMod(code, field);
        return;
    }
    FieldMod* const record = FindMod(code, field, true);
    // Writing the value already held does not mark the store changed. If the record was just
    // created, FindMod has already done so.
    if (record == nullptr || record->intValue == value) return;
    record->intValue = value;
    MarkChanged();
}

// Works like SetIntField, but both comparisons use the tolerance, so a value very close to the
// base removes the record and a very small change to an existing record is ignored.
void ObjectModStore::SetFloatField(const TypeCode code, const TypeCode field, const float value) {
    if (fieldMeta_ == nullptr) return;
    if (FloatsEqual(value, fieldMeta_->GetFloatValue(field, GetBaseCode(code)))) {
        RemoveMod(code, field);
        return;
    }
    FieldMod* const record = FindMod(code, field, true);
    if (record == nullptr || FloatsEqual(record->floatValue, value)) return;
    record->floatValue = value;
    MarkChanged();
}

// Unlike SetFloatField, this compares exactly, so the smallest difference from the base is kept as
// a record.
void ObjectModStore::SetRealField(const TypeCode code, const TypeCode field, const Real value) {
    if (fieldMeta_ == nullptr) return;
    if (value == fieldMeta_->GetRealValue(field, GetBaseCode(code))) {
        RemoveMod(code, field);
        return;
    }
    FieldMod* const record = FindMod(code, field, true);
    if (record == nullptr || record->realValue == value) return;
    record->realValue = value;
    MarkChanged();
}

// Uses the field table without a null check, so callers must have made sure it exists. TextEquals
// receives the field as well, so the comparison is made for that field.
bool ObjectModStore::TextMatchesBase(const TypeCode field, const TypeCode base, const char* text) const {
    char baseText[kFieldTextSize];
    fieldMeta_->GetStringValue(field, base, baseText, sizeof baseText);
    return fieldMeta_->TextEquals(field, text, baseText);
}

void ObjectModStore::SetStringField(const TypeCode code, const TypeCode field, const char* value) {
    if (fieldMeta_ == nullptr) return;
    // Null is treated as an empty string from here on, so it can also match an empty base text and
    // remove the record.
    if (value == nullptr) value = "";
    if (TextMatchesBase(field, GetBaseCode(code), value)) {
        RemoveMod(code, field);
        return;
    }
    FieldMod* const record = FindMod(code, field, true);
    if (record == nullptr || fieldMeta_->TextEquals(field, record->text, value)) return;
    support::StrCopy(record->text, value, sizeof record->text);
    MarkChanged();
}

// A standard object without a record yields 0 here, not its table value. HasMod tells that case
// apart from a stored 0.
std::int32_t ObjectModStore::GetIntField(const TypeCode code, const TypeCode field) const {
    if (const FieldMod* const record = FindMod(code, field)) {
        // A record answers in the kind it holds; another kind's read converts it.
        if (record->kind == 1) return RealToInt(record->floatValue);
        if (record->kind == 2) return RealToInt(record->realValue);
        return record->intValue;
    }
    const int custom = FindCustom(code);
    if (custom >= 0 && fieldMeta_ != nullptr) {
        return fieldMeta_->GetIntValue(field, custom_[static_cast<std::size_t>(custom)].baseCode);
    }
    return 0;
}

float ObjectModStore::GetFloatField(const TypeCode code, const TypeCode field) const {
    if (const FieldMod* const record = FindMod(code, field)) {
        if (record->kind == 0) return static_cast<float>(record->intValue);
        // Kind 0 has already returned. Besides kind 2, a field whose table type is real is read
        // from the Real member whatever the record's kind says.
        const bool real = record->kind == 2 ||
                          (fieldMeta_ != nullptr && fieldMeta_->GetValueType(field) == names::kRealValueType);
        return real ? record->realValue : record->floatValue;
    }
    const int custom = FindCustom(code);
    if (custom >= 0 && fieldMeta_ != nullptr) {
        return fieldMeta_->GetFloatValue(field, custom_[static_cast<std::size_t>(custom)].baseCode);
    }
    return 0.0f;
}

// Follows the same order as the other getters: record, then the base of a custom object, then
// zero. Integer and float records are converted.
Real ObjectModStore::GetRealField(const TypeCode code, const TypeCode field) const {
    if (const FieldMod* const record = FindMod(code, field)) {
        if (record->kind == 0) return static_cast<Real>(record->intValue);
        if (record->kind == 1) return record->floatValue;
        return record->realValue;
    }
    const int custom = FindCustom(code);
    if (custom >= 0 && fieldMeta_ != nullptr) {
        return fieldMeta_->GetRealValue(field, custom_[static_cast<std::size_t>(custom)].baseCode);
    }
    return Real{0};
}

void ObjectModStore::GetStringField(const TypeCode code, const TypeCode field, char* buffer,
                                    const std::size_t size) const {
    // The id field needs no record or known object: the code itself is written out as characters.
    if (field == kIdPseudoField) {
        CopyText(buffer, size, CodeChars(code).c_str());
        return;
    }
    if (const FieldMod* const record = FindMod(code, field)) {
        CopyText(buffer, size, record->text);
        return;
    }
    const int custom = FindCustom(code);
    // The buffer is not touched on this path. A caller that needs an empty result for a standard
    // object without a record must clear it first, as GetStringByColumn does.
    if (custom < 0 || fieldMeta_ == nullptr) return;
    // This field describes the custom object itself, so it is formatted from the new code and not
    // read from the base object.
    if (field == kCodePseudoField) {
        FieldMetaTable::FormatCodeText(code, buffer, size);
        return;
    }
    fieldMeta_->GetStringValue(field, custom_[static_cast<std::size_t>(custom)].baseCode, buffer, size);
}

// For an existing record the pointer goes straight to its text, so later edits show through it and
// removing the record ends its life. A standard object without a record gives null.
const char* ObjectModStore::GetStringPtr(const TypeCode code, const TypeCode field) const {
    if (const FieldMod* const record = FindMod(code, field)) return record->text;
    const int custom = FindCustom(code);
    if (custom < 0 || fieldMeta_ == nullptr) return nullptr;
    const bool pseudo = field == kIdPseudoField || field == kCodePseudoField;
    // The two pseudo fields are looked up under the object's own code, ordinary fields under the
    // base code.
    return fieldMeta_->GetEntry(field, pseudo ? code : custom_[static_cast<std::size_t>(custom)].baseCode);
}

// Sets the origin code on an existing record only and never creates one, so the field's value has
// to be set first. Removing the record loses the origin code too.
void ObjectModStore::SetModCode(const TypeCode code, const TypeCode field, const TypeCode origin) {
    FieldMod* const record = FindMod(code, field, false);
    if (record == nullptr || record->originCode == origin) return;
    record->originCode = origin;
    MarkChanged();
}

TypeCode ObjectModStore::GetModCode(const TypeCode code, const TypeCode field) const {
    const FieldMod* const record = FindMod(code, field);
    return record != nullptr ? record->originCode : 0;
}

// Does nothing, and does not mark the store changed, when the object or the record does not exist.
// Setters and pruning depend on this to call it without checking first.
void ObjectModStore::RemoveMod(const TypeCode code, const TypeCode field) {
    const int changed = FindChanged(code);
    ModifiedObject* const object =
        changed >= 0 ? &changed_[static_cast<std::size_t>(changed)] : FindObject(code);
    if (object == nullptr) return;
    const int index = FindModIndex(*object, field);
    if (index < 0) return;
    object->mods.erase(object->mods.begin() + index);
    // A changed entry exists only to hold records, so it goes with the last one. A custom object
    // stays with none, since its new code and base are information in themselves. The erase leaves
    // the object pointer invalid, so it must come last.
    if (changed >= 0 && object->mods.empty()) changed_.erase(changed_.begin() + changed);
    MarkChanged();
}

// A changed standard object loses its whole entry. A custom object keeps its entry and code but
// loses its records, so its fields read as the base values again.
void ObjectModStore::ResetObject(const TypeCode code) {
    const int changed = FindChanged(code);
    if (changed >= 0) {
        changed_.erase(changed_.begin() + changed);
        MarkChanged();
        return;
    }
    const int custom = FindCustom(code);
    if (custom < 0 || custom_[static_cast<std::size_t>(custom)].mods.empty()) return;
    custom_[static_cast<std::size_t>(custom)].mods.clear();
    MarkChanged();
}

// Only edits to standard objects go; custom objects and their records stay.
void ObjectModStore::ClearChanged() {
    if (changed_.empty()) return;
    changed_.clear();
    MarkChanged();
}

// --- Custom objects --------------------------------------------------------------------------------

TypeCode ObjectModStore::AddCustom(const TypeCode baseCode) {
    // Returns the new code, or 0 when the list is full or no number is free.
    const int number = NextFreeNumber();
    if (static_cast<int>(custom_.size()) >= names::kMaxCustomObjects || number < 0) return 0;
    const bool item = itemTable_ != nullptr && itemTable_->HasCode(baseCode, 0);
    // The code is four characters: a prefix, a fixed second character and a two-digit number.
    // Number 7 is written as 07. Items share one prefix, while other objects keep the first
    // character of their base code.
    char text[kTypeCodeTextSize] = {
        item ? names::kCustomItemPrefix : CodeFirstChar(baseCode),
        names::kCustomCodeSecondChar,
        static_cast<char>('0' + number / 10),
        static_cast<char>('0' + number % 10),
        '\0',
    };
    const TypeCode newCode = CodeFromString(text);
    custom_.push_back(ModifiedObject{baseCode, newCode, {}});
    MarkChanged();
    return newCode;
}

// Returns the position the object had, or -1 if there was none. Objects behind it move down by
// one, and its number becomes free for the next AddCustom.
int ObjectModStore::RemoveCustom(const TypeCode newCode) {
    const int custom = FindCustom(newCode);
    if (custom < 0) return -1;
    custom_.erase(custom_.begin() + custom);
    MarkChanged();
    return custom;
}

// Finds the lowest unused number: with 00, 01 and 03 taken it returns 2. The first character of
// the code is ignored, so items and units draw from the same numbers.
int ObjectModStore::NextFreeNumber() const {
    bool used[names::kMaxCustomObjects] = {};
    for (const ModifiedObject& object : custom_) {
        // The number is the code's last two characters.
        const int tens = static_cast<int>((object.newCode >> 8) & 0xFF) - '0';
        const int units = static_cast<int>(object.newCode & 0xFF) - '0';
        // Codes that do not end in two digits take up no number, and skipping them keeps the index
        // below from going negative.
        if (tens < 0 || tens > 9 || units < 0 || units > 9) continue;
        used[tens * 10 + units] = true;
    }
    for (int n = 0; n < names::kMaxCustomObjects; ++n) {
        if (!used[n]) return n;
    }
    return -1;
}

// Filters -1 and 0 accept everything, 1 and 2 anything that is not an item, and 6 only items.
// Filters 3 to 5 also need the field table's agreement, so without that table they match nothing.
bool ObjectModStore::MatchesFilter(const TypeCode code, const int filter) const {
    switch (filter) {
        case -1:
        case 0:
            return true;
        case 1:
        case 2:
            return !IsItem(code);
        case 3:
        case 4:
        case 5:
            return !IsItem(code) && fieldMeta_ != nullptr && fieldMeta_->MatchesFilter(code, filter);
        case 6:
            return IsItem(code);
        default:
            return false;
    }
}

// The filter is tested against the base code, as in GetCustomCodeAt, so for the same filter the
// positions 0 to count - 1 are the valid ones there.
int ObjectModStore::CountCustom(const int filter) const {
    int count = 0;
    for (const ModifiedObject& object : custom_) {
        if (MatchesFilter(object.baseCode, filter)) ++count;
    }
    return count;
}

TypeCode ObjectModStore::GetCustomCodeAt(const int n, const int filter) const {
    int seen = 0;
    for (const ModifiedObject& object : custom_) {
        if (!MatchesFilter(object.baseCode, filter)) continue;
        // The position counts matching objects only: if the first and third objects match, n = 1
        // yields the third. A position out of range ends in 0.
        if (seen++ == n) return object.newCode;
    }
    return 0;
}

// --- Lookups by text -------------------------------------------------------------------------------

bool ObjectModStore::FindModByKey(const char* codeText, const char* keyName, const int index,
                                  TypeCode* outCode, TypeCode* outField) const {
    // The code text must be exactly four characters long. Success also means that the field table
    // exists, which the callers below rely on.
    if (codeText == nullptr || std::strlen(codeText) != 4 || fieldMeta_ == nullptr) return false;
    const TypeCode code = CodeFromString(codeText);
    const bool custom = IsCustomCode(code);
    // A standard object without a changed entry cannot have a record, so the field search is
    // skipped.
    if (!custom && FindChanged(code) < 0) return false;
    const TypeCode field = fieldMeta_->FindKeyField(keyName, index);
    // A standard object needs a record for the field. A custom object passes with any field found,
    // because the getters can fall back on its base.
    if (field == 0 || (!custom && FindMod(code, field) == nullptr)) return false;
    if (outCode != nullptr) *outCode = code;
    if (outField != nullptr) *outField = field;
    return true;
}

bool ObjectModStore::HasModByKey(const char* codeText, const char* keyName, const int index) const {
    return FindModByKey(codeText, keyName, index, nullptr, nullptr);
}

std::int32_t ObjectModStore::GetIntByKey(const char* codeText, const char* keyName, const int index) const {
    TypeCode code = 0;
    TypeCode field = 0;
    return FindModByKey(codeText, keyName, index, &code, &field) ? GetIntField(code, field) : 0;
}

float ObjectModStore::GetFloatByKey(const char* codeText, const char* keyName, const int index) const {
    TypeCode code = 0;
    TypeCode field = 0;
    return FindModByKey(codeText, keyName, index, &code, &field) ? GetFloatField(code, field) : 0.0f;
}

Real ObjectModStore::GetRealByKey(const char* codeText, const char* keyName, const int index) const {
    TypeCode code = 0;
    TypeCode field = 0;
    return FindModByKey(codeText, keyName, index, &code, &field) ? GetRealField(code, field) : Real{0};
}

void ObjectModStore::GetStringByKey(const char* codeText, const char* keyName, char* buffer,
                                    const std::size_t size, const int index) const {
    // Cleared first so that each early exit, including an index beyond the list, leaves an empty
    // string.
    CopyText(buffer, size, "");
    TypeCode code = 0;
    TypeCode field = 0;
    if (!FindModByKey(codeText, keyName, index, &code, &field)) return;
    char text[kFieldTextSize] = {};
    GetStringField(code, field, text, sizeof text);
    // A field with a list index holds the text of just that entry. One with index -1 holds the
    // whole list, so the entry is cut out: index 1 of "a,b,c" gives "b".
    if (fieldMeta_->GetListIndex(field) != -1) {
        CopyText(buffer, size, text);
        return;
    }
    std::vector<std::string> entries;
    SplitCommaList(text, entries);
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
        CopyText(buffer, size, entries[static_cast<std::size_t>(index)].c_str());
    }
}

int ObjectModStore::GetValueCountByKey(const char* codeText, const char* keyName) const {
    TypeCode code = 0;
    TypeCode found = 0;
    // The lookup for index 0 decides whether anything is counted. If it finds no usable field, the
    // result is 0.
    if (!FindModByKey(codeText, keyName, 0, &code, &found)) return 0;
    if (fieldMeta_->GetListIndex(found) == -1) {
        char text[kFieldTextSize] = {};
        GetStringField(code, found, text, sizeof text);
        std::vector<std::string> entries;
        SplitCommaList(text, entries);
        return static_cast<int>(entries.size());
    }
    // An indexed key: one field per list index; the highest index the map has a value for.
    int highest = -1;
    const int rows = fieldMeta_->GetRowCount();
    for (int n = 0; n < rows; ++n) {
        const TypeCode field = fieldMeta_->GetCodeAt(n);
        if (fieldMeta_->GetSourceKind(field) != 0) continue;
        char column[kGameTextSize];
        fieldMeta_->GetColumnName(field, column, sizeof column);
        if (std::strcmp(column, keyName) != 0 || !HasValue(code, field)) continue;
        const std::int32_t listIndex = fieldMeta_->GetListIndex(field);
        if (listIndex > highest) highest = listIndex;
    }
    // Gaps count as well: values at indexes 0 and 2 give 3, so that a loop below the count reaches
    // each of them.
    return highest + 1;
}

bool ObjectModStore::HasValue(const TypeCode code, const TypeCode field) const {
    // A record counts even when it holds zero or an empty text. Without one, only a base value of
    // a custom object that is not zero or empty counts.
    if (FindMod(code, field) != nullptr) return true;
    switch (GetValueKind(field)) {
        case 0:
            return GetIntField(code, field) != 0;
        case 1:
            return GetFloatField(code, field) != 0.0f;
        case 2:
            return GetRealField(code, field) != Real{0};
        default: {
            char text[kFieldTextSize] = {};
            GetStringField(code, field, text, sizeof text);
            return text[0] != '\0';
        }
    }
}

// Each call looks the text up again and writes it to the cache node. The node provides storage for
// the returned pointer; it does not save the lookup. The next call that forms the same key
// overwrites the text.
const char* ObjectModStore::GetCachedStringByKey(const char* codeText, const char* keyName, const int index) {
    char key[kGameTextSize];
    support::StrPrintF(key, sizeof key, names::kProfileTextCacheKeyFormat,
                       codeText != nullptr ? codeText : "", keyName != nullptr ? keyName : "", index);
    auto* node = profileTextCache_.Find(key);
    if (node == nullptr) node = profileTextCache_.Insert(key);
    if (node == nullptr) return "";
    GetStringByKey(codeText, keyName, node->value.text, sizeof node->value.text, index);
    return node->value.text;
}

// Applies the same conditions as FindModByKey, but finds the field by column name and table
// selector.
bool ObjectModStore::FindModByColumn(const char* codeText, const char* columnName, const int unitTable,
                                     TypeCode* outCode, TypeCode* outField) const {
    if (codeText == nullptr || std::strlen(codeText) != 4 || fieldMeta_ == nullptr) return false;
    const TypeCode code = CodeFromString(codeText);
    const bool custom = IsCustomCode(code);
    if (!custom && FindChanged(code) < 0) return false;
    const TypeCode field = fieldMeta_->FindFieldCode(columnName, unitTable);
    if (field == 0 || (!custom && FindMod(code, field) == nullptr)) return false;
    if (outCode != nullptr) *outCode = code;
    if (outField != nullptr) *outField = field;
    return true;
}

bool ObjectModStore::HasModByColumn(const char* codeText, const char* columnName, const int unitTable) const {
    return FindModByColumn(codeText, columnName, unitTable, nullptr, nullptr);
}

std::int32_t ObjectModStore::GetIntByColumn(const char* codeText, const char* columnName,
                                            const int unitTable) const {
    TypeCode code = 0;
    TypeCode field = 0;
    return FindModByColumn(codeText, columnName, unitTable, &code, &field) ? GetIntField(code, field) : 0;
}

float ObjectModStore::GetFloatByColumn(const char* codeText, const char* columnName,
                                       const int unitTable) const {
    TypeCode code = 0;
    TypeCode field = 0;
    return FindModByColumn(codeText, columnName, unitTable, &code, &field) ? GetFloatField(code, field)
                                                                           : 0.0f;
}

Real ObjectModStore::GetRealByColumn(const char* codeText, const char* columnName,
                                     const int unitTable) const {
    TypeCode code = 0;
    TypeCode field = 0;
    return FindModByColumn(codeText, columnName, unitTable, &code, &field) ? GetRealField(code, field)
                                                                           : Real{0};
}

void ObjectModStore::GetStringByColumn(const char* codeText, const char* columnName, const int unitTable,
                                       char* buffer, const std::size_t size) const {
    // GetStringField may leave the buffer untouched, and a failed lookup never reaches it, so the
    // empty result is set here.
    CopyText(buffer, size, "");
    TypeCode code = 0;
    TypeCode field = 0;
    if (FindModByColumn(codeText, columnName, unitTable, &code, &field))
        GetStringField(code, field, buffer, size);
}

// --- Maintenance -----------------------------------------------------------------------------------

void ObjectModStore::PruneDefaultMods() {
    if (fieldMeta_ == nullptr) return;
    // Matches are collected first and removed afterwards, because RemoveMod erases from the very
    // vectors being walked.
    std::vector<std::pair<TypeCode, TypeCode>> defaults;
    const auto collect = [&](const ModifiedObject& object, const TypeCode code) {
        for (const std::unique_ptr<FieldMod>& record : object.mods) {
            const TypeCode field = record->fieldCode;
            bool same = false;
            switch (record->kind) {
                case 0:
                    same = record->intValue == fieldMeta_->GetIntValue(field, object.baseCode);
                    break;
                case 1:
                    // The comparison is exact here, so a record that differs from the base by less
                    // than the setter's tolerance is kept.
                    same = record->floatValue == fieldMeta_->GetFloatValue(field, object.baseCode);
                    break;
                case 2:
                    same = record->realValue == fieldMeta_->GetRealValue(field, object.baseCode);
                    break;
                case 3:
                    same = TextMatchesBase(field, object.baseCode, record->text);
                    break;
                default:
                    // Records of any other kind are not judged and stay.
                    break;
            }
            if (same) defaults.emplace_back(code, field);
        }
    };
    // Each list passes the code that RemoveMod finds its entries by: the base code for changed
    // objects, the new code for custom ones.
    for (const ModifiedObject& object : changed_) collect(object, object.baseCode);
    for (const ModifiedObject& object : custom_) collect(object, object.newCode);
    for (const auto& [code, field] : defaults) RemoveMod(code, field);
}

// Hands the visitor each text record whose field holds a string reference, from both lists, to
// edit in place. The visitor must not add or remove objects or records, which would invalidate the
// loops. It also has to see to MarkChanged itself.
template <typename Visit>
void ObjectModStore::ForEachStringRefRecord(Visit visit) {
    if (fieldMeta_ == nullptr) return;
    for (std::vector<ModifiedObject>* const objects : {&changed_, &custom_}) {
        for (ModifiedObject& object : *objects) {
            for (const std::unique_ptr<FieldMod>& record : object.mods) {
                if (record->kind == 3 && fieldMeta_->IsStringRefField(record->fieldCode)) visit(*record);
            }
        }
    }
}

// With resolve set, references in the records are resolved through the string table. Otherwise the
// texts are stored in the table, and each entry with a valid id is flagged as in use.
void ObjectModStore::ApplyMapStrings(const bool resolve, MapStringTable& strings) {
    ForEachStringRefRecord([&](FieldMod& record) {
        if (resolve) {
            strings.ResolveReference(record.text, sizeof record.text);
            return;
        }
        // Store is given the record's own buffer along with the text, so the text comes from a
        // copy that does not share that memory.
        const std::string old = record.text;
        const std::int32_t id = strings.Store(record.text, old.c_str(), true, sizeof record.text, false);
        if (id >= 0) strings.SetInUse(id, 1);
    });
}

void ObjectModStore::RenumberStringRefs(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs,
                                        const MapStringTable& strings) {
    bool renumbered = false;
    ForEachStringRefRecord([&](FieldMod& record) {
        const std::int32_t id = strings.ParseReference(record.text);
        if (id < 0) return;
        for (const auto& [from, to] : pairs) {
            if (from != id) continue;
            strings.FormatReference(to, record.text, sizeof record.text);
            renumbered = true;
            // Stops after one match so that pairs do not chain: with 3 to 5 and 5 to 7, a
            // reference to 3 becomes 5 and not 7.
            break;
        }
    });
    if (renumbered) MarkChanged();
}

// The result is cached and MarkChanged does not touch the stale flag, so edits alone do not cause
// a new calculation. Each step rotates before the next value is mixed in, which makes the order of
// objects and records matter as well as their content.
std::uint32_t ObjectModStore::GetChecksum() {
    if (!checksumStale_) return checksum_;
    // Peers compare this checksum: codes enter it as the words of their stored characters.
    const auto recordHash = [&](const FieldMod& record) {
        const std::uint32_t s = RotateLeft3(static_cast<std::uint32_t>(record.kind) ^
                                            RotateLeft3(StoredCodeWord(record.fieldCode)));
        switch (record.kind) {
            case 0:
                return RotateLeft3(s ^ static_cast<std::uint32_t>(record.intValue));
            case 1: {
                std::uint32_t bits = 0;
                // The float enters by its exact bit pattern, with no rounding or tolerance.
                std::memcpy(&bits, &record.floatValue, sizeof bits);
                return RotateLeft3(s ^ bits);
            }
            case 2:
                // Only the whole part of a Real enters: 1.25 and 1.75 both count as 1.
                return RotateLeft3(s ^ static_cast<std::uint32_t>(RealToInt(record.realValue)));
            case 3: {
                // For string references just the kind and field count, so renumbering or resolving
                // them leaves the sum the same.
                if (fieldMeta_ != nullptr && fieldMeta_->IsStringRefField(record.fieldCode)) return s;
                const std::size_t length = std::strlen(record.text);
                std::uint32_t t = 0;
                std::size_t i = 0;
                for (; i + 4 <= length; i += 4) {
                    const auto* const b = reinterpret_cast<const unsigned char*>(record.text + i);
                    // Four bytes form one word with the first byte lowest, whatever the byte order
                    // of the machine. For "abcdef" that is 0x64636261, and then e and f are mixed
                    // in one at a time.
                    t = RotateLeft3(t ^
                                    (b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24));
                }
                // The cast to unsigned char keeps characters above 127 from being sign-extended
                // into the upper bits where char is signed.
                for (; i < length; ++i) t = RotateLeft3(t ^ static_cast<unsigned char>(record.text[i]));
                return RotateLeft3(s ^ t);
            }
            default:
                return s;
        }
    };
    std::uint32_t h = 0;
    // Changed objects come before custom ones, and this order is part of the result. An empty
    // store gives 0.
    for (const std::vector<ModifiedObject>* const objects : {&changed_, &custom_}) {
        for (const ModifiedObject& object : *objects) {
            std::uint32_t r =
                RotateLeft3(RotateLeft3(StoredCodeWord(object.baseCode)) ^ StoredCodeWord(object.newCode));
            for (const std::unique_ptr<FieldMod>& record : object.mods)
                r = RotateLeft3(r ^ recordHash(*record));
            h = RotateLeft3(h ^ r);
        }
    }
    checksum_ = h;
    checksumStale_ = false;
    return h;
}

}  // namespace tessera
