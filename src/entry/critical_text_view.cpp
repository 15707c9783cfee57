/*
 * Turns an amount into a floating text over a unit and adds it to the world when the player may
 * see it. The critical and mana burn variants differ only in number format and look; both are
 * built by MakeAmountText and shown through ShowTextOver.
 */
#include "entry/critical_text_view.h"

#include <cstdio>
#include <string>

#include "base/game_constants.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/sight/unit_visibility.h"
#include "ui/game/game_ui_facade.h"
#include "world/effects/textured_effects.h"

namespace tessera {

namespace {

constexpr const char* kCombatSection = "Combat";
// A sign, ten digits and the mark.
constexpr std::size_t kAmountTextLength = 12;

// The text over the unit in the look of the combat constants <look>TextSize and the rest.
void MakeAmountText(const Unit& unit, const std::int32_t amount, const char* const format,
                    const std::string& look, WorldFloatingText& text) {
    // The extra character holds the terminator. The longest text, -2147483648!, has 12 characters
    // and just fits.
    char shown[kAmountTextLength + 1] = {};
    std::snprintf(shown, sizeof shown, format, amount);
    text.text = shown;
    text.point = GetUnitOffsetPoint(unit, true, -1, 0);
    // The look is the front part of each constant's name: "Critical" reads CriticalTextSize. The
    // joined string lives until the call ends, so its c_str() stays valid for the lookup.
    text.size = GetGameConstFloat(kCombatSection, (look + "TextSize").c_str());
    const ConstVector drift = GetGameConstVector(kCombatSection, (look + "TextVelocity").c_str());
    text.drift = Vector3{drift.x, drift.y, drift.z};
    text.lifetime = GetGameConstFloat(kCombatSection, (look + "TextLifetime").c_str());
    text.color = GetGameConstColor(kCombatSection, (look + "TextColor").c_str());
    text.fadeStart = GetGameConstFloat(kCombatSection, (look + "TextFadeStart").c_str());
}

// The option and the unit's visibility are tested here, once, as the text is added.
void ShowTextOver(const Unit& unit, const WorldFloatingText& text) {
    if (!FloatingTextShown() || !LocalPlayerSeesWidget(unit, 0, kVisibilityKindSight)) return;
    WorldAddText(text);
}

}  // namespace

// An amount of 250 reads "250!".
void MakeCriticalText(const Unit& unit, const std::int32_t amount, WorldFloatingText& text) {
    MakeAmountText(unit, amount, "%d!", "Critical", text);
}

void ShowCriticalTextOver(const Unit& unit, const std::int32_t amount) {
    WorldFloatingText text;
    MakeCriticalText(unit, amount, text);
    ShowTextOver(unit, text);
}

// An amount of 250 reads "250", without a mark.
void MakeManaBurnText(const Unit& unit, const std::int32_t amount, WorldFloatingText& text) {
    MakeAmountText(unit, amount, "%d", "ManaBurn", text);
}

void ShowManaBurnTextOver(const Unit& unit, const std::int32_t amount) {
    WorldFloatingText text;
    MakeManaBurnText(unit, amount, text);
    ShowTextOver(unit, text);
}

}  // namespace tessera
