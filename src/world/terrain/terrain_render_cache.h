#pragma once
// The terrain's cache of ground meshes: reusable slots, each holding the client-side arrays of one
// mesh and, while device buffers are enabled, a vertex buffer made from them. Chunks take slots
// when they come into view and give them back when they leave; a released slot keeps its memory
// for the next user until the cache is compacted.

#include <cstdint>
#include <vector>

#include "base/vector3.h"

namespace tessera {

class VertexBuffer;

struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;
    friend bool operator==(const TexCoord&, const TexCoord&) = default;
};

struct RenderCacheSlot {
    bool inUse = false;
    VertexBuffer* buffer = nullptr;
    std::int32_t tag = 0;
    // The tag the device buffer was made with.
    std::int32_t bufferTag = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<TexCoord> texCoords;
    std::vector<std::uint16_t> indices;
};

class TerrainRenderCache {
  public:
    // Device vertices: position, normal and one texture coordinate (layout 2).
    static constexpr int kVertexLayout = 2;
    static constexpr std::uint32_t kSlotRecordBytes = 76;

    TerrainRenderCache() = default;
    TerrainRenderCache(const TerrainRenderCache&) = delete;
    TerrainRenderCache& operator=(const TerrainRenderCache&) = delete;
    ~TerrainRenderCache() { Destroy(); }

    // Releases every slot in use and frees every slot's arrays.
    void Destroy();
    // The first free slot (its arrays emptied, their memory kept), else a new one.
    std::int32_t Acquire(std::int32_t tag);
    void Release(std::int32_t index);
    // Null for an index outside the cache.
    RenderCacheSlot* Get(std::int32_t index);
    const RenderCacheSlot* Get(std::int32_t index) const;
    // 1 when a device buffer holds the slot's data (made or remade when its sizes or tag changed).
    int Upload(std::int32_t index);
    // 1 when the slot's device buffer was drawn; 0 tells the caller to draw from the arrays.
    int Draw(std::int32_t index);
    bool IsEnabled() const { return enabled_; }
    // On: every slot in use is uploaded; off: every buffer is destroyed.
    void SetEnabled(bool on);
    std::uint64_t GetCapacityBytes() const;
    std::uint64_t GetUsedBytes() const;
    std::int32_t FindFree() const;
    // Shrinks every array to its size; empty arrays are freed.
    void Compact();
    std::size_t SlotCount() const { return slots_.size(); }

  private:
    static void DestroyBuffer(RenderCacheSlot& slot);

    bool enabled_ = false;
    std::vector<RenderCacheSlot> slots_;
};

}  // namespace tessera
