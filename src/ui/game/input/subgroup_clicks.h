#pragma once
// The subgroups of a selection from the panels and keys: a click on a unit of the group panel
// makes that unit's subgroup the current one (with Ctrl it selects that subgroup alone; with
// Shift, or on a unit of the current subgroup, it is a click on the unit), and the cycle key
// moves to the next subgroup (with Shift, the one before). The selection is the simulation's:
// the change travels as the subgroup command, and the panels follow when it comes back.

#include <cstdint>
#include <optional>

#include "object/object_handle.h"

namespace tessera {

class GameUI;
class ButtonUnitEvent;
class Selection;

// The index of the subgroup that holds the unit; none when it is not selected.
std::optional<std::uint32_t> SubgroupOfUnit(const Selection& selection, ObjectHandle unit);
// 1 when the click was used; 0 for a button without a live unit, or a Ctrl click on a unit the
// selection does not hold.
int OnSelectionButton(GameUI& ui, const ButtonUnitEvent& event);
// False (nothing done) while a pause stands, during a replay, or with at most one subgroup.
bool CycleSubgroup(GameUI& ui);

}  // namespace tessera
