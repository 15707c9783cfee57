#pragma once
// Which of a list of units a gesture may select, and whether they join the selection or replace
// it. Units in play (structures standing in the world) and flagged units are never mixed with
// ordinary ones: a list of only such units keeps those of the first unit's type, and a list with
// ordinary units keeps the ordinary ones the player controls, its own first.

#include <cstdint>
#include <optional>
#include <vector>

#include "object/object_handle.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

// A unit as the rules see it.
struct SelectCandidate {
    ObjectHandle handle;
    std::int32_t owner = -1;
    // The player may command it, and may select it at all (GameCanSelectUnit).
    bool controlled = false;
    bool selectable = false;
    bool inPlay = false;
    bool flagged = false;
    TypeCode type = 0;
};

inline constexpr std::uint8_t kSelectAdd = 1;
inline constexpr std::uint8_t kSelectReplace = 3;
// The widget flag of flagged units.
inline constexpr std::uint32_t kUnitFlaggedBit = 0x4000;

// The player may select the owner's units: its own and those of owners that share control.
bool GameCanSelectUnit(std::int32_t owner, std::int32_t player);
// The unit as the player's rules see it.
SelectCandidate DescribeForSelection(const Unit& unit, std::int32_t player);

// Filters the list in place and answers the mode (add or replace). reference is the selection's
// lead unit, when there is one; space the free room (12 when replacing).
std::uint8_t FilterSelectable(std::int32_t player, std::vector<SelectCandidate>& list, bool add,
                              std::uint32_t space, const std::optional<SelectCandidate>& reference);

}  // namespace tessera
