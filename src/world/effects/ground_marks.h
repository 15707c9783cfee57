#pragma once
// Ground marks: short-lived textured quads laid on the ground or on water (footprints and the
// like), each fading through two timed phases of colour and atlas cells. All marks share one
// texture atlas and live in five batches, one per blend mode. A mark kind is one row of the
// ground-mark table, read on first use and cached by name.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"

namespace tessera {

class ModelInstance;
struct VisibilitySource;

// One phase of a mark: seconds from the mark's birth, packed ARGB colours, atlas cells (rows
// first) that it steps through `repeat` times.
struct GroundMarkPhase {
    float start = 0.0f;
    float end = 0.0f;
    std::int32_t repeat = 1;
    std::uint32_t startColour = 0;
    std::uint32_t endColour = 0;
    std::int32_t firstCell = 0;
    std::int32_t lastCell = 0;
};

// Mark flag bits.
inline constexpr std::uint32_t kMarkInView = 0x1;
inline constexpr std::uint32_t kMarkUnderFog = 0x2;

// The marks of one blend mode. A full batch recycles its oldest mark; a mark goes when its last
// phase ends.
class GroundMarkBatch {
  public:
    struct Mark {
        std::array<Vector3, 4> corners;
        std::int32_t phaseA = -1;
        std::int32_t phaseB = -1;
        float age = 0.0f;
        std::uint32_t flags = 0;
        // column | row << 8 | 1 << 24 once placed.
        std::uint32_t fogCell = 0;
    };

    // bounds: min Y, min X, max Y, max X of the world.
    GroundMarkBatch(const float bounds[4], float cellWidth, float cellHeight, std::int32_t atlasRows,
                    std::int32_t atlasColumns, std::int32_t capacity);
    void SetTexture(const TextureBlendState& state, TextureRef texture);
    // The phase's id.
    std::int32_t RegisterPhase(const GroundMarkPhase& phase);
    void AddQuad(const std::array<Vector3, 4>& corners, std::int32_t phaseA, std::int32_t phaseB);
    void Advance(float elapsed);
    // Keeps the newest marks when it shrinks.
    void SetCapacity(std::int32_t capacity);
    void Draw();

    std::vector<Mark>& Marks() { return marks_; }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t LastDrawCount() const { return lastDrawCount_; }
    const TextureBlendState& BlendState() const { return state_; }

  private:
    const GroundMarkPhase* Phase(std::int32_t id) const;

    float minX_ = 0.0f;
    float minY_ = 0.0f;
    std::int32_t atlasRows_ = 1;
    std::int32_t atlasColumns_ = 1;
    std::int32_t capacity_ = 0;
    TextureBlendState state_;
    TextureRef texture_;
    std::vector<GroundMarkPhase> phases_;
    // Oldest first.
    std::vector<Mark> marks_;
    std::int32_t lastDrawCount_ = 0;
};

inline constexpr std::int32_t kGroundMarkBatchCount = 5;

// 1 when a mark was placed (or the tile check skipped it); 0 when the kind is unknown, or the
// point is on water and the kind has no known water variant. source (may be null) gives the
// mark's orientation on the ground.
std::int32_t PlaceGroundMark(const char* name, const Vector3& position, const ModelInstance* source,
                             std::int32_t tileCheck);
// Batch index (0 to 4); all five are made on first use. Null for another index.
GroundMarkBatch* GetGroundMarkBatch(std::int32_t index);
// 1 when taken: a scale from 0 to 1; it also scales the particle emitters.
std::int32_t SetGroundMarkScale(float scale);
float GetGroundMarkScale();
void SetGroundMarkVisibility(const VisibilitySource& source);
void UpdateGroundMarks(const Vector3& cameraPosition, const Vector3& cameraDirection, float elapsed);
void DrawGroundMarks();
void ReleaseGroundMarks();

}  // namespace tessera
