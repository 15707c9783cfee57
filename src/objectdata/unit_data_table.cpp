/*
 * Answers questions about a unit type by its code from two kinds of source: numbered column slots
 * of the unit files and keyed profile texts, both read through inherited accessors. The class adds
 * no data members of its own, so once the constructor has registered files and columns the queries
 * can be called in any order. Small helpers (ListEntry, HeroCost, GetFileSlot, HasWord) do the
 * parsing, and the public methods choose the slot or key. The ability tests also consult the
 * ability table, and the random picks combine race, building flag, level and tileset in one scan
 * over the types. A zero code stands for "none" in the methods that return one.
 */
#include "objectdata/unit_data_table.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "base/game_text.h"
#include "base/text_utilities.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {
// The column of the game's building footprints.
constexpr const char* kPathTextureColumn = "pathTexture";
}  // namespace

// File 0 goes to the base constructor, which is why the loop starts at 1. The columns are added
// with a slot count per file, so the file list, those counts and the column order have to change
// together.
UnitDataTable::UnitDataTable()
    : ChangeAwareDataTable(names::kUnitFiles[0], names::kUnitKeyColumn, true, names::kUnitColumns,
                           names::kUnitSlotCount, kCategorySlot) {
    for (int file = 1; file < names::kUnitFileCount; ++file) AddFile(names::kUnitFiles[file]);
    AddFields(names::kUnitColumns, names::kUnitSlotsPerFile, names::kUnitFileCount);
}

// --- Texts ---------------------------------------------------------------------------------------

bool UnitDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return false;
    if (GetBoolField(code, kUseNameListSlot) && CountNameListEntries(code) >= 1) {
        GetNameListEntry(code, 0, buffer, size);
    } else {
        GetProfileString(code, names::kNameKey, buffer, size, 0);
    }
    // The suffix is read into its own buffer and added last, so it applies to names from either
    // source.
    char suffix[kGameTextSize];
    if (GetProfileString(code, names::kNameSuffixKey, suffix, sizeof suffix, 0) != 0) {
        AppendNameSuffix(buffer, size, suffix);
    }
    return HasType(code, true);
}

// The format joins the column's text and the model extension, so kfot gives
// units\kindred\footman.model in the tests.
void UnitDataTable::GetModelPath(const TypeCode code, char* buffer, const std::size_t size) const {
    char file[kGameTextSize];
    GetStringField(code, kModelSlot, file, sizeof file);
    support::StrPrintF(buffer, size, names::kModelPathFormat, file, names::kModelExtension);
}

void UnitDataTable::GetIconPath(const TypeCode code, char* buffer, const std::size_t size) const {
    GetProfileString(code, names::kIconKey, buffer, size, 0);
}

// The second key is tried only when the first yields nothing. The raw text needs a scratch buffer
// because the markup is expanded from it into the caller's buffer.
void UnitDataTable::GetTooltip(const TypeCode code, char* buffer, const std::size_t size) const {
    char scratch[names::kTooltipScratchSize];
    if (GetProfileString(code, names::kTooltipKey, scratch, sizeof scratch, 0) == 0) {
        GetProfileString(code, names::kTooltipSecondKey, scratch, sizeof scratch, 0);
    }
    ExpandTextMarkup(scratch, buffer, size);
}

// Units show their size label, buildings a text chosen by race and footprint. On 0 the caller's
// buffer is left untouched.
int UnitDataTable::GetRaceSizeText(const TypeCode code, char* buffer, const std::size_t size,
                                   const bool rooted) const {
    if (!IsBuilding(code)) {
        char label[kGameTextSize];
        GetStringField(code, kSizeLabelSlot, label, sizeof label);
        support::StrPrintF(buffer, size, names::kRaceSizeFormat, label);
        return 1;
    }
    const int race = GetRaceIndex(code);
    // Rejects both -1 (no known race) and the index shared by the further races, since the
    // building texts have rows for the main races only.
    if (race < 0 || race >= names::kRaceCount) return 0;
    const bool large = GetFloatField(code, kFootprintSlot) > names::kLargeFootprintThreshold;
    const char* text = names::kBuildingSizeTexts[race][large ? 1 : 0];
    // The rooted text replaces both the small and the large one, whatever the footprint.
    if (race == 3 && rooted) text = names::kHollowRootedText;
    support::StrCopy(buffer, text, size);
    return 1;
}

int UnitDataTable::CountNameListEntries(const TypeCode code) const {
    return CountProfileValues(code, names::kUnitNameListKey);
}
void UnitDataTable::GetNameListEntry(const TypeCode code, const int index, char* buffer,
                                     const std::size_t size) const {
    GetProfileString(code, names::kUnitNameListKey, buffer, size, index);
}
int UnitDataTable::CountSecondListEntries(const TypeCode code) const {
    return CountProfileValues(code, names::kUnitSecondListKey);
}
void UnitDataTable::GetSecondListEntry(const TypeCode code, const int index, char* buffer,
                                       const std::size_t size) const {
    GetProfileString(code, names::kUnitSecondListKey, buffer, size, index);
}

// A list number out of range counts as an empty list, which keeps it from indexing past the key
// table and lets callers loop over the result without a check.
int UnitDataTable::CountListCodes(const TypeCode code, const int list) const {
    if (list < 0 || list >= names::kUnitCodeListCount) return 0;
    return CountProfileValues(code, names::kUnitCodeListKeys[list]);
}

TypeCode UnitDataTable::GetListCodeAt(const TypeCode code, const int list, const int n) const {
    if (list < 0 || list >= names::kUnitCodeListCount) return 0;
    char entry[kTypeCodeTextSize];
    GetProfileString(code, names::kUnitCodeListKeys[list], entry, sizeof entry, n);
    return CodeFromString(entry);
}

// Walks the types in table order and, for each, the entries of the chosen list, so the earliest
// type wins when several list the code. Every entry is read from the profile again, which makes
// this a costly search to repeat.
TypeCode UnitDataTable::FindTypeListing(const TypeCode code, const int list) const {
    const int count = CountTypes(true);
    for (int i = 0; i < count; ++i) {
        const TypeCode type = GetCodeAt(i);
        const int entries = CountListCodes(type, list);
        for (int n = 0; n < entries; ++n) {
            if (GetListCodeAt(type, list, n) == code) return type;
        }
    }
    return 0;
}

// --- Tests and values ----------------------------------------------------------------------------

int UnitDataTable::GetRaceIndex(const TypeCode code) const {
    char race[kGameTextSize];
    GetStringField(code, kRaceSlot, race, sizeof race);
    for (int i = 0; i < names::kRaceCount; ++i) {
        if (TextEquals(race, names::kRaceNames[i], false)) return i;
    }
    for (const char* const further : names::kFurtherRaceNames) {
        if (TextEquals(race, further, false)) return names::kOtherRaceIndex;
    }
    return -1;
}

bool UnitDataTable::IsOtherRace(const TypeCode code) const {
    return GetRaceIndex(code) == names::kOtherRaceIndex;
}

// Reads the race text directly because GetRaceIndex gives the same number for all further races.
// The comparison here is exact, including case.
bool UnitDataTable::IsThirdFurtherRace(const TypeCode code) const {
    char race[kGameTextSize];
    GetStringField(code, kRaceSlot, race, sizeof race);
    return std::strcmp(race, names::kFurtherRaceNames[2]) == 0;
}

// Plain cost plus factor times (base + per-level amount × (level - 1)). With plain 400, base 10,
// 2.75 per level and factor 3, level 2 has a bracket of 12.75, cut to 12, and costs 400 + 36 =
// 436. Multiplying before the cut would give 438.
std::int32_t UnitDataTable::HeroCost(const TypeCode code, const int level, const int baseSlot,
                                     const int levelSlot, const int plainSlot, const char* factorKey) const {
    std::int32_t cost = GetIntField(code, plainSlot);
    // Other units pay the plain cost at every level; the hero columns and the factor are not read
    // for them.
    if (!IsHeroCode(code)) return cost;
    // The bracket is truncated to an integer before the factor multiplies it.
    const float bracket = static_cast<float>(level - 1) * GetFloatField(code, levelSlot) +
                          static_cast<float>(GetIntField(code, baseSlot));
    const auto term = static_cast<std::int32_t>(bracket);
    const std::int32_t factor = StringTable::GetInt(names::kHeroCostSection, factorKey);
    return cost + factor * term;
}

std::int32_t UnitDataTable::GetGoldCost(const TypeCode code, const int level) const {
    return HeroCost(code, level, kHeroGoldBaseSlot, kHeroGoldLevelSlot, kGoldSlot, names::kHeroGoldFactorKey);
}

std::int32_t UnitDataTable::GetLumberCost(const TypeCode code, const int level) const {
    return HeroCost(code, level, kHeroLumberBaseSlot, kHeroLumberLevelSlot, kLumberSlot,
                    names::kHeroLumberFactorKey);
}

// Relies on the other two tint columns following the red one directly in the column list.
std::uint32_t UnitDataTable::GetTintColor(const TypeCode code) const {
    return GetColorFields(code, kTintRedSlot, kTintRedSlot + 1, kTintRedSlot + 2, -1);
}

// Returns the k-th code in a separated list cell, or 0 when k is out of range or the cell has
// fewer entries. The cell is copied and parsed on each call.
TypeCode UnitDataTable::ListEntry(const TypeCode code, const int slot, const int k, const int limit) const {
    if (k < 0 || k >= limit) return 0;
    char text[names::kListCellSize];
    GetStringField(code, slot, text, sizeof text);
    const char* p = text;
    // Each separator moves on by exactly one position, so two in a row leave an empty position
    // between them instead of being merged. This keeps the later positions stable.
    for (int i = 0; i < k; ++i) {
        p = std::strpbrk(p, names::kListSeparators);
        if (p == nullptr) return 0;
        ++p;
    }
    char token[names::kListTokenSize];
    std::size_t length = std::strcspn(p, names::kListSeparators);
    // A token longer than the buffer is cut, leaving room for the terminator written below.
    if (length >= sizeof token) length = sizeof token - 1;
    std::memcpy(token, p, length);
    token[length] = '\0';
    return CodeFromString(token);
}

TypeCode UnitDataTable::GetListCode(const TypeCode code, const int k) const {
    // A cell of this size cannot hold more entries than it has characters, so the limit never
    // hides an entry; it only bounds k.
    return ListEntry(code, kAbilityListSlot, k, names::kListCellSize);
}

TypeCode UnitDataTable::GetHeroListCode(const TypeCode code, const int k) const {
    return ListEntry(code, kHeroAbilityListSlot, k, names::kHeroListLimit);
}

namespace {

// Accepts the entry itself or an ability whose base is the wanted one. The check for 0 keeps empty
// list positions out of the base lookup, and without an ability table only direct matches count.
bool MatchesAbility(const TypeCode entry, const TypeCode ability) {
    if (entry == ability) return true;
    const AbilityDataTable* const abilities = GetAbilityDataTable();
    return abilities != nullptr && entry != 0 && abilities->GetBaseCode(entry) == ability;
}

}  // namespace

bool UnitDataTable::HasAbility(const TypeCode code, const TypeCode ability) const {
    // Has no limit of its own: it ends at the first zero code, which ListEntry returns at the
    // latest when k reaches its limit. Entries behind an empty position are therefore not seen.
    for (int k = 0;; ++k) {
        const TypeCode entry = GetListCode(code, k);
        if (entry == 0) return false;
        if (MatchesAbility(entry, ability)) return true;
    }
}

bool UnitDataTable::HasHeroAbility(const TypeCode code, const TypeCode ability) const {
    // Unlike the plain list, every hero position up to the limit is examined, so an empty one does
    // not hide those after it.
    for (int k = 0; k < names::kHeroListLimit; ++k) {
        if (MatchesAbility(GetHeroListCode(code, k), ability)) return true;
    }
    return false;
}

bool UnitDataTable::HasAnyAbility(const TypeCode code, const TypeCode ability) const {
    return HasAbility(code, ability) || HasHeroAbility(code, ability);
}

// An asterisk in the column allows every tileset; otherwise the given letter has to appear in it.
bool UnitDataTable::IsAllowedOnTileset(const TypeCode code, const char letter) const {
    return StringFieldHasChar(code, kTilesetSlot, '*') || StringFieldHasChar(code, kTilesetSlot, letter);
}

// Collects the non-building types of the shared further-race index that are flagged for random use
// and match the exact level and the tileset, then draws one. With no candidate the result is 0.
TypeCode UnitDataTable::PickRandomUnit(const std::int32_t level, const char letter) const {
    std::vector<TypeCode> candidates;
    const int count = CountTypes(true);
    for (int i = 0; i < count; ++i) {
        const TypeCode code = GetCodeAt(i);
        if (IsOtherRace(code) && !IsBuilding(code) && GetBoolField(code, kRandomNeutralSlot) &&
            GetLevel(code) == level && IsAllowedOnTileset(code, letter)) {
            candidates.push_back(code);
        }
    }
    return PickRandomCode(candidates);
}

TypeCode UnitDataTable::PickRandomBuilding(const char letter) const {
    std::vector<TypeCode> candidates;
    const int count = CountTypes(true);
    for (int i = 0; i < count; ++i) {
        const TypeCode code = GetCodeAt(i);
        // The random flag must be clear here, the reverse of PickRandomUnit, and the neutral
        // building flag set. Level plays no part.
        if (IsOtherRace(code) && IsBuilding(code) && !GetBoolField(code, kRandomNeutralSlot) &&
            GetBoolField(code, kNeutralBuildingSlot) && IsAllowedOnTileset(code, letter)) {
            candidates.push_back(code);
        }
    }
    return PickRandomCode(candidates);
}

// The row table works in both directions: either form leads to the other. The first row that names
// the code decides, and 0 means the type has no other form.
TypeCode UnitDataTable::GetAlternateForm(const TypeCode code) const {
    for (const names::AlternateFormRow& row : names::kAlternateForms) {
        if (CodeFromString(row.formA) == code) return CodeFromString(row.formB);
        if (CodeFromString(row.formB) == code) return CodeFromString(row.formA);
    }
    return 0;
}

// Both forms of a row share its requirement. The count is written only on a match, so a caller has
// to preset it or test the result first; null is accepted when the count is not wanted.
TypeCode UnitDataTable::GetFormRequirement(const TypeCode code, std::int32_t* count) const {
    for (const names::AlternateFormRow& row : names::kAlternateForms) {
        if (CodeFromString(row.formA) != code && CodeFromString(row.formB) != code) continue;
        if (count != nullptr) *count = row.count;
        return CodeFromString(row.requirement);
    }
    return 0;
}

bool UnitDataTable::IsSecondForm(const TypeCode code) const {
    for (const names::AlternateFormRow& row : names::kAlternateForms) {
        if (CodeFromString(row.formB) == code) return true;
    }
    return false;
}

bool UnitDataTable::HasAbilityAroo(const TypeCode code) const {
    return HasAnyAbility(code, CodeFromString(names::kRootAbility));
}
bool UnitDataTable::HasArglOrArgd(const TypeCode code) const {
    return HasAnyAbility(code, CodeFromString(names::kLoadAbilities[0])) ||
           HasAnyAbility(code, CodeFromString(names::kLoadAbilities[1]));
}
bool UnitDataTable::HasAvulOrAneu(const TypeCode code) const {
    return HasAnyAbility(code, CodeFromString(names::kInvulnerableAbilities[0])) ||
           HasAnyAbility(code, CodeFromString(names::kInvulnerableAbilities[1]));
}

float UnitDataTable::GetAbglOrAbgsValue(const TypeCode code) const {
    // Either ability is enough to go on, but only the second one chooses which value is read, so
    // it prevails when a type has both.
    const bool small = HasAnyAbility(code, CodeFromString(names::kGoldMineAbilities[0]));
    const bool large = HasAnyAbility(code, CodeFromString(names::kGoldMineAbilities[1]));
    if (!small && !large) return names::kFloatDefault;
    const AbilityDataTable* const abilities = GetAbilityDataTable();
    return abilities != nullptr ? abilities->GetAbglOrAbgsFloat(large) : names::kFloatDefault;
}

// Adds two columns that lie two slots apart, which depends on the four extent columns standing
// together in order. For kfot the pairs are -16 + 16 = 0 and -8 + 24.5 = 16.5.
float UnitDataTable::GetFloatPairSum(const TypeCode code, const int which) const {
    const int first = which == 1 ? kExtentFirstSlot : kExtentFirstSlot + 1;
    return GetFloatField(code, first) + GetFloatField(code, first + 2);
}

bool UnitDataTable::HasWord(const TypeCode code, const int slot, const int k) const {
    char text[kGameTextSize];
    GetStringField(code, slot, text, sizeof text);
    // The range check keeps k from indexing past the six words. The search below is for a
    // substring with exact case, so a word also matches inside a longer one.
    const char* const word = k >= 0 && k < 6 ? names::kClassWords[k] : "";
    return std::strstr(text, word) != nullptr;
}

bool UnitDataTable::Field11HasWord(const TypeCode code, const int k) const {
    return HasWord(code, kClassWordsSlot, k);
}
bool UnitDataTable::Field12HasWord(const TypeCode code, const int k) const {
    return HasWord(code, kTargetWordsSlot, k);
}

bool UnitDataTable::Field39IsFixedText(const TypeCode code) const {
    char text[kGameTextSize];
    GetStringField(code, kMoveKindSlot, text, sizeof text);
    return std::strcmp(text, names::kFlyingMoveKind) == 0;
}

int UnitDataTable::GetStringField1(const TypeCode code, char* buffer, const std::size_t size) const {
    return GetStringField(code, kCategorySlot, buffer, size);
}

// False for a missing text and for the none text. In the second case the buffer still holds that
// text, so callers should go by the result and not by the buffer.
bool UnitDataTable::GetFileSlot(const TypeCode code, const int slot, char* buffer,
                                const std::size_t size) const {
    return GetStringField(code, slot, buffer, size) != 0 && std::strcmp(buffer, names::kNoneText) != 0;
}

bool UnitDataTable::GetFile22Or23(const TypeCode code, char* buffer, const std::size_t size,
                                  const bool forceFirst) const {
    // Buildings keep their shadow in a column of their own; the flag makes the unit column apply
    // to them as well.
    const int slot = forceFirst || !IsBuilding(code) ? kShadowSlot : kBuildingShadowSlot;
    return GetFileSlot(code, slot, buffer, size);
}
bool UnitDataTable::GetPathTexture(const TypeCode code, char* const buffer, const std::size_t size) const {
    // Read by column name and not by slot. The length is tested first, so the buffer is inspected
    // only after a successful read; empty text, the list marker and the none text all mean no
    // texture.
    return GetStringFieldByName(code, kPathTextureColumn, buffer, size, -1) != 0 && buffer[0] != '\0' &&
           std::strcmp(buffer, kEmptyListMarker) != 0 && std::strcmp(buffer, names::kNoneText) != 0;
}
bool UnitDataTable::GetFile21(const TypeCode code, char* buffer, const std::size_t size) const {
    return GetFileSlot(code, kPortraitSlot, buffer, size);
}
bool UnitDataTable::GetFile35(const TypeCode code, char* buffer, const std::size_t size) const {
    return GetFileSlot(code, kSoundSetSlot, buffer, size);
}

// These pairs use literal slot numbers and not the Slot names, so inserting a column before them
// shifts what they read without a compile error.
void UnitDataTable::GetFloatPair24(const TypeCode code, float& a, float& b) const {
    a = GetFloatField(code, 24);
    b = GetFloatField(code, 25);
}
void UnitDataTable::GetFloatPair26(const TypeCode code, float& a, float& b) const {
    a = GetFloatField(code, 26);
    b = GetFloatField(code, 27);
}

// --- Free code tests -----------------------------------------------------------------------------

bool IsHeroCode(const TypeCode code) {
    // The cast is needed because isupper is undefined for negative char values. Kpal counts as a
    // hero, kfot does not.
    return std::isupper(static_cast<unsigned char>(CodeFirstChar(code))) != 0;
}
bool IsGoldMineCode(const TypeCode code) {
    for (const char* const mine : names::kGoldMineCodes) {
        if (code == CodeFromString(mine)) return true;
    }
    return false;
}
bool IsCodeUgol(const TypeCode code) {
    // This test and the next pick a mine by its position, so the order of kGoldMineCodes matters
    // here, though not to IsGoldMineCode.
    return code == CodeFromString(names::kGoldMineCodes[1]);
}
bool IsCodeEgol(const TypeCode code) {
    return code == CodeFromString(names::kGoldMineCodes[2]);
}
bool IsCodeNwgt(const TypeCode code) {
    return code == CodeFromString(names::kWatchTowerCode);
}

}  // namespace tessera
