#pragma once
// What the cargo panels read of a transport: its loaded units in slot order with their sizes and
// readiness, its slot count and its mode. The default reader asks the transport's cargo hold
// ("Acar"); a unit without one is no transport.

#include <cstdint>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

class Unit;

struct CargoHold {
    struct Loaded {
        ObjectHandle unit;
        // Ready to be unloaded.
        bool ready = true;
        // Slots the unit takes; -1 when its type names none.
        std::int32_t size = 1;
    };
    // The slots the transport offers.
    std::int32_t slotCount = 0;
    // One slot shows the single unit a full-mode hold takes.
    bool fullMode = false;
    std::vector<Loaded> units;
};

// False for a unit that is no transport.
using CargoReader = bool (*)(const Unit& transport, CargoHold& hold);

// Null restores the default, the cargo hold's reader.
void SetCargoReader(CargoReader reader);
bool ReadCargoHold(const Unit& transport, CargoHold& hold);
// A transport with at least one loaded unit.
bool UnitHasCargo(const Unit& unit);

}  // namespace tessera
