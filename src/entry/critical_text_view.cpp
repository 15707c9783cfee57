#include "entry/critical_text_view.h"

#include <cstdio>

#include "base/game_constants.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_ground_placement.h"
#include "sim/units/core/unit_visibility.h"
#include "ui/game/game_ui_facade.h"
#include "world/effects/textured_effects.h"

namespace tessera {

namespace {

constexpr const char* kCombatSection = "Combat";
// A sign, ten digits and the mark.
constexpr std::size_t kCriticalTextLength = 12;

}  // namespace

void MakeCriticalText(const Unit& unit, const std::int32_t amount, WorldFloatingText& text) {
    char shown[kCriticalTextLength + 1] = {};
    std::snprintf(shown, sizeof shown, "%d!", amount);
    text.text = shown;
    text.point = GetUnitOffsetPoint(unit, true, -1, 0);
    text.size = GetGameConstFloat(kCombatSection, "CriticalTextSize");
    const ConstVector drift = GetGameConstVector(kCombatSection, "CriticalTextVelocity");
    text.drift = Vector3{drift.x, drift.y, drift.z};
    text.lifetime = GetGameConstFloat(kCombatSection, "CriticalTextLifetime");
    text.color = GetGameConstColor(kCombatSection, "CriticalTextColor");
    text.fadeStart = GetGameConstFloat(kCombatSection, "CriticalTextFadeStart");
}

void ShowCriticalTextOver(const Unit& unit, const std::int32_t amount) {
    if (!FloatingTextShown() || !LocalPlayerSeesWidget(unit, 0, kVisibilityKindSight)) return;
    WorldFloatingText text;
    MakeCriticalText(unit, amount, text);
    WorldAddText(text);
}

}  // namespace tessera
