#include "ui/game/selection/stat_frames.h"

#include "base/ini_registry.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;

void ShowIfHidden(Frame& frame) {
    if (!frame.IsVisible()) frame.Show();
}

// The icon the settings name for a type; an unknown type or key leaves the icon as it is.
template <std::size_t N>
void ShowTypeIcon(FileFrame* const icon, const char* const (&keys)[N], const std::int32_t type) {
    if (type < 0 || static_cast<std::size_t>(type) >= N) return;
    ShowSettingsIcon(icon, keys[static_cast<std::size_t>(type)]);
}

constexpr std::int32_t kGoldState = 1;
constexpr std::int32_t kLumberState = 2;

}  // namespace

void ShowSettingsIcon(FileFrame* const icon, const char* const key) {
    if (icon == nullptr) return;
    const char* const path = GetIniRegistry().Lookup(key);
    if (path != nullptr && path[0] != '\0') icon->SetFileName(path);
}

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
    BindParts();
    return valueText_ != nullptr;
}

void InfoStatFrame::BindParts() {
    icon_ = FindPart<FileFrame>(*this, names::kStatIcon);
    caption_ = FindPart<TextFrame>(*this, names::kStatCaption);
    valueText_ = FindPart<TextFrame>(*this, names::kStatValue);
    levelText_ = FindPart<TextFrame>(*this, names::kStatLevel);
}

void InfoStatFrame::SetTooltipTexts(const std::string& title, const std::string& description) {
    if (title == tooltipTitle_ && description == tooltipDescription_) return;
    tooltipTitle_ = title;
    tooltipDescription_ = title.empty() ? std::string() : description;
    // Without a title nothing shows on the pointer.
    if (title.empty()) {
        if (tooltip_ != nullptr) SetTooltip(nullptr);
        tooltip_ = nullptr;
        return;
    }
    if (tooltip_ == nullptr) tooltip_ = AttachTextTooltip(*this);
    SetPartText(tooltip_, tooltipDescription_.empty() ? title : title + "|n" + tooltipDescription_);
}

void InfoStatFrame::ShowNumber(const std::int32_t n, const std::string& title,
                               const std::string& description) {
    ShowIfHidden(*this);
    SetPartText(valueText(), FormatCount(n));
    SetPartText(levelText(), {});
    SetTooltipTexts(title, description);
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
    // No upgrade applies yet, so the icons come from the table for no upgrade.
    ShowTypeIcon(icon(), names::kAttackIconKeys, attack->attackType[w]);
    SetPartText(valueText(), DamageValueText(attack->AttackMinDamage(w), attack->AttackMaxDamage(w),
                                             shown.damage[w], shown.damage[w] + extra.damage[w]));
    // No upgrade applies until the upgrade data gives attack codes.
    SetPartText(levelText(), {});
    SetTooltipTexts(
        PanelString(names::kAttackTitle),
        FormatPanelString(names::kRangeFormat, {FormatCount(RoundStat(attack->AttackMaxRange(w)))}));
}

ArmorStatFrame* ArmorStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<ArmorStatFrame>(parent, creationValue, orderValue);
}

void ArmorStatFrame::Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra) {
    ShowIfHidden(*this);
    ShowTypeIcon(icon(), names::kArmorIconKeys, unit.armorType);
    const std::string value = ArmorValueText(unit.armor.Value(), shown.armor, shown.armor + extra.armor);
    SetPartText(valueText(), value);
    SetPartText(levelText(), {});
    SetTooltipTexts(PanelString(names::kArmorTitle), FormatPanelString(names::kArmorLineFormat, {value}));
}

FoodStatFrame* FoodStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    return NewHeldFrame<FoodStatFrame>(parent, creationValue, orderValue);
}

void FoodStatFrame::Update(const std::int32_t provided) {
    ShowNumber(provided, PanelString(names::kFoodTitle),
               FormatPanelString(names::kFoodProvidedFormat, {FormatCount(provided)}));
}

GoldStatFrame* GoldStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    return NewHeldFrame<GoldStatFrame>(parent, creationValue, orderValue);
}

void GoldStatFrame::Update(const std::int32_t amount) {
    ShowNumber(amount, PanelString(names::kGoldTitle),
               FormatCount(amount) + "|n" + PanelString(names::kGoldDescription));
}

PlayerResourceFrame* PlayerResourceFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                                 const std::int32_t orderValue) {
    return NewHeldFrame<PlayerResourceFrame>(parent, creationValue, orderValue);
}

PlayerResourceFrame::PlayerResourceFrame(Frame* const parent, const std::int32_t creationValue,
                                         const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool PlayerResourceFrame::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    nameText_ = FindPart<TextFrame>(*this, names::kResourceName);
    goldText_ = FindPart<TextFrame>(*this, names::kResourceGold);
    lumberText_ = FindPart<TextFrame>(*this, names::kResourceLumber);
    foodText_ = FindPart<TextFrame>(*this, names::kResourceFood);
    upkeepText_ = FindPart<TextFrame>(*this, names::kResourceUpkeep);
    return nameText_ != nullptr && goldText_ != nullptr && lumberText_ != nullptr && foodText_ != nullptr &&
           upkeepText_ != nullptr;
}

void PlayerResourceFrame::Update(const Unit& unit) {
    ShowIfHidden(*this);
    const std::int32_t owner = unit.OwnerPlayerIndex();
    const Game* const game = GetGame();
    const Player* const player = game != nullptr ? game->GetPlayer(owner) : nullptr;
    SetPartText(nameText_, GetPlayerName(owner));
    if (player == nullptr) return;
    SetPartText(goldText_, FormatCount(player->Stat(kStatGold) / UnitStateScale(kGoldState)));
    SetPartText(lumberText_, FormatCount(player->Stat(kStatLumber) / UnitStateScale(kLumberState)));
    const std::int32_t used = player->Stat(kStatSupplyUsed);
    SetPartText(foodText_,
                FormatPanelString(names::kFoodUsedFormat,
                                  {FormatCount(used), FormatCount(player->Stat(kStatSupplyProvided))}));
    char upkeep[128];
    ResourceBar::GetUpkeepText(GetUpkeepLevel(used, ReadUpkeepThresholds()), upkeep, sizeof upkeep);
    SetPartText(upkeepText_, upkeep);
}

}  // namespace tessera
