/*
 * Fills a card for one unit, which it keeps as a handle and looks up again on each refresh.
 * LoadFromDefinition finds the texts and bars and builds the stat frames hidden. Update then does
 * the work: it hides the stat frames of the previous unit, gathers the bonuses, and anchors and
 * updates the frames that apply to this one. How many attack frames are in use decides where the
 * later frames stand. A status text, if there is one, is put over the finished subtitle at the
 * end.
 */
#include "ui/game/selection/unit_info_card.h"

#include <string>

#include "game/game.h"
#include "game/player.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/types/unit_type_cache.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

// Each stat frame is built in a context of its own, so that the parts of the two attack frames,
// made from one definition, do not take each other's names.
constexpr std::int32_t kStatContextBase = 0x5E1EC0;

// A failed cast gives null, which LoadFromDefinition turns into a failed load. The frame starts
// hidden and waits for Update to need it. The returned pointer does not own the frame: the local
// reference is released on return.
template <typename T>
T* MakeStatFrame(Frame& card, const char* const name, const std::int32_t context) {
    const RefPtr<LayoutFrame> made = CreateFrameFromDefinition(name, &card, 0, context);
    auto* const frame = dynamic_cast<T*>(made.Get());
    if (frame != nullptr) frame->Hide();
    return frame;
}

// Translates the abilities' record into the one the stat frames take. For each weapon factorA
// becomes the range bonus and factorB the cooldown bonus; the attributes are stored in the order
// strength, agility, intelligence.
void CopyBonuses(const AbilityBonusRecord& from, BonusRecord& to) {
    for (int w = 0; w < 2; ++w) {
        to.damage[w] = from.weapons[w].amount;
        to.range[w] = from.weapons[w].factorA;
        to.cooldown[w] = from.weapons[w].factorB;
    }
    to.armor = from.armor;
    to.moveSpeed = from.moveSpeed;
    to.attributes[0] = from.strength;
    to.attributes[1] = from.agility;
    to.attributes[2] = from.intelligence;
}

// The bonuses the unit's abilities and buffs report; the armour beyond the type's counts as shown
// bonus too, since what raises it (upgrades, buffs) reports none of its own.
void TakeBonusRecords(const Unit& unit, BonusRecord& shown, BonusRecord& extra) {
    AbilityBonusRecord reportedShown;
    AbilityBonusRecord reportedExtra;
    SumAbilityBonuses(unit, reportedShown, reportedExtra);
    CopyBonuses(reportedShown, shown);
    CopyBonuses(reportedExtra, extra);
    // This has to follow CopyBonuses, whose armour value it replaces. A unit with armour 5 whose
    // type has 2 gets a shown bonus of 3; armour below the type's gives a negative one. The extra
    // record keeps its reported armour.
    shown.armor =
        static_cast<float>(unit.armor.Value()) - static_cast<float>(GetUnitTypeArmor(unit.typeRecord));
}

}  // namespace

bool IsHeroTypeCode(const std::uint32_t code) {
    // The first letter is the highest byte, so the range runs from 'A' (0x41) to 'Z' (0x5A) with
    // any lower bytes. A code "Habc" is 0x48616263 and lies inside; "habc" is 0x68616263 and lies
    // outside.
    return code >= 0x41000000u && code <= 0x5AFFFFFFu;
}

std::string UnitDisplayName(const Unit& unit) {
    char properName[128];
    // The proper name is used when the lookup succeeds and the result is not empty; otherwise the
    // type's name below stands in, for heroes as well.
    if (IsHeroTypeCode(unit.typeRecord) && GetHeroProperName(unit, properName, sizeof properName) &&
        properName[0] != '\0') {
        return properName;
    }
    return AbilityUI::GetName(unit.typeRecord, 0);
}

bool ShowsOwnerResources(const Unit& unit) {
    const std::int32_t local = LocalPlayerIndex();
    const std::int32_t owner = unit.OwnerPlayerIndex();
    // A negative index means there is no local player to share anything with, so the answer is no.
    if (local < 0 || owner == local) return false;
    const Game* const game = GetGame();
    const Player* const ownerPlayer = game != nullptr ? game->GetPlayer(owner) : nullptr;
    // An owner without a player object just skips this test; the viewer being out of play can
    // still give a yes.
    if (ownerPlayer != nullptr && ownerPlayer->Grants(Alliance::kSharedControl, local)) return true;
    const Player* const viewer = LocalPlayer();
    return viewer != nullptr && viewer->IsOutOfPlay();
}

std::string UnitCardSubtitle(const Unit& unit) {
    if (!IsHeroTypeCode(unit.typeRecord)) return {};
    return FormatPanelString(names::kHeroLevelFormat,
                             {std::to_string(GetUnitLevel(unit)), AbilityUI::GetName(unit.typeRecord, 0)});
}

UnitInfoCard* UnitInfoCard::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    return NewHeldFrame<UnitInfoCard>(parent, creationValue, orderValue);
}

UnitInfoCard::UnitInfoCard(Frame* const parent, const std::int32_t creationValue,
                           const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool UnitInfoCard::LoadFromDefinition(const std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    nameText_ = FindPart<TextFrame>(*this, names::kCardName);
    subtitleText_ = FindPart<TextFrame>(*this, names::kCardSubtitle);
    lifeBar_ = FindPart<UnitValueBar>(*this, names::kCardLife);
    manaBar_ = FindPart<UnitValueBar>(*this, names::kCardMana);
    experienceBar_ = FindPart<HeroExperienceBar>(*this, names::kHeroExperienceBar);
    statusBar_ = FindPart<TimedLifeBar>(*this, names::kTimedLifeBar);
    // The context offsets 0 to 7 are each used once. A further stat frame needs an offset of its
    // own, or its parts would share a context with another frame's.
    attackFrame1_ = MakeStatFrame<AttackStatFrame>(*this, names::kAttackStatFrame, kStatContextBase);
    attackFrame2_ = MakeStatFrame<AttackStatFrame>(*this, names::kAttackStatFrame, kStatContextBase + 1);
    armorFrame_ = MakeStatFrame<ArmorStatFrame>(*this, names::kArmorStatFrame, kStatContextBase + 2);
    leveledTypeFrame_ =
        MakeStatFrame<LeveledTypeStatFrame>(*this, names::kLeveledTypeStatFrame, kStatContextBase + 7);
    foodFrame_ = MakeStatFrame<FoodStatFrame>(*this, names::kFoodStatFrame, kStatContextBase + 3);
    goldFrame_ = MakeStatFrame<GoldStatFrame>(*this, names::kGoldStatFrame, kStatContextBase + 4);
    resourceFrame_ =
        MakeStatFrame<PlayerResourceFrame>(*this, names::kPlayerResourceFrame, kStatContextBase + 5);
    heroAttributeFrame_ =
        MakeStatFrame<HeroAttributeFrame>(*this, names::kHeroAttributeFrame, kStatContextBase + 6);
    // Checked before the anchoring below, which dereferences the frames. Update relies on it too
    // and uses the parts without null checks.
    if (nameText_ == nullptr || subtitleText_ == nullptr || lifeBar_ == nullptr || manaBar_ == nullptr ||
        experienceBar_ == nullptr || statusBar_ == nullptr || attackFrame1_ == nullptr ||
        attackFrame2_ == nullptr || armorFrame_ == nullptr || leveledTypeFrame_ == nullptr ||
        foodFrame_ == nullptr || goldFrame_ == nullptr || resourceFrame_ == nullptr ||
        heroAttributeFrame_ == nullptr) {
        return false;
    }
    // These anchors are set once. The gold, armour, training, food and resource frames are
    // anchored in Update instead, because their places depend on the unit.
    SetFramePoint(*attackFrame1_, 0, *this, 0, 0.0f, kStatOffsetY, true);
    SetFramePoint(*attackFrame2_, 0, *attackFrame1_, 2, 0.0f, 0.0f, true);
    SetFramePoint(*heroAttributeFrame_, 0, *attackFrame1_, 2, 0.0f, 0.0f, true);
    experienceBar_->Hide();
    statusBar_->Hide();
    return true;
}

void UnitInfoCard::ShowStatusText(const std::string& text, Agent* const barSource) {
    if (barSource == nullptr) return;
    // Ends an earlier status first, so the bar lets go of its old source. It may empty the
    // subtitle, which is why the new text is written after it.
    ClearStatusText();
    SetPartText(subtitleText_, text);
    statusTextActive_ = true;
    // The status bar stands where the experience does; a hero's shows again once the card
    // refreshes without a status text.
    experienceBar_->Hide();
    statusBar_->Show();
    statusBar_->SetSubject(barSource);
}

void UnitInfoCard::ClearStatusText() {
    // Without this test a call with no status active would wipe an ordinary subtitle.
    if (!statusTextActive_) return;
    SetPartText(subtitleText_, {});
    statusTextActive_ = false;
    statusBar_->Hide();
    statusBar_->Clear();
}

void UnitInfoCard::SetUnit(Agent* const object, const bool refresh) {
    const Unit* const unit = AsUnit(object);
    // An object that is not a unit is stored as no handle, and the next Update then hides the
    // card. Without refresh the old contents stay until that Update.
    unit_ = unit != nullptr ? unit->Handle() : kNoHandle;
    if (refresh) Update();
}

Unit* UnitInfoCard::unit() const {
    return LiveUnitOf(unit_);
}

void UnitInfoCard::Update() {
    Unit* const shownUnit = unit();
    if (shownUnit == nullptr) {
        Hide();
        return;
    }
    const Unit& unit = *shownUnit;
    const TypeCode code = unit.typeRecord;
    const bool isHero = IsHeroTypeCode(code);
    const bool seesDetails = LocalViewerSeesUnitDetails(unit);

    // Must come before the subtitle is written, since ending a status empties that text. It also
    // takes the status bar away before the experience bar may return to the same place.
    ClearStatusText();
    SetPartText(nameText_, UnitDisplayName(unit));
    SetPartText(subtitleText_, UnitCardSubtitle(unit));
    lifeBar_->SetUnit(&unit, 0);
    // Starts at zero, so the mana bar is hidden if the query leaves the value untouched.
    Real mana = 0;
    GetUnitVitalValue(unit, &mana, 3);
    manaBar_->SetUnit(&unit, 1);
    if (mana > 0.0f) {
        manaBar_->Show();
    } else {
        manaBar_->Hide();
    }
    if (isHero && seesDetails) {
        experienceBar_->SetHero(&unit);
        experienceBar_->Show();
    } else {
        experienceBar_->Hide();
    }

    // All stat frames are hidden first, so the branches below deal just with what this unit has
    // and nothing of the previous unit remains.
    attackFrame1_->Hide();
    attackFrame2_->Hide();
    armorFrame_->Hide();
    leveledTypeFrame_->Hide();
    foodFrame_->Hide();
    goldFrame_->Hide();
    resourceFrame_->Hide();
    heroAttributeFrame_->Hide();
    BonusRecord shown;
    BonusRecord extra;
    TakeBonusRecords(unit, shown, extra);

    const auto* const attack =
        dynamic_cast<const AttackAbility*>(FindAbility(unit, AttackAbility::kTypeCode));
    // A unit without the attack ability counts as having both weapons off.
    const bool weapon0 = attack != nullptr && attack->WeaponEnabled(0);
    const bool weapon1 = attack != nullptr && attack->WeaponEnabled(1);
    const bool sameType = GetUnitTypeAttackType(code, 0) == GetUnitTypeAttackType(code, 1);
    const AttackFramesChoice choice = ChooseAttackFrames(weapon0, weapon1, sameType);
    // The count is kept because the anchors below depend on it. A negative frame index in the
    // choice means that weapon gets no frame.
    shownCount_ = choice.shownCount;
    if (choice.weapon0Frame >= 0) attackFrame(choice.weapon0Frame)->Update(unit, shown, extra, 0);
    if (choice.weapon1Frame >= 0) attackFrame(choice.weapon1Frame)->Update(unit, shown, extra, 1);

    // A mine's gold stands first, the armour under it.
    const std::int32_t mine = isHero ? 0 : GetUnitMineAmount(unit);
    // The armour frame has three places: under the gold for a mine, at the top of the stats when
    // no attack frame is used, and otherwise under the first attack frame. A hero's amount was set
    // to 0 above, so a hero does not take the first case.
    if (mine != 0) {
        SetFramePoint(*goldFrame_, 0, *this, 0, 0.0f, kStatOffsetY, true);
        goldFrame_->Update(mine);
        SetFramePoint(*armorFrame_, 0, *goldFrame_, 6, 0.0f, 0.0f, true);
    } else if (shownCount_ == 0) {
        SetFramePoint(*armorFrame_, 0, *this, 0, 0.0f, kStatOffsetY, true);
    } else {
        SetFramePoint(*armorFrame_, 0, *attackFrame1_, 6, 0.0f, 0.0f, true);
    }
    armorFrame_->Update(unit, shown, extra);
    // Beside the armour, or beside the single attack frame.
    LayoutFrame& beside = shownCount_ == 1 ? static_cast<LayoutFrame&>(*attackFrame1_) : *armorFrame_;
    // A code of 0 means the type has no such training, and the frame stays hidden.
    if (const TypeCode training = LeveledTypeUpgradeCode(code); training != 0) {
        SetFramePoint(*leveledTypeFrame_, 0, beside, 2, 0.0f, 0.0f, true);
        leveledTypeFrame_->Update(unit, training);
    }
    if (!isHero) {
        // Food and owner resources share one place, and their conditions exclude each other. With
        // owner resources off, a nonzero food value shows. With them on and one attack frame, the
        // resources show instead, unless the unit is a mine. With them on and two attack frames,
        // food shows again.
        const bool ownerResources = ShowsOwnerResources(unit);
        const std::int32_t food = GetUnitTypeStat4Value(code);
        if ((!ownerResources || shownCount_ == 2) && food != 0) {
            SetFramePoint(*foodFrame_, 0, beside, 2, 0.0f, 0.0f, true);
            foodFrame_->Update(food);
        }
        if (ownerResources && shownCount_ != 2 && mine == 0) {
            SetFramePoint(*resourceFrame_, 0, beside, 2, 0.0f, 0.0f, true);
            resourceFrame_->Update(unit);
        }
    } else {
        heroAttributeFrame_->Update(unit, shown, extra);
    }
    // A timed life reports itself in place of the subtitle.
    if (Agent* const timedLife = TimedLifeOf(unit)) {
        ShowStatusText(PanelString(names::kTimedLifeText), timedLife);
    } else if (BuffBBAR* const bar = BarBuffOf(unit)) {
        // A buff without a text leaves the subtitle as it is.
        const char* const text = bar->BarBuffText();
        if (text != nullptr && *text != '\0') ShowStatusText(text, bar);
    }
    // An earlier Update that found no unit may have hidden the card.
    if (!IsVisible()) Show();
}

BuffBBAR* BarBuffOf(const Unit& unit) {
    BuffBBAR* found = nullptr;
    ForEachAbility(unit, [&found](UnitOwnedAgent& ability, AbilityOperations&) {
        // Each ability that is no bar buff writes null here, so the walk has to stop at the first
        // match; going on would overwrite it. Returning true asks for the next ability.
        found = dynamic_cast<BuffBBAR*>(&ability);
        return found == nullptr;
    });
    return found;
}

Agent* TimedLifeOf(const Unit& unit) {
    Agent* found = nullptr;
    ForEachAbility(unit, [&found](UnitOwnedAgent& ability, AbilityOperations&) {
        // Matches by type code through IsA, and found is written on a match alone, so it stays
        // null when nothing fits.
        if (!IsA(ability.GetTypeCode(), BuffBTLF::kTypeCode)) return true;
        found = &ability;
        return false;
    });
    return found;
}

}  // namespace tessera
