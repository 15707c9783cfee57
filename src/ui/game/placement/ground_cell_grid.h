#pragma once
// A grid of coloured ground cells: one texel of a small texture per 32-unit cell of the world,
// drawn as one textured rectangle over the ground. The placement footprint colours its cells by
// whether a structure may stand on them.

#include <array>
#include <cstdint>
#include <vector>

#include "base/vector3.h"

namespace tessera {

struct DeviceTexture;

class GroundCellGrid {
  public:
    static constexpr float kCellSize = 32.0f;
    // Every texel of a new grid: white, fully transparent.
    static constexpr std::uint32_t kClearPixel = 0x00FFFFFFu;

    GroundCellGrid(const Vector3& point, std::int32_t width, std::int32_t height);
    virtual ~GroundCellGrid();
    GroundCellGrid(const GroundCellGrid&) = delete;
    GroundCellGrid& operator=(const GroundCellGrid&) = delete;

    // 8 for n up to 8, else the least power of two not below n.
    static std::int32_t CeilPowerOfTwo(std::int32_t n);

    // The point kept inside the map, cut down to the cell line at or below it.
    void SetOrigin(const Vector3& point);
    // A new texture of the least powers of two (at least 8) holding the cells, every texel clear,
    // and the texture coordinates of the used part.
    void SetGridSize(std::int32_t width, std::int32_t height);
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    // The whole texture is uploaded again before the next draw.
    void InvalidateTexture();
    // Corners on the ground at the origin and every cell coloured by ColourCell.
    virtual void UpdateGeometry();
    // Draws the rectangle (nothing for an empty grid or without a device).
    void Draw();

    const Vector3& origin() const { return origin_; }
    std::int32_t originColumn() const { return column_; }
    std::int32_t originRow() const { return row_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t textureWidth() const { return textureWidth_; }
    std::int32_t textureHeight() const { return textureHeight_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    // The texel of cell (column, row) counted from the grid's first cell.
    std::uint32_t PixelAt(std::int32_t column, std::int32_t row) const;
    // Corners in the order low-low, high-low, low-high, high-high; (u, v) per corner.
    std::array<Vector3, 4>& positions() { return positions_; }
    const std::array<Vector3, 4>& positions() const { return positions_; }
    std::array<std::array<float, 2>, 4>& texCoords() { return texCoords_; }
    const std::array<std::array<float, 2>, 4>& texCoords() const { return texCoords_; }
    // How often the texture was marked for upload.
    std::uint32_t invalidations() const { return invalidations_; }
    void SetZOffset(float offset) { zOffset_ = offset; }
    float zOffset() const { return zOffset_; }

  protected:
    // The colour of one cell; the base grid paints every cell white.
    virtual void ColourCell(const Vector3& centre, std::int32_t column, std::int32_t row,
                            std::uint32_t& pixel);

  private:
    bool EnsureTexture();
    void DestroyTexture();
    static void SupplyTexels(int phase, int width, int height, int level, void* userData, int* pitch,
                             const void** pixels);

    Vector3 origin_;
    float zOffset_ = 0.0f;
    std::int32_t column_ = 0;
    std::int32_t row_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t textureWidth_ = 0;
    std::int32_t textureHeight_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::array<Vector3, 4> positions_{};
    std::array<std::array<float, 2>, 4> texCoords_{};
    DeviceTexture* texture_ = nullptr;
    std::uint32_t textureGeneration_ = 0;
    std::uint32_t invalidations_ = 0;
};

}  // namespace tessera
