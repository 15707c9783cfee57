/*
 * Answers profile reads by section, key, level and index, asking the map's object data first and
 * the loaded profile files second. A read builds the level key, asks MapWithValue, and goes to the
 * key-value store under the base type's section only when the map has no value. The free functions
 * forward to one shared KeyValueFile, made and loaded on first use. The rest builds lists, file
 * paths and display texts. Placeholders in those texts take their numbers from the type data
 * through GetObjectTypeFloat, not from the profile.
 */
#include "objectdata/profile_store.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "base/fixed_names.h"
#include "base/game_text.h"
#include "base/ini_registry.h"
#include "base/key_value_file.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_type_lookup.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// The key a level reads: the name, then the level number.
struct LevelKey {
    // Level 0 or below reads the bare key, which is how keys without levels are read. A null key
    // becomes an empty text, so the readers can pass it on without a test.
    LevelKey(const char* key, const int level) {
        if (level > 0) {
            support::StrPrintF(text, sizeof text, names::kNameNumberFormat, key != nullptr ? key : "", level);
        } else {
            support::StrCopy(text, key != nullptr ? key : "", sizeof text);
        }
    }
    char text[kGameTextSize];
};

// The section the store reads: a custom object's base type's section.
struct StoreSection {
    // Only a text of exactly four characters can be a type code; any other section name is kept as
    // it is without asking the map. The base code is written over the same buffer: a custom "k000"
    // derived from "kfot" ends up reading section "kfot".
    explicit StoreSection(const char* section) {
        support::StrCopy(text, section != nullptr ? section : "", sizeof text);
        const MapObjectData* const map = GetMapObjectData();
        if (std::strlen(text) == 4 && map->IsKnownCode(text, true)) {
            CodeToString(map->GetBaseCode(CodeFromString(text)), text);
        }
    }
    char text[kGameTextSize];
};

// The map answers when it has a value; the field metadata then reads profile base values from
// this store.
const MapObjectData* MapWithValue(const KeyValueStore* store, const char* section, const char* key,
                                  const int index) {
    const MapObjectData* const map = GetMapObjectData();
    if (!map->HasProfileValue(section, key, index)) return nullptr;
    // Set on the way out, so a getter has to come through here before it reads the map; otherwise
    // base values could be read from whichever store was set last.
    map->SetProfileStore(const_cast<KeyValueStore*>(store));
    return map;
}

// Converting a NaN or an out-of-range float to an integer is undefined in C++, hence the tests
// first. 2147483647 has no exact float and rounds up to 2147483648, so the >= catches every value
// too large. In range the fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
std::int32_t TruncateToInt(const float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::unique_ptr<KeyValueFile>& ProfileStore() {
    static std::unique_ptr<KeyValueFile> store;
    return store;
}

}  // namespace

// --- KeyValueFile --------------------------------------------------------------------------------

KeyValueFile::KeyValueFile() : store_(CreateKeyValueStore()) {}

KeyValueFile::~KeyValueFile() = default;

bool KeyValueFile::Load(const char* fileName) {
    return store_ && store_->Load(fileName);
}

// The map takes over the whole count as soon as it has a value at index 0. It is asked with the
// section as given, so it can recognise a custom code; only the file read goes through
// StoreSection. The numeric getters below follow the same pattern.
int KeyValueFile::CountValues(const char* section, const char* key, const int level) const {
    const LevelKey k(key, level);
    if (const MapObjectData* const map = MapWithValue(store_.Get(), section, k.text, 0)) {
        return map->GetProfileValueCount(section, k.text);
    }
    return store_ ? store_->CountValues(StoreSection(section).text, k.text) : 0;
}

std::int32_t KeyValueFile::GetInt(const char* section, const char* key, const int level,
                                  const int index) const {
    const LevelKey k(key, level);
    if (const MapObjectData* const map = MapWithValue(store_.Get(), section, k.text, index)) {
        return map->GetProfileInt(section, k.text, index);
    }
    // Starts at 0 so that the result is defined even when there is no store to fill it.
    std::int32_t value = 0;
    if (store_) store_->GetInt(StoreSection(section).text, k.text, value, index);
    return value;
}

std::int64_t KeyValueFile::GetInt64(const char* section, const char* key, const int level,
                                    const int index) const {
    const LevelKey k(key, level);
    if (const MapObjectData* const map = MapWithValue(store_.Get(), section, k.text, index)) {
        return map->GetProfileInt(section, k.text, index);
    }
    std::int64_t value = 0;
    if (store_) store_->GetInt64(StoreSection(section).text, k.text, value, index);
    return value;
}

float KeyValueFile::GetFloat(const char* section, const char* key, const int level, const int index) const {
    const LevelKey k(key, level);
    if (const MapObjectData* const map = MapWithValue(store_.Get(), section, k.text, index)) {
        return map->GetProfileFloat(section, k.text, index);
    }
    float value = 0.0f;
    if (store_) store_->GetFloat(StoreSection(section).text, k.text, value, index);
    return value;
}

Real KeyValueFile::GetReal(const char* section, const char* key, const int level, const int index) const {
    const LevelKey k(key, level);
    if (const MapObjectData* const map = MapWithValue(store_.Get(), section, k.text, index)) {
        return map->GetProfileReal(section, k.text, index);
    }
    Real value = 0;
    if (store_) store_->GetReal(StoreSection(section).text, k.text, value, index);
    return value;
}

// An index past the end reads the last value: with 3 values, index 5 becomes 2. With no values the
// index stays as given. CountValues gets the plain key and the level because it builds its own
// LevelKey; passing k.text with the level would append the number twice. The numeric getters do
// not clamp.
const char* KeyValueFile::GetString(const char* section, const char* key, const int level, int index) const {
    const int count = CountValues(section, key, level);
    if (count > 0 && index > count - 1) index = count - 1;
    const LevelKey k(key, level);
    if (const MapObjectData* const map = MapWithValue(store_.Get(), section, k.text, index)) {
        return map->GetProfileStringPtr(section, k.text, index);
    }
    return store_ ? store_->FindValue(StoreSection(section).text, k.text, index) : nullptr;
}

// A text of digits alone gives its number, anything else the code of its first character: "12"
// gives 12, "k" gives 107 and "1a" gives 49. A sign is no digit either, so "-5" gives 45, the code
// of '-'. Missing and empty texts give 0.
std::int32_t KeyValueFile::GetIntOrChar(const char* section, const char* key, const int index) const {
    const char* const text = GetString(section, key, 0, index);
    if (text == nullptr || text[0] == '\0') return 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // above 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(*p))) return static_cast<unsigned char>(text[0]);
    }
    return support::TextToInt(text);
}

// All profile files go into the one store, in the order of kProfileFiles. A file that fails to
// load is passed over, and its keys then read as missing.
KeyValueFile* GetObjectProfileStore() {
    std::unique_ptr<KeyValueFile>& store = ProfileStore();
    if (!store) {
        store = std::make_unique<KeyValueFile>();
        for (const char* const file : fixed_names::kProfileFiles) store->Load(file);
    }
    return store.get();
}

// Pointers from GetObjectProfileStore are dead after this. The next read makes a new store and
// loads the files again.
void DestroyObjectProfileStore() {
    ProfileStore().reset();
}

// --- Readers -------------------------------------------------------------------------------------

int GetProfileValueCount(const char* section, const char* key, const int level) {
    return GetObjectProfileStore()->CountValues(section, key, level);
}
const char* GetProfileString(const char* section, const char* key, const int index, const int level) {
    // The free readers take index before level, the class takes level before index. Both are ints,
    // so the compiler will not notice a swap.
    return GetObjectProfileStore()->GetString(section, key, level, index);
}
std::int32_t GetProfileInt(const char* section, const char* key, const int index, const int level) {
    return GetObjectProfileStore()->GetInt(section, key, level, index);
}
std::int64_t GetProfileInt64(const char* section, const char* key, const int index, const int level) {
    return GetObjectProfileStore()->GetInt64(section, key, level, index);
}
float GetProfileFloat(const char* section, const char* key, const int index, const int level) {
    return GetObjectProfileStore()->GetFloat(section, key, level, index);
}
void GetProfileReal(Real& out, const char* section, const char* key, const int index, const int level) {
    out = GetObjectProfileStore()->GetReal(section, key, level, index);
}
TypeCode GetProfileCode(const char* section, const char* key, const int index, const int level) {
    return CodeFromString(GetProfileString(section, key, index, level));
}
// Turns a missing value into an empty text, so callers need no null test, unlike those of
// GetProfileString.
const char* GetTypeProfileString(const char* section, const char* key, const int level) {
    const char* const text = GetProfileString(section, key, 0, level);
    return text != nullptr ? text : "";
}
std::int32_t GetTypeProfileInt(const char* section, const char* key, const int index) {
    return GetObjectProfileStore()->GetIntOrChar(section, key, index);
}
void GetTypeProfileIntPair(const char* section, const char* key, const int n, std::int32_t& first,
                           std::int32_t& second) {
    // Pairs lie one after the other in the value list: n = 0 reads values 0 and 1, n = 1 reads
    // values 2 and 3.
    first = GetProfileInt(section, key, 2 * n);
    second = GetProfileInt(section, key, 2 * n + 1);
}

namespace {

// Replaces the list with one read per counted value. The reader must use the same section, key and
// level as the count, or the indexes will not match the values. A missing key leaves the list
// empty and asks for its memory back.
template <typename T, typename Read>
void ReadList(const char* section, const char* key, const int level, std::vector<T>& list, Read read) {
    const int count = GetProfileValueCount(section, key, level);
    list.clear();
    if (count <= 0) {
        list.shrink_to_fit();
        return;
    }
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) list.push_back(read(i));
}

}  // namespace

// The list holds pointers, not copies, so the texts live no longer than their source does.
void GetProfileTextList(const char* section, const char* key, std::vector<const char*>& list,
                        const int level) {
    ReadList(section, key, level, list,
             [&](const int i) { return GetProfileString(section, key, i, level); });
}
void GetProfileCodeList(const char* section, const char* key, std::vector<TypeCode>& list, const int level) {
    ReadList(section, key, level, list, [&](const int i) { return GetProfileCode(section, key, i, level); });
}
void GetProfileIntList(const char* section, const char* key, std::vector<std::int32_t>& list,
                       const int level) {
    ReadList(section, key, level, list, [&](const int i) {
        // Without a level, a value that is not all digits gives its first character's code.
        // GetIntOrChar reads level 0 only, so levelled keys take the plain integer reader.
        return level > 0 ? GetProfileInt(section, key, i, level) : GetTypeProfileInt(section, key, i);
    });
}
void GetProfileFloatList(const char* section, const char* key, std::vector<float>& list, const int level) {
    ReadList(section, key, level, list, [&](const int i) { return GetProfileFloat(section, key, i, level); });
}
void GetProfileRealList(const char* section, const char* key, std::vector<Real>& list, const int level) {
    ReadList(section, key, level, list, [&](const int i) {
        Real value = 0;
        GetProfileReal(value, section, key, i, level);
        return value;
    });
}

void GetExpandedTextList(const char* section, const char* key, std::vector<std::string>& list) {
    ReadList(section, key, 0, list, [&](const int i) {
        const char* const text = GetProfileString(section, key, i);
        // The expansion is never longer than its source, so the source length plus the terminator
        // is enough. The resize below then cuts the unused zeros: a 12-character placeholder that
        // becomes "2" leaves a string of length 1.
        const std::size_t size = (text != nullptr ? std::strlen(text) : 0) + 1;
        std::string expanded(size, '\0');
        ExpandPlaceholders(text, expanded.data(), size);
        expanded.resize(std::strlen(expanded.c_str()));
        return expanded;
    });
}

// --- Placeholder expansion -----------------------------------------------------------------------

void ExpandPlaceholders(const char* source, char* out, const std::size_t size) {
    if (out == nullptr || size == 0) return;
    const char* p = source != nullptr ? source : "";
    // Output stops at the buffer's end or at the source's length, whichever comes first.
    // GetExpandedTextList sizes its buffer by this, so a change here must be made there too.
    const std::size_t limit = std::min(size - 1, std::strlen(p));
    std::size_t used = 0;
    const auto put = [&](const char c) {
        if (used < limit) out[used++] = c;
    };
    // Reads at most the part's size up to one of the stops (the rest of the part is skipped).
    const auto readPart = [&](char* part, const char* stops) {
        std::size_t n = 0;
        while (*p != '\0' && std::strchr(stops, *p) == nullptr) {
            // An over-long part is cut to fit, but p still moves on to the stop character, so
            // parsing stays in step.
            if (n + 1 < names::kPlaceholderPartSize) part[n++] = *p;
            ++p;
        }
        part[n] = '\0';
    };
    while (*p != '\0' && used < limit) {
        if (*p != '<') {
            put(*p++);
            continue;
        }
        ++p;
        char code[names::kPlaceholderPartSize];
        char field[names::kPlaceholderPartSize];
        readPart(code, ",");
        if (*p == ',') ++p;
        readPart(field, ",>");
        if (*p != ',' && *p != '>') continue;  // cut off: nothing is written
        float value = GetObjectTypeFloat(code, field);
        if (*p == ',') {
            // Whatever follows the second comma is one character: '%' scales the value, any other
            // is skipped. If '>' does not come next, no number is written and the remaining
            // characters are copied as ordinary text.
            ++p;
            if (*p == '%') value *= names::kPercentFactor;
            if (*p != '\0') ++p;
        }
        if (*p != '>') continue;
        ++p;
        char number[16];
        support::StrPrintF(number, sizeof number, "%d", TruncateToInt(value));
        for (const char* d = number; *d != '\0'; ++d) put(*d);
    }
    out[used] = '\0';
}

// --- Paths, fixed texts, level numbers, requirements -----------------------------------------------

void GetProfileFilePath(const char* section, const char* key, char* out, const std::size_t size) {
    // The profile value is a name to look up in the INI registry, not the path itself. A missing
    // value and a name the registry does not resolve both give the default path.
    const char* const entry = GetProfileString(section, key);
    const char* const value = entry != nullptr ? GetIniRegistry().Lookup(entry, nullptr) : nullptr;
    support::StrCopy(out, value != nullptr ? value : names::kDefaultFilePath, size);
}

void GetTypeIconPath(const char* section, char* out, const std::size_t size) {
    GetProfileFilePath(section, names::kIconKey, out, size);
}

void GetTypeIconPathAlt(const char* section, char* out, const std::size_t size) {
    GetProfileFilePath(section, names::kAbilityIconAltKey, out, size);
}

const char* GetFixedSectionText(const char* key, const int index) {
    const char* const text = GetProfileString(names::kFixedTextSection, key, index);
    return text != nullptr ? text : names::kFixedTextDefault;
}

// The order of kFlagTextKeys decides when several flags are set. A matching flag whose key has no
// text does not end the search; the next matching pair is tried.
const char* GetFlagText(const std::uint32_t flags) {
    for (const names::FlagTextKey& pair : names::kFlagTextKeys) {
        if ((pair.mask & flags) == 0 || pair.key == nullptr) continue;
        if (const char* const text = GetProfileString(names::kFlagTextSection, pair.key)) return text;
    }
    return "";
}

void GetLevelNumberText(const int n, char* out, const std::size_t size) {
    // The range test also guards the two arrays: 42 reads tens entry 4 and units entry 2. Negative
    // numbers and those from 100 up are written as plain digits.
    if (n >= 0 && n < 100) {
        support::StrPrintF(out, size, "%s%s", names::kLevelTensTexts[n / 10],
                           names::kLevelUnitsTexts[n % 10]);
        return;
    }
    support::StrPrintF(out, size, "%d", n);
}

void BuildRequirementsText(char* out, const std::size_t size, const TypeCode code, const int level) {
    if (out == nullptr || size == 0) return;
    // Cleared first, so each early return leaves an empty text. The header is written only when
    // the first type list has entries; without them the second list is not looked at.
    out[0] = '\0';
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    if (record == nullptr) return;
    const std::vector<TypeCode>& types = AbilityUI::LevelList(record->requiredTypes, level);
    if (types.empty()) return;
    GetObjectDataServices().GetDefinitionString(names::kRequirementsHeaderName, out, size);
    const auto append = [&](const std::vector<TypeCode>& required, const std::vector<std::int32_t>& levels) {
        for (std::size_t i = 0; i < required.size(); ++i) {
            // The level list may be shorter than the type list. A required level of 3 is passed to
            // GetName as 2, a missing one as -1.
            const std::int32_t at = i < levels.size() ? levels[i] : 0;
            char line[names::kRequirementLineSize];
            support::StrPrintF(line, sizeof line, names::kRequirementLineFormat,
                               AbilityUI::GetName(required[i], at - 1));
            const std::size_t length = std::strlen(out);
            // Appends only while at least one character fits before the terminator; StrCopy gets
            // the remaining size, so the last line may be cut short.
            if (length + 1 < size) support::StrCopy(out + length, line, size - length);
        }
    };
    append(types, AbilityUI::LevelList(record->requiredLevels, level));
    append(AbilityUI::LevelList(record->requiredTypes2, level),
           AbilityUI::LevelList(record->requiredLevels2, level));
}

void RegisterAbilityText(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    // A type without a record, or with a null or empty text, registers nothing.
    if (record != nullptr && record->registeredText != nullptr && record->registeredText[0] != '\0') {
        GetObjectDataServices().RegisterTypeText(code, record->registeredText);
    }
}

}  // namespace tessera
