/*
 * Builds the floating text for a worker's credited load and hands it to the world's texts.
 * ShowResourceTextOver decides whether the local machine shows it at all, and MakeResourceText
 * fills in the words, the place and the look from the game constants.
 */
#include "entry/resource_text_view.h"

#include <cstdio>

#include "base/game_constants.h"
#include "sim/abilities/classes/economy/economy_names.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/sight/unit_visibility.h"
#include "ui/game/game_ui_facade.h"
#include "world/effects/textured_effects.h"

namespace tessera {

namespace {

// "+" and at most five digits.
constexpr std::size_t kResourceTextLength = 6;

}  // namespace

void MakeResourceText(const Unit& worker, const std::int32_t amount, const bool lumber,
                      WorldFloatingText& text) {
    // Gold and lumber differ only in the keys they look up; both read the same section.
    const economy_names::ResourceTextKeys& keys =
        lumber ? economy_names::kLumberText : economy_names::kGoldText;
    // One more than the text length, for the closing zero. An amount of 10 gives "+10", while
    // 1234567 is cut by snprintf to "+12345" and does not overrun the array.
    char shown[kResourceTextLength + 1] = {};
    std::snprintf(shown, sizeof shown, "+%d", amount);
    text.text = shown;
    text.point = GetUnitOffsetPoint(worker, true, -1, 0);
    const char* const section = economy_names::kEconomySection;
    text.size = GetGameConstFloat(section, keys.size);
    const ConstVector drift = GetGameConstVector(section, keys.velocity);
    text.drift = Vector3{drift.x, drift.y, drift.z};
    text.lifetime = GetGameConstFloat(section, keys.lifetime);
    text.color = GetGameConstColor(section, keys.color);
    text.fadeStart = GetGameConstFloat(section, keys.fadeStart);
}

void ShowResourceTextOver(const Unit& worker, const std::int32_t amount, const bool lumber) {
    // Both tests come before the text is built, so a hidden one costs no constant lookups.
    if (!FloatingTextShown() || !LocalPlayerSeesWidget(worker, 0, kVisibilityKindSight)) return;
    WorldFloatingText text;
    MakeResourceText(worker, amount, lumber, text);
    WorldAddText(text);
}

}  // namespace tessera
