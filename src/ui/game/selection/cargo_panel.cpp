/*
 * Shows the hold of a transport through three nested frames. The card keeps only its unit's
 * handle; Update resolves it, reads the hold and passes grid and hold to the panel, which hands
 * the units to its slots in order. A slot turns one unit into an icon, a tint and two bars. The
 * grid must be set before the hold is filled in, because the panel counts its backgrounds from the
 * stored grid. Clicks go the other way, from a slot to the root, as an event with the unit's
 * handle.
 */
#include "ui/game/selection/cargo_panel.h"

#include <algorithm>

#include "object/handle_table.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/selection/cargo_hold.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

// The slots' parts share names; each slot lives in a context of its own.
constexpr std::int32_t kSlotContextBase = 0x5E1F20;
// These two bits only choose a slot's tint here; bit 30 is tested first and wins when both are
// set.
constexpr std::uint32_t kFlagBit30 = 0x40000000u;
constexpr std::uint32_t kFlagBit31 = 0x80000000u;
// A carried unit with this bit gets no bars, and a transport with it gets no card.
constexpr std::uint32_t kFlagHidden = 0x100u;
constexpr std::uint32_t kLeftMouse = 1;

// Vital 3 is what UnitValueBar reads as the most mana, so a unit at 0 of 200 mana still counts and
// keeps its bar.
bool HasMana(const Unit& unit) {
    Real mana = 0;
    GetUnitVitalValue(unit, &mana, 3);
    return mana > 0.0f;
}

}  // namespace

// --- CargoSlot ----------------------------------------------------------------------------------

CargoSlot* CargoSlot::Create(Frame* const parent, const std::int32_t creationValue,
                             const std::int32_t orderValue) {
    return NewHeldFrame<CargoSlot>(parent, creationValue, orderValue);
}

CargoSlot::CargoSlot(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool CargoSlot::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    icon_ = FindPart<FileFrame>(*this, names::kCargoIcon);
    lifeBar_ = FindPart<UnitValueBar>(*this, names::kCargoLife);
    manaBar_ = FindPart<UnitValueBar>(*this, names::kCargoMana);
    // Update uses the three parts without null tests, so a slot lacking one has to fail here.
    if (icon_ == nullptr || lifeBar_ == nullptr || manaBar_ == nullptr) return false;
    manaBar_->Hide();
    return true;
}

void CargoSlot::OnMouseUp(FrameMouseEvent& event) {
    GameUI* const root = root_ != nullptr ? root_ : GetGameUI();
    // A filler carries the handle of the unit it stands for, so the handle alone does not tell it
    // apart; the flag keeps its clicks from being sent.
    if (root != nullptr && unit_ != kNoHandle && !filler_) {
        CargoButtonEvent click;
        click.unit = unit_;
        click.button = event.buttonMask != 0 ? event.buttonMask : kLeftMouse;
        root->OnEvent(0, &click);
    }
    LayoutFrame::OnMouseUp(event);
}

void CargoSlot::Update(const Unit& unit, const bool showBars, const bool waiting, const bool filler) {
    // A dead unit leaves the slot as it was, earlier handle included.
    if (unit.IsDead()) return;
    filler_ = filler;
    // The type is compared as well as the handle, so a unit whose typeRecord changed under the
    // same handle gets its new icon. An empty path leaves the icon's file as it is.
    if (unit_ != unit.Handle() || shownType_ != unit.typeRecord) {
        const char* const icon = AbilityUI::GetIconPath(unit.typeRecord, 0);
        if (icon != nullptr && icon[0] != '\0') icon_->SetFileName(icon);
    }
    waiting_ = waiting && !filler;
    if (showBars) {
        lifeBar_->SetUnit(&unit, 0);
        lifeBar_->Show();
        const bool mana = HasMana(unit);
        // Without mana the bar is given null, which drops its earlier handle, so it does not go on
        // following a unit it no longer shows.
        manaBar_->SetUnit(mana ? &unit : nullptr, 1);
        if (mana) {
            manaBar_->Show();
        } else {
            manaBar_->Hide();
        }
    } else {
        lifeBar_->Hide();
        manaBar_->Hide();
    }
    // The first match decides: filler before bit 30, bit 30 before bit 31.
    if (filler) {
        iconColour_ = kFillerColour;
    } else if ((unit.unitFlags & kFlagBit30) != 0) {
        iconColour_ = kFlaggedColour;
    } else if ((unit.unitFlags & kFlagBit31) != 0) {
        iconColour_ = kMarkedColour;
    } else {
        iconColour_ = kPlainColour;
    }
    // The tint's own alpha byte is masked off and replaced, so a waiting plain unit gets
    // 0x80FFFFFF while iconColour_ stays 0xFFFFFFFF.
    const std::uint32_t alpha = waiting_ ? kWaitingAlpha : 0xFFu;
    icon_->SetColor((iconColour_ & 0x00FFFFFFu) | (alpha << 24));
    // Stored last, because the icon test above compares against the values of the previous call.
    unit_ = unit.Handle();
    shownType_ = unit.typeRecord;
}

// --- CargoPanel ---------------------------------------------------------------------------------

CargoPanel* CargoPanel::Create(Frame* const parent, const std::int32_t creationValue,
                               const std::int32_t orderValue) {
    return NewHeldFrame<CargoPanel>(parent, creationValue, orderValue);
}

CargoPanel::CargoPanel(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool CargoPanel::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    for (int i = 0; i < kSlots; ++i) {
        // The backgrounds come first, so the slots draw over them.
        auto back = RefPtr<FileFrame>::Adopt(FileFrame::Create(this, 0, 0));
        back->SetMode(kFileFrameSolid);
        back->SetColor(kBackgroundColour);
        back->Hide();
        backgrounds_[static_cast<std::size_t>(i)] = back;
        const RefPtr<LayoutFrame> made =
            CreateFrameFromDefinition(names::kCargoSlot, this, 0, kSlotContextBase + i);
        // The cast gives null both when no frame was made and when the definition made another
        // class; either fails the load.
        auto* const slot = dynamic_cast<CargoSlot*>(made.Get());
        if (slot == nullptr) return false;
        slot->Hide();
        // This is a plain pointer that owns nothing; the reference in made ends with this pass,
        // while backgrounds_ keeps counted ones.
        slots_[static_cast<std::size_t>(i)] = slot;
    }
    // Needs the slots in place, since SetLayout returns at once while slots_[0] is null. The
    // stored grid is still 0 x 0, so this first call does place them.
    SetLayout({2, 4});
    return true;
}

void CargoPanel::SetRoot(GameUI* const root) {
    for (CargoSlot* const slot : slots_) {
        if (slot != nullptr) slot->SetRoot(root);
    }
}

void CargoPanel::SetLayout(const CargoGrid grid) {
    // Positions are worked out only when the grid changes; a repeated grid touches neither slots
    // nor backgrounds.
    if (grid == grid_ || slots_[0] == nullptr) return;
    grid_ = grid;
    // The slots come from one definition, so the first one's size serves for the whole grid.
    const float slotWidth = slots_[0]->GetWidth();
    const float slotHeight = slots_[0]->GetHeight();
    for (int i = 0; i < kSlots; ++i) {
        FileFrame& back = *backgrounds_[static_cast<std::size_t>(i)];
        // The column test comes first and keeps a zero divisor from the division below: a grid of
        // 1 x 0 hides every background.
        if (grid.columns <= 0 || i >= grid.rows * grid.columns) {
            back.Hide();
            continue;
        }
        const int row = i / grid.columns;
        const int column = i % grid.columns;
        // Slots run row by row with a margin before each column and above each row, and y falls
        // going down. In a 2 x 4 grid index 5 is row 1, column 1: x is 0.008 + slotWidth and y is
        // -(0.008 + slotHeight).
        const float x = kMarginX + static_cast<float>(column) * (slotWidth + kMarginX);
        const float y = -(static_cast<float>(row + 1) * kMarginY + static_cast<float>(row) * slotHeight);
        CargoSlot& slot = *slots_[static_cast<std::size_t>(i)];
        SetFramePoint(slot, 0, *this, 0, x, y, true);
        SetFrameAllPoints(back, slot, true);
        back.Show();
    }
    const auto columns = static_cast<float>(grid.columns);
    const auto rows = static_cast<float>(grid.rows);
    // There is one margin more than there are columns or rows: four columns take five margins,
    // 0.02, plus four slot widths.
    SetFrameWidth(*this, (columns + 1.0f) * kMarginX + columns * slotWidth);
    SetFrameHeight(*this, (rows + 1.0f) * kMarginY + rows * slotHeight);
}

// Hides the slots only; their handles and the backgrounds stay as they are.
void CargoPanel::Clear() {
    for (CargoSlot* const slot : slots_) {
        if (slot != nullptr) slot->Hide();
    }
}

void CargoPanel::SetTransport(const CargoHold& hold, const bool showBars) {
    Clear();
    // Full mode replaces the caller's grid, and 1 x 1 stays stored until the next SetLayout.
    if (hold.fullMode) SetLayout({1, 1});
    int next = 0;
    // next counts slots, not units: a unit of size 3 takes slot 0 with fillers in 1 and 2, and the
    // unit after it starts at slot 3.
    for (const CargoHold::Loaded& loaded : hold.units) {
        if (next >= kSlots) break;
        const Unit* const unit = LiveUnitOf(loaded.unit);
        // A unit that is dead or gone takes no slot, so later ones move up.
        if (unit == nullptr) continue;
        const bool waiting = dimMode_ && !loaded.ready;
        const bool bars = (unit->unitFlags & kFlagHidden) == 0 && showBars;
        CargoSlot& first = *slots_[static_cast<std::size_t>(next++)];
        first.Update(*unit, bars, waiting, false);
        first.Show();
        // Size is ignored in full mode, so no fillers are made.
        if (hold.fullMode) continue;
        // A size below one takes one slot; the stand-ins stop at the last slot.
        for (std::int32_t extra = 1; extra < loaded.size && next < kSlots; ++extra) {
            CargoSlot& filler = *slots_[static_cast<std::size_t>(next++)];
            filler.Update(*unit, false, false, true);
            filler.Show();
        }
    }
    // Backgrounds follow the grid and not the load, so free room stays visible: two small units in
    // a 2 x 4 grid still show eight.
    const int backgrounds = hold.fullMode ? 1 : std::min(grid_.rows * grid_.columns, kSlots);
    for (int i = 0; i < kSlots; ++i) {
        FileFrame& back = *backgrounds_[static_cast<std::size_t>(i)];
        if (i < backgrounds) {
            back.Show();
        } else {
            back.Hide();
        }
    }
}

// Fillers count too, as they are shown slots.
int CargoPanel::ShownSlots() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const CargoSlot* slot) {
        return slot != nullptr && (slot->flags() & kFrameHidden) == 0;
    }));
}

int CargoPanel::ShownBackgrounds() const {
    return static_cast<int>(
        std::count_if(backgrounds_.begin(), backgrounds_.end(), [](const RefPtr<FileFrame>& back) {
            return back != nullptr && (back->flags() & kFrameHidden) == 0;
        }));
}

// --- CargoInfoCard ------------------------------------------------------------------------------

CargoInfoCard* CargoInfoCard::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    return NewHeldFrame<CargoInfoCard>(parent, creationValue, orderValue);
}

CargoInfoCard::CargoInfoCard(Frame* const parent, const std::int32_t creationValue,
                             const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool CargoInfoCard::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    nameText_ = FindPart<TextFrame>(*this, names::kCargoName);
    subtitleText_ = FindPart<TextFrame>(*this, names::kCargoSubtitle);
    const RefPtr<LayoutFrame> made = CreateFrameFromDefinition(names::kCargoPanel, this, 0, context);
    slots_ = dynamic_cast<CargoPanel*>(made.Get());
    if (nameText_ == nullptr || subtitleText_ == nullptr || slots_ == nullptr) return false;
    SetFramePoint(*slots_, 4, *this, 4, 0.0f, kSlotsOffsetY, true);
    nameText_->Hide();
    subtitleText_->Hide();
    return true;
}

void CargoInfoCard::SetRoot(GameUI* const root) {
    if (slots_ != nullptr) slots_->SetRoot(root);
}

// Any other agent, or null, leaves no handle, and a refresh then hides the card.
void CargoInfoCard::SetUnit(Agent* const object, const bool refresh) {
    const Unit* const unit = AsUnit(object);
    unit_ = unit != nullptr ? unit->Handle() : kNoHandle;
    if (refresh) Update();
}

void CargoInfoCard::Update() {
    const Unit* const unit = LiveUnitOf(unit_);
    CargoHold hold;
    // The null test must stay first, since the other two read the unit. ReadCargoHold fills hold
    // as it answers, and a false answer hides the card.
    if (unit == nullptr || (unit->unitFlags & kFlagHidden) != 0 || !ReadCargoHold(*unit, hold)) {
        Hide();
        return;
    }
    SetPartText(nameText_, UnitDisplayName(*unit));
    nameText_->Show();
    const CargoLayout layout = CargoSlotLayout(hold.slotCount);
    // Comes before SetTransport, which counts the backgrounds from this grid and, in full mode,
    // puts 1 x 1 in its place.
    slots_->SetLayout({layout.rows, layout.columns});
    // Two rows leave no room for the subtitle.
    if (layout.oneRow) {
        SetPartText(subtitleText_, UnitCardSubtitle(*unit));
        subtitleText_->Show();
    } else {
        subtitleText_->Hide();
    }
    slots_->SetTransport(hold, true);
    if (!IsVisible()) Show();
}

}  // namespace tessera
