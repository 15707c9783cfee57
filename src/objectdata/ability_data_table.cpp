/*
 * Answers questions about ability and upgrade types by combining the columns of a data file with
 * the types' profile texts. Ability reads first pick a profile section, the type's own or its base
 * ability's, and then read from that section. Upgrade reads use the type's own section and choose
 * a list entry or a key by level. The constructors register columns in list order, and the
 * numbered slots used by the getters depend on that order.
 */
#include "objectdata/ability_data_table.h"

#include <cstring>

#include "base/game_text.h"
#include "base/ini_registry.h"
#include "base/text_utilities.h"
#include "gfx/textures.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_text.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// Accepts null and empty paths, so callers can pass a failed lookup straight in. The test works by
// trying to load the texture, not by looking for a file.
bool TextureExists(const char* path) {
    return path != nullptr && path[0] != '\0' && LoadTextureByBaseName(path) != nullptr;
}

}  // namespace

// --- Ability table -----------------------------------------------------------------------------

AbilityDataTable::AbilityDataTable() : ObjectDataTable(names::kAbilityFile, names::kAbilityKeyColumn) {
    // The position in this list becomes the slot number, so reordering the names would shift what
    // kBaseSlot, kRaceSlot and kAreaSlot read.
    for (const char* const column : names::kAbilityColumns) AddField(column, 0);
}

TypeCode AbilityDataTable::GetBaseCode(const TypeCode code) const {
    char base[kTypeCodeTextSize];
    GetStringField(code, kBaseSlot, base, sizeof base);
    return CodeFromString(base);
}

// Goes back one step only: the base's own base is not tried. In the test data Acrt names Aroo as
// its base, so a key missing under Acrt is looked for under Aroo. A type that is its own base, or
// has none, stops after its own section.
TypeCode AbilityDataTable::KeySection(const TypeCode code, const char* key) const {
    if (profile_text::HasKey(code, key)) return code;
    const TypeCode base = GetBaseCode(code);
    if (base == code || base == 0) return 0;
    return profile_text::HasKey(base, key) ? base : 0;
}

bool AbilityDataTable::HasProfileKey(const TypeCode code, const char* key) const {
    return KeySection(code, key) != 0;
}

int AbilityDataTable::GetProfileString(const TypeCode code, const char* key, char* buffer,
                                       const std::size_t size, const int index) const {
    // Emptying the buffer first gives callers a terminated string even when no section has the
    // key. GetName and GetTooltip rely on this.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const TypeCode section = KeySection(code, key);
    if (section == 0) return 0;
    return profile_text::GetText(section, key, buffer, size, index);
}

std::int32_t AbilityDataTable::GetProfileInt(const TypeCode code, const char* key, const int index) const {
    const TypeCode section = KeySection(code, key);
    return section != 0 ? profile_text::GetInt(section, key, index) : 0;
}

bool AbilityDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    // The buffer is inspected below, so a null or zero-sized one has to be turned away first.
    if (buffer == nullptr || size == 0) return false;
    GetProfileString(code, names::kNameKey, buffer, size, 0);
    // No name in either section: the text is built from a translated word and the code itself, as
    // in "Ability (Aano)".
    if (buffer[0] == '\0') {
        char word[kGameTextSize];
        StringTable::GetString(names::kAbilityUnnamedKey, word, sizeof word);
        support::StrPrintF(buffer, size, names::kAbilityUnnamedFormat, word, CodeChars(code).c_str());
    }
    char suffix[kGameTextSize];
    // The suffix is resolved separately from the name, so the two may come from different
    // sections. It is also added to a fallback name.
    if (GetProfileString(code, names::kNameSuffixKey, suffix, sizeof suffix, 0) != 0) {
        AppendNameSuffix(buffer, size, suffix);
    }
    // The result tells whether the code has a row, not whether a name was found; the buffer is
    // filled in both cases.
    return HasCode(code, 0);
}

void AbilityDataTable::GetIconPath(const TypeCode code, char* buffer, const std::size_t size) const {
    // The choice is made on the key's presence, not on its text. The alternative key is therefore
    // not tried when the icon key exists but names no texture.
    if (!HasProfileKey(code, names::kIconKey)) {
        GetProfileString(code, names::kAbilityIconAltKey, buffer, size, 0);
        return;
    }
    GetProfileString(code, names::kIconKey, buffer, size, 0);
    if (TextureExists(buffer)) return;
    // An icon that is no texture may be the name of an interface setting that holds one.
    const char* const alias = GetIniRegistry().Lookup(buffer, nullptr);
    // If the setting is missing or names no texture either, the buffer keeps the text of the icon
    // key.
    if (TextureExists(alias)) support::StrCopy(buffer, alias, size);
}

void AbilityDataTable::GetTooltip(const TypeCode code, char* buffer, const std::size_t size) const {
    char scratch[names::kTooltipScratchSize];
    // The description stands in only when the tooltip key is found in neither the own nor the
    // base's section. With both keys missing, scratch is empty and the expansion still gets valid
    // input.
    if (GetProfileString(code, names::kTooltipKey, scratch, sizeof scratch, 0) == 0) {
        GetProfileString(code, names::kDescriptionKey, scratch, sizeof scratch, 0);
    }
    ExpandTextMarkup(scratch, buffer, size);
}

void AbilityDataTable::GetText3(const TypeCode code, char* buffer, const std::size_t size) const {
    GetProfileString(code, names::kAbilityTextKeys[0], buffer, size, 0);
}

void AbilityDataTable::GetText6Or3(const TypeCode code, char* buffer, const std::size_t size) const {
    // The later key wins and the first one is the fallback. Each of the two reads runs its own
    // base lookup, so the base's later key is preferred to the type's own first key.
    if (GetProfileString(code, names::kAbilityTextKeys[3], buffer, size, 0) != 0) return;
    GetText3(code, buffer, size);
}

void AbilityDataTable::GetText5Or4(const TypeCode code, char* buffer, const std::size_t size) const {
    if (GetProfileString(code, names::kAbilityTextKeys[2], buffer, size, 0) != 0) return;
    GetProfileString(code, names::kAbilityTextKeys[1], buffer, size, 0);
}

bool AbilityDataTable::HasKey4Or5(const TypeCode code) const {
    return HasProfileKey(code, names::kAbilityTextKeys[1]) || HasProfileKey(code, names::kAbilityTextKeys[2]);
}

// The two list entries are the column and the row: entries 2 and 1 give 2 + 3 x 1 = 5. Without the
// key both reads give 0, so the position is 0.
std::int32_t AbilityDataTable::GetButtonPosition(const TypeCode code) const {
    return GetProfileInt(code, names::kAbilityButtonKey, 0) +
           3 * GetProfileInt(code, names::kAbilityButtonKey, 1);
}

float AbilityDataTable::GetAbglOrAbgsFloat(const bool large) const {
    return GetFloatField9(CodeFromString(names::kGoldMineAbilities[large ? 1 : 0]));
}

bool AbilityDataTable::GetCategoryText(const TypeCode code, char* buffer, const std::size_t size) const {
    // Cleared before the row check, so an unknown code leaves an empty text along with the false
    // result. A row whose race text is empty still returns true.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    if (!HasCode(code, 0)) return false;
    GetStringField4(code, buffer, size);
    return true;
}

// --- Upgrade table -----------------------------------------------------------------------------

UpgradeDataTable::UpgradeDataTable() : ObjectDataTable(names::kUpgradeFile, names::kUpgradeKeyColumn) {
    for (const char* const column : names::kUpgradeColumns) AddField(column, 0);
}

// Searches two name lists in turn. A match in the first list returns its position, and the first
// name of the second list continues that numbering.
int UpgradeDataTable::GetRaceIndex(const TypeCode code) const {
    char race[kGameTextSize];
    GetStringField(code, 2, race, sizeof race);
    for (int i = 0; i < names::kRaceCount; ++i) {
        if (TextEquals(race, names::kRaceNames[i], false)) return i;
    }
    if (TextEquals(race, names::kFurtherRaceNames[0], false)) return names::kRaceCount;
    // Starts at 1 because entry 0 was handled just above; the remaining names all share one index.
    for (int i = 1; i < names::kFurtherRaceCount; ++i) {
        if (TextEquals(race, names::kFurtherRaceNames[i], false)) return 6;
    }
    return -2;
}

bool UpgradeDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    // Level index 0 picks the first list entry. Unlike the ability table, no fallback name is
    // made, and the result reports only whether the row exists.
    GetName(code, 0, buffer, size);
    return HasCode(code, 0);
}

void UpgradeDataTable::GetName(const TypeCode code, const int levelIndex, char* buffer,
                               const std::size_t size) const {
    profile_text::GetText(code, names::kNameKey, buffer, size, levelIndex);
}

void UpgradeDataTable::GetTooltip(const TypeCode code, const int levelIndex, char* buffer,
                                  const std::size_t size) const {
    char scratch[names::kTooltipScratchSize];
    profile_text::GetText(code, names::kDescriptionKey, scratch, sizeof scratch, levelIndex);
    ExpandTextMarkup(scratch, buffer, size);
}

void UpgradeDataTable::GetIconPath(const TypeCode code, const int levelIndex, char* buffer,
                                   const std::size_t size) const {
    profile_text::GetText(code, names::kIconKey, buffer, size, levelIndex);
}

void UpgradeDataTable::FormatLevelKey(const int level, char* buffer, const std::size_t size) {
    // Starts empty so that level 0 yields the bare key, "Effect" in the test, while higher levels
    // get their number through the suffix format.
    char suffix[10] = "";
    if (level > 0) support::StrPrintF(suffix, sizeof suffix, names::kUpgradeLevelSuffixFormat, level);
    support::StrPrintF(buffer, size, names::kUpgradeLevelKeyFormat, suffix);
}

bool UpgradeDataTable::HasLevelKey(const TypeCode code, const int level) const {
    // Levels count from 0, so a level count of 2 admits levels 0 and 1. The check comes first
    // because a key may exist beyond the count and must not be reported.
    if (level >= profile_text::GetInt(code, names::kUpgradeLevelCountKey, 0)) return false;
    char key[64];
    FormatLevelKey(level, key, sizeof key);
    return profile_text::CountValues(code, key) >= 1;
}

TypeCode UpgradeDataTable::GetLevelCode(const TypeCode code, const int level, const int index) const {
    char key[64];
    FormatLevelKey(level, key, sizeof key);
    char entry[kTypeCodeTextSize];
    // The level count is not consulted here: any level whose key has the entry gives a code. The
    // early return keeps a missing entry from being packed.
    if (profile_text::GetText(code, key, entry, sizeof entry, index) == 0) return 0;
    return CodeFromString(entry);
}

}  // namespace tessera
