/*
 * Builds the floating text of a missed attack from the interface string and the Combat constants,
 * and passes it to the world. ShowMissTextOver first asks whether floating texts are shown, then
 * lets MakeMissText fill the text and adds it only if that succeeds.
 */
#include "entry/miss_text_view.h"

#include "base/game_constants.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/game_ui_facade.h"
#include "world/effects/textured_effects.h"

namespace tessera {

namespace {

constexpr const char* kMissTextString = "MissText";
constexpr const char* kCombatSection = "Combat";
constexpr const char* kSizeKey = "MissTextSize";
constexpr const char* kVelocityKey = "MissTextVelocity";
constexpr const char* kLifetimeKey = "MissTextLifetime";
constexpr const char* kColorKey = "MissTextColor";
constexpr const char* kFadeStartKey = "MissTextFadeStart";
// The interface string is cut to this many characters.
constexpr std::size_t kMissTextLength = 32;

}  // namespace

bool MakeMissText(const Unit& unit, WorldFloatingText& text) {
    // One byte more than the limit, for the terminator: 32 characters need 33 bytes.
    char shown[kMissTextLength + 1] = {};
    // An empty string counts as missing. The test comes before the first write, so on false the
    // caller's text is untouched.
    if (GetDefinitionString(kMissTextString, shown, sizeof shown) == 0 || shown[0] == '\0') return false;
    text.text = shown;
    text.point = GetUnitOffsetPoint(unit, true, -1, 0);
    text.size = GetGameConstFloat(kCombatSection, kSizeKey);
    const ConstVector drift = GetGameConstVector(kCombatSection, kVelocityKey);
    text.drift = Vector3{drift.x, drift.y, drift.z};
    text.lifetime = GetGameConstFloat(kCombatSection, kLifetimeKey);
    text.color = GetGameConstColor(kCombatSection, kColorKey);
    text.fadeStart = GetGameConstFloat(kCombatSection, kFadeStartKey);
    return true;
}

void ShowMissTextOver(const Unit& unit) {
    if (!FloatingTextShown()) return;
    WorldFloatingText text;
    if (MakeMissText(unit, text)) WorldAddText(text);
}

}  // namespace tessera
