#pragma once
// What the units code tells the in-game interface, which stands above the simulation and
// registers these at start-up (SetUnitInterfaceHooks). Nothing the interface does here feeds back
// into the simulation's state: it refreshes what the local player sees. Without hooks nothing is
// shown.

#include <cstdint>
#include <span>

#include "object/object_handle.h"

namespace tessera {

class Unit;

struct UnitInterfaceHooks {
    // The unit's command buttons after a change of its abilities.
    void (*refreshAbilityButtons)(Unit& unit) = nullptr;
    // The selection panels of the player after a selection command.
    void (*refreshSelection)(std::int32_t player) = nullptr;
    // A unit whose interface state changed (its refresh after SetUnitFlag2 cleared the flag).
    void (*refreshUnit)(Unit& unit) = nullptr;
    // The unit list panel hears of a unit shown in the lists, the camera of a unit it may follow:
    // with 0 when the unit is made or has taken its new type, with 1 before its type changes.
    void (*updateUnitListPanel)(Unit& unit, std::int32_t mode) = nullptr;
    void (*trackUnitOnCamera)(Unit& unit, std::int32_t mode) = nullptr;
};

// Tells the list panel and the camera of the unit, each when the unit is one it shows.
void NotifyUnitListsAndCamera(Unit& unit, std::int32_t mode);

// Null removes them. The hooks are held by address.
void SetUnitInterfaceHooks(const UnitInterfaceHooks* hooks);
const UnitInterfaceHooks& GetUnitInterfaceHooks();

}  // namespace tessera
