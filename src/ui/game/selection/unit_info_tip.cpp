/*
 * Shows a box of up to three lines for the unit under the pointer. Each PreDraw hands the hovered
 * object to SetObject, which rebuilds the lines when the unit changes, while a countdown renews
 * the third line in between. A line is visible when its used_ entry and showing_ are both set.
 * LoadFromDefinition must have succeeded before, since the other methods use the lines and the
 * back without null checks.
 */
#include "ui/game/selection/unit_info_tip.h"

#include <algorithm>

#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/selection/unit_stat_rules.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

namespace names = selection_names;

constexpr TypeCode kMineAbility = CodeFromString("Agmb");
constexpr std::int32_t kNeutralPlayers = 12;

bool HasMine(const Unit& unit) {
    return FindAbility(unit, kMineAbility, true, false, true, false) != nullptr;
}

float TextWidth(const TextFrame& text) {
    return text.GetWidthOfChars(static_cast<std::int32_t>(text.GetText(false).size()));
}

}  // namespace

UnitTipContent TipContentFor(const Unit& unit) {
    UnitTipContent content;
    // A negative owner gets no player line either.
    if (unit.ownerIndex >= 0 && unit.ownerIndex < kNeutralPlayers) {
        content.player = GetPlayerName(unit.ownerIndex);
        content.playerColour = GetPlayerColor(unit.ownerIndex);
    }
    const bool hero = IsHeroTypeCode(unit.typeRecord);
    // Other units get no name. If such a unit is also neutral, both texts stay empty and SetObject
    // leaves the box hidden.
    if (hero || HasMine(unit) || (unit.unitFlags & kTipNamedUnitFlag) != 0)
        content.name = UnitDisplayName(unit);
    if (hero) {
        // A hero at level 0 has no changing line, and since the mine test hangs on the other
        // branch, it gets no amount either.
        if (GetUnitLevel(unit) != 0) content.changing = UnitTipContent::kLevel;
    } else if (HasMine(unit)) {
        content.changing = UnitTipContent::kAmount;
    }
    return content;
}

UnitInfoTip* UnitInfoTip::Create(Frame* const parent, const std::int32_t creationValue,
                                 const std::int32_t orderValue) {
    return NewHeldFrame<UnitInfoTip>(parent, creationValue, orderValue);
}

UnitInfoTip::UnitInfoTip(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {
    AddStyle(kFrameStyleMouseTransparent);
}

bool UnitInfoTip::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    lines_[0] = FindPart<TextFrame>(*this, names::kTipPlayer);
    lines_[1] = FindPart<TextFrame>(*this, names::kTipName);
    lines_[2] = FindPart<TextFrame>(*this, names::kTipChanging);
    back_ = FindPart<LayoutFrame>(*this, names::kTipBack);
    if (lines_[0] == nullptr || lines_[1] == nullptr || lines_[2] == nullptr || back_ == nullptr)
        return false;
    // Comes after the null check because it touches all four parts.
    ShowBox(false);
    return true;
}

void UnitInfoTip::SetObject(const ObjectHandle& object) {
    const Unit* const unit = LiveUnitOf(object);
    // Tested before the comparison below, so a unit that dies under the pointer hides the box
    // although its handle is the same.
    if (unit == nullptr) {
        ShowBox(false);
        object_ = kNoHandle;
        return;
    }
    // Keeps the lines from being rebuilt on every frame; while the unit stays the same, just the
    // changing line is renewed.
    if (object == object_) return;
    ShowBox(false);
    std::fill(std::begin(used_), std::end(used_), false);
    changing_ = UnitTipContent::kNone;
    object_ = kNoHandle;
    const UnitTipContent content = TipContentFor(*unit);
    if (!content.player.empty()) {
        SetPartText(lines_[0], content.player);
        lines_[0]->SetColor(content.playerColour);
        used_[0] = true;
    }
    if (!content.name.empty()) {
        SetPartText(lines_[1], content.name);
        used_[1] = true;
    }
    // The handle is still unset here, so the next call for this unit builds the content afresh.
    if (!used_[0] && !used_[1]) return;
    // The handle and the kind of line must be set before RefreshChangingLine reads them. The box
    // is shown last, when its lines are filled and its size is known.
    object_ = object;
    changing_ = content.changing;
    RefreshChangingLine();
    ShowBox(true);
}

void UnitInfoTip::ShowBox(const bool on) {
    // The tip itself stays shown, so that it keeps following the pointer; its parts come and go.
    showing_ = on;
    for (int i = 0; i < 3; ++i) {
        if (on && used_[i]) {
            lines_[i]->Show();
        } else {
            lines_[i]->Hide();
        }
    }
    if (on) {
        back_->Show();
    } else {
        back_->Hide();
    }
}

void UnitInfoTip::RefreshChangingLine() {
    const Unit* const unit = LiveUnitOf(object_);
    if (unit == nullptr || changing_ == UnitTipContent::kNone) {
        used_[2] = false;
    } else {
        const bool level = changing_ == UnitTipContent::kLevel;
        SetPartText(
            lines_[2],
            level ? FormatPanelString(names::kTipLevelFormat, {std::to_string(GetUnitLevel(*unit))})
                  : FormatPanelString(names::kTipAmountFormat, {FormatCount(GetUnitMineAmount(*unit))}));
        used_[2] = true;
    }
    // New text can be wider, or the line may have come or gone, so the box is fitted again each
    // time.
    Relayout();
}

void UnitInfoTip::Relayout() {
    float width = 0.0f;
    float height = 0.0f;
    TextFrame* above = nullptr;
    for (int i = 0; i < 3; ++i) {
        TextFrame& text = *lines_[i];
        if (!used_[i]) {
            text.Hide();
            continue;
        }
        // The line above may differ from last time, so the old anchor is dropped. An unused line
        // leaves no gap: the next one hangs from the last used line.
        ClearFramePoints(text, false);
        if (above == nullptr) {
            SetFramePoint(text, 0, *this, 0, kInsetX, -kInsetY, true);
        } else {
            SetFramePoint(text, 0, *above, 6, 0.0f, -kLineGap, true);
            height += kLineGap;
        }
        // While SetObject prepares a new unit the box is off, and ShowBox shows the lines
        // afterwards.
        if (showing_) text.Show();
        width = std::max(width, TextWidth(text));
        height += text.GetHeight();
        above = &text;
    }
    SetFrameWidth(*this, width + 2.0f * kInsetX);
    SetFrameHeight(*this, height + 2.0f * kInsetY);
    ++layouts_;
}

bool UnitInfoTip::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (root_ != nullptr && root_->view().worldView() != nullptr)
        SetObject(root_->view().worldView()->HoveredAgent());
    countdown_ -= elapsedSeconds;
    if (countdown_ <= 0.0f) {
        // Starts again from the full interval, dropping any overshoot, so a long frame causes one
        // refresh and not several.
        countdown_ = kRefreshInterval;
        if (!(object_ == kNoHandle)) RefreshChangingLine();
    }
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
