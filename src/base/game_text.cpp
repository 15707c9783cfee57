/*
 * Looks up user-visible text in one key-value store, follows string references and logs warnings
 * for what is missing. Reads go through StringTable, whose GetText hands the found value to
 * Resolve; the derived texts build a key and then use the same path. Lookup and warning call each
 * other: a missing text needs a warning, and a warning is itself resolved as text. A nesting depth
 * and a template flag in the shared state keep that recursion finite. The set of warnings already
 * given is held apart from the store, so it outlives a reload.
 */
#include "base/game_text.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/fixed_names.h"
#include "base/hash_table.h"
#include "base/key_value_file.h"
#include "base/message_log.h"
#include "base/object_data_tables.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

namespace support = platform::support;

constexpr const char* kStringsSection = "Strings";
constexpr const char kReferencePrefix[] = "STRINGREF";
// The array size includes the terminator: 10 - 1 = 9. A prefix of another length would make the
// comparison in IsReference wrong, so it fails to build.
static_assert(sizeof kReferencePrefix - 1 == kReferencePrefixLength);
// The strings-section key whose text words the missing-text warning.
constexpr const char* kTemplateKey = "MISSING_TEXT";
constexpr const char* kBuiltInTemplate = "Text not found:";
constexpr const char* kWarningFormat = "%s %s";
constexpr const char* kLoopWarningFormat = "String reference loop at %s";
// Long enough for any real chain; a chain that returns to itself stops here.
constexpr int kMaxReferenceDepth = 16;
constexpr int kWarningLevel = 4;

constexpr const char* kCodeSection = "KeyNames";
constexpr const char* kCodeKeyFormat = "Key%c";
// Index 0 serves a zero flag and index 1 any other value; the two-element range and record arrays
// are chosen the same way.
constexpr const char* kLetterSections[2] = {"LetterNames", "LetterNamesShort"};
constexpr const char* kLetterDefaultKey = "Default";
constexpr const char* kThresholdSection = "Thresholds";
constexpr const char* kRangeSection = "Ranges";
constexpr const char* kCountKey = "Count";
constexpr const char* kEntryKeyFormat = "Entry%d";
constexpr const char* kThresholdFallbackKey = "THRESHOLD_NONE";
constexpr const char* kRangeKeyFormats[2] = {"RANGE_%d", "RANGE_LONG_%d"};
constexpr const char* kRecordSections[2] = {"Records", "RecordsAlt"};
constexpr const char* kRecordKeyFormat = "%d";
constexpr const char* kPlayerColorKeyFormat = "PLAYER_COLOR_%d";
constexpr int kPlayerCount = 12;
constexpr float kPercentFactor = 100.0f;

struct FixedNameKey {
    TypeCode code;
    const char* key;
};
// Kept apart from the late keys because CodeToDisplayName checks it straight after the unit table,
// before the remaining tables.
constexpr FixedNameKey kColorsKey = {CodeFromString("cols"), "NAME_COLORS"};
constexpr FixedNameKey kLateFixedKeys[] = {
    {CodeFromString("BLIG"), "NAME_BLIGHT"},
    {CodeFromString("NOTH"), "NAME_NOTHING"},
    {CodeFromString("NOTR"), "NAME_NOT_REQUIRED"},
};

using WarnedSet = HashTable<CaseTextKey, NoValue>;

struct GameTextState {
    platform::objects::RefPtr<KeyValueStore> store;
    int loadAll = 0;
    // Nesting of reference resolution, warnings included: a warning about a missing text may
    // itself need a missing text (the template).
    int depth = 0;
    // True while WarnMissing fetches its wording. A nested WarnMissing sees it and takes the
    // built-in wording, so it never starts a second fetch or clears the flag early.
    bool fetchingTemplate = false;
};

GameTextState& State() {
    static GameTextState state;
    return state;
}

WarnedSet& Warned() {
    static WarnedSet warned;
    return warned;
}

// Accepts a null text as empty, and does nothing for a null buffer or a zero size, where not even
// a terminator would fit.
void CopyText(const char* text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    support::StrCopy(buffer, text != nullptr ? text : "", size);
}

bool IsReference(const char* text) {
    return text != nullptr && support::StrCompare(text, kReferencePrefix, kReferencePrefixLength) == 0 &&
           support::StrLength(text) >= kReferencePrefixLength;
}

const char* FindString(const char* key) {
    const KeyValueStore* const store = State().store.Get();
    return store != nullptr ? store->FindValue(kStringsSection, key, 0) : nullptr;
}

// Counts one level for as long as it is in scope, so each return path of Resolve gives its level
// back. It cannot be copied, since a copy would lower the depth twice.
struct DepthGuard {
    DepthGuard() { ++State().depth; }
    ~DepthGuard() { --State().depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The warning for a missing key of the strings section: the template's wording, then the key.
void WarnMissing(const char* key) {
    GameTextState& state = State();
    char templateText[kGameTextSize];
    // The built-in wording ends the recursion when the template itself is missing. For a missing
    // key ABC without a template, the fetch first logs "Text not found: MISSING_TEXT" and hands
    // back its own key, so the second warning reads "MISSING_TEXT ABC".
    if (support::StrCompareNoCase(key, kTemplateKey) == 0 || state.fetchingTemplate) {
        support::StrCopy(templateText, kBuiltInTemplate, sizeof templateText);
    } else {
        state.fetchingTemplate = true;
        StringTable::GetString(kTemplateKey, templateText, sizeof templateText);
        state.fetchingTemplate = false;
    }
    char line[kGameTextSize];
    support::StrPrintF(line, sizeof line, kWarningFormat, templateText, key);
    WarnOnce(line, 1);
}

// Follows one link per call: the whole reference text, prefix included, is the key of the next
// value. If STRINGREF_A holds STRINGREF_B and that holds "Hello", the third call finds plain text
// and copies it. The text must not overlap the buffer, which is why callers pass a copy or a value
// from the store.
void Resolve(const char* text, char* buffer, std::size_t size) {
    if (!IsReference(text)) {
        CopyText(text, buffer, size);
        return;
    }
    // The depth is 0 at the first reference, so 16 nested references are followed and the 17th
    // stops here. Lookups made by a warning run inside the caller's level and count too, which
    // bounds a warning whose own text starts with a missing reference.
    if (State().depth >= kMaxReferenceDepth) {
        // A chain that returns to itself: show the reference where it stopped.
        char line[kGameTextSize];
        support::StrPrintF(line, sizeof line, kLoopWarningFormat, text);
        CopyText(text, buffer, size);
        WarnOnce(line, 1);
        return;
    }
    const DepthGuard guard;
    const char* const value = FindString(text);
    if (value == nullptr) {
        // The key is copied first: warning may run lookups that reuse the caller's buffer.
        const std::string key = text;
        WarnMissing(key.c_str());
        CopyText(key.c_str(), buffer, size);
        return;
    }
    Resolve(value, buffer, size);
}

// Section callback for LoadStringTable; user must point to an int, which goes up by one per
// section.
void CountSection(const char*, void* user) {
    ++*static_cast<int*>(user);
}

void FormatKey(char* key, std::size_t size, const char* format, int number) {
    support::StrPrintF(key, size, format, number);
}

// Integer value of a field, clamped to the 32-bit range so that no value is out of range for the
// conversion.
std::int32_t TruncateToInteger(const float value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    const double wide = value;
    // A float cannot hold 2147483647; the nearest one is 2147483648, and this comparison catches
    // it before the cast. Other values lose their fraction towards zero: 12.9 gives 12 and -12.9
    // gives -12.
    if (wide >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (wide <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wide);
}

}  // namespace

void SetLoadAllStringFiles(const int value) {
    State().loadAll = value;
}

int GetLoadAllStringFiles() {
    return State().loadAll;
}

// Drops the old store before making the new one, so pointers got from StringTable::Get must not be
// kept across this call. The load-all setting stays as it was.
void CreateEmptyStringTable() {
    ReleaseStringTable();
    State().store = CreateKeyValueStore();
}

// Replaces the current store, so texts added by hand before the call are gone.
// SetLoadAllStringFiles has an effect on the file list only when it is called first.
int LoadStringTable() {
    GameTextState& state = State();
    CreateEmptyStringTable();
    if (!state.store) return 0;
    int loaded = 0;
    for (const fixed_names::StringFileRow& row : fixed_names::kStringFiles) {
        // A row with a zero flag is optional and is read only when the load-all setting is
        // non-zero.
        if (row.loadFlag == 0 && state.loadAll == 0) continue;
        if (state.store->Load(row.fileName)) {
            ++loaded;
        } else if (platform::support::FileExists(row.fileName)) {
            platform::support::DebugLog(platform::support::LogLevel::kWarning, "game text: cannot read %s",
                                        row.fileName);
        }
        // A file the data does not hold is skipped without a word: few data sets have every one.
    }
    int sections = 0;
    state.store->ForEachSection(CountSection, &sections);
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "game text: %d sections from %d files",
                                sections, loaded);
    return loaded;
}

void ReleaseStringTable() {
    State().store = nullptr;
}

KeyValueStore* StringTable::Get() {
    return State().store.Get();
}

// The result starts at zero, which is what the caller gets without a store. The float and real
// reads follow the same pattern.
std::int32_t StringTable::GetInt(const char* section, const char* key, const int index) {
    std::int32_t value = 0;
    if (const KeyValueStore* const store = Get()) store->GetInt(section, key, value, index);
    return value;
}

float StringTable::GetFloat(const char* section, const char* key, const int index) {
    float value = 0.0f;
    if (const KeyValueStore* const store = Get()) store->GetFloat(section, key, value, index);
    return value;
}

float StringTable::GetReal(const char* section, const char* key, const int index) {
    float value = 0.0f;
    if (const KeyValueStore* const store = Get()) store->GetReal(section, key, value, index);
    return value;
}

std::uint32_t StringTable::GetColor(const char* section, const char* key, const int index) {
    return PackColor(GetInt(section, key, index), GetInt(section, key, index + 1),
                     GetInt(section, key, index + 2), GetInt(section, key, index + 3));
}

ConstVector StringTable::GetVector3(const char* section, const char* key, const int index) {
    return ConstVector{GetFloat(section, key, index), GetFloat(section, key, index + 1),
                       GetFloat(section, key, index + 2)};
}

// Empties the buffer first, so a miss leaves an empty text and not the caller's old content. For
// the same reason section and key must not point into the buffer: they are read after it is
// cleared. A miss here gives no warning, unlike in GetString.
int StringTable::GetText(const char* section, const char* key, char* buffer, const std::size_t size,
                         const int index) {
    CopyText("", buffer, size);
    const KeyValueStore* const store = Get();
    const char* const value = store != nullptr ? store->FindValue(section, key, index) : nullptr;
    if (value == nullptr) return 0;
    // The value lives in the store; a copy keeps it safe while warnings run lookups.
    const std::string text = value;
    Resolve(text.c_str(), buffer, size);
    return 1;
}

// Warns only when the key itself is absent. When the key exists but refers to a missing text,
// Resolve has already warned and filled the buffer, and GetText still returns 1, so there is no
// second warning from here.
int StringTable::GetString(const char* key, char* buffer, const std::size_t size) {
    if (GetText(kStringsSection, key, buffer, size, 0) != 0) return 1;
    const std::string missing = key != nullptr ? key : "";
    WarnMissing(missing.c_str());
    CopyText(missing.c_str(), buffer, size);
    return 0;
}

void StringTable::ForEachKey(const char* section, const KeyCallback callback, void* user) {
    if (const KeyValueStore* const store = Get()) store->ForEachKey(section, callback, user);
}

int StringTable::CountValues(const char* section, const char* key) {
    const KeyValueStore* const store = Get();
    return store != nullptr ? store->GetValueCount(section, key) : 0;
}

// A key counts as present only when it has at least one value.
bool StringTable::HasKey(const char* section, const char* key) {
    return CountValues(section, key) > 0;
}

// Works on a copy, so text may point into buffer; null is treated as the empty text.
void ResolveStringReference(const char* text, char* buffer, const std::size_t size) {
    const std::string copy = text != nullptr ? text : "";
    Resolve(copy.c_str(), buffer, size);
}

// The character goes into the key unchanged: 'A' looks up KeyA. An absent key gives the empty text
// without a warning, because this uses GetText.
void GetCodeText(const char character, char* buffer, const std::size_t size) {
    char key[8];
    support::StrPrintF(key, sizeof key, kCodeKeyFormat, character);
    StringTable::GetText(kCodeSection, key, buffer, size);
}

// Falls back to the Default key of the same section, never to the other section. A key that exists
// with an empty text counts as found and stops the fallback.
void GetLetterText(const char character, const int flag, char* buffer, const std::size_t size) {
    const char* const section = kLetterSections[flag != 0 ? 1 : 0];
    char key[8];
    support::StrPrintF(key, sizeof key, kCodeKeyFormat, character);
    if (StringTable::GetText(section, key, buffer, size) != 0) return;
    StringTable::GetText(section, kLetterDefaultKey, buffer, size);
}

// Same lookup without the Default step, so the caller can tell an unnamed letter by its empty
// text.
void GetLetterTextOrEmpty(const char character, const int flag, char* buffer, const std::size_t size) {
    const char* const section = kLetterSections[flag != 0 ? 1 : 0];
    char key[8];
    support::StrPrintF(key, sizeof key, kCodeKeyFormat, character);
    StringTable::GetText(section, key, buffer, size);
}

// Value 0 of an entry is its upper limit and value 1 its text; the first entry whose limit is at
// least a * b wins, so limits must ascend. With limits 10 and 20, a = 3 and b = 5 give 15 and
// choose Entry2, while a product of exactly 10 still chooses Entry1. Without a matching entry the
// fallback key is used.
void GetThresholdText(const std::int32_t a, const std::int32_t b, char* buffer, const std::size_t size) {
    // Widened before multiplying: 100000 * 100000 is 10000000000, which does not fit in 32 bits.
    const long long target = static_cast<long long>(a) * b;
    const int count = StringTable::GetInt(kThresholdSection, kCountKey);
    for (int n = 1; n <= count; ++n) {
        char key[24];
        FormatKey(key, sizeof key, kEntryKeyFormat, n);
        // A gap in the numbering is skipped; otherwise its missing limit could be compared as a
        // number.
        if (!StringTable::HasKey(kThresholdSection, key)) continue;
        if (StringTable::GetInt(kThresholdSection, key, 0) >= target) {
            StringTable::GetText(kThresholdSection, key, buffer, size, 1);
            return;
        }
    }
    StringTable::GetString(kThresholdFallbackKey, buffer, size);
}

// Uses the larger end of the range and picks the first entry strictly above it. With a count of 3
// and limits 5 and 10, a value of 4 gives 1, 5 gives 2 and 10 gives 3. The loop stops before the
// last entry, which is the open-ended one and needs no limit. The number found only selects the
// key, such as RANGE_2; the text comes from the strings section.
void GetRangeText(const TextRange& range, char* buffer, const std::size_t size, const int flag) {
    const float v = range.low > range.high ? range.low : range.high;
    const int count = StringTable::GetInt(kRangeSection, kCountKey);
    int chosen = count;
    for (int n = 1; n < count; ++n) {
        char key[24];
        FormatKey(key, sizeof key, kEntryKeyFormat, n);
        if (StringTable::GetFloat(kRangeSection, key, 0) > v) {
            chosen = n;
            break;
        }
    }
    char key[32];
    FormatKey(key, sizeof key, kRangeKeyFormats[flag != 0 ? 1 : 0], chosen);
    StringTable::GetString(key, buffer, size);
}

int GetRecordCount(const int flag) {
    return StringTable::GetInt(kRecordSections[flag != 0 ? 1 : 0], kCountKey);
}

// A record's values are the short name at 0, the number at 1 and the text at 2. The short name is
// emptied here and filled only under the load-all setting, so a reused record does not keep an old
// one.
void GetNumberedRecord(const int n, const int flag, NumberedRecord& record) {
    const char* const section = kRecordSections[flag != 0 ? 1 : 0];
    char key[10];
    FormatKey(key, sizeof key, kRecordKeyFormat, n);
    record.value = StringTable::GetInt(section, key, 1);
    StringTable::GetText(section, key, record.text, sizeof record.text, 2);
    record.shortName[0] = '\0';
    if (State().loadAll != 0)
        StringTable::GetText(section, key, record.shortName, sizeof record.shortName, 0);
}

void GetPlayerColorName(const int player, char* buffer, const std::size_t size) {
    if (player < 0 || player >= kPlayerCount) {
        CopyText("", buffer, size);
        return;
    }
    char key[32];
    FormatKey(key, sizeof key, kPlayerColorKeyFormat, player);
    StringTable::GetString(key, buffer, size);
}

// The first source that knows the code wins, so the order matters: units, the colours code, seven
// further tables, the late fixed codes, then cliffs. A fixed code returns 1 even when its text is
// missing, because GetString then supplies the key as the name.
int CodeToDisplayName(const TypeCode code, char* buffer, const std::size_t size) {
    const auto fromTable = [&](const ObjectDataTableKind kind) {
        const ObjectDataTableInterface* const table = GetObjectDataTable(kind);
        return table != nullptr && table->GetName(code, buffer, size);
    };
    if (fromTable(ObjectDataTableKind::kUnit)) return 1;
    if (code == kColorsKey.code) {
        StringTable::GetString(kColorsKey.key, buffer, size);
        return 1;
    }
    for (const ObjectDataTableKind kind :
         {ObjectDataTableKind::kDoodad, ObjectDataTableKind::kDestructable, ObjectDataTableKind::kItem,
          ObjectDataTableKind::kAbility, ObjectDataTableKind::kUpgrade, ObjectDataTableKind::kWeather,
          ObjectDataTableKind::kTile}) {
        if (fromTable(kind)) return 1;
    }
    for (const FixedNameKey& fixed : kLateFixedKeys) {
        if (code != fixed.code) continue;
        StringTable::GetString(fixed.key, buffer, size);
        return 1;
    }
    return fromTable(ObjectDataTableKind::kCliff) ? 1 : 0;
}

// Both texts are resolved before the buffer is checked, so a missing reference is warned about
// even when there is nowhere to write. Each is held in its own array, so one that exceeds
// kGameTextSize is cut before formatting.
void FormatResolvedText(const char* format, const char* text1, const char* text2, char* buffer,
                        const std::size_t size) {
    char first[kGameTextSize];
    char second[kGameTextSize];
    ResolveStringReference(text1, first, sizeof first);
    ResolveStringReference(text2, second, sizeof second);
    if (buffer == nullptr || size == 0) return;
    support::StrPrintF(buffer, size, format != nullptr ? format : "", first, second);
}

void ExpandTextMarkup(const char* text, char* buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    std::size_t out = 0;
    const auto put = [&](const char c) {
        if (out + 1 < size) buffer[out++] = c;
    };
    const char* p = text != nullptr ? text : "";
    // Every step looks at the next character before it moves past it, so a code cut short by the
    // end of the text stops at the terminator.
    while (*p != '\0' && out + 1 < size) {
        if (*p == '|') {
            ++p;
            if (*p == '\0') break;
            const char kind = *p++;
            if (kind == 'c') {
                // Stops early at the terminator, so a colour code with fewer than 8 characters
                // left does not read past the text.
                for (int i = 0; i < 8 && *p != '\0'; ++i) ++p;
            } else if (kind == 'n') {
                put('\n');
            }
            continue;
        }
        if (*p != '<') {
            put(*p++);
            continue;
        }
        // <Code,Field> or <Code,Field,%>: a reference cut off by the end ends the output.
        ++p;
        std::string code;
        while (*p != '\0' && *p != ',') code += *p++;
        if (*p == '\0') break;
        ++p;
        std::string field;
        while (*p != '\0' && *p != ',' && *p != '>') field += *p++;
        if (*p == '\0') break;
        bool percent = false;
        if (*p == ',') {
            ++p;
            if (*p == '%') {
                percent = true;
                ++p;
                if (*p == '\0') break;  // cut off before its closing sign
                ++p;
            } else {
                while (*p != '\0' && *p != '>') ++p;
                if (*p == '\0') break;
                ++p;
            }
        } else {
            ++p;  // '>'
        }
        float value = GetObjectFieldValue(code.c_str(), field.c_str());
        // Scaled before truncation, so 0.25 prints 25; truncating first would print 0.
        if (percent) value *= kPercentFactor;
        char number[32];
        support::StrPrintF(number, sizeof number, "%d", TruncateToInteger(value));
        for (const char* d = number; *d != '\0'; ++d) put(*d);
    }
    buffer[out] = '\0';
}

// The length check comes first because the code is built from exactly four characters. The first
// table that has the field wins, even if it holds zero, so a result of 0 does not tell a stored
// zero from a miss.
float GetObjectFieldValue(const char* codeText, const char* fieldName) {
    if (codeText == nullptr || support::StrLength(codeText) != 4) return 0.0f;
    const TypeCode code = CodeFromString(codeText);
    for (const ObjectDataTableKind kind : {ObjectDataTableKind::kUnit, ObjectDataTableKind::kItem,
                                           ObjectDataTableKind::kUpgrade, ObjectDataTableKind::kAbility}) {
        const ObjectDataTableInterface* const table = GetObjectDataTable(kind);
        float value = 0.0f;
        if (table != nullptr && table->GetFieldValue(code, fieldName != nullptr ? fieldName : "", value)) {
            return value;
        }
    }
    return 0.0f;
}

// Resolves the text before looking in the set, so a reference and the plain text it leads to count
// as the same warning. With once at zero the set is neither read nor changed: the line is logged
// on every call and does not keep a later once-only warning quiet.
void WarnOnce(const char* text, const int once) {
    char line[kGameTextSize];
    ResolveStringReference(text, line, sizeof line);
    if (once != 0) {
        WarnedSet& warned = Warned();
        if (warned.Find(line) != nullptr) return;
        warned.Insert(line);
    }
    // The text goes in as an argument and not as the format, so percent signs in it are printed as
    // they are.
    LogMessageF(kWarningLevel, "%s", line);
}

void WarnFormatted(const char* format, const char* text1, const char* text2, const int once) {
    char line[kGameTextSize];
    FormatResolvedText(format, text1, text2, line, sizeof line);
    WarnOnce(line, once);
}

// Expands the format by hand, so a directive from the data cannot read arguments that were never
// passed. With the format "%s: %s 100%%", the argument text "Unit" and the text "abc", the line is
// "Unit: abc 100%". A third %s is dropped, and output beyond the line buffer is cut off.
void FormatAndWarnOnce(const char* formatKey, const char* argumentKey, const char* text, const int once) {
    char format[kGameTextSize];
    char argument[kGameTextSize];
    StringTable::GetString(formatKey, format, sizeof format);
    StringTable::GetString(argumentKey, argument, sizeof argument);
    const char* const arguments[2] = {argument, text != nullptr ? text : ""};
    char line[kGameTextSize];
    std::size_t out = 0;
    int next = 0;
    const auto put = [&](const char c) {
        if (out + 1 < sizeof line) line[out++] = c;
    };
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p == '%' && p[1] == '%') {
            put('%');
            ++p;
        } else if (*p == '%' && p[1] == 's') {
            if (next < 2) {
                for (const char* a = arguments[next]; *a != '\0'; ++a) put(*a);
            }
            ++next;
            ++p;
        } else {
            put(*p);
        }
    }
    line[out] = '\0';
    WarnOnce(line, once);
}

// Logs the remembered warnings again and leaves the set as it is; those given with once at zero
// were never stored and do not appear.
void ReplayWarnings() {
    for (const WarnedSet::Node* const node : Warned()) LogMessageF(kWarningLevel, "%s", node->Key());
}

// After this a warning that was given before is logged once more when it next occurs.
void ClearWarnOnceSet() {
    Warned().RemoveAll();
}

}  // namespace tessera
