#pragma once
// Units and destructables that enter or leave play, or that the interface lets go.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>

#include "base/type_code.h"
#include "object/object_handle.h"

namespace tessera {

// A destructable left play: the interface drops it from the local selection.
struct DestructableLeftPlay {
    ObjectHandle destructable;
    friend bool operator==(const DestructableLeftPlay&, const DestructableLeftPlay&) = default;
};
// A new destructable: the minimap shows it.
struct DestructableMade {
    ObjectHandle destructable;
    friend bool operator==(const DestructableMade&, const DestructableMade&) = default;
};
// The interface lets go of a unit (it leaves its panels and the hover).
struct UnitForgotten {
    ObjectHandle unit;
    friend bool operator==(const UnitForgotten&, const UnitForgotten&) = default;
};

// Before a unit's leave-play notice (0xD01A0) and its return-to-play notice (0xD01A7) go out,
// the local player object hears of the unit.
struct UnitLeftPlay {
    ObjectHandle unit;
    friend bool operator==(const UnitLeftPlay&, const UnitLeftPlay&) = default;
};
struct UnitReturnedToPlay {
    ObjectHandle unit;
    friend bool operator==(const UnitReturnedToPlay&, const UnitReturnedToPlay&) = default;
};

// A unit was made for its owner: the interface defines the command button of the order the new
// unit's panel offers (kUnitMadeButtonOrder) and, when the owner is the machine's own player,
// hears the new unit's type.
inline constexpr std::uint32_t kUnitMadeButtonOrder = 0xD000B;
struct UnitMade {
    ObjectHandle unit;
    TypeCode type = 0;
    std::int32_t owner = 0;
    friend bool operator==(const UnitMade&, const UnitMade&) = default;
};

// A dead hero's dying ended: the interface refreshes its display (the hero bar and its panels).
struct HeroDisplayRefreshDue {
    ObjectHandle hero;
    friend bool operator==(const HeroDisplayRefreshDue&, const HeroDisplayRefreshDue&) = default;
};
// The interface refreshes what the bits name (a dead hero's body left the world, a unit it held
// left the selections).
struct InterfaceRefreshDue {
    std::uint32_t bits = 0;
    friend bool operator==(const InterfaceRefreshDue&, const InterfaceRefreshDue&) = default;
};

}  // namespace tessera
