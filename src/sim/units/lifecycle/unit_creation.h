#pragma once
// Every unit comes into being here: the creation record is filled from the type, the unit object
// is made and takes its type, and what the options ask is booked with the owner (its type counts
// and the type's two supply amounts), remembered in the unit's count flags so that a change of
// type or owner and the removal can take back exactly that.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

// CreateUnit options.
inline constexpr std::uint32_t kCreateCountFinished = 0x1;    // the owner's first type count
inline constexpr std::uint32_t kCreateCountUnfinished = 0x2;  // the second type count
inline constexpr std::uint32_t kCreateCountApart = 0x4;       // the third form, when 0x1 and 0x2 are clear
inline constexpr std::uint32_t kCreateUseSupply = 0x100;      // the type's amount of statistic 5
inline constexpr std::uint32_t kCreateProvideSupply = 0x400;  // the type's amount of statistic 4
inline constexpr std::uint32_t kCreateSecondRecord = 0x10000;
inline constexpr std::uint32_t kCreateUnderConstruction = 0x20000;  // the unit starts as a site

// The unit's count flags: what creation booked.
inline constexpr std::uint32_t kCountFinished = 0x9;
inline constexpr std::uint32_t kCountUnfinished = 0x12;
inline constexpr std::uint32_t kCountSupplyUsed = 0x300;
inline constexpr std::uint32_t kCountSupplyProvided = 0xC00;

// A new unit of the type for the player at (x, y) facing `facing` (radians); x and y come back
// snapped as the type's footprint asks. Null, with nothing made or booked, when the code is no
// unit type or no unit could be made. The object model holds the unit.
Unit* CreateUnit(std::int32_t playerIndex, TypeCode typeCode, Real& x, Real& y, Real& facing,
                 std::uint32_t options, std::int32_t placeArg1, std::int32_t placeArg2);

// Books with the unit's owner what the options ask (type counts and supply), in its count flags.
void BookUnitWithOwner(Unit& unit, TypeCode typeCode, std::uint32_t options);
// Adds the type's amount to the player's supply statistic (4 or 5); the player keeps its peak.
void AddTypeSupply(std::int32_t playerIndex, std::uint32_t stat, std::int32_t amount);

}  // namespace tessera
