/*
 * Keeps ground meshes in numbered slots and mirrors them into device buffers while these are
 * enabled. A caller acquires a slot, fills its arrays through Get, uploads it, draws it by index
 * and releases it; the index stays good until then, while a slot pointer does not outlast growth
 * of the slot list. Released slots lose their buffer but keep their array memory, which the next
 * Acquire reuses and Compact gives back.
 */
#include "world/terrain/terrain_render_cache.h"

#include <cstring>

#include "gfx/device_facade.h"

namespace tessera {

namespace {

struct DeviceVertex {
    float position[3];
    float normal[3];
    float uv[2];
};
// The locked buffer is written as an array of this struct, so its size is the vertex stride: eight
// floats with no padding.
static_assert(sizeof(DeviceVertex) == 32);

template <typename T>
void ShrinkOrFree(std::vector<T>& items) {
    // shrink_to_fit is only a request, so an empty array is swapped with a fresh one, which does
    // give its memory up.
    if (items.empty()) {
        std::vector<T>().swap(items);
    } else {
        items.shrink_to_fit();
    }
}

}  // namespace

void TerrainRenderCache::DestroyBuffer(RenderCacheSlot& slot) {
    if (slot.buffer == nullptr) return;
    DestroyVertexBuffer(slot.buffer);
    // Cleared so that a second call does nothing and Upload knows to make a new buffer.
    slot.buffer = nullptr;
}

void TerrainRenderCache::Destroy() {
    for (RenderCacheSlot& slot : slots_) DestroyBuffer(slot);
    slots_.clear();
    slots_.shrink_to_fit();
}

std::int32_t TerrainRenderCache::Acquire(const std::int32_t tag) {
    std::int32_t index = FindFree();
    if (index < 0) {
        index = static_cast<std::int32_t>(slots_.size());
        // Growing the list may move every slot, so pointers from an earlier Get must be fetched
        // again.
        slots_.emplace_back();
    }
    RenderCacheSlot& slot = slots_[static_cast<std::size_t>(index)];
    slot.inUse = true;
    slot.tag = tag;
    slot.positions.clear();
    slot.normals.clear();
    slot.texCoords.clear();
    slot.indices.clear();
    return index;
}

// An index outside the cache is ignored, and releasing a slot twice changes nothing more.
void TerrainRenderCache::Release(const std::int32_t index) {
    RenderCacheSlot* const slot = Get(index);
    if (slot == nullptr) return;
    slot->inUse = false;
    DestroyBuffer(*slot);
    slot->positions.clear();
    slot->normals.clear();
    slot->texCoords.clear();
    slot->indices.clear();
}

// Released slots are returned too, so Upload and Draw test inUse themselves.
RenderCacheSlot* TerrainRenderCache::Get(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return nullptr;
    return &slots_[static_cast<std::size_t>(index)];
}

const RenderCacheSlot* TerrainRenderCache::Get(const std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return nullptr;
    return &slots_[static_cast<std::size_t>(index)];
}

int TerrainRenderCache::Upload(const std::int32_t index) {
    RenderCacheSlot* const slot = Get(index);
    if (!enabled_ || slot == nullptr || !slot->inUse) return 0;
    const int vertexCount = static_cast<int>(slot->positions.size());
    const int indexCount = static_cast<int>(slot->indices.size());
    // The buffer is refilled in place only when both counts and the tag still match; going from 81
    // to 49 vertices, for example, makes a new one.
    if (slot->buffer != nullptr &&
        (slot->buffer->VertexCount() != vertexCount || slot->buffer->IndexCount() != indexCount ||
         slot->bufferTag != slot->tag)) {
        DestroyBuffer(*slot);
    }
    if (slot->buffer == nullptr) {
        slot->buffer = CreateVertexBuffer(kVertexLayout, vertexCount, slot->tag, indexCount);
        if (slot->buffer == nullptr) return 0;
        slot->bufferTag = slot->tag;
    }
    if (auto* const vertices = static_cast<DeviceVertex*>(slot->buffer->LockVertices())) {
        for (int i = 0; i < vertexCount; ++i) {
            const auto n = static_cast<std::size_t>(i);
            const Vector3& p = slot->positions[n];
            // Shorter arrays are filled up: with 4 positions and 3 normals, vertex 3 gets a normal
            // pointing straight up. Missing texture coordinates become 0, 0.
            const Vector3 normal = n < slot->normals.size() ? slot->normals[n] : Vector3{0.0f, 0.0f, 1.0f};
            const TexCoord uv = n < slot->texCoords.size() ? slot->texCoords[n] : TexCoord{};
            vertices[i] = {{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}, {uv.u, uv.v}};
        }
        slot->buffer->UnlockVertices();
    }
    if (std::uint16_t* const indices = slot->buffer->LockIndices()) {
        // An empty vector may hand out a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (indexCount > 0)
            std::memcpy(indices, slot->indices.data(), slot->indices.size() * sizeof(std::uint16_t));
        slot->buffer->UnlockIndices();
    }
    return 1;
}

int TerrainRenderCache::Draw(const std::int32_t index) {
    RenderCacheSlot* const slot = Get(index);
    if (!enabled_ || slot == nullptr || !slot->inUse || slot->buffer == nullptr) return 0;
    DrawVertexBuffer(slot->buffer);
    return 1;
}

void TerrainRenderCache::SetEnabled(const bool on) {
    if (on == enabled_) return;
    // Set before the loop, because Upload returns 0 while the cache is disabled.
    enabled_ = on;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (on) {
            if (slots_[i].inUse) Upload(static_cast<std::int32_t>(i));
        } else {
            DestroyBuffer(slots_[i]);
        }
    }
}

// Counts reserved memory, released slots included, whereas GetUsedBytes counts only the filled
// part of slots in use. Four full vertices and six indices use 76 + 48 + 48 + 32 + 12 = 216 bytes.
std::uint64_t TerrainRenderCache::GetCapacityBytes() const {
    std::uint64_t bytes = static_cast<std::uint64_t>(kSlotRecordBytes) * slots_.size();
    for (const RenderCacheSlot& slot : slots_) {
        bytes += 12u * slot.positions.capacity() + 12u * slot.normals.capacity() +
                 8u * slot.texCoords.capacity() + 2u * slot.indices.capacity();
    }
    return bytes;
}

std::uint64_t TerrainRenderCache::GetUsedBytes() const {
    std::uint64_t bytes = 0;
    for (const RenderCacheSlot& slot : slots_) {
        if (!slot.inUse) continue;
        bytes += kSlotRecordBytes + 12u * slot.positions.size() + 12u * slot.normals.size() +
                 8u * slot.texCoords.size() + 2u * slot.indices.size();
    }
    return bytes;
}

std::int32_t TerrainRenderCache::FindFree() const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].inUse) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Slots themselves are never removed, so indices held by callers stay valid.
void TerrainRenderCache::Compact() {
    for (RenderCacheSlot& slot : slots_) {
        ShrinkOrFree(slot.positions);
        ShrinkOrFree(slot.normals);
        ShrinkOrFree(slot.texCoords);
        ShrinkOrFree(slot.indices);
    }
}

}  // namespace tessera
