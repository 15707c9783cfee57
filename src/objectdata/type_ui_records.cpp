/*
 * Keeps one presentation record per type code in two caches, one for placed types and one for
 * abilities. Getters and setters alike go through GetTypeUIRecord or GetAbilityUIRecord, so the
 * first access of either sort creates the record and runs its Load, which reads the profile
 * section named by the code's text. Setters then overwrite or add single fields, and accessors
 * return a field or a fallback. Many fields point straight into the profile store, so records and
 * store must be torn down together, records first.
 */
#include "objectdata/type_ui_records.h"

#include <cstring>
#include <memory>

#include "base/hash_table.h"
#include "base/text_utilities.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/profile_store.h"

namespace tessera {

namespace names = object_data_names;

namespace {

// Holding each record through a unique_ptr keeps it at a fixed address until it is removed, which
// callers rely on when they keep the returned pointer.
template <typename Record>
using RecordCache = HashTable<U32Key, std::unique_ptr<Record>>;

// A function-local static is built on first use, so code that runs during static initialization
// can already ask for records.
RecordCache<TypeUIRecord>& TypeRecords() {
    static RecordCache<TypeUIRecord> cache("TypeUIRecords");
    return cache;
}

RecordCache<AbilityUIRecord>& AbilityRecords() {
    static RecordCache<AbilityUIRecord> cache("AbilityUIRecords");
    return cache;
}

// Gives null only when the insert fails. The code is not checked, so one without any profile
// values still gets a record, filled with defaults.
template <typename Record>
Record* FindOrCreate(RecordCache<Record>& cache, const TypeCode code) {
    if (auto* const node = cache.Find(code)) return node->value.get();
    auto* const node = cache.Insert(code, std::make_unique<Record>());
    if (node == nullptr) return nullptr;
    // The record is in the cache before it is loaded, so a request for the same code from inside
    // Load would get the partly filled record and not start a second load.
    node->value->Load(code);
    return node->value.get();
}

// Only null is replaced; an empty text counts as a value and is kept.
const char* OrDefault(const char* text, const char* fallback) {
    return text != nullptr ? text : fallback;
}

// A null name and a name the services answer with 0 both end in the default tag, so the result
// does not depend on the caller checking first. The extended flag selects the lookup as well as
// the default.
TypeCode Tag(const char* name, const bool extended) {
    const TypeCode tag = name != nullptr ? GetObjectDataServices().AttachmentTag(name, extended) : 0;
    if (tag != 0) return tag;
    return CodeFromString(extended ? names::kDefaultExtendedTag : names::kDefaultAttachmentTag);
}

// An unknown name becomes the default tag and is not dropped, so entry i of the tags belongs to
// entry i of the texts. Without texts the list stays empty, unlike the per-level tag lists.
void ReadTags(const char* section, const char* key, const bool extended, std::vector<TypeCode>& tags) {
    std::vector<const char*> texts;
    GetProfileTextList(section, key, texts);
    tags.clear();
    for (const char* const text : texts) tags.push_back(Tag(text, extended));
}

// Per-level lists from a count key and a list key; levels without values stay empty (or, for
// tag lists, hold the one tag "orig").
enum class LevelRule { kTags, kCodes };

// Both rules come to the larger of count and 1: counts of -3, 0 and 1 give one level, 4 gives
// four. Level lists filled through this count therefore have at least one level.
int LevelCount(const char* section, const char* countKey, const LevelRule rule) {
    const std::int32_t count = GetProfileInt(section, countKey);
    if (rule == LevelRule::kTags) return count == 0 ? 1 : (count < 1 ? 1 : count);
    return count < 2 ? 1 : count;
}

void ReadLevelCodes(const char* section, const names::LevelListKeys& keys, const LevelRule rule,
                    CodeLevels& levels) {
    // Sizes the outer list and drops what it held, so the loop can append to empty levels.
    levels.assign(static_cast<std::size_t>(LevelCount(section, keys.countKey, rule)), {});
    for (std::size_t j = 0; j < levels.size(); ++j) {
        std::vector<TypeCode>& level = levels[j];
        if (rule == LevelRule::kTags) {
            std::vector<const char*> texts;
            GetProfileTextList(section, keys.listKey, texts, static_cast<int>(j));
            for (const char* const text : texts) level.push_back(Tag(text, false));
            // This fallback is the extended default, while an unknown name in the line above gets
            // the plain attachment default, because Tag is called there with extended false. Under
            // kTags no level ends up empty.
            if (level.empty()) level.push_back(CodeFromString(names::kDefaultExtendedTag));
        } else {
            GetProfileCodeList(section, keys.listKey, level, static_cast<int>(j));
        }
    }
}

// Takes its level count from the same key as the code list it accompanies, so both have equally
// many levels. The number of values within a level comes from the list itself and may differ
// between the two.
void ReadLevelInts(const char* section, const char* countKey, const char* listKey, IntLevels& levels) {
    levels.assign(static_cast<std::size_t>(LevelCount(section, countKey, LevelRule::kCodes)), {});
    for (std::size_t j = 0; j < levels.size(); ++j) {
        const int level = static_cast<int>(j);
        const int count = GetProfileValueCount(section, listKey, level);
        for (int i = 0; i < count; ++i) levels[j].push_back(GetProfileInt(section, listKey, i, level));
    }
}

// The reference to an array of two lets the compiler reject arrays of another size. Values 0 and 1
// of the key fill it in order, so "3,1" gives {3, 1}.
void ReadPair(const char* section, const char* key, std::int32_t (&pair)[2]) {
    pair[0] = GetProfileInt(section, key, 0);
    pair[1] = GetProfileInt(section, key, 1);
}

// The result can be null, and is stored so by Load unless the call is wrapped in OrDefault.
const char* Text(const char* section, const char* key) {
    return GetProfileString(section, key);
}

void SetOwnedText(std::string& field, const char* text) {
    // Assigning a null pointer to a std::string is undefined, so null is turned into an empty text
    // here.
    field = text != nullptr ? text : "";
}

// The set texts 2 to 4 keep nothing for the empty marker or the none text.
void SetOptionalText(std::string& field, const char* text) {
    const bool none = text == nullptr || std::strcmp(text, kEmptyListMarker) == 0 ||
                      std::strcmp(text, names::kNoneText) == 0;
    field = none ? "" : text;
}

}  // namespace

// --- TypeUIRecord --------------------------------------------------------------------------------

void TypeUIRecord::Load(const TypeCode typeCode) {
    code = typeCode;
    // Must come before the reads below: codeText is the section name they all use through s.
    CodeToString(code, codeText);
    // Load runs once when the record is made, ahead of any setter, so SetScale wins later. Calling
    // Load again on a live record would put the scale back to this value.
    scale = names::kNewRecordScale;
    sortPriority = names::kNewRecordPriority;
    subPriority = names::kNewRecordPriority;
    const char* const s = codeText;
    displayName = Text(s, names::kTypeNameKey);
    GetProfileTextList(s, names::kTypeMissilesKey, missileList);
    GetProfileRealList(s, names::kTypeRadiusKey, radiusList);
    GetProfileRealList(s, names::kTypeElevationKey, elevationList);
    GetProfileTextList(s, names::kTypeSpecialKey, specialArt);
    GetProfileTextList(s, names::kTypePortraitsKey, portraits);
    GetProfileTextList(s, names::kTypeEffectsKey, effectArt);
    GetProfileTextList(s, names::kTypeSoundsKey, soundList);
    ReadTags(s, names::kTypeExtraTagsKey, true, extraTags);
    ReadTags(s, names::kTypeAttachmentsKey, false, attachmentTags);
    castingArt = Text(s, names::kTypeTextKeys[0]);
    impactArt = Text(s, names::kTypeTextKeys[1]);
    launchArt = Text(s, names::kTypeTextKeys[2]);
    // The count check tells a missing key from a stored number. Without a value the starting
    // priority set above stays; the second priority works the same way.
    if (GetProfileValueCount(s, names::kTypePriorityKeys[0]) > 0)
        sortPriority = GetProfileInt(s, names::kTypePriorityKeys[0]);
    if (GetProfileValueCount(s, names::kTypePriorityKeys[1]) > 0)
        subPriority = GetProfileInt(s, names::kTypePriorityKeys[1]);
    hotkey = Text(s, names::kTypeHotkeyKey);
    GetProfileTextList(s, names::kTypeListKeys[0], upgradeArt);
    GetProfileTextList(s, names::kTypeListKeys[1], requiresText);
    GetProfileTextList(s, names::kTypeListKeys[2], dependsText);
    GetProfileCodeList(s, names::kTypeRequiresKey, requiredCodes);
    for (int k = 0; k < 6; ++k)
        ReadLevelCodes(s, names::kTypeLevelCodeKeys[k], LevelRule::kCodes, levelCodes[k]);
}

// Like the other setters, this goes through the cache, so a code not seen before is loaded first
// and the value is set on top. Without a record the value is dropped silently.
void TypeUIRecord::SetModelPath(const TypeCode code, const char* path) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) SetOwnedText(record->modelPath, path);
}
void TypeUIRecord::SetModelPathAlt(const TypeCode code, const char* path) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) SetOwnedText(record->modelPathAlt, path);
}
// Goes through SetOptionalText, so null, the empty marker and the none text all clear an earlier
// value.
void TypeUIRecord::SetSplat(const TypeCode code, const char* text) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) SetOptionalText(record->splat, text);
}
void TypeUIRecord::SetTargetArt(const TypeCode code, const char* text) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) SetOptionalText(record->targetArt, text);
}
void TypeUIRecord::SetMissileArt(const TypeCode code, const char* text) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) SetOptionalText(record->missileArt, text);
}
// Both images are replaced on each call; passing null for one clears it. The shadow's size and
// offset are left alone.
void TypeUIRecord::SetShadowImages(const TypeCode code, const char* shadowImage, const char* groundImage) {
    TypeUIRecord* const record = GetTypeUIRecord(code);
    if (record == nullptr) return;
    SetOptionalText(record->shadowImage, shadowImage);
    SetOptionalText(record->groundImage, groundImage);
}
void TypeUIRecord::SetScale(const TypeCode code, const float value) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) record->scale = value;
}
// A color of 0 is stored but reads back as 0xFFFFFFFF, since GetTintColor takes 0 to mean unset.
void TypeUIRecord::SetTintColor(const TypeCode code, const std::uint32_t color) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) record->tintColor = color;
}
// Sets the flag only; no setter here takes it back.
void TypeUIRecord::MarkBuilding(const TypeCode code) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) record->isBuilding = 1;
}
void TypeUIRecord::MarkHiddenOnMinimap(const TypeCode code) {
    if (TypeUIRecord* const record = GetTypeUIRecord(code)) record->hiddenOnMinimap = 1;
}

void TypeUIRecord::SetPathingFootprint(const TypeCode code, const char* texture, const bool secondary,
                                       const bool both) {
    TypeUIRecord* const record = GetTypeUIRecord(code);
    if (record == nullptr) return;
    // Made after the record check, so no footprint is built when there is nowhere to keep it.
    const FootprintRef footprint = GetObjectDataServices().MakePathingFootprint(texture, code);
    // The secondary flag wins: with both flags set, only the alternate slot changes. With both
    // alone, the two slots share one reference-counted object.
    if (secondary) {
        record->pathingFootprintAlt = footprint;
        return;
    }
    record->pathingFootprint = footprint;
    if (both) record->pathingFootprintAlt = footprint;
}

// --- AbilityUIRecord -----------------------------------------------------------------------------

void AbilityUIRecord::Load(const TypeCode typeCode) {
    code = typeCode;
    CodeToString(code, codeText);
    const char* const s = codeText;
    // Fields wrapped in OrDefault are never null after loading. The unwrapped ones, such as
    // soundName and areaArt, stay null when the key yields no text, and their readers must expect
    // that.
    buttonArt = OrDefault(Text(s, names::kAbilityArtKey), names::kAbilityDefaultTextA);
    activeArt = OrDefault(Text(s, names::kAbilityActiveArtKey), names::kAbilityDefaultTextB);
    soundName = Text(s, names::kAbilitySoundNameKey);
    sound = Text(s, names::kAbilitySoundKey);
    offIcon = OrDefault(Text(s, names::kAbilityIconAltKey), names::kAbilityDefaultTextA);
    researchArt = OrDefault(Text(s, names::kAbilityResearchArtKey), names::kAbilityDefaultTextA);
    casterAttach = Text(s, names::kAbilityCasterAttachKey);
    targetAttach = OrDefault(Text(s, names::kAbilityTargetAttachKey), names::kAbilityDefaultTextC);
    areaArt = Text(s, names::kAbilityAreaArtKey);
    lightningArt = Text(s, names::kAbilityLightningArtKey);
    ReadPair(s, names::kAbilityButtonKey, buttonPos);
    ReadPair(s, names::kAbilityButtonOffKey, offButtonPos);
    ReadPair(s, names::kAbilityResearchButtonKey, researchButtonPos);
    // The radius and elevation keys are the ones TypeUIRecord reads as lists; an ability takes a
    // single value from each.
    GetProfileReal(radius, s, names::kTypeRadiusKey);
    GetProfileReal(elevation, s, names::kTypeElevationKey);
    // The same hotkey key is read as text by TypeUIRecord and as a list of integers here, which
    // GetHotkey indexes by level.
    GetProfileIntList(s, names::kTypeHotkeyKey, hotkeys);
    GetProfileIntList(s, names::kAbilityHotkeyOffKey, offHotkeys);
    GetProfileIntList(s, names::kAbilityResearchHotkeyKey, researchHotkeys);
    // Inside this class a bare "names" is the member list, yet "names::" still finds the
    // namespace, because lookup before "::" ignores data members.
    GetProfileTextList(s, names::kNameKey, names);
    registeredText = Text(s, names::kAbilityMessageKey);
    GetProfileTextList(s, names::kIconKey, iconPaths);
    for (int i = 0; i < 8; ++i) GetProfileTextList(s, names::kAbilityListKeys[i], textLists[i]);
    GetProfileTextList(s, names::kTooltipKey, tooltipTitles);
    GetProfileTextList(s, names::kAbilityTooltipOffKey, altTooltipTitles);
    // The expanded texts are held as std::string, so these three lists own their contents and do
    // not point into the store.
    GetExpandedTextList(s, names::kAbilityResearchTooltipKey, expandedTexts);
    GetExpandedTextList(s, names::kTooltipSecondKey, tooltipTexts);
    GetExpandedTextList(s, names::kAbilityTooltipLongOffKey, altTooltipTexts);
    // Read under the tag rule, so each level of the four lists holds at least one tag.
    for (int k = 0; k < 4; ++k) ReadLevelCodes(s, names::kAbilityTagKeys[k], LevelRule::kTags, levelTags[k]);
    ReadLevelCodes(s, {names::kAbilityRequiresCountKey, names::kAbilityRequiresKey}, LevelRule::kCodes,
                   requiredTypes);
    ReadLevelInts(s, names::kAbilityRequiresCountKey, names::kAbilityRequiresLevelKey, requiredLevels);
    // The second list's key is also the first list's third level: with three levels or more and no
    // count of its own, it is that level, and there is no second list.
    const bool secondListIsThirdLevel = GetProfileInt(s, names::kAbilityRequiresCountKey) >= 3 &&
                                        GetProfileInt(s, names::kAbilityRequires2CountKey) == 0;
    // With counts 3 and 0 both second lists end empty. With 2 and 0, or 3 and 1, they are read
    // below, with one level each. The return ends Load early, so a field added after it would stay
    // unread in the first case.
    if (secondListIsThirdLevel) {
        requiredTypes2.clear();
        requiredLevels2.clear();
        return;
    }
    ReadLevelCodes(s, {names::kAbilityRequires2CountKey, names::kAbilityRequires2Key}, LevelRule::kCodes,
                   requiredTypes2);
    ReadLevelInts(s, names::kAbilityRequires2CountKey, names::kAbilityRequires2LevelKey, requiredLevels2);
}

// --- Caches --------------------------------------------------------------------------------------

TypeUIRecord* GetTypeUIRecord(const TypeCode code) {
    return FindOrCreate(TypeRecords(), code);
}

AbilityUIRecord* GetAbilityUIRecord(const TypeCode code) {
    return FindOrCreate(AbilityRecords(), code);
}

// The records go first because their texts point into the store. Pointers handed out earlier are
// dead afterwards. A later request makes a new record from Load alone, without the values given
// through setters.
void DestroyTypeUIRecords() {
    TypeRecords().RemoveAll();
    AbilityRecords().RemoveAll();
    DestroyObjectProfileStore();
}

// --- Accessors -----------------------------------------------------------------------------------

namespace TypeUI {

float GetScale(const TypeCode code) {
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    return record != nullptr ? record->scale : 1.0f;
}

std::uint32_t GetTintColor(const TypeCode code) {
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    return record != nullptr && record->tintColor != 0 ? record->tintColor : 0xFFFFFFFFu;
}

// The default covers a missing record and an empty list. Otherwise the index is clamped: with
// three portraits, 5 gives the last and -1 the first.
const char* GetPortrait(const TypeCode code, const int index) {
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    if (record == nullptr) return names::kDefaultPortrait;
    return AbilityUI::Entry<const char*>(record->portraits, index, names::kDefaultPortrait);
}

// A missing record gives kNoRecordPriority, whereas a record whose key has no value gives the
// kNewRecordPriority that Load set.
std::int32_t GetSortPriority(const TypeCode code) {
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    return record != nullptr ? record->sortPriority : names::kNoRecordPriority;
}

Real GetRadius(const TypeCode code, const int index) {
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    if (record == nullptr) return names::kDefaultRadius;
    return AbilityUI::Entry<Real>(record->radiusList, index, names::kDefaultRadius);
}

// 0 means no tag. It cannot come from an unknown name, since Tag tries to replace that with a
// default while loading.
TypeCode GetTag(const TypeCode code, const int index) {
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    return record != nullptr ? AbilityUI::Entry<TypeCode>(record->attachmentTags, index, 0) : 0;
}

const std::vector<TypeCode>& GetLevelCodes(const TypeCode code, const int k, const int level) {
    // Static, so that a reference to it can be returned. Otherwise the reference points into the
    // cached record and lasts as long as that does.
    static const std::vector<TypeCode> kEmpty;
    const TypeUIRecord* const record = GetTypeUIRecord(code);
    // A list number outside 0 to 5 gives the empty list and is not clamped, unlike the level. The
    // bound must match the size of levelCodes and the loop in Load.
    if (record == nullptr || k < 0 || k >= 6) return kEmpty;
    return AbilityUI::LevelList(record->levelCodes[k], level);
}

}  // namespace TypeUI

namespace AbilityUI {

namespace {

// Entry min(index, count - 1) of a text list; the fallback for an empty one.
const char* ListText(const TypeCode code, std::vector<const char*> AbilityUIRecord::*list, const int index,
                     const char* fallback) {
    // The member pointer selects the list, so the getters below share one lookup and one clamping
    // rule.
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? Entry<const char*>(record->*list, index, fallback) : fallback;
}

// Does not use Entry, which returns by value: c_str() on such a copy would dangle. The text
// returned here belongs to the record's own string.
const char* OwnedText(const TypeCode code, std::vector<std::string> AbilityUIRecord::*list, const int index) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    if (record == nullptr || (record->*list).empty()) return nullptr;
    const std::vector<std::string>& texts = record->*list;
    const std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
    // Same clamping as Entry: of three texts, level 5 gives the third and level -1 the first. The
    // empty case has to be ruled out above, or size() - 1 would wrap around.
    return texts[at < texts.size() ? at : texts.size() - 1].c_str();
}

}  // namespace

// Falls back to a fixed text when there are no names, while the icon and tooltip getters below
// give null.
const char* GetName(const TypeCode code, const int level) {
    return ListText(code, &AbilityUIRecord::names, level, names::kAbilityDefaultTextA);
}
const char* GetIconPath(const TypeCode code, const int level) {
    return ListText(code, &AbilityUIRecord::iconPaths, level, nullptr);
}
const char* GetTooltipTitle(const TypeCode code, const int level) {
    return ListText(code, &AbilityUIRecord::tooltipTitles, level, nullptr);
}
const char* GetAltTooltipTitle(const TypeCode code, const int level) {
    return ListText(code, &AbilityUIRecord::altTooltipTitles, level, nullptr);
}
const char* GetTooltipText(const TypeCode code, const int level) {
    return OwnedText(code, &AbilityUIRecord::tooltipTexts, level);
}
const char* GetAltTooltipText(const TypeCode code, const int level) {
    return OwnedText(code, &AbilityUIRecord::altTooltipTexts, level);
}
const char* GetSound(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? record->sound : nullptr;
}
// 0 stands for no hotkey, whether the record or the list is missing. Fewer hotkeys than levels is
// allowed; the last one then serves the higher levels.
std::int32_t GetHotkey(const TypeCode code, const int level) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? Entry<std::int32_t>(record->hotkeys, level, 0) : 0;
}
// The default applies only without a record; otherwise this is whatever Load left in the field.
Real GetRadius(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? record->radius : names::kDefaultRadius;
}
const char* GetButtonArt(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? record->buttonArt : names::kAbilityDefaultTextA;
}
const char* GetActiveArt(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? record->activeArt : names::kAbilityDefaultTextA;
}
// Uses the same fallback as Load, so a missing record and a missing key look alike to the caller.
const char* GetTargetAttach(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? record->targetAttach : names::kAbilityDefaultTextC;
}

}  // namespace AbilityUI

// Null when there is no record or when the profile gave no text.
const char* GetAbilitySoundName(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? record->soundName : nullptr;
}

// Reads the fifth of the eight text lists, filled from kAbilityListKeys[4], so the order of those
// keys matters here. The index is clamped, and an empty list gives null.
const char* GetAbilityUIString(const TypeCode code, const int index) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    return record != nullptr ? AbilityUI::Entry<const char*>(record->textLists[4], index, nullptr) : nullptr;
}

}  // namespace tessera
