#pragma once
// The outline box of a file frame, painted into a square texture: bands of one colour along the
// four edges over transparent black, the side bands as much wider than the top and bottom ones as
// the frame is wider than high, so that the box looks even once stretched over the frame.

#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"

namespace tessera {

// The side of the square the outline is painted into, in texels.
inline constexpr std::int32_t kOutlineTextureSize = 64;

// The square's 0xAARRGGBB pixels, top row first: top and bottom bands `thickness` rows high, side
// bands trunc(thickness x widthToHeight) columns wide (at least one). No band reaches past the
// square, however thick.
std::vector<std::uint32_t> PaintOutline(std::uint32_t colour, std::int32_t thickness, float widthToHeight);

// The painted square as a texture; null for a width-to-height value that is not a positive number.
TextureRef MakeOutlineTexture(std::uint32_t colour, std::int32_t thickness, float widthToHeight);

}  // namespace tessera
