#include "ui/game/selection/stat_frames.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;

void ShowIfHidden(Frame& frame) {
    if (!frame.IsVisible()) frame.Show();
}

}  // namespace

BonusTexts InterfaceBonusTexts() {
    return {PanelString(names::kBonusUp), PanelString(names::kBonusDown), PanelString(names::kBonusFormat),
            PanelString(names::kColourEnd)};
}

std::string DamageValueText(const std::int32_t least, const std::int32_t most, const std::int32_t shownBonus,
                            const std::int32_t bonusSum) {
    return FormatPanelString(names::kDamageFormat,
                             {FormatCount(least - shownBonus), FormatCount(most - shownBonus)}) +
           BonusText(bonusSum, InterfaceBonusTexts());
}

std::string ArmorValueText(const float armor, const float shownBonus, const float bonusSum) {
    return FormatCount(RoundStat(armor - shownBonus)) + BonusText(RoundStat(bonusSum), InterfaceBonusTexts());
}

InfoStatFrame::InfoStatFrame(Frame* const parent, const std::int32_t creationValue,
                             const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool InfoStatFrame::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    icon_ = FindPart<FileFrame>(*this, names::kStatIcon);
    caption_ = FindPart<TextFrame>(*this, names::kStatCaption);
    valueText_ = FindPart<TextFrame>(*this, names::kStatValue);
    levelText_ = FindPart<TextFrame>(*this, names::kStatLevel);
    return valueText_ != nullptr;
}

AttackStatFrame* AttackStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                         const std::int32_t orderValue) {
    return NewHeldFrame<AttackStatFrame>(parent, creationValue, orderValue);
}

void AttackStatFrame::Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra,
                             const std::int32_t weapon) {
    ShowIfHidden(*this);
    const auto* const attack =
        dynamic_cast<const AttackAbility*>(FindAbility(unit, AttackAbility::kTypeCode));
    const std::int32_t w = weapon != 0 ? 1 : 0;
    if (attack == nullptr || !attack->WeaponEnabled(w)) return;
    SetPartText(valueText(), DamageValueText(attack->AttackMinDamage(w), attack->AttackMaxDamage(w),
                                             shown.damage[w], shown.damage[w] + extra.damage[w]));
    // No upgrade applies until the upgrade data gives attack codes.
    SetPartText(levelText(), {});
}

ArmorStatFrame* ArmorStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<ArmorStatFrame>(parent, creationValue, orderValue);
}

void ArmorStatFrame::Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra) {
    ShowIfHidden(*this);
    SetPartText(valueText(), ArmorValueText(unit.armor.Value(), shown.armor, shown.armor + extra.armor));
    SetPartText(levelText(), {});
}

}  // namespace tessera
