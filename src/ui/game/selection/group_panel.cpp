/*
 * Collapses the selection into runs of live units that share subgroup key and type, and shows one
 * run per cell. The cells are made once by LoadFromDefinition; Refresh then hands run i to cell i
 * and hides the cells left over, so a panel whose load made no cells has nothing to fill. A cell
 * keeps only the handle of the run's first unit, and a left click sends that handle to the game UI
 * as a unit button event.
 */
#include "ui/game/selection/group_panel.h"

#include <string>

#include "game/selection.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

// The cells' parts share names; each cell lives in a context of its own.
constexpr std::int32_t kCellContextBase = 0x5E1ED0;
constexpr std::uint32_t kLeftMouse = 1;

}  // namespace

GroupCell* GroupCell::Create(Frame* const parent, const std::int32_t creationValue,
                             const std::int32_t orderValue) {
    return NewHeldFrame<GroupCell>(parent, creationValue, orderValue);
}

GroupCell::GroupCell(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

void GroupCell::OnMouseUp(FrameMouseEvent& event) {
    GameUI* const root = GetGameUI();
    // The handle test keeps a cell without a group silent. The event carries the whole mask, not
    // just the tested bit: a mask of 3 passes and is sent as 3.
    if (root != nullptr && unit_ != kNoHandle && (event.buttonMask & kLeftMouse) != 0) {
        ButtonUnitEvent click(kSelectionButtonEvent);
        click.unit = unit_;
        click.button = event.buttonMask;
        root->OnEvent(0, &click);
    }
    LayoutFrame::OnMouseUp(event);
}

GroupPanel* GroupPanel::Create(Frame* const parent, const std::int32_t creationValue,
                               const std::int32_t orderValue) {
    return NewHeldFrame<GroupPanel>(parent, creationValue, orderValue);
}

GroupPanel::GroupPanel(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {}

bool GroupPanel::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    cells_.clear();
    for (int i = 0; i < kCellCount; ++i) {
        // Contexts run from 0x5E1ED0 to 0x5E1EDB for the twelve cells, below those of the hero
        // bar's buttons, which start at 0x5E1EE0.
        const RefPtr<LayoutFrame> made =
            CreateFrameFromDefinition(names::kGroupCell, this, 0, kCellContextBase + i);
        auto* const frame = dynamic_cast<GroupCell*>(made.Get());
        if (frame == nullptr) return false;
        Cell cell{frame, FindPart<FileFrame>(*frame, names::kGroupIcon),
                  FindPart<TextFrame>(*frame, names::kGroupCount)};
        if (cell.icon == nullptr || cell.count == nullptr) return false;
        const float width = frame->GetWidth();
        const float height = frame->GetHeight();
        // Cell 8 lands in column 8 % 6 = 2 and row 8 / 6 = 1: two widths right, one height down.
        // The row has to be divided as integers before the cast.
        SetFramePoint(*frame, 0, *this, 0, static_cast<float>(i % kColumns) * width,
                      -static_cast<float>(i / kColumns) * height, true);
        frame->Hide();
        cells_.push_back(cell);
    }
    return true;
}

void GroupPanel::Refresh(const Selection& selection) {
    struct Group {
        std::uint32_t key = 0;
        TypeCode type = 0;
        ObjectHandle first;
        int count = 0;
    };
    std::vector<Group> groups;
    for (const Selection::Entry& entry : selection.Entries()) {
        const Unit* const unit = LiveUnitOf(entry.unit);
        if (unit == nullptr) continue;
        // Only the last group is compared, so units of one kind must be adjacent to share a cell:
        // A, A, B gives counts 2 and 1, while A, B, A gives three groups. A skipped entry does not
        // end a run.
        if (groups.empty() || groups.back().key != entry.subgroupKey ||
            groups.back().type != unit->typeRecord) {
            groups.push_back({entry.subgroupKey, unit->typeRecord, unit->Handle(), 0});
        }
        ++groups.back().count;
    }
    shownCells_ = 0;
    // Groups past the twelfth get no cell, and shownCells_ does not count them.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        if (i >= groups.size()) {
            cell.frame->SetUnit(kNoHandle);
            cell.frame->Hide();
            continue;
        }
        cell.frame->SetUnit(groups[i].first);
        cell.icon->SetFileName(AbilityUI::GetIconPath(groups[i].type, 0));
        SetPartText(cell.count, groups[i].count > 1 ? FormatCount(groups[i].count) : std::string());
        cell.frame->Show();
        ++shownCells_;
    }
    if (!IsVisible()) Show();
}

}  // namespace tessera
