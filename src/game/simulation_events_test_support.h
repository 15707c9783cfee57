#pragma once
// For tests of what the simulation tells the view: the running game's records so far, in the
// order raised. Taking them empties the queue, as the view side's drain does.

#include <ostream>
#include <variant>
#include <vector>

#include "game/game.h"
#include "game/simulation_events.h"

namespace tessera {

// Readable failures: the unit's handle, the part and the mode.
inline void PrintTo(const UnitInterfaceRefreshDue& due, std::ostream* out) {
    *out << "{unit " << due.unit.index << ":" << due.unit.serial << ", part " << static_cast<int>(due.part)
         << ", mode " << due.mode << "}";
}

}  // namespace tessera

namespace tessera::testing {

inline std::vector<SimulationEvent> TakeGameEvents() {
    std::vector<SimulationEvent> taken;
    Game* const game = GetGame();
    if (game == nullptr) return taken;
    const SimulationEventQueue::Drain collect = [](const SimulationEvent& event, void* into) {
        static_cast<std::vector<SimulationEvent>*>(into)->push_back(event);
    };
    game->Events().AddDrain(collect, &taken);
    game->Events().DrainAll();
    game->Events().RemoveDrain(collect, &taken);
    return taken;
}

// The records of one kind among them (the others are dropped with them).
template <typename Record>
std::vector<Record> TakeGameEventsOf() {
    std::vector<Record> records;
    for (const SimulationEvent& event : TakeGameEvents()) {
        if (const auto* const record = std::get_if<Record>(&event)) records.push_back(*record);
    }
    return records;
}

// The parts of the units' interface refreshes among them, in order.
inline std::vector<UnitInterfaceRefreshDue> TakeUnitInterfaceRefreshes() {
    return TakeGameEventsOf<UnitInterfaceRefreshDue>();
}

// The parts told of one unit among them, in order.
inline std::vector<UnitShownPart> TakeUnitInterfaceParts(const ObjectHandle unit) {
    std::vector<UnitShownPart> parts;
    for (const UnitInterfaceRefreshDue& due : TakeUnitInterfaceRefreshes()) {
        if (due.unit == unit) parts.push_back(due.part);
    }
    return parts;
}

}  // namespace tessera::testing
