/*
 * Paints the outline as four overlapping bands in a zeroed pixel buffer and turns it into a
 * texture once the ratio has passed its check. The band sizes are clamped to the square before the
 * first fill.
 */
#include "ui/frames/outline_texture.h"

#include <algorithm>
#include <cmath>

#include "gfx/textures.h"

namespace tessera {
namespace {

// Linear filtering, one level, edges clamped.
constexpr std::uint32_t kOutlineTextureFlags = 1;

// The end coordinates are exclusive, and nothing is clipped here: the rectangle must lie inside
// the square.
void FillRect(std::vector<std::uint32_t>& pixels, const std::uint32_t colour, const std::int32_t x0,
              const std::int32_t y0, const std::int32_t x1, const std::int32_t y1) {
    for (std::int32_t y = y0; y < y1; ++y) {
        std::fill_n(pixels.begin() + y * kOutlineTextureSize + x0, x1 - x0, colour);
    }
}

}  // namespace

std::vector<std::uint32_t> PaintOutline(const std::uint32_t colour, const std::int32_t thickness,
                                        const float widthToHeight) {
    constexpr std::int32_t side = kOutlineTextureSize;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0u);
    const std::int32_t rows = std::clamp(thickness, 0, side);
    // Computed in double so that a huge thickness or ratio saturates instead of overflowing.
    const double wanted = std::trunc(static_cast<double>(thickness) * static_cast<double>(widthToHeight));
    // Thickness 4 at ratio 1.5 gives 6 columns; at ratio 0.1 the 0.4 truncates to 0 and is raised
    // to 1. A value that is not finite also gives 1, as converting it to an integer would be
    // undefined.
    const auto columns =
        static_cast<std::int32_t>(std::isfinite(wanted) ? std::clamp(wanted, 1.0, double{side}) : 1.0);
    FillRect(pixels, colour, 0, 0, side, rows);
    FillRect(pixels, colour, 0, side - rows, side, side);
    FillRect(pixels, colour, 0, 0, columns, side);
    FillRect(pixels, colour, side - columns, 0, side, side);
    return pixels;
}

TextureRef MakeOutlineTexture(const std::uint32_t colour, const std::int32_t thickness,
                              const float widthToHeight) {
    // The negated comparison also catches NaN, which a plain test for zero or less would let
    // through; infinity needs the second check.
    if (!(widthToHeight > 0.0f) || !std::isfinite(widthToHeight)) return nullptr;
    return CreatePaintedTexture(kOutlineTextureSize, kOutlineTextureSize, kOutlineTextureFlags,
                                PaintOutline(colour, thickness, widthToHeight));
}

}  // namespace tessera
