#pragma once
// Occluders: tall placed objects register rectangles of grid points with a top height; a line of
// sight from a target towards the camera marks those rising above it, and they fade towards the
// fade colour while they hide what is behind them. The view alone reads them. The terrain owns one
// (Terrain::Occluders()); the grid's size and bounds are read from the terrain at each call, so a
// resized grid needs only a new InitOccluderGrid.

#include <array>
#include <cstdint>
#include <vector>

#include "world/world_rect.h"

namespace tessera {

class Terrain;
struct Vector3;

struct Occluder {
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = -1;
    std::int32_t lastColumn = -1;
    float top = 0.0f;
    // Bit 0 in use, bit 1 occluding.
    std::uint8_t state = 0;
    std::uint8_t fade = 0;
};

class TerrainOccluders {
  public:
    explicit TerrainOccluders(Terrain& terrain) : terrain_(terrain) {}
    TerrainOccluders(const TerrainOccluders&) = delete;
    TerrainOccluders& operator=(const TerrainOccluders&) = delete;

    // The grid of tops and slots, sized to the terrain's grid points and empty; the reset keeps
    // the check clock, Clear drops the grid as well.
    void InitOccluderGrid();
    void ResetOccluderGrid();
    void Clear();
    void SetOcclusionOption(int value) { option_ = value; }
    void SetOcclusionActive(int value) { active_ = value; }
    int OcclusionActive() const { return active_; }
    void SetOccluderFade(std::uint32_t colour, std::int32_t milliseconds);
    std::int32_t AddOccluder(const WorldRect& area, float top);
    void RemoveOccluder(std::int32_t index);
    int IsOccluding(std::int32_t index) const;
    int GetOccluderRect(std::int32_t index, WorldRect& area, float& top) const;
    void ApplyOccluderFade(std::int32_t index, std::uint32_t& colour) const;
    void TickOcclusion();
    // 1 when an occluder's top rises above the line from the target up to the eye.
    int TestLineOfSight(const Vector3& target, const Vector3& eye, bool markOnly);
    void UpdateOccluderFades(float elapsed);
    float GetOccluderTop(std::int32_t col, std::int32_t row) const;
    const std::vector<Occluder>& Occluders() const { return occluders_; }
    std::size_t SizeBytes() const;

  private:
    bool Enabled() const { return option_ != 0 && active_ != 0; }

    Terrain& terrain_;
    struct Point {
        float top = 0.0f;
        std::int32_t slot = -1;
    };
    int option_ = 0;
    int active_ = 0;
    std::vector<Point> grid_;
    std::vector<std::array<std::int16_t, 5>> slots_;
    std::vector<Occluder> occluders_;
    std::uint32_t fadeColour_ = 0xFFFFFFFFu;
    std::int32_t fadeTime_ = 0;
    bool checkDue_ = false;
    std::uint32_t lastCheck_ = 0;
};

}  // namespace tessera
