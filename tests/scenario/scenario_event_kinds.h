#pragma once
// A record's kind, for the rows that count records: its place in the simulation's list of records.

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

#include "game/simulation_events.h"
#include "scenario.h"

namespace tessera::scenario {

template <typename Event>
constexpr EventKind EventOf() {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        EventKind found = std::variant_npos;
        ((std::is_same_v<Event, std::variant_alternative_t<I, SimulationEvent>> ? (found = I) : found), ...);
        return found;
    }
    (std::make_index_sequence<std::variant_size_v<SimulationEvent>>());
}

}  // namespace tessera::scenario
