/*
 * Keeps a list of hero handles and mirrors its first five onto buttons: button i shows heroes_[i],
 * and a click passes that index back to OnClick. Heroes enter through UpdateHero or a search that
 * PreDraw repeats, and Refresh drops the handles that no longer resolve and rewrites the buttons,
 * so a change to the list needs a Refresh after it. Mouse clicks and hot keys meet in OnClick,
 * which aims, selects or centres the camera. Flashes run on their own clock, advanced by PreDraw.
 */
#include "ui/game/selection/hero_bar.h"

#include <algorithm>
#include <string>

#include "game/selection.h"
#include "object/handle_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/type_ui_records.h"
#include "objectdata/unit_data_table.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/input_mode_support.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/hero_ability_reads.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

constexpr std::int32_t kButtonContextBase = 0x5E1EE0;
constexpr std::uint32_t kFlagNotListed = 0x40000000u;

// The shared gate for updates, scans and flashes: a unit that fails it is ignored by all three.
bool ListableHero(const Unit& unit) {
    return IsHeroTypeCode(unit.typeRecord) && (unit.unitFlags & kFlagNotListed) == 0;
}

// The second line of a fallen hero's tooltip: where he can be revived. Empty when his race has
// no revival building the data knows.
std::string ReviveLine(const Unit& hero) {
    const UnitDataTable* const units = GetUnitDataTable();
    if (units == nullptr) return std::string();
    const TypeCode altar = RevivalBuildingOfRace(units->GetRaceIndex(hero.typeRecord));
    char name[128] = {};
    // 0 is the no-building answer of RevivalBuildingOfRace, tested before the name is looked up.
    // On an empty result Refresh leaves out the line break as well.
    if (altar == 0 || !units->GetName(altar, name, sizeof name) || name[0] == '\0') return std::string();
    return FormatPanelString(names::kHeroReviveFormat, {name});
}

}  // namespace

TypeCode RevivalBuildingOfRace(const int raceIndex) {
    if (raceIndex < 0 || raceIndex >= static_cast<int>(std::size(names::kRevivalBuildings))) return 0;
    return CodeFromString(names::kRevivalBuildings[raceIndex]);
}

// --- HeroButton ---------------------------------------------------------------------------------

HeroButton* HeroButton::Create(Frame* const parent, const std::int32_t creationValue,
                               const std::int32_t orderValue) {
    return NewHeldFrame<HeroButton>(parent, creationValue, orderValue);
}

HeroButton::HeroButton(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool HeroButton::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    icon_ = FindPart<FileFrame>(*this, names::kHeroIcon);
    badge_ = FindPart<TextFrame>(*this, names::kHeroBadge);
    lifeBar_ = FindPart<UnitValueBar>(*this, names::kHeroLife);
    manaBar_ = FindPart<UnitValueBar>(*this, names::kHeroMana);
    glow_ = FindPartByName(*this, names::kHeroGlow);
    flash_ = FindPartByName(*this, names::kHeroFlash);
    if (icon_ == nullptr || badge_ == nullptr || lifeBar_ == nullptr || manaBar_ == nullptr ||
        glow_ == nullptr || flash_ == nullptr)
        return false;
    tooltip_ = AttachTextTooltip(*this);
    glow_->Hide();
    flash_->Hide();
    return true;
}

bool HeroButton::StartFlash(const float duration, const float interval) {
    // The negated comparisons refuse NaN along with zero and negative values. An interval of zero
    // would keep the loop in AdvanceFlash from ending.
    if (!(duration > 0.0f) || !(interval > 0.0f) || flashing()) return false;
    flashLeft_ = duration;
    flashInterval_ = interval;
    flashPhase_ = 0.0f;
    return true;
}

void HeroButton::AdvanceFlash(const float elapsedSeconds) {
    if (!flashing()) return;
    flashPhase_ += elapsedSeconds;
    // A long frame takes several steps at once. With 3 s and 0.5 s there are six, by time left:
    // 2.5 on, 2.0 off, 1.5 on, 1.0 off, 0.5 on, 0 off. The first half second therefore stays
    // plain.
    while (flashing() && flashPhase_ >= flashInterval_) {
        flashPhase_ -= flashInterval_;
        flashLeft_ -= flashInterval_;
        // The last step ends on the plain button, whichever way the blink stood.
        flashShown_ = flashLeft_ > 0.0f && !flashShown_;
    }
    if (!flashing()) flashLeft_ = flashInterval_ = flashPhase_ = 0.0f;
    if (flashShown_) {
        flash_->Show();
    } else {
        flash_->Hide();
    }
}

void HeroButton::ShowSkillPoints(const std::int32_t points) {
    SetPartText(badge_, points > 0 ? std::to_string(points) : std::string());
    glowing_ = points > 0;
    if (glowing_) {
        glow_->Show();
    } else {
        glow_->Hide();
    }
}

void HeroButton::SetTooltipText(const std::string& text) {
    SetPartText(tooltip_, text);
}

void HeroButton::OnMouseUp(FrameMouseEvent& event) {
    // A disabled button starts nothing, but the base handler still gets the event. The mask has
    // its lowest bit set here, so OnClick receives a non-zero button and can tell this click from
    // the hot key's.
    if (bar_ != nullptr && enabled_ && (event.buttonMask & 1u) != 0) {
        const GameUI* const root = GetGameUI();
        bar_->OnClick(index_, root != nullptr ? root->Now() : 0.0f, event.buttonMask);
    }
    LayoutFrame::OnMouseUp(event);
}

void HeroButton::SetHero(const Unit* const hero) {
    // A hero who is down keeps his button; only a unit that is gone leaves it.
    if (hero == nullptr) {
        hero_ = kNoHandle;
        heroType_ = 0;
        lifeBar_->SetUnit(nullptr, 0);
        manaBar_->SetUnit(nullptr, 1);
        return;
    }
    // The icon is set again only when the hero or his type changes, since Refresh comes here
    // several times a second. The test has to precede the overwriting of the two fields.
    if (hero_ != hero->Handle() || heroType_ != hero->typeRecord) {
        icon_->SetFileName(AbilityUI::GetIconPath(hero->typeRecord, 0));
    }
    hero_ = hero->Handle();
    heroType_ = hero->typeRecord;
    lifeBar_->SetUnit(hero, 0);
    Real mana = 0;
    GetUnitVitalValue(*hero, &mana, 3);
    // A hero without mana leaves the mana bar without a unit; ShowBars hides the bar by the same
    // test.
    manaBar_->SetUnit(mana > 0.0f ? hero : nullptr, 1);
}

void HeroButton::ShowBars(const bool on) {
    Real mana = 0;
    // Reads hero_, so SetHero must come first, as it does in Refresh. Without a live unit mana
    // stays 0 and the mana bar is hidden.
    if (const Unit* const hero = LiveUnitOf(hero_)) GetUnitVitalValue(*hero, &mana, 3);
    if (on) {
        lifeBar_->Show();
    } else {
        lifeBar_->Hide();
    }
    if (on && mana > 0.0f) {
        manaBar_->Show();
    } else {
        manaBar_->Hide();
    }
}

// --- HeroBar ------------------------------------------------------------------------------------

HeroBar* HeroBar::Create(Frame* const parent, const std::int32_t creationValue,
                         const std::int32_t orderValue) {
    return NewHeldFrame<HeroBar>(parent, creationValue, orderValue);
}

HeroBar::HeroBar(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {
    AddStyle(kFrameStyleMouseTransparent);
}

bool HeroBar::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    for (int i = 0; i < kButtons; ++i) {
        const RefPtr<LayoutFrame> made =
            CreateFrameFromDefinition(names::kHeroButton, this, 0, kButtonContextBase + i);
        auto* const button = dynamic_cast<HeroButton*>(made.Get());
        if (button == nullptr) return false;
        button->SetBar(this, i);
        // One and a half heights per button leave a gap of half a height: with a height of 0.04,
        // button 2 sits 0.12 below the top.
        const float step = button->GetHeight() * 1.5f;
        SetFramePoint(*button, 0, *this, 0, 0.0f, -static_cast<float>(i) * step, true);
        button->Hide();
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    return true;
}

bool HeroBar::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    for (HeroButton* const button : buttons_) {
        if (button != nullptr) button->AdvanceFlash(elapsedSeconds);
    }
    // The countdown starts at 0, so the first draw with any elapsed time or none scans at once. It
    // is reset, not added to, so a frame of one second causes one scan, not four. Scanning before
    // Refresh gives new heroes their buttons in the same frame.
    scanCountdown_ -= elapsedSeconds;
    if (scanCountdown_ <= 0.0f) {
        scanCountdown_ = kScanInterval;
        ScanLocalHeroes();
        Refresh();
    }
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void HeroBar::UpdateHero(const Unit* const unit, const bool remove) {
    // The owner is not tested here, unlike in ScanLocalHeroes, so the caller decides whose heroes
    // are passed.
    if (unit == nullptr || !ListableHero(*unit)) return;
    const ObjectHandle handle = unit->Handle();
    const auto listed = std::find(heroes_.begin(), heroes_.end(), handle);
    if (remove || LiveUnitOf(handle) == nullptr) {
        if (listed != heroes_.end()) heroes_.erase(listed);
    } else if (listed == heroes_.end()) {
        heroes_.push_back(handle);
    }
    // Runs even when the list did not change, so a kept hero's level, skill points and bars are
    // brought up to date.
    Refresh();
}

void HeroBar::Refresh() {
    // A hero whose unit is gone takes no button; a dead one (refusing orders) keeps its button.
    heroes_.erase(
        std::remove_if(heroes_.begin(), heroes_.end(),
                       [](const ObjectHandle& hero) { return AsUnit(ResolveHandle(hero)) == nullptr; }),
        heroes_.end());
    // After the removal the list has no gaps: if the second of A, B, C is gone, C moves to button
    // 1. Heroes from index 5 on are not reached by this loop and wait in the list.
    for (int i = 0; i < kButtons; ++i) {
        HeroButton* const button = buttons_[static_cast<std::size_t>(i)];
        if (button == nullptr) continue;
        const Unit* const hero = static_cast<std::size_t>(i) < heroes_.size()
                                     ? AsUnit(ResolveHandle(heroes_[static_cast<std::size_t>(i)]))
                                     : nullptr;
        if (hero == nullptr) {
            button->SetHero(nullptr);
            button->ShowSkillPoints(0);
            button->Hide();
            continue;
        }
        const bool dead = hero->IsDead();
        button->SetHero(hero);
        const std::string hotKey = std::to_string(i + 1);
        std::string tooltip;
        if (dead) {
            tooltip = FormatPanelString(names::kHeroDeadTooltipFormat, {UnitDisplayName(*hero), hotKey});
            if (const std::string revive = ReviveLine(*hero); !revive.empty()) tooltip += "|n" + revive;
        } else {
            tooltip = FormatPanelString(names::kHeroTooltipFormat, {UnitDisplayName(*hero), hotKey,
                                                                    std::to_string(GetUnitLevel(*hero))});
        }
        button->SetTooltipText(tooltip);
        button->ShowSkillPoints(dead ? 0 : HeroUnspentSkillPoints(*hero));
        // Both conditions must hold, so SetButtonsEnabled(true) does not enable the button of a
        // dead hero.
        button->SetEnabled(buttonsEnabled_ && !dead);
        button->ShowBars(!dead);
        button->Show();
    }
}

void HeroBar::Clear() {
    // Refresh empties the buttons. While the bar is being drawn, the next scan lists the local
    // player's heroes again.
    heroes_.clear();
    Refresh();
}

void HeroBar::SetButtonsEnabled(const bool enabled) {
    if (enabled == buttonsEnabled_) return;
    buttonsEnabled_ = enabled;
    Refresh();
}

void HeroBar::FlashHero(const Unit& unit) {
    if (!IsVisible() || !ListableHero(unit) || unit.IsDead() || LiveUnitOf(unit.Handle()) == nullptr) return;
    for (HeroButton* const button : buttons_) {
        // Matching goes by the button's handle, so a listed hero beyond the fifth finds no button
        // and nothing flashes.
        if (button != nullptr && button->hero() == unit.Handle()) {
            button->StartFlash(kFlashSeconds, kFlashInterval);
            return;
        }
    }
}

void FlashHeroButton(const Unit& hero) {
    if (auto* const bar = dynamic_cast<HeroBar*>(GetFrameByName(names::kHeroBar, 0))) bar->FlashHero(hero);
}

void HeroBar::ClickHero(const int index) {
    // The kButtons limit keeps the hot key from reaching a listed hero without a button, which
    // OnClick itself would accept: with seven heroes, index 5 stops here.
    if (index < 0 || index >= kButtons || static_cast<std::size_t>(index) >= heroes_.size()) return;
    const GameUI* const root = GetGameUI();
    OnClick(index, root != nullptr ? root->Now() : 0.0f, 0);
}

void HeroBar::OnClick(const int index, const float now, const std::uint32_t mouseButton) {
    // A root given through SetRoot takes precedence over the global one.
    GameUI* const root = root_ != nullptr ? root_ : GetGameUI();
    if (root == nullptr || !root->inputEnabled()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= heroes_.size()) return;
    Unit* const hero = LiveUnitOf(heroes_[static_cast<std::size_t>(index)]);
    if (hero == nullptr) return;
    if (root->IsTargetingModeCurrent()) {
        // While an order is aimed, the mouse's click makes the hero its target; the hot key's
        // click ends the aiming and goes on as a selection.
        if (mouseButton != 0) {
            ButtonUnitEvent aim(kHeroButtonEvent);
            aim.unit = hero->Handle();
            aim.button = mouseButton;
            root->OnEvent(0, &aim);
            return;
        }
        root->input().PopInputMode();
    }
    const Selection* const selection = LocalSelection();
    // Must be read before ClickSelect: afterwards the hero this click selects would count as
    // already selected.
    const bool onlyThisSelected =
        selection != nullptr && selection->Count() == 1 && selection->FirstUnit() == hero->Handle();
    root->input().selectionController().ClickSelect(*hero, false, false);
    // If a click at 10.0 left the hero alone selected, one at 10.3 centres the camera, as 10.3 <
    // 10.5. The centring click does not renew the time, so a third at 10.6 is measured against
    // 10.0 and only selects.
    if (onlyThisSelected && lastClicked_ == hero->Handle() && now < lastClickTime_ + kDoubleClickSeconds) {
        ButtonUnitEvent centre(kHeroButtonEvent);
        centre.unit = hero->Handle();
        CenterOnButtonUnit(*root, centre);
        return;
    }
    lastClicked_ = hero->Handle();
    lastClickTime_ = now;
}

void HeroBar::ScanLocalHeroes() {
    const std::int32_t player = LocalPlayerIndex();
    if (player < 0) return;
    // The word after kSearchOwnedBy is its argument, the player's index, and the last word closes
    // the list.
    const SearchWord options[] = {kSearchOwnedBy, SearchInt(player), kSearchHeroesOnly,
                                  kSearchIncludeRefusing, kSearchEndOfOptions};
    FindUnits(
        [](Unit& unit, void* const context) -> std::int32_t {
            // The lambda captures nothing; the bar comes in through the context pointer, passed as
            // this below. Buttons are not touched here, so new heroes show only after the caller's
            // Refresh.
            auto* const bar = static_cast<HeroBar*>(context);
            if (!ListableHero(unit)) return 1;
            if (std::find(bar->heroes_.begin(), bar->heroes_.end(), unit.Handle()) == bar->heroes_.end()) {
                bar->heroes_.push_back(unit.Handle());
            }
            return 1;
        },
        this, options);
}

}  // namespace tessera
