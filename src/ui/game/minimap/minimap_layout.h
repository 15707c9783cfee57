#pragma once
// Where the map sits in the minimap's 256 x 256 image and frame: the map's longer side fills the
// image, the shorter one is centred between empty margins; cells of the fog grid map to pixels,
// world points to frame points and back.

#include <array>
#include <cstdint>

namespace tessera {

inline constexpr int kMinimapSize = 256;
// A margin never takes more than half the image.
inline constexpr int kMinimapMarginLimit = 127;

struct MinimapCellBounds {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 1;
    std::int32_t maxY = 1;
};

class MinimapLayout {
  public:
    // bounds: minimum y, minimum x, maximum y, maximum x of the mapped world; the frame's size.
    MinimapLayout(const std::array<float, 4>& bounds, const MinimapCellBounds& cells, float frameWidth,
                  float frameHeight);

    float fracX() const { return fracX_; }
    float fracY() const { return fracY_; }
    int marginX() const { return marginX_; }
    int marginY() const { return marginY_; }
    const MinimapCellBounds& cells() const { return cells_; }

    // The frame point of a world point, and back.
    void WorldToFrame(float x, float y, float& fx, float& fy) const;
    void FrameToWorld(float fx, float fy, float& x, float& y) const;
    // Objects are drawn only strictly inside the cell bounds.
    bool InsideCells(std::int32_t cx, std::int32_t cy) const;
    // The image column and row (row 0 at the top) of a cell.
    void PixelOfCell(std::int32_t cx, std::int32_t cy, int& column, int& row) const;

  private:
    std::array<float, 4> bounds_;
    MinimapCellBounds cells_;
    float width_;
    float height_;
    float fracX_ = 1.0f;
    float fracY_ = 1.0f;
    int marginX_ = 0;
    int marginY_ = 0;
    float pixelsPerCellX_ = 1.0f;
    float pixelsPerCellY_ = 1.0f;
};

}  // namespace tessera
