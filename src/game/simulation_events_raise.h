#pragma once
// How the simulation tells the view side what happened: the record goes onto the running game's
// event queue after those raised before it (nothing happens without a game). A raiser includes
// this header and its record's group header (game/simulation_events_<group>.h), not the whole
// list.

namespace tessera {

// Defined for every record of the list and for the list's variant itself
// (game/simulation_events_raise.cpp).
template <typename Record>
void AppendGameEvent(const Record& record);

}  // namespace tessera
