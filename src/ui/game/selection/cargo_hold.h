#pragma once
// What the cargo panels read of a transport: its loaded units in slot order with their sizes and
// readiness, its slot count and its mode. The defaults ask the transport's cargo hold ("Acar"); a
// unit without one is no transport.

#include <cstdint>
#include <vector>

#include "base/port.h"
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

class CargoReader {
  public:
    virtual ~CargoReader() = default;
    // Fills the empty hold; false for a unit that is no transport.
    virtual bool Read(const Unit& transport, CargoHold& hold) const;
};
using CargoReaderPort = Port<CargoReader>;

bool ReadCargoHold(const Unit& transport, CargoHold& hold);
// A transport with at least one loaded unit.
bool UnitHasCargo(const Unit& unit);

}  // namespace tessera
