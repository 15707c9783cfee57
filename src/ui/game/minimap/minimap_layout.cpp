/*
 * Fits a world rectangle into the square minimap image and into a frame of any size. The
 * constructor works out the rest once, each step feeding the next: side fractions, then margins,
 * then pixels per cell. The const methods only read that state. World and frame points convert
 * through the fractions, cells become pixels through the margins and scales.
 */
#include "ui/game/minimap/minimap_layout.h"

#include <algorithm>

namespace tessera {
namespace {

int MarginOf(const float fraction) {
    // Half of the free space, cut to whole pixels: a fraction of 0.5 leaves 128 pixels, so 64 on
    // each side.
    const int margin = static_cast<int>(static_cast<float>(kMinimapSize) * (1.0f - fraction)) >> 1;
    return std::clamp(margin, 0, kMinimapMarginLimit);
}

// The pixel offset of a cell count: 14 fraction bits, the 8 integer bits kept.
int PixelOffset(const float cells) {
    const auto fixed = static_cast<std::int32_t>(cells * 16384.0f);
    // The mask wraps: an offset of 256 comes out as 0, so a cell should pass InsideCells before it
    // is drawn.
    return (fixed >> 14) & 0xFF;
}

}  // namespace

MinimapLayout::MinimapLayout(const std::array<float, 4>& bounds, const MinimapCellBounds& cells,
                             const float frameWidth, const float frameHeight)
    : bounds_(bounds), cells_(cells), width_(frameWidth), height_(frameHeight) {
    const float sx = bounds[3] - bounds[1];
    const float sy = bounds[2] - bounds[0];
    const float longer = std::max(sx, sy);
    // A map with an empty side keeps both fractions at 1 and so gets no margins.
    if (longer > 0.0f && sx > 0.0f && sy > 0.0f) {
        fracX_ = sx / longer;
        fracY_ = sy / longer;
    }
    marginX_ = MarginOf(fracX_);
    marginY_ = MarginOf(fracY_);
    // A degenerate map still spreads over at least one cell.
    const int across = std::max(cells.maxX - cells.minX, 1);
    const int down = std::max(cells.maxY - cells.minY, 1);
    pixelsPerCellX_ = static_cast<float>(kMinimapSize - 2 * marginX_) / static_cast<float>(across);
    pixelsPerCellY_ = static_cast<float>(kMinimapSize - 2 * marginY_) / static_cast<float>(down);
}

void MinimapLayout::WorldToFrame(const float x, const float y, float& fx, float& fy) const {
    const float sx = bounds_[3] - bounds_[1];
    const float sy = bounds_[2] - bounds_[0];
    const float u = sx > 0.0f ? (x - bounds_[1]) / sx : 0.0f;
    const float v = sy > 0.0f ? (y - bounds_[0]) / sy : 0.0f;
    fx = u * fracX_ * width_ + 0.5f * (1.0f - fracX_) * width_;
    fy = v * fracY_ * height_ + 0.5f * (1.0f - fracY_) * height_;
}

void MinimapLayout::FrameToWorld(const float fx, const float fy, float& x, float& y) const {
    const float w = fracX_ * width_;
    const float h = fracY_ * height_;
    const float u = w > 0.0f ? (fx - 0.5f * (1.0f - fracX_) * width_) / w : 0.0f;
    const float v = h > 0.0f ? (fy - 0.5f * (1.0f - fracY_) * height_) / h : 0.0f;
    x = bounds_[1] + u * (bounds_[3] - bounds_[1]);
    y = bounds_[0] + v * (bounds_[2] - bounds_[0]);
}

bool MinimapLayout::InsideCells(const std::int32_t cx, const std::int32_t cy) const {
    return cells_.minX < cx && cx < cells_.maxX && cells_.minY < cy && cy < cells_.maxY;
}

void MinimapLayout::PixelOfCell(const std::int32_t cx, const std::int32_t cy, int& column, int& row) const {
    column = PixelOffset(static_cast<float>(cx - cells_.minX) * pixelsPerCellX_) + marginX_;
    // Cells count upwards and rows downwards. An offset of 0 gives 256 - marginY, one row below
    // the map area.
    row = kMinimapSize - PixelOffset(static_cast<float>(cy - cells_.minY) * pixelsPerCellY_) - marginY_;
}

}  // namespace tessera
