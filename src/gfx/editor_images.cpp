/*
 * Builds the map editor's pictures in memory as rows of 32-bit pixels. Icons start from a plain
 * colour or a loaded image and get a border. Tile previews read the first tile out of a texture at
 * the wanted size, and the tile icon and cliff preview start from such a preview. Marks and upper
 * tiles are then laid over it as a second picture of the same size, whose alpha decides where the
 * lower one shows through.
 */
#include "gfx/editor_images.h"

#include <algorithm>

#include "base/image_filters.h"
#include "gfx/geometry.h"
#include "gfx/textures.h"
#include "gfx/widget_images.h"

namespace tessera {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0;

// For coordinates inside the picture: with n = 2 and a side of 16, columns 0, 1, 14 and 15 are
// border. An n of half the side or more takes in the whole picture, and an n of 0 nothing.
bool InBorder(const int x, const int y, const int width, const int height, const int n) {
    return y < n || y >= height - n || x < n || x >= width - n;
}

}  // namespace

// alpha must not exceed 255, because 255 - alpha is unsigned and would wrap.
std::uint32_t MixColour(const std::uint32_t top, const std::uint32_t alpha, const std::uint32_t bottom,
                        const std::uint32_t keptAlpha) {
    std::uint32_t out = keptAlpha << 24;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t from = (top >> (8 * c)) & 0xFF;
        const std::uint32_t to = (bottom >> (8 * c)) & 0xFF;
        // Divides once, after the sum, so only the final result is truncated: alpha 100 with 10
        // over 21 gives (1000 + 3255) / 255 = 16.
        out |= ((alpha * from + (255 - alpha) * to) / 255) << (8 * c);
    }
    return out;
}

void DrawImageBorder(const int width, const int height, std::uint32_t* const pixels, const int n,
                     const std::uint32_t colour, const bool replace) {
    if (pixels == nullptr || n <= 0) return;
    const std::uint32_t a = colour >> 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!InBorder(x, y, width, height, n)) continue;
            std::uint32_t& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
            if (replace) {
                p = colour;
                continue;
            }
            // The pixel is both the lower colour and the source of the kept alpha, so blending
            // never changes a picture's transparency.
            p = MixColour(colour, a, p, p >> 24);
        }
    }
}

bool LoadIconWithBorder(const char* const baseName, const int n, std::vector<std::uint32_t>& icon) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<std::uint32_t> image;
    if (!LoadImageByBaseName(baseName, &w, &h, image) || w <= 0 || h <= 0) return false;
    // Touched only after a successful load, so on failure the caller's icon keeps its contents.
    icon.assign(kIconSide * kIconSide, 0);
    // Both pitches are in bytes, four per pixel. An image that is not square is stretched to the
    // square icon.
    ScaleImageNearest(image.data(), 0, w, h, w * 4, icon.data(), 0, kIconSide, kIconSide, kIconSide * 4);
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            // Clears only the alpha; the colour bits stay, unlike in MakeColorIcon, whose border
            // pixels become 0 altogether.
            if (InBorder(x, y, kIconSide, kIconSide, n)) icon[static_cast<std::size_t>(y * kIconSide + x)] &= 0x00FFFFFFu;
        }
    }
    return true;
}

std::vector<std::uint32_t> MakeColorIcon(const std::uint32_t colour, const int n) {
    std::vector<std::uint32_t> icon(kIconSide * kIconSide, colour);
    // Has to replace: blending a colour of alpha 0 would leave the border as it was.
    DrawImageBorder(kIconSide, kIconSide, icon.data(), n, kTransparent, true);
    return icon;
}

ImageRect TileSubRect(const int textureWidth, const int textureHeight) {
    // The rectangle is in fractions of the texture: a 512 x 256 texture gives 0.125 x 512 = 64 by
    // 0.25 x 256 = 64 pixels, a 256 x 256 one also 64 by 64.
    return {.top = 0.0f, .left = 0.0f, .bottom = 0.25f, .right = textureHeight < textureWidth ? 0.125f : 0.25f};
}

namespace {

constexpr std::uint32_t kMarkBlue = 0x600000FFu;
constexpr std::uint32_t kMarkRed = 0x60FF0000u;

// The preview, and whether the tile's texture is wider than high.
bool ReadTilePreview(const TilePreviewData& data, const TypeCode tile, const int width, const int height,
                     std::vector<std::uint32_t>& out, bool* wide) {
    const std::string path = data.TileTexturePath(tile);
    if (path.empty()) return false;
    const TextureRef texture = LoadTextureByBaseName(path.c_str(), nullptr, 0);
    if (!texture) return false;
    std::int32_t tw = 0;
    std::int32_t th = 0;
    GetTextureSize(texture.Get(), &tw, &th);
    if (wide != nullptr) *wide = tw > th;
    const ImageRect rect = TileSubRect(tw, th);
    std::int32_t w = 0;
    std::int32_t h = 0;
    // A read of any other size counts as failure, because the callers index the result as width x
    // height pixels.
    return ReadTexturePixels(texture.Get(), width, height, out, &w, &h, true, &rect, false) && w == width &&
           h == height;
}

// Blends a picture-sized overlay that is clear except in rows [y0, y1) and columns [x0, x1).
template <typename Colour>
void BlendMark(std::vector<std::uint32_t>& picture, const int width, const int height, const int x0,
               const int x1, const int y0, const int y1, Colour colour) {
    // Starts clear, so the final blend leaves the picture alone outside the rectangle. The colour
    // callback gets positions relative to (x0, y0).
    std::vector<std::uint32_t> overlay(picture.size(), kTransparent);
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            overlay[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] =
                colour(x - x0, y - y0);
    }
    BlendImageOver(width, height, picture.data(), width, height, overlay.data());
}

}  // namespace

bool BuildTilePreview(const TilePreviewData& data, const TypeCode tile, const int width, const int height,
                      std::vector<std::uint32_t>& out) {
    return ReadTilePreview(data, tile, width, height, out, nullptr);
}

bool BuildTileIcon(const TilePreviewData& data, const TypeCode tile, const int width, const int height,
                   std::vector<std::uint32_t>& out, const bool markCliffs, const bool markPattern) {
    bool wide = false;
    if (!ReadTilePreview(data, tile, width, height, out, &wide)) return false;
    // With an odd size the right and lower parts get the extra pixel: a width of 5 splits into
    // columns 0 to 1 and 2 to 4.
    const int cx = width / 2;
    const int cy = height / 2;
    const auto solid = [](const std::uint32_t colour) { return [colour](int, int) { return colour; }; };
    if (data.TileClass(tile) == 0) BlendMark(out, width, height, cx, width, 0, cy, solid(kMarkBlue));
    if (markCliffs && data.HasCliffOnTile(tile)) BlendMark(out, width, height, 0, cx, 0, cy, solid(kMarkRed));
    if (markPattern) {
        // The orientation comes from the texture and not from the requested icon size.
        const std::vector<std::uint32_t>& pattern = GetNoisePattern(wide ? 2 : 1);
        // The pattern starts at the quarter's own corner and repeats every kNoisePatternSide
        // pixels both ways.
        BlendMark(out, width, height, cx, width, cy, height, [&pattern](const int x, const int y) {
            return pattern[static_cast<std::size_t>(y % kNoisePatternSide * kNoisePatternSide +
                                                    x % kNoisePatternSide)];
        });
    }
    return true;
}

bool BuildCliffPreview(const TilePreviewData& data, const TypeCode cliff, const int width, const int height,
                       std::vector<std::uint32_t>& out) {
    // The ground tile is required, while the upper one is optional: with no upper code, or one
    // whose preview fails, the ground alone still counts as success.
    const TypeCode ground = data.CliffTileCode(cliff, 1);
    if (ground == 0 || !BuildTilePreview(data, ground, width, height, out)) return false;
    const TypeCode upper = data.CliffTileCode(cliff, 0);
    if (upper == 0) return true;
    const bool none = upper == kNoTileCode;
    std::vector<std::uint32_t> second(out.size(), kTransparent);
    if (!none && !BuildTilePreview(data, upper, width, height, second)) return true;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t& p = second[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
            // Left of the diagonal the alpha is dropped so the ground shows; the diagonal itself
            // belongs to the upper tile. In row 2 of a 4 x 4 preview columns 0 and 1 are ground, 2
            // and 3 upper.
            if (x < y)
                p &= 0x00FFFFFFu;
            else if (none)
                p = kOpaqueBlack;
        }
    }
    BlendImageOver(width, height, out.data(), width, height, second.data());
    return true;
}

}  // namespace tessera
