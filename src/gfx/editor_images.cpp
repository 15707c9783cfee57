#include "gfx/editor_images.h"

#include "base/image_filters.h"
#include "gfx/geometry.h"
#include "gfx/textures.h"

namespace tessera {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0;

bool InBorder(const int x, const int y, const int width, const int height, const int n) {
    return y < n || y >= height - n || x < n || x >= width - n;
}

}  // namespace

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
            std::uint32_t out = p & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t from = (colour >> (8 * c)) & 0xFF;
                const std::uint32_t to = (p >> (8 * c)) & 0xFF;
                out |= ((a * from + (255 - a) * to) / 255) << (8 * c);
            }
            p = out;
        }
    }
}

bool LoadIconWithBorder(const char* const baseName, const int n, std::vector<std::uint32_t>& icon) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<std::uint32_t> image;
    if (!LoadImageByBaseName(baseName, &w, &h, image) || w <= 0 || h <= 0) return false;
    icon.assign(kIconSide * kIconSide, 0);
    ScaleImageNearest(image.data(), 0, w, h, w * 4, icon.data(), 0, kIconSide, kIconSide, kIconSide * 4);
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            if (InBorder(x, y, kIconSide, kIconSide, n)) icon[static_cast<std::size_t>(y * kIconSide + x)] &= 0x00FFFFFFu;
        }
    }
    return true;
}

std::vector<std::uint32_t> MakeColorIcon(const std::uint32_t colour, const int n) {
    std::vector<std::uint32_t> icon(kIconSide * kIconSide, colour);
    DrawImageBorder(kIconSide, kIconSide, icon.data(), n, kTransparent, true);
    return icon;
}

ImageRect TileSubRect(const int textureWidth, const int textureHeight) {
    return {.top = 0.0f, .left = 0.0f, .bottom = 0.25f, .right = textureHeight < textureWidth ? 0.125f : 0.25f};
}

bool BuildTilePreview(const TilePreviewData& data, const TypeCode tile, const int width, const int height,
                      std::vector<std::uint32_t>& out) {
    const std::string path = data.TileTexturePath(tile);
    if (path.empty()) return false;
    const TextureRef texture = LoadTextureByBaseName(path.c_str(), nullptr, 0);
    if (!texture) return false;
    std::int32_t tw = 0;
    std::int32_t th = 0;
    GetTextureSize(texture.Get(), &tw, &th);
    const ImageRect rect = TileSubRect(tw, th);
    std::int32_t w = 0;
    std::int32_t h = 0;
    return ReadTexturePixels(texture.Get(), width, height, out, &w, &h, true, &rect, false) && w == width &&
           h == height;
}

bool BuildCliffPreview(const TilePreviewData& data, const TypeCode cliff, const int width, const int height,
                       std::vector<std::uint32_t>& out) {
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
