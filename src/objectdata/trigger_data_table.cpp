/*
 * Reads the trigger vocabulary out of the game text once, at construction, and answers lookups
 * from memory afterwards. The constructor walks the sections by key; the static callbacks get the
 * table back through the user pointer and read a key's values by index through StringTable.
 * Sections build on earlier ones, so the order of the walks matters. Entries are appended as they
 * are read, and their position is the index that the getters take and the Find methods return.
 */
#include "objectdata/trigger_data_table.h"

#include <string>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// Value `index` of a key, cut to a field of `fieldSize` characters with its terminator; empty when
// the key or the value is missing.
std::string Value(const char* section, const char* key, const int index, const std::size_t fieldSize) {
    // Zeroed first, so the text is a valid empty string even if nothing is written to it.
    char text[kGameTextSize] = {};
    StringTable::GetText(section, key, text, sizeof text, index);
    // One character is left for the terminator: a field of 40 keeps 39. Passing kGameTextSize cuts
    // nothing more, as the buffer itself holds no longer text.
    return std::string(text).substr(0, fieldSize - 1);
}

// Applies the same limit as Value to a text already at hand, with null taken as empty.
std::string Cut(const char* text, const std::size_t fieldSize) {
    return std::string(text != nullptr ? text : "").substr(0, fieldSize - 1);
}

// A key of one of a function's optional values, made from its name.
std::string SuffixKey(const char* format, const std::string& name) {
    // The format has to take exactly one string, the function's name.
    char key[kGameTextSize];
    support::StrPrintF(key, sizeof key, format, name.c_str());
    return key;
}

// The bounded compare of names: the whole text within the field.
template <typename Entry>
bool SameName(const Entry& entry, const char* name) {
    return name != nullptr && support::StrCompare(entry.name.c_str(), name, Entry::kNameSize) == 0;
}

// Scans in reading order, so of two entries with one name the earlier is found and the later can
// be reached by index alone. Works for any entry type with a name and a kNameSize. A null name
// matches nothing and gives -1.
template <typename Entry>
int FindByName(const std::vector<Entry>& entries, const char* name) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameName(entries[i], name)) return static_cast<int>(i);
    }
    return -1;
}

// A default or limit value that starts with the skip prefix (or is empty) is unset.
bool IsSet(const std::string& value) {
    return !value.empty() && value[0] != names::kTriggerSkipPrefix;
}

}  // namespace

TriggerDataTable::TriggerDataTable() {
    StringTable::ForEachKey(names::kTriggerCategorySection, AddCategory, this);
    StringTable::ForEachKey(names::kTriggerTypeSection, AddType, this);
    // AddPreset looks its type up in types_, so reading presets before types would report and drop
    // them all.
    StringTable::ForEachKey(names::kTriggerPresetSection, AddPreset, this);
    // The callback receives just the table pointer, so the current kind travels in a member. After
    // the loop it equals kKindCount, which is no valid kind, so AddFunction must not run outside
    // this loop. Categories are already read by now, as functions store their index.
    for (loadingKind_ = 0; loadingKind_ < kKindCount; ++loadingKind_)
        StringTable::ForEachKey(names::kTriggerDefinitionSections[loadingKind_], AddFunction, this);
    // The result is not used: a mismatch brings up a message but does not stop the construction.
    Validate();
}

void TriggerDataTable::AddCategory(const char* key, const char*, void* user) {
    auto* const table = static_cast<TriggerDataTable*>(user);
    const char* const section = names::kTriggerCategorySection;
    TriggerFunctionCategory category;
    category.name = Cut(key, TriggerFunctionCategory::kNameSize);
    category.displayName = Value(section, key, 0, TriggerFunctionCategory::kDisplayNameSize);
    category.secondText = Value(section, key, 1, TriggerFunctionCategory::kTextSize);
    // The flag is stored the other way round: 0 in the text makes the category a prefix, another
    // number does not.
    category.shownAsPrefix = StringTable::GetInt(section, key, 2) == 0 ? 1 : 0;
    table->categories_.push_back(std::move(category));
}

void TriggerDataTable::AddType(const char* key, const char*, void* user) {
    auto* const table = static_cast<TriggerDataTable*>(user);
    const char* const section = names::kTriggerTypeSection;
    TriggerTypeDef type;
    type.name = Cut(key, TriggerTypeDef::kNameSize);
    type.firstNumber = StringTable::GetInt(section, key, 0);
    type.secondNumber = StringTable::GetInt(section, key, 1);
    type.displayName = Value(section, key, 2, TriggerTypeDef::kDisplayNameSize);
    type.thirdText = Value(section, key, 3, TriggerTypeDef::kThirdTextSize);
    // This text comes from a separate section under the same key. When it is missing there, it
    // stays empty and GetTypeSecondText returns null.
    type.secondText = Value(names::kTriggerTypeDisplaySection, key, 0, TriggerTypeDef::kSecondTextSize);
    table->types_.push_back(std::move(type));
}

void TriggerDataTable::AddPreset(const char* key, const char*, void* user) {
    auto* const table = static_cast<TriggerDataTable*>(user);
    const char* const section = names::kTriggerPresetSection;
    const std::string typeName = Value(section, key, 0, kGameTextSize);
    int type = -1;
    // On a miss FindType sets type to -1, which would be a bad index into types_ below, hence the
    // early return.
    if (!table->FindType(typeName.c_str(), type)) {
        ShowFormattedMessage(names::kTriggerPresetMessageFormat, names::kTriggerPresetTypeMissingKey,
                             typeName.c_str());
        return;
    }
    TriggerPresetDef preset;
    preset.name = Cut(key, TriggerPresetDef::kNameSize);
    preset.firstText = Value(section, key, 1, TriggerPresetDef::kFirstTextSize);
    preset.secondText = Value(section, key, 2, TriggerPresetDef::kSecondTextSize);
    // Presets are stored inside their type, so their indices count from 0 in each type and two
    // types may use the same preset name.
    table->types_[static_cast<std::size_t>(type)].presets.push_back(std::move(preset));
}

void TriggerDataTable::AddFunction(const char* key, const char*, void* user) {
    // A function's category, defaults and limits sit in the same section as the function itself;
    // without this test their keys would be loaded as functions too.
    if (key == nullptr || key[0] == names::kTriggerSkipPrefix) return;
    auto* const table = static_cast<TriggerDataTable*>(user);
    table->LoadFunction(table->loadingKind_, key);
}

// Puts one function together from two sections, the definition for arguments and optional values
// and the display section for names and phrase, and appends it when complete. kind indexes the
// section arrays unchecked and must be 0 to 3.
void TriggerDataTable::LoadFunction(const int kind, const char* key) {
    const char* const definitions = names::kTriggerDefinitionSections[kind];
    const char* const display = names::kTriggerDisplaySections[kind];
    TriggerFunctionDef function;
    function.name = Cut(key, TriggerFunctionDef::kNameSize);

    // A call's first two values are its kind value and its result type.
    int skipped = 0;
    if (kind == kCallKind) {
        function.kindValue = StringTable::GetInt(definitions, key, 0);
        function.resultType = Value(definitions, key, 1, TriggerFunctionDef::kResultTypeSize);
        skipped = 2;
    }
    // A call with four values has 4 - 2 = 2 arguments, read from values 2 and 3. An action with
    // the same four values has four arguments.
    int count = StringTable::CountValues(definitions, key) - skipped;
    // A call with a single value would come to -1, which the cast in resize would turn into a huge
    // size.
    if (count < 0) count = 0;
    // A lone value is either one argument's type or the text that stands for no arguments, and its
    // wording alone tells which.
    if (count == 1 && Value(definitions, key, skipped, kGameTextSize) == names::kTriggerNoArgumentText)
        count = 0;
    // Sized up front, because the defaults and limits below write into the arguments by index.
    function.arguments.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        function.arguments[static_cast<std::size_t>(i)].typeName =
            Value(definitions, key, i + skipped, TriggerArgDef::kTypeNameSize);

    const std::string extraKey = SuffixKey(names::kTriggerExtraKeyFormat, function.name);
    if (StringTable::HasKey(definitions, extraKey.c_str()))
        function.extraText = Value(definitions, extraKey.c_str(), 0, TriggerFunctionDef::kExtraTextSize);
    const std::string categoryKey = SuffixKey(names::kTriggerCategoryKeyFormat, function.name);
    // An unknown category name gives -1, the same as a function without this key, and is not
    // reported.
    if (StringTable::HasKey(definitions, categoryKey.c_str()))
        function.category = FindCategory(Value(definitions, categoryKey.c_str(), 0, kGameTextSize).c_str());

    const std::string defaultsKey = SuffixKey(names::kTriggerDefaultsKeyFormat, function.name);
    if (StringTable::HasKey(definitions, defaultsKey.c_str())) {
        for (int i = 0; i < count; ++i) {
            const std::string value = Value(definitions, defaultsKey.c_str(), i, TriggerArgDef::kDefaultSize);
            // Values are matched by position, so an unset one still holds its place: a skipped
            // first default leaves the second with argument 1.
            if (IsSet(value)) function.arguments[static_cast<std::size_t>(i)].defaultText = value;
        }
    }
    const std::string limitsKey = SuffixKey(names::kTriggerLimitsKeyFormat, function.name);
    if (StringTable::HasKey(definitions, limitsKey.c_str())) {
        for (int i = 0; i < count; ++i) {
            TriggerArgDef& argument = function.arguments[static_cast<std::size_t>(i)];
            // Limits come in pairs: argument 0 uses values 0 and 1, argument 2 uses 4 and 5. A
            // pair that is missing reads as empty and stays unset.
            const std::string low = Value(definitions, limitsKey.c_str(), 2 * i, kGameTextSize);
            const std::string high = Value(definitions, limitsKey.c_str(), 2 * i + 1, kGameTextSize);
            if (IsSet(low)) {
                // The flag is needed because 0 is a possible limit and could not be told from none
                // by the number.
                argument.hasMinimum = 1;
                argument.minimum = support::TextToFloat(low.c_str());
            }
            if (IsSet(high)) {
                argument.hasMaximum = 1;
                argument.maximum = support::TextToFloat(high.c_str());
            }
        }
    }

    function.displayName = Value(display, key, 0, TriggerFunctionDef::kDisplayNameSize);
    const std::string descriptionKey = function.name + names::kTriggerDescriptionSuffix;
    function.description = Value(display, descriptionKey.c_str(), 0, TriggerFunctionDef::kDescriptionSize);
    // Value 0 is the display name read above, so the phrase starts at value 1 and its part i comes
    // from value i + 1. Empty values are kept as plain parts, which holds that numbering.
    const int parts = StringTable::CountValues(display, key);
    for (int v = 1; v < parts; ++v) {
        TriggerPhrasePart part;
        std::string text = Value(display, key, v, kGameTextSize);
        if (!text.empty() && text[0] == names::kTriggerArgumentMarker) {
            part.isArgument = 1;
            text.erase(0, 1);
        }
        // Cut after the marker is gone, so an argument part may keep as many characters as a plain
        // one.
        part.text = text.substr(0, TriggerPhrasePart::kTextSize - 1);
        function.phrase.push_back(std::move(part));
    }
    functions_[static_cast<std::size_t>(kind)].push_back(std::move(function));
}

// Compares the counts alone: two arguments and one marked part fail, while parts in another order
// than the arguments pass. It goes on after a mismatch, so one run reports them all.
bool TriggerDataTable::Validate() const {
    bool allMatch = true;
    for (int kind = 0; kind < kKindCount; ++kind) {
        for (const TriggerFunctionDef& function : functions_[static_cast<std::size_t>(kind)]) {
            int argumentParts = 0;
            for (const TriggerPhrasePart& part : function.phrase)
                argumentParts += part.isArgument != 0 ? 1 : 0;
            const auto arguments = static_cast<int>(function.arguments.size());
            if (argumentParts == arguments) continue;
            allMatch = false;
            char title[kGameTextSize];
            char label[kGameTextSize];
            StringTable::GetString(names::kTriggerMismatchTitleKey, title, sizeof title);
            StringTable::GetString(names::kTriggerMismatchLabelKey, label, sizeof label);
            // Twice the usual size, as the title and the label may each fill a whole text buffer.
            char text[2 * kGameTextSize];
            support::StrPrintF(text, sizeof text, names::kTriggerMismatchFormat, title,
                               names::kTriggerDefinitionSections[kind], function.name.c_str(), label,
                               arguments, argumentParts);
            ShowMessageText(text, nullptr);
        }
    }
    return allMatch;
}

int TriggerDataTable::FindCategory(const char* name) const {
    return FindByName(categories_, name);
}

void TriggerDataTable::GetCategoryPrefix(const int n, char* out, const std::size_t size) const {
    // Emptied before the checks, so the early return leaves a valid empty string.
    support::StrCopy(out, "", size);
    // The range test has to come first, since IsCategoryPrefix indexes without checking. It lets a
    // function's category of -1 be passed straight in.
    if (n < 0 || n >= GetCategoryCount() || !IsCategoryPrefix(n)) return;
    const std::string& name = GetCategory(n).displayName;
    support::StrCopy(out, name.c_str(), size);
    if (!name.empty()) support::StrAppend(out, names::kTriggerCategorySeparator, size);
}

// The pointer refers to the table's own string and lasts as long as the table, since types do not
// change after construction.
const char* TriggerDataTable::GetTypeSecondText(const int n) const {
    const std::string& text = GetTypeEntry(n).secondText;
    return text.empty() ? nullptr : text.c_str();
}

// Overwrites index even on failure, with -1, so a caller's earlier value is lost.
bool TriggerDataTable::FindType(const char* name, int& index) const {
    index = FindByName(types_, name);
    return index >= 0;
}

// Just the name may be unknown; type itself is used unchecked and must be a valid index, such as
// one from FindType.
bool TriggerDataTable::FindPreset(const int type, const char* name, int& index) const {
    index = FindByName(GetTypeEntry(type).presets, name);
    return index >= 0;
}

int TriggerDataTable::GetFunctionCount(const int k) const {
    return k >= 0 && k < kKindCount ? static_cast<int>(functions_[static_cast<std::size_t>(k)].size()) : 0;
}

// The kind is tested before the function is fetched, so for the other kinds n is not looked at.
const char* TriggerDataTable::GetFunctionResultType(const int k, const int n) const {
    return k == kCallKind ? Function(k, n).resultType.c_str() : nullptr;
}

std::int32_t TriggerDataTable::GetFunctionKindValue(const int k, const int n) const {
    return k == kCallKind ? Function(k, n).kindValue : 0;
}

// Leaves out untouched when there is no minimum, so a caller can put its own fallback there first.
bool TriggerDataTable::GetArgumentMinimum(const int k, const int n, const int i, float& out) const {
    const TriggerArgDef& argument = Argument(k, n, i);
    if (argument.hasMinimum == 0) return false;
    out = argument.minimum;
    return true;
}

// Independent of the minimum: an argument may have either limit without the other.
bool TriggerDataTable::GetArgumentMaximum(const int k, const int n, const int i, float& out) const {
    const TriggerArgDef& argument = Argument(k, n, i);
    if (argument.hasMaximum == 0) return false;
    out = argument.maximum;
    return true;
}

bool TriggerDataTable::FindEntry(const int k, const char* name, int& index) const {
    // A kind out of range is treated as a name not found, without touching functions_.
    index = k >= 0 && k < kKindCount ? FindByName(functions_[static_cast<std::size_t>(k)], name) : -1;
    return index >= 0;
}

// Not to be confused with the one-argument overload, which returns a category's second text. This
// one ignores the code and leaves an empty string beside the false.
bool TriggerDataTable::GetCategoryText(TypeCode, char* buffer, const std::size_t size) const {
    support::StrCopy(buffer, "", size);
    return false;
}

// The same number for all codes, so sorting by it leaves them equal.
std::int32_t TriggerDataTable::GetSortInteger(TypeCode) const {
    return 0;
}

bool TriggerDataTable::GetName(TypeCode, char* buffer, const std::size_t size) const {
    support::StrCopy(buffer, "", size);
    return false;
}

}  // namespace tessera
