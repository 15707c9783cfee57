/*
 * Fills the small stat frames of a unit card from a unit, its owner and two bonus records. The
 * attack, armour and levelled type updates first find the upgrade that applies, then build value,
 * level and tooltip texts from it; the food and gold frames only hand over a number. These five
 * pass their tooltip through SetTooltipTexts, which rebuilds it only when something changed.
 * LoadFromDefinition binds the part pointers, so it has to run before an Update has parts to write
 * to. The shown bonus is already inside a unit's present damage, range, cooldown and armour, so it
 * is subtracted to get the base, while the bonus text uses shown plus extra.
 */
#include "ui/game/selection/stat_frames.h"

#include <algorithm>
#include <vector>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "game/game.h"
#include "game/player.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_store.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/upgrades/upgrade_table.h"
#include "ui/game/game_ui.h"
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

// A bonus sum this near zero leaves a class text plain.
constexpr Real kClassColourNearZero = 0.01f;

// The named string of a type; empty for a type outside the table or without a string.
template <std::size_t N>
std::string TypeText(const char* const (&names)[N], const std::int32_t type) {
    // The bound follows the table's own length: with 8 strings, type 7 is the last one read, and
    // -1 or 8 give an empty text.
    if (type < 0 || static_cast<std::size_t>(type) >= N) return {};
    return PanelString(names[static_cast<std::size_t>(type)]);
}

// The type's name and a line break; nothing for a type without a name.
template <std::size_t N>
std::string TypeNameLine(const char* const (&names)[N], const std::int32_t type) {
    // The break is joined only to a name that exists, so a nameless type leaves no blank line at
    // the top of the tooltip.
    const std::string name = TypeText(names, type);
    return name.empty() ? std::string() : name + "|n";
}

// The caller's array size decides how many entries are read: an array of 4 takes entries 0 to 3 of
// the one constant.
template <std::size_t N>
void ReadClassThresholds(const char* const key, Real (&thresholds)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        thresholds[i] = GetGameConstReal(names::kClassSection, key, static_cast<int>(i));
}

std::string ClassLine(const char* const format, const std::int32_t classIndex, const Real bonusSum) {
    // Classes count from 1 and the table from 0, so class 1 reads entry 0 and class 5 entry 4. The
    // clamp keeps a class outside that range on the nearest end: 0 reads entry 0 and 7 reads entry
    // 4. The bonus sum picks only the colour, not the word.
    const std::string text = PanelString(names::kClassTexts[std::clamp(classIndex, 1, 5) - 1]);
    return FormatPanelString(
        format, {ColouredClassText(text, bonusSum, kClassColourNearZero, InterfaceBonusTexts())});
}

// These are handed to UnitStateScale to get the divisors for a player's stored gold and lumber;
// kStatGold and kStatLumber select the amounts themselves.
constexpr std::int32_t kGoldState = 1;
constexpr std::int32_t kLumberState = 2;

// Entry index of a profile list, the last past its end; empty for a missing list.
std::string ProfileEntry(const TypeCode code, const char* const key, const std::int32_t index) {
    char section[8] = {};
    CodeToString(code, section);
    std::vector<const char*> list;
    GetProfileTextList(section, key, list);
    // The null fallback marks a list without entries and has to be tested, because a std::string
    // must not be built from a null pointer. The result is a copy, so it does not depend on the
    // list once this returns.
    const char* const text = AbilityUI::Entry<const char*>(list, index, nullptr);
    return text != nullptr ? text : std::string();
}

}  // namespace

// An upgrade applies when its category bits and the type's share at least one: bits 0101 and 0100
// match, 0101 and 0010 do not. The level plays no part, so a matching upgrade at level 0 still
// applies; callers must ask applies() and not test the level.
StatUpgrade ApplyingUpgrade(const Unit& unit, const TypeCode code) {
    const auto typeBits = static_cast<std::uint32_t>(GetUnitTypeUpgradeEffectBits(unit.typeRecord));
    if (code == 0 || (GetUpgradeBits(code) & typeBits) == 0) return {};
    return {code, GetPlayerUpgradeLevel(code, unit.OwnerPlayerIndex())};
}

StatUpgrade AttackUpgradeOf(const Unit& unit) {
    // The melee, ranged and artillery classes' upgrades, the first that applies.
    const TypeCode type = unit.typeRecord;
    // The order decides which upgrade is shown when several match: kind 3, then 4, then 2. A match
    // at level 0 also ends the search, even if a later kind has a higher level.
    for (const TypeCode code : {GetUnitTypeUpgradeOfKind3(type), GetUnitTypeUpgradeOfKind4(type),
                                GetUnitTypeUpgradeOfKind2(type)}) {
        const StatUpgrade upgrade = ApplyingUpgrade(unit, code);
        if (upgrade.applies()) return upgrade;
    }
    return {};
}

StatUpgrade ArmorUpgradeOf(const Unit& unit) {
    return ApplyingUpgrade(unit, GetUnitTypeUpgradeOfKind1(unit.typeRecord));
}

// The code is returned without the category test; LeveledTypeStatFrame::Update makes that test
// through ApplyingUpgrade on the code it is given.
TypeCode LeveledTypeUpgradeCode(const TypeCode unitType) {
    // A caster class's training upgrade ranks its units.
    return GetUnitTypeUpgradeOfKind5(unitType);
}

std::string UpgradeLine(const StatUpgrade& upgrade) {
    if (!upgrade.applies()) return {};
    // Levels count from 1 and names from 0, so level 3 takes name 2, and levels 0 and 1 both take
    // name 0. The leading break lets callers append the result directly, as an empty line then
    // adds nothing.
    return "|n" + FormatPanelString(names::kUpgradeLineFormat,
                                    {AbilityUI::GetName(upgrade.code, std::max(upgrade.level - 1, 0))});
}

void ShowSettingsIcon(FileFrame* const icon, const char* const key) {
    // StatIconKey gives a null key for a type outside its tables, so the key is tested before the
    // lookup. An empty path counts as missing too, and the icon keeps its present picture.
    if (icon == nullptr || key == nullptr) return;
    const char* const path = GetIniRegistry().Lookup(key);
    if (path != nullptr && path[0] != '\0') icon->SetFileName(path);
}

BonusTexts InterfaceBonusTexts() {
    // The texts are matched by position: up, down, format, colour end. All four are strings, so a
    // changed order would go unnoticed by the compiler.
    return {PanelString(names::kBonusUp), PanelString(names::kBonusDown), PanelString(names::kBonusFormat),
            PanelString(names::kColourEnd)};
}

std::string DamageValueText(const std::int32_t least, const std::int32_t most, const std::int32_t shownBonus,
                            const std::int32_t bonusSum) {
    // Least and most already contain the shown bonus. With 12 to 17, a shown bonus of 3 and a sum
    // of 5, the range reads 9 to 14, followed by the bonus text for 5.
    return FormatPanelString(names::kDamageFormat,
                             {FormatCount(least - shownBonus), FormatCount(most - shownBonus)}) +
           BonusText(bonusSum, InterfaceBonusTexts());
}

std::string ArmorValueText(const float armor, const float shownBonus, const float bonusSum) {
    // Armour 6 with a shown bonus of 2 and a sum of 3 gives 4, then the bonus text for 3. Base and
    // bonus are rounded separately, so with fractions the two figures need not add up to the
    // rounded total.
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

void InfoStatFrame::SetTooltipTexts(const std::string& title, const std::string& description,
                                    const std::string& extra) {
    const GameUI* const root = GetGameUI();
    // The option is part of what is compared below, so switching it rebuilds the tooltip even when
    // the three texts stay the same. Without a root the tooltip is the short one.
    const bool extended = root != nullptr && root->option34() != 0;
    if (title == tooltipTitle_ && description == tooltipDescription_ && extra == tooltipExtra_ &&
        extended == extended_)
        return;
    tooltipTitle_ = title;
    // Description and extra are dropped along with the title, so the accessors report no text for
    // a tooltip that does not exist.
    tooltipDescription_ = title.empty() ? std::string() : description;
    tooltipExtra_ = title.empty() ? std::string() : extra;
    extended_ = extended;
    // Without a title nothing shows on the pointer.
    if (title.empty()) {
        // The frame lets go of the tooltip before the pointer is forgotten; the next call with a
        // title then attaches a new one.
        if (tooltip_ != nullptr) SetTooltip(nullptr);
        tooltip_ = nullptr;
        return;
    }
    // One tooltip is attached on first need and reused, so later changes only replace its text.
    if (tooltip_ == nullptr) tooltip_ = AttachTextTooltip(*this);
    // Title A, description B and extra C give "A|nB|n|nC" when extended and "A|nB" otherwise. The
    // extra text is stored either way.
    std::string text = tooltipDescription_.empty() ? title : title + "|n" + tooltipDescription_;
    if (extended_ && !tooltipExtra_.empty()) text += "|n|n" + tooltipExtra_;
    SetPartText(tooltip_, text);
}

void InfoStatFrame::ShowNumber(const std::int32_t n, const std::string& title, const std::string& description,
                               const std::string& extra) {
    ShowIfHidden(*this);
    SetPartText(valueText(), FormatCount(n));
    // A plain number has no upgrade behind it, so the level text is emptied.
    SetPartText(levelText(), {});
    SetTooltipTexts(title, description, extra);
}

// The concrete frames have private destructors, so outside code can neither hold one as a local
// variable nor delete it; each Create goes through NewHeldFrame.
AttackStatFrame* AttackStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                         const std::int32_t orderValue) {
    return NewHeldFrame<AttackStatFrame>(parent, creationValue, orderValue);
}

void AttackStatFrame::Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra,
                             const std::int32_t weapon) {
    ShowIfHidden(*this);
    // dynamic_cast passes a null pointer through, so the single null test below covers both a
    // missing ability and one of another class.
    const auto* const attack =
        dynamic_cast<const AttackAbility*>(FindAbility(unit, AttackAbility::kTypeCode));
    // Any non-zero weapon means the second one, which keeps the index inside the two-entry arrays
    // of the bonus records.
    const std::int32_t w = weapon != 0 ? 1 : 0;
    // Returning here leaves the icon, texts and tooltip of the previous update in place.
    if (attack == nullptr || !attack->WeaponEnabled(w)) return;
    const StatUpgrade upgrade = AttackUpgradeOf(unit);
    const std::int32_t type = attack->attackType[w];
    ShowSettingsIcon(
        icon(), StatIconKey(names::kAttackIconKeys, names::kAttackUpgradedIconKeys, type, upgrade.applies()));
    SetPartText(valueText(), DamageValueText(attack->AttackMinDamage(w), attack->AttackMaxDamage(w),
                                             shown.damage[w], shown.damage[w] + extra.damage[w]));
    // An applying upgrade at level 0 still gets its number; the text is empty only when no upgrade
    // applies.
    SetPartText(levelText(), upgrade.applies() ? FormatCount(upgrade.level) : std::string());
    // Within the melee range the range shows as the melee text.
    const std::int32_t range = RoundStat(attack->AttackMaxRange(w) - shown.range[w]);
    const bool melee = range <= RoundStat(GetGameConstReal(names::kMeleeSection, names::kMeleeRangeKey));
    const std::string rangeText =
        melee ? PanelString(names::kMeleeText)
              : FormatCount(range) +
                    BonusText(RoundStat(shown.range[w] + extra.range[w]), InterfaceBonusTexts());
    Real cooldowns[4];
    ReadClassThresholds(names::kCooldownClassesKey, cooldowns);
    // The speed word is chosen from the cooldown without its shown bonus; the bonus of both
    // records then only colours that word.
    const Real cooldown = attack->weaponCooldown[w].Value() - shown.cooldown[w];
    SetTooltipTexts(PanelString(names::kAttackTitle),
                    TypeNameLine(names::kAttackTypeNames, type) +
                        FormatPanelString(names::kRangeFormat, {rangeText}) + "|n" +
                        ClassLine(names::kCooldownFormat, CooldownClass(cooldown, cooldowns),
                                  shown.cooldown[w] + extra.cooldown[w]) +
                        UpgradeLine(upgrade),
                    TypeText(names::kAttackTypeTips, type));
}

ArmorStatFrame* ArmorStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<ArmorStatFrame>(parent, creationValue, orderValue);
}

void ArmorStatFrame::Update(const Unit& unit, const BonusRecord& shown, const BonusRecord& extra) {
    ShowIfHidden(*this);
    const StatUpgrade upgrade = ArmorUpgradeOf(unit);
    ShowSettingsIcon(icon(), StatIconKey(names::kArmorIconKeys, names::kArmorUpgradedIconKeys, unit.armorType,
                                         upgrade.applies()));
    // An invulnerable unit shows its text in place of a number.
    const std::string value =
        (unit.Flags() & kAgentFlagInvulnerable) != 0
            ? PanelString(names::kInvulnerableText)
            : ArmorValueText(unit.armor.Value(), shown.armor, shown.armor + extra.armor);
    SetPartText(valueText(), value);
    SetPartText(levelText(), upgrade.applies() ? FormatCount(upgrade.level) : std::string());
    std::string description = TypeNameLine(names::kArmorTypeNames, unit.armorType) +
                              FormatPanelString(names::kArmorLineFormat, {value});
    // A unit without the move ability gets no speed line at all.
    if (const auto* const move =
            dynamic_cast<const AbilityAmov*>(FindAbility(unit, AbilityAmov::kTypeCode))) {
        Real speeds[4];
        ReadClassThresholds(names::kSpeedClassesKey, speeds);
        // The class comes from ComputeMoveSpeed's result as it stands; the bonus sum only affects
        // the colour.
        description += "|n" + ClassLine(names::kSpeedFormat, SpeedClass(move->ComputeMoveSpeed(), speeds),
                                        shown.moveSpeed + extra.moveSpeed);
    }
    SetTooltipTexts(PanelString(names::kArmorTitle), description + UpgradeLine(upgrade),
                    TypeText(names::kArmorTypeTips, unit.armorType));
}

LeveledTypeStatFrame* LeveledTypeStatFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                                   const std::int32_t orderValue) {
    return NewHeldFrame<LeveledTypeStatFrame>(parent, creationValue, orderValue);
}

void LeveledTypeStatFrame::Update(const Unit& unit, const TypeCode code) {
    ShowIfHidden(*this);
    // A code that does not apply gives level 0, so the frame then shows the first rank and
    // UpgradeLine adds nothing.
    const StatUpgrade upgrade = ApplyingUpgrade(unit, code);
    const std::int32_t level = upgrade.level;
    const char* const iconPath = AbilityUI::GetIconPath(code, level);
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    // The record is tested before any name is fetched. Hiding undoes the show above, and a later
    // update with a complete rank shows the frame again.
    if (iconPath == nullptr || iconPath[0] == '\0' || record == nullptr || record->names.empty()) {
        Hide();
        return;
    }
    // The level itself is the entry index here, so level 0 has a rank name of its own.
    const std::string name = AbilityUI::GetName(code, level);
    if (icon() != nullptr) icon()->SetFileName(iconPath);
    SetPartText(valueText(), name);
    SetPartText(levelText(), FormatCount(level));
    std::string extra = PanelString(names::kLeveledTypeAboutLabel) + "|n" +
                        ProfileEntry(code, object_data_names::kDescriptionKey, level);
    // The first rank, at level 0, carries no level line.
    if (level > 0) extra += "|n" + FormatPanelString(names::kLeveledTypeLevelFormat, {FormatCount(level)});
    SetTooltipTexts(PanelString(names::kLeveledTypeTitle),
                    FormatPanelString(names::kLeveledTypeNameFormat, {name}) + UpgradeLine(upgrade), extra);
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
    // The amount appears both as the value and under the tooltip's title; the description goes in
    // as the extra text, so it is seen only in the extended tooltip.
    ShowNumber(amount, PanelString(names::kGoldTitle), FormatCount(amount),
               PanelString(names::kGoldDescription));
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
    // One missing text fails the load, although the parts that were found stay bound.
    return nameText_ != nullptr && goldText_ != nullptr && lumberText_ != nullptr && foodText_ != nullptr &&
           upkeepText_ != nullptr;
}

void PlayerResourceFrame::Update(const Unit& unit) {
    ShowIfHidden(*this);
    const std::int32_t owner = unit.OwnerPlayerIndex();
    const Game* const game = GetGame();
    const Player* const player = game != nullptr ? game->GetPlayer(owner) : nullptr;
    // The name needs only the owner's index, so it is written before the player is tested. Without
    // a player the other four texts keep what they last showed.
    SetPartText(nameText_, GetPlayerName(owner));
    if (player == nullptr) return;
    // Gold and lumber are stored scaled: with a scale of 10, a stored 5000 shows as 500. The food
    // figures below are used undivided.
    SetPartText(goldText_, FormatCount(player->Stat(kStatGold) / UnitStateScale(kGoldState)));
    SetPartText(lumberText_, FormatCount(player->Stat(kStatLumber) / UnitStateScale(kLumberState)));
    // The same used figure feeds the food text and the upkeep level, so both describe one state.
    const std::int32_t used = player->Stat(kStatSupplyUsed);
    SetPartText(foodText_,
                FormatPanelString(names::kFoodUsedFormat,
                                  {FormatCount(used), FormatCount(player->Stat(kStatSupplyProvided))}));
    char upkeep[128];
    // The buffer's size goes along with it to tell the writer how much room there is.
    ResourceBar::GetUpkeepText(GetUpkeepLevel(used, ReadUpkeepThresholds()), upkeep, sizeof upkeep);
    SetPartText(upkeepText_, upkeep);
}

}  // namespace tessera
