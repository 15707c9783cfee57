/*
 * Turns a unit's three attributes, two bonus records and the per-point constants into the frame's
 * texts, icon and tooltip. Update does the work on a frame that LoadFromDefinition has bound,
 * using the free functions for number formats and for mapping the primary code to a position. One
 * index, 0 to 2, runs through the texts, bonuses, tooltip names and per-point keys, so their
 * orders must agree.
 */
#include "ui/game/selection/hero_attribute_frame.h"

#include <cstdio>

#include "sim/abilities/classes/heroes/hero_constants.h"
#include "sim/units/abilities/hero_functions.h"
#include "ui/game/game_ui.h"
#include "ui/game/selection/hero_ability_reads.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;

// What one point of each attribute gives, in the attributes' order: life, armour, mana.
constexpr const char* kPerPointKeys[3] = {hero_constants::kLifePerPointKey, hero_constants::kArmorPerPointKey,
                                          hero_constants::kManaPerPointKey};

}  // namespace

std::string FormatAttributeDetail(const Real value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string shown = text;
    // Whole numbers without a fraction, others without trailing zeros.
    while (!shown.empty() && shown.back() == '0') shown.pop_back();
    // The dot stops the stripping, so 10.00 becomes "10." and then "10", not "1"; 0.30 becomes
    // "0.3".
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    // A small negative such as -0.001 prints as -0.00 and is cut down to -0.
    return shown == "-0" ? "0" : shown;
}

int PrimaryAttributeIndex(const std::int32_t primaryCode) {
    // Codes 2 and 3 trade places against the display order, so the code minus one does not serve
    // as the index.
    switch (primaryCode) {
        case 1:
            return 0;
        case 3:
            return 1;
        case 2:
            return 2;
        default:
            return -1;
    }
}

std::string AttributeValueText(const std::int32_t total, const std::int32_t shownBonus,
                               const std::int32_t bonusSum) {
    // With total 25, shown bonus 3 and bonus sum 5, the text is 22 followed by the bonus text for
    // 5. Widening to 64 bits keeps the subtraction from overflowing.
    return FormatCount(static_cast<std::int64_t>(total) - shownBonus) +
           BonusText(bonusSum, InterfaceBonusTexts());
}

HeroAttributeFrame* HeroAttributeFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                               const std::int32_t orderValue) {
    return NewHeldFrame<HeroAttributeFrame>(parent, creationValue, orderValue);
}

bool HeroAttributeFrame::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    BindParts();
    bool complete = icon() != nullptr;
    for (std::size_t i = 0; i < attributeTexts_.size(); ++i) {
        // A missing text does not end the loop: the remaining ones are still looked up, and the
        // failure is reported at the end.
        attributeTexts_[i] = FindPart<TextFrame>(*this, names::kHeroAttributeTexts[i]);
        complete = complete && attributeTexts_[i] != nullptr;
    }
    return complete;
}

void HeroAttributeFrame::Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra) {
    if (!IsVisible()) Show();
    const int primary = PrimaryAttributeIndex(HeroPrimaryAttribute(unit));
    // Index -1 leaves the icon as it was and, since no i equals it, the tooltip without a primary
    // marker.
    if (primary >= 0) ShowSettingsIcon(icon(), names::kHeroPrimaryIconKeys[primary]);
    // The extended tooltips give what a point is worth, and the text goes below the title's line.
    const GameUI* const root = GetGameUI();
    const bool detailed = root != nullptr && root->option34() != 0;
    std::string description;
    for (int i = 0; i < 3; ++i) {
        const std::int32_t shownBonus = shown.attributes[i];
        // Only the shown bonus is taken off the total; the extra record adds to the bonus part
        // alone.
        SetPartText(attributeText(i), AttributeValueText(GetHeroAttribute(unit, i), shownBonus,
                                                         shownBonus + extra.attributes[i]));
        if (!description.empty()) description += "|n";
        description += PanelString(names::kHeroAttributeTips[i]);
        if (detailed) {
            description +=
                "|n" + FormatPanelString(names::kHeroAttributeDetailFormat,
                                         {FormatAttributeDetail(hero_constants::Get(kPerPointKeys[i]))});
        }
        if (i != primary) continue;
        description += PanelString(names::kHeroPrimaryMarker);
        if (detailed) {
            description += "|n" + FormatPanelString(names::kHeroPrimaryDetailFormat,
                                                    {FormatAttributeDetail(hero_constants::Get(
                                                        hero_constants::kDamagePerPrimaryKey))});
        }
    }
    if (detailed) {
        SetTooltipTexts(PanelString(names::kHeroAttributeTitle), std::string(), description);
    } else {
        SetTooltipTexts(PanelString(names::kHeroAttributeTitle), description);
    }
}

}  // namespace tessera
