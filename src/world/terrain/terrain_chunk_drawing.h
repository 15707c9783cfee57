#pragma once
// What the terrain keeps for drawing its chunks, apart from the grid: the chunks seen this frame,
// the cache of their ground meshes, the order in which their ground layers are drawn, and the
// device facts and build settings that shape the meshes. None of it is read by the simulation.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/graphics_hooks.h"
#include "world/terrain/terrain_render_cache.h"
#include "world/terrain/terrain_grid.h"
#include "world/world_names.h"

namespace tessera {

// The ground layers of the visible chunks by draw order key, smallest first: a binary heap from
// entry 1 (entry 0 a dummy). An entry moves up past parents of an equal key, and sinks toward the
// right child when both keys are equal, so layers of one key come out in the order the drawn
// pictures were made with. Inline: the ground pass runs it for every layer of every frame.
class GroundLayerQueue {
  public:
    struct Entry {
        const TerrainChunk* chunk = nullptr;
        const GroundLayer* layer = nullptr;
    };

    GroundLayerQueue() { heap_.reserve(32); }
    void Clear() {
        heap_.clear();
        heap_.push_back({});
    }
    // Layers with the skipped key are not queued.
    void Push(const TerrainChunk* chunk, const GroundLayer* layer) {
        if (layer->key == world_names::kSkippedLayerKey) return;
        if (heap_.empty()) heap_.push_back({});
        heap_.push_back({chunk, layer});
        for (std::size_t i = heap_.size() - 1; i > 1 && Key(i / 2) >= Key(i); i /= 2) std::swap(heap_[i], heap_[i / 2]);
    }
    bool Empty() const { return heap_.size() <= 1; }
    // The entry with the smallest key; the queue must not be empty.
    Entry Pop() {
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

  private:
    std::uint8_t Key(const std::size_t i) const { return heap_[i].layer->key; }

    std::vector<Entry> heap_;
};

struct TerrainChunkDrawing {
    // Chunks wholly or partly in the view volume of the last update.
    std::vector<TerrainChunk*> visibleChunks;
    std::unique_ptr<TerrainRenderCache> renderCache = std::make_unique<TerrainRenderCache>();
    GroundLayerQueue layerQueue;
    // Set-up mode of the render cache's device buffers (0 none).
    int layerRecordMode = 0;
    // Change kinds that build chunk layers (from the chunk build level).
    std::uint32_t buildMask = 0;
    // Cliff pieces draw from device vertex buffers.
    bool vertexBufferOption = false;
    // The device kind (its texel offsets), asked once, and the texture of tiles the list lacks.
    int deviceKind = 0;
    TextureRef whiteTexture;
    int textureQuality = 0;
    // Counts of the last ground draw.
    std::uint32_t lastLayerDraws = 0;
    std::uint32_t lastTextureBinds = 0;
};

}  // namespace tessera
