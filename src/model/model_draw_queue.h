#pragma once
// The two model draw queues. Model::Update puts a posed model's opaque geoset layers into the
// layer queue (sorted so that consecutive draws share mesh, arrays, texture and blend state) and
// what must be drawn in order (blended geosets, emitters, ribbons, custom draws) into the sorted
// queue (by priority, then far to near from the draw camera). A flush draws at most the first
// 10,000 entries of each, then empties both. Queued models must live until the next flush.
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"

namespace tessera {

class Model;
struct GeosetHolder;

inline constexpr std::size_t kMaxDrawsPerFlush = 10000;

inline constexpr std::int32_t kLayerSkinned = 0x1;
inline constexpr std::int32_t kLayerMultiple = 0x2;

struct LayerQueueEntry {
    GeosetHolder* geoset = nullptr;
    std::int32_t flags = 0;
    std::int32_t layer = 0;
    std::int32_t ordinal = 0;
    const TextureBlendState* blend = nullptr;
};

enum SortedKind : std::int32_t {
    kSortedGeoset = 0,
    kSortedModelEmitter = 1,
    kSortedParticleEmitter = 2,
    kSortedRibbon = 3,
    kSortedCustomEntry = 4,
    kSortedCallback = 5,
};

using QueuedDrawFunction = void (*)(void* user, std::uintptr_t value);

struct SortedQueueEntry {
    std::int32_t kind = 0;
    std::int32_t priority = 0;
    float distance = 0;
    void* object = nullptr;
    // Kinds 1 to 4: the model that owns the item, and the item's index; kind 5: no model, and the
    // callback's second argument (object is its first).
    std::uintptr_t ownerModel = 0;
    std::uintptr_t indexOrArgument = 0;
    QueuedDrawFunction callback = nullptr;
};

// Strict orders (a before b); the flush sorts stably, so equals keep their queue order.
bool LayerEntryBefore(const LayerQueueEntry& a, const LayerQueueEntry& b);
bool SortedEntryBefore(const SortedQueueEntry& a, const SortedQueueEntry& b);

// A draw of the caller's at a world position among the sorted entries.
void QueueCustomDraw(const Vector3& position, std::int32_t priority, QueuedDrawFunction callback, void* arg,
                     std::uintptr_t arg2);
// The terrain's form: a draw with its bounding sphere's centre.
void QueueModelDraw(float priority, const Vector3& centre, float radius, QueuedDrawFunction draw, void* user,
                    std::uintptr_t value);
void FlushModelDrawQueues();

// Tests: the queues as they stand.
const std::vector<LayerQueueEntry>& GetLayerQueue();
const std::vector<SortedQueueEntry>& GetSortedQueue();
void AppendLayerEntry(const LayerQueueEntry& entry);
void AppendSortedEntry(const SortedQueueEntry& entry);
// Empties both queues without drawing.
void ClearModelDrawQueues();

}  // namespace tessera
