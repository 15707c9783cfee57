/*
 * Hands queued records to registered callbacks, record by record; a callback is identified by its
 * function and context together.
 */
#include "game/simulation_events.h"

#include <algorithm>
#include <utility>

namespace tessera {

void SimulationEventQueue::AddDrain(const Drain drain, void* const context) {
    const Listener listener{drain, context};
    if (drain == nullptr || std::find(drains_.begin(), drains_.end(), listener) != drains_.end()) return;
    drains_.push_back(listener);
}

void SimulationEventQueue::RemoveDrain(const Drain drain, void* const context) {
    std::erase(drains_, Listener{drain, context});
}

void SimulationEventQueue::DrainAll() {
    // Moved out first, so a drain that appends does not grow the vector being walked.
    std::vector<SimulationEvent> records = std::move(pending_);
    pending_.clear();
    // A copy, so drains may be added or removed during the walk; the change counts from the next
    // DrainAll.
    const std::vector<Listener> drains = drains_;
    for (const SimulationEvent& record : records) {
        for (const Listener& listener : drains) listener.drain(record, listener.context);
    }
}

}  // namespace tessera
