/*
 * Lets the player move between the subgroups of the selection, by clicking a unit's button or by
 * stepping through them with a key. A subgroup has no object of its own: it is a run of
 * neighbouring entries with the same key, numbered by its place in the selection. Choosing one is
 * sent as a command, followed by a request to refresh the interface.
 */
#include "ui/game/input/subgroup_clicks.h"

#include <vector>

#include "game/selection.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sound/sound_plays.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/input/selection_controller.h"

namespace tessera {
namespace {

Unit* LiveUnit(const ObjectHandle handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

}  // namespace

// Counts the changes of key up to the unit: with keys 7, 7, 4, 9 the last entry has index 2. This
// needs entries of one subgroup to be adjacent; a key that came back later would count as a new
// subgroup.
std::optional<std::uint32_t> SubgroupOfUnit(const Selection& selection, const ObjectHandle unit) {
    std::uint32_t index = 0;
    const auto entries = selection.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].subgroupKey != entries[i - 1].subgroupKey) ++index;
        if (entries[i].unit == unit) return index;
    }
    return std::nullopt;
}

int OnSelectionButton(GameUI& ui, const ButtonUnitEvent& event) {
    Unit* const unit = LiveUnit(event.unit);
    if (unit == nullptr) return 0;
    const Selection* const selection = LocalSelection();
    // A replay selects nothing: the click observes the unit.
    if (selection == nullptr || NetIsReplayRecordActive()) {
        ui.input().selectionController().ClickSelect(*unit, false, false);
        return 1;
    }
    const std::optional<std::uint32_t> subgroup = SubgroupOfUnit(*selection, unit->Handle());
    // Ctrl narrows the selection to the clicked unit's subgroup, leaving out members that have
    // died.
    if (CtrlHeld()) {
        if (!subgroup) return 0;
        std::uint32_t key = 0;
        for (const Selection::Entry& entry : selection->Entries()) {
            if (entry.unit == unit->Handle()) key = entry.subgroupKey;
        }
        std::vector<Unit*> units;
        for (const Selection::Entry& entry : selection->Entries()) {
            if (entry.subgroupKey != key) continue;
            if (Unit* const member = LiveUnit(entry.unit)) units.push_back(member);
        }
        ui.input().selectionController().SelectUnits(std::move(units), false, false);
        return 1;
    }
    // The first plain click on a unit of another subgroup makes that subgroup active; once it is
    // active, a click selects the unit alone.
    if (!ShiftHeld() && subgroup && *subgroup != selection->ActiveSubgroup()) {
        SendChooseSubgroup(static_cast<std::uint8_t>(*subgroup));
        ui.RequestRefresh(0);
        return 1;
    }
    ui.input().selectionController().ClickSelect(*unit, false, false);
    return 1;
}

bool CycleSubgroup(GameUI& ui) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr || ui.pausedByCommand() || NetIsReplayRecordActive()) return false;
    const std::uint32_t count = selection->SubgroupCount();
    if (count <= 1) return false;
    CommandCard& card = ui.input().commandCard();
    // Submenus can be nested, so they are closed until none is left.
    while (card.CloseSubmenu() != 0) {
    }
    if (ui.IsTargetingModeCurrent()) ui.input().PopInputMode();
    card.ResetButtons();
    PlayInterfaceSoundA();
    const std::uint32_t active = selection->ActiveSubgroup();
    if (ShiftHeld()) {
        // Adding count first keeps the unsigned value from wrapping below zero: from subgroup 0 of
        // 3, (0 + 3 - 1) % 3 gives 2, the last one.
        SendChooseSubgroup(static_cast<std::uint8_t>((active + count - 1) % count));
    } else {
        SendNextSubgroup();
    }
    ui.RequestRefresh(0);
    return true;
}

}  // namespace tessera
