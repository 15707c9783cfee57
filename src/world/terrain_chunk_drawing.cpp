/*
 * Binary min-heap that hands out chunk layers by ascending layer key, so that layers with the same
 * key come out together. Slot 0 is a placeholder, which puts the children of i at 2i and 2i + 1.
 */
#include "world/terrain_chunk_drawing.h"

#include <utility>

#include "world/terrain.h"
#include "world/world_names.h"

namespace tessera {

void GroundLayerQueue::Clear() {
    heap_.clear();
    heap_.push_back({});
}

std::uint8_t GroundLayerQueue::Key(const std::size_t i) const {
    return heap_[i].layer->key;
}

void GroundLayerQueue::Push(const TerrainChunk* const chunk, const GroundLayer* const layer) {
    if (layer->key == world_names::kSkippedLayerKey) return;
    if (heap_.empty()) heap_.push_back({});
    heap_.push_back({chunk, layer});
    // An equal key also rises past its parent, so ties do not keep push order.
    for (std::size_t i = heap_.size() - 1; i > 1 && Key(i / 2) >= Key(i); i /= 2) std::swap(heap_[i], heap_[i / 2]);
}

GroundLayerQueue::Entry GroundLayerQueue::Pop() {
    // Needs at least one queued entry; the placeholder does not count.
    const Entry top = heap_[1];
    heap_[1] = heap_.back();
    heap_.pop_back();
    for (std::size_t i = 1;;) {
        const std::size_t left = 2 * i;
        if (left >= heap_.size()) break;
        std::size_t child = left;
        if (left + 1 < heap_.size() && Key(left + 1) <= Key(left)) child = left + 1;
        if (!(Key(child) < Key(i))) break;
        std::swap(heap_[i], heap_[child]);
        i = child;
    }
    return top;
}

}  // namespace tessera
