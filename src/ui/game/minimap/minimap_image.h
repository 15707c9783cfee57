#pragma once
// The minimap's 256 x 256 picture (0xAARRGGBB words, row 0 at the top): the terrain picture in
// the map area, squares of unit colours, the fog in the alpha channel and the border lines of a
// map that is not square. Every write is clamped inside the image.

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/game/minimap/minimap_layout.h"

namespace tessera {

// The icons of marked units and ghosts: 16 x 16 0xAARRGGBB words, top row first.
inline constexpr int kMinimapIconSize = 16;

class MinimapImage {
  public:
    MinimapImage() : pixels_(kMinimapSize * kMinimapSize, 0xFF000000u) {}

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint32_t At(int column, int row) const { return pixels_[Index(column, row)]; }

    // The terrain picture must be 256 x 256; false (the image unchanged) otherwise.
    bool SetTerrain(const std::vector<std::uint32_t>& terrain);
    // The rows of the map area again from the terrain picture, or black without it.
    void RestoreMapArea(const MinimapLayout& layout, bool showTerrain);
    // A size x size square centred on the pixel, kept inside the image.
    void FillSquare(int column, int row, int size, std::uint32_t colour);
    // The icon masked in by its alpha with its top-left corner at the pixel, the corner clamped
    // to 0..maxCorner: each colour byte takes the icon's where the alpha's bits are set and keeps
    // the image's elsewhere; the image's alpha (the fog's) stays. An icon of another size is
    // not stamped.
    void StampIcon(int column, int row, const std::vector<std::uint32_t>& icon, int maxCorner);
    // The border colour's two-pixel lines along the edges of a map that is not square.
    void DrawBorders(const MinimapLayout& layout, std::uint32_t colour);
    // The alpha of every map pixel from the level of the cells it covers: level(cell x, cell y)
    // answers an index 0..2 into the alphas; where two cells meet their levels are averaged.
    void ApplyFog(const MinimapLayout& layout, const std::function<int(std::int32_t, std::int32_t)>& level,
                  const std::uint8_t alphas[3]);
    // Pixels whose cell and whose left, lower and lower-left neighbours are all tinted(cell x,
    // cell y): red and green masked with the tint's, the tint's blue added.
    void ApplyCellTint(const MinimapLayout& layout,
                       const std::function<bool(std::int32_t, std::int32_t)>& tinted, std::uint32_t tint);

  private:
    static std::size_t Index(int column, int row) {
        return static_cast<std::size_t>(row) * kMinimapSize + static_cast<std::size_t>(column);
    }
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> terrain_;
};

}  // namespace tessera
