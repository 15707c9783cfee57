#pragma once
// Occluders: tall placed objects register rectangles of grid points with a top height; a line of
// sight from a target towards the camera marks those rising above it, and they fade towards the
// fade colour while they hide what is behind them. The view alone reads them. The terrain owns one
// and forwards to it; the grid's size and bounds are read from the terrain at each call, so a
// resized grid needs only a new InitGrid.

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
    // The grid of tops and slots, sized to the terrain's grid points and empty; Reset keeps the
    // check clock, Clear drops the grid as well.
    void InitGrid(const Terrain& terrain);
    void Reset(const Terrain& terrain);
    void Clear();
    void SetOption(int value) { option_ = value; }
    void SetActive(int value) { active_ = value; }
    int Active() const { return active_; }
    void SetFade(std::uint32_t colour, std::int32_t milliseconds);
    std::int32_t Add(const Terrain& terrain, const WorldRect& area, float top);
    void Remove(const Terrain& terrain, std::int32_t index);
    int IsOccluding(std::int32_t index) const;
    int GetRect(const Terrain& terrain, std::int32_t index, WorldRect& area, float& top) const;
    void ApplyFade(std::int32_t index, std::uint32_t& colour) const;
    void Tick();
    // 1 when an occluder's top rises above the line from the target up to the eye.
    int TestLineOfSight(const Terrain& terrain, const Vector3& target, const Vector3& eye, bool markOnly);
    void UpdateFades(float elapsed);
    float GetTop(const Terrain& terrain, std::int32_t col, std::int32_t row) const;
    const std::vector<Occluder>& List() const { return occluders_; }
    std::size_t SizeBytes() const;

  private:
    bool Enabled() const { return option_ != 0 && active_ != 0; }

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
