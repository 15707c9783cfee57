/*
 * Fills a fixed row of cells with the buffs found on a unit. Refresh hides the whole row, walks
 * the unit's abilities, makes sure each buff type has an entry and passes it with its time left to
 * ShowEntry, which takes the first hidden cell. Whether a cell is in use is recorded only by its
 * hidden flag, so the row has to be cleared before it is filled again. Each cell joins its tip and
 * its time left into one tooltip.
 */
#include "ui/game/selection/buff_bar.h"

#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/abilities/ability_list.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/selection/console_panel_rules.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

// The cells' parts share names; each cell lives in a context of its own.
constexpr std::int32_t kCellContextBase = 0x5E1F00;

// Shown by the bar: its own flag, whatever its parents show.
bool IsShown(const Frame& frame) {
    // If the parents counted, the cells of a hidden bar would all look free and each buff would
    // overwrite the first one.
    return (frame.flags() & kFrameHidden) == 0;
}

}  // namespace

// --- HoverTipCell -------------------------------------------------------------------------------

HoverTipCell* HoverTipCell::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    return NewHeldFrame<HoverTipCell>(parent, creationValue, orderValue);
}

HoverTipCell::HoverTipCell(Frame* const parent, const std::int32_t creationValue,
                           const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool HoverTipCell::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    icon_ = FindPart<FileFrame>(*this, names::kBuffIcon);
    return icon_ != nullptr;
}

void HoverTipCell::SetTexture(const std::string& name) {
    if (!name.empty() && icon_ != nullptr) icon_->SetFileName(name.c_str());
}

void HoverTipCell::SetTipText(const std::string& text) {
    tip_ = CutText(text.c_str(), kMaxTipLength);
    UpdateTooltip();
}

void HoverTipCell::SetTimeLeftText(const std::string& text) {
    // An equal text needs no rebuild, because SetTipText has already joined the new tip with the
    // time text kept here.
    if (text == timeLeft_) return;
    timeLeft_ = text;
    UpdateTooltip();
}

void HoverTipCell::UpdateTooltip() {
    std::string shown = tip_;
    // A tip "Slow" with "0:00:12" gives two lines; without a tip the time stands alone, with no
    // line break before it.
    if (!timeLeft_.empty()) shown += shown.empty() ? timeLeft_ : "\n" + timeLeft_;
    // An empty tip shows no tooltip at all, not an empty box.
    if (shown.empty()) {
        if (tooltip_ != nullptr) SetTooltip(nullptr);
        // Forgetting the pointer makes the next text that is not empty attach a new tooltip.
        tooltip_ = nullptr;
        return;
    }
    if (tooltip_ == nullptr) tooltip_ = AttachTextTooltip(*this);
    SetPartText(tooltip_, shown);
}

std::optional<Real> BuffTimeLeft(const Buff& buff) {
    // A running expiry counts down on its timer; a paused buff keeps the time in `remaining`.
    const Real running = buff.expiryTimer.GetRemaining();
    // The running timer goes before the kept time. With neither above zero the result is none, and
    // the tooltip gets no time line.
    if (running > kRealZero) return running;
    if (buff.remaining.Value() > kRealZero) return buff.remaining.Value();
    return std::nullopt;
}

std::string BuffTimeLeftText(const std::optional<Real> seconds) {
    return seconds ? FormatRemainingTime(SplitRemainingTime(*seconds, 1.0f)) : std::string();
}

// --- BuffBar ------------------------------------------------------------------------------------

BuffBar* BuffBar::Create(Frame* const parent, const std::int32_t creationValue,
                         const std::int32_t orderValue) {
    return NewHeldFrame<BuffBar>(parent, creationValue, orderValue);
}

BuffBar::BuffBar(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool BuffBar::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    label_ = FindPart<TextFrame>(*this, names::kBuffLabel);
    if (label_ == nullptr) return false;
    label_->Hide();
    for (int i = 0; i < kCells; ++i) {
        // The local reference ends with each pass and cells_ holds plain pointers, so cells_ does
        // not keep the cells alive.
        const RefPtr<LayoutFrame> frame =
            CreateFrameFromDefinition(names::kBuffCell, this, 0, kCellContextBase + i);
        auto* const cell = dynamic_cast<HoverTipCell*>(frame.Get());
        // Failing here leaves this cell and those after it null, which is why the other loops test
        // each pointer.
        if (cell == nullptr) return false;
        SetFramePoint(*cell, 0, *this, 0, static_cast<float>(i) * cell->GetWidth(), 0.0f, true);
        cell->Hide();
        cells_[static_cast<std::size_t>(i)] = cell;
    }
    return true;
}

void BuffBar::AddEntry(const TypeCode code, const char* const iconPath, const char* const tipText) {
    // The entry is made even when both texts are null, so HasEntry is true afterwards and
    // RegisterBuff does not look the type up again.
    Entry& entry = entries_[code];
    if (iconPath != nullptr) entry.iconPath = CutText(iconPath, kMaxIconPathLength);
    if (tipText != nullptr) entry.tipText = CutText(tipText, HoverTipCell::kMaxTipLength);
}

void BuffBar::RegisterBuff(const TypeCode code) {
    if (HasEntry(code)) return;
    AddEntry(code, AbilityUI::GetIconPath(code, 0), AbilityUI::GetTooltipTitle(code, 0));
}

void BuffBar::ShowEntry(const TypeCode code, const std::optional<Real> timeLeft) {
    const auto found = entries_.find(code);
    if (found == entries_.end()) return;
    HoverTipCell* free = nullptr;
    // The scan goes on after a free cell is found, so that a shown cell with the same code behind
    // a gap still stops a second icon.
    for (HoverTipCell* const cell : cells_) {
        if (cell == nullptr) continue;
        if (IsShown(*cell)) {
            // Two buffs of one type share a cell, which keeps the time left of the first. A hidden
            // cell still holds its last code, so the code counts only while the cell is shown.
            if (cell->code == code) return;
        } else if (free == nullptr) {
            free = cell;
        }
    }
    if (free == nullptr) return;
    free->SetTexture(found->second.iconPath);
    free->SetTipText(found->second.tipText);
    free->SetTimeLeftText(BuffTimeLeftText(timeLeft));
    free->code = code;
    free->Show();
    // Needs no null test: cells exist only once LoadFromDefinition has found the label.
    label_->Show();
}

void BuffBar::HideAll() {
    for (HoverTipCell* const cell : cells_) {
        if (cell != nullptr) cell->Hide();
    }
    if (label_ != nullptr) label_->Hide();
}

int BuffBar::ShownCount() const {
    int shown = 0;
    for (const HoverTipCell* const cell : cells_) shown += cell != nullptr && IsShown(*cell) ? 1 : 0;
    return shown;
}

void BuffBar::Refresh(const Unit* const unit) {
    // Has to come first: ShowEntry returns early for a code already shown, so a cell left showing
    // would keep its old time left.
    HideAll();
    if (unit == nullptr) return;
    ForEachAbility(*unit, [this](UnitOwnedAgent& agent, AbilityOperations& ability) {
        if (const auto* const buff = dynamic_cast<const Buff*>(&agent)) {
            const TypeCode code = ability.AbilityDataCode();
            RegisterBuff(code);
            ShowEntry(code, BuffTimeLeft(*buff));
        }
        // The walk goes on even after the row is full; ShowEntry then finds no free cell and does
        // nothing.
        return true;
    });
}

}  // namespace tessera
