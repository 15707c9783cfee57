#pragma once
// The presentation records of object types, one per code, made and loaded on first
// request: TypeUIRecord for units and other placed types, AbilityUIRecord for abilities and other
// types with per-level data. A new record reads its keyed fields from the type's profile section
// (the map's changes first); the unit type layer also writes values into a TypeUIRecord through
// its setters. Texts read from the profile store point into the store (valid while it lives);
// texts given through setters are owned copies.

#include <cstdint>
#include <string>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "platform/objects/ref_object.h"

namespace tessera {

using CodeLevels = std::vector<std::vector<TypeCode>>;
using IntLevels = std::vector<std::vector<std::int32_t>>;
using FootprintRef = platform::objects::RefPtr<platform::objects::RefObject>;

struct TypeUIRecord {
    TypeCode code = 0;
    char codeText[8] = {};
    const char* displayName = nullptr;
    std::string modelPath;
    std::string modelPathAlt;
    std::vector<const char*> missileList;
    std::string splat;
    std::string targetArt;
    std::string missileArt;
    float scale = 1.0f;
    float selectionHeight = 0.0f;
    std::vector<Real> radiusList;
    std::vector<Real> elevationList;
    float projectileSpeedAndArc[2] = {};
    float launchOffset[2] = {};
    float walkAnimSpeed = 0.0f;
    float runAnimSpeed = 0.0f;
    std::uint32_t blendMode = 0;
    float elevationPoints = 0.0f;
    std::uint32_t typeClass = 0;
    std::uint32_t tintColor = 0;
    float maxPitch = 0.0f;
    std::int32_t isBuilding = 0;
    std::int32_t hiddenOnMinimap = 0;
    FootprintRef pathingFootprint;
    FootprintRef pathingFootprintAlt;
    // The path flags a building may not stand on, and those of which each footprint cell needs one
    // (the unit type layer reads them from the type's two token lists).
    std::uint8_t forbiddenPathMask = 0;
    std::uint8_t requiredPathMask = 0;
    std::vector<const char*> specialArt;
    std::vector<const char*> portraits;
    std::vector<const char*> effectArt;
    std::vector<const char*> soundList;
    std::vector<TypeCode> extraTags;
    std::vector<TypeCode> attachmentTags;
    const char* castingArt = nullptr;
    const char* impactArt = nullptr;
    const char* launchArt = nullptr;
    std::int32_t sortPriority = 0;
    std::int32_t subPriority = 0;
    const char* hotkey = nullptr;
    std::vector<const char*> upgradeArt;
    std::vector<const char*> requiresText;
    std::vector<const char*> dependsText;
    std::vector<TypeCode> requiredCodes;
    CodeLevels levelCodes[6];
    // A unit type's shadow image with its size and offset, and the ground image a building lays
    // under itself; empty for none. The unit type layer fills them (SetShadowImages).
    std::string shadowImage;
    std::string groundImage;
    float shadowSize[2] = {};
    float shadowOffset[2] = {};

    // Fills the keyed fields from the profile section of the code's text.
    void Load(TypeCode typeCode);

    // The setters of the unit type layer: each finds or makes the record first.
    static void SetModelPath(TypeCode code, const char* path);
    static void SetModelPathAlt(TypeCode code, const char* path);
    // A value equal to the empty marker or the none text leaves the field empty.
    static void SetSplat(TypeCode code, const char* text);
    static void SetTargetArt(TypeCode code, const char* text);
    static void SetMissileArt(TypeCode code, const char* text);
    // As the texts above: the shadow image and the ground image.
    static void SetShadowImages(TypeCode code, const char* shadowImage, const char* groundImage);
    static void SetScale(TypeCode code, float value);
    static void SetTintColor(TypeCode code, std::uint32_t color);
    static void MarkBuilding(TypeCode code);
    static void MarkHiddenOnMinimap(TypeCode code);
    // The footprint made from the texture (by the units layer) goes into the secondary slot, or the
    // primary one (and with both also the secondary); what was there is released.
    static void SetPathingFootprint(TypeCode code, const char* texture, bool secondary, bool both);
};

struct AbilityUIRecord {
    TypeCode code = 0;
    char codeText[8] = {};
    const char* buttonArt = nullptr;
    const char* activeArt = nullptr;
    const char* soundName = nullptr;
    const char* sound = nullptr;
    const char* offIcon = nullptr;
    const char* researchArt = nullptr;
    const char* casterAttach = nullptr;
    const char* targetAttach = nullptr;
    const char* areaArt = nullptr;
    const char* lightningArt = nullptr;
    std::int32_t buttonPos[2] = {};
    std::int32_t offButtonPos[2] = {};
    std::int32_t researchButtonPos[2] = {};
    Real radius = 0;
    Real elevation = 0;
    std::vector<std::int32_t> hotkeys;
    std::vector<std::int32_t> offHotkeys;
    std::vector<std::int32_t> researchHotkeys;
    std::vector<const char*> names;
    const char* registeredText = nullptr;
    std::vector<const char*> iconPaths;
    std::vector<const char*> textLists[8];
    std::vector<const char*> tooltipTitles;
    std::vector<const char*> altTooltipTitles;
    std::vector<std::string> expandedTexts;
    std::vector<std::string> tooltipTexts;
    std::vector<std::string> altTooltipTexts;
    CodeLevels levelTags[4];
    CodeLevels requiredTypes;
    IntLevels requiredLevels;
    CodeLevels requiredTypes2;
    IntLevels requiredLevels2;

    void Load(TypeCode typeCode);
};

// The record of a code, made and loaded on first request.
TypeUIRecord* GetTypeUIRecord(TypeCode code);
AbilityUIRecord* GetAbilityUIRecord(TypeCode code);
// Empties both caches and destroys the object profile store.
void DestroyTypeUIRecords();

namespace TypeUI {
// 1.0 without a record.
float GetScale(TypeCode code);
// 0xFFFFFFFF without a record or while unset.
std::uint32_t GetTintColor(TypeCode code);
const char* GetPortrait(TypeCode code, int index);
std::int32_t GetSortPriority(TypeCode code);
Real GetRadius(TypeCode code, int index);
TypeCode GetTag(TypeCode code, int index);
// The per-level code list k (0 to 5) at a level (the last level past the end).
const std::vector<TypeCode>& GetLevelCodes(TypeCode code, int k, int level);
}  // namespace TypeUI

namespace AbilityUI {
// Entry min(index, count - 1); the default for an empty list.
template <typename T>
T Entry(const std::vector<T>& list, const int index, T fallback) {
    if (list.empty()) return fallback;
    const std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
    return list[at < list.size() ? at : list.size() - 1];
}
// The level list min(level, levels - 1); a shared empty list without levels.
template <typename T>
const std::vector<T>& LevelList(const std::vector<std::vector<T>>& levels, const int level) {
    static const std::vector<T> kEmpty;
    if (levels.empty()) return kEmpty;
    const std::size_t at = level < 0 ? 0 : static_cast<std::size_t>(level);
    return levels[at < levels.size() ? at : levels.size() - 1];
}
// The display name of a level (the fixed default text without names).
const char* GetName(TypeCode code, int level);
const char* GetIconPath(TypeCode code, int level);
const char* GetTooltipTitle(TypeCode code, int level);
const char* GetAltTooltipTitle(TypeCode code, int level);
const char* GetTooltipText(TypeCode code, int level);
const char* GetAltTooltipText(TypeCode code, int level);
const char* GetSound(TypeCode code);
std::int32_t GetHotkey(TypeCode code, int level);
Real GetRadius(TypeCode code);
const char* GetButtonArt(TypeCode code);
const char* GetActiveArt(TypeCode code);
const char* GetTargetAttach(TypeCode code);
}  // namespace AbilityUI

const char* GetAbilitySoundName(TypeCode code);
const char* GetAbilityUIString(TypeCode code, int index);

}  // namespace tessera
