#pragma once
// The map editor's pictures: borders and icons, and previews of tile and cliff types. The editor's
// widget toolkit shows them; these only build the 0xAARRGGBB pictures, top row first.

#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "gfx/textures_by_name.h"

namespace tessera {

inline constexpr int kIconSide = 16;
// A tile code that names no tile: a cliff whose upper tile it is shows black there.
inline constexpr TypeCode kNoTileCode = CodeFromString("NOTH");

// Blue, green and red each as a x top + (1 - a) x bottom with a = alpha / 255 (truncated); the
// result's alpha is keptAlpha (0 to 255).
std::uint32_t MixColour(std::uint32_t top, std::uint32_t alpha, std::uint32_t bottom,
                        std::uint32_t keptAlpha);
// The outer n rows and columns: replaced by the colour, or blended with it by its alpha.
void DrawImageBorder(int width, int height, std::uint32_t* pixels, int n, std::uint32_t colour, bool replace);
// A 16 x 16 icon of the image loaded by base name, with alpha 0 in its outer n rows and columns;
// false when nothing loads.
bool LoadIconWithBorder(const char* baseName, int n, std::vector<std::uint32_t>& icon);
// A 16 x 16 icon of the colour whose outer n rows and columns are transparent.
std::vector<std::uint32_t> MakeColorIcon(std::uint32_t colour, int n);

// What the tile and cliff data tables tell the previews.
class TilePreviewData {
  public:
    virtual ~TilePreviewData() = default;
    // The tile type's texture path; empty when there is none.
    virtual std::string TileTexturePath(TypeCode tile) const = 0;
    // The cliff type's ground tile (flag 1) or upper tile (flag 0); 0 for none.
    virtual TypeCode CliffTileCode(TypeCode cliff, int flag) const = 0;
    // The tile type's class (its integer field 3); a tile of class 0 has its icon marked in blue.
    virtual std::int32_t TileClass(TypeCode tile) const = 0;
    // Whether some cliff type has the tile as its ground tile.
    virtual bool HasCliffOnTile(TypeCode tile) const = 0;
};

// The first tile of a tile texture: textures are grids of 4 x 4 tiles, or 8 x 4 when twice as wide.
ImageRect TileSubRect(int textureWidth, int textureHeight);
// The tile's first tile at width x height; false when its texture does not load.
bool BuildTilePreview(const TilePreviewData& data, TypeCode tile, int width, int height,
                      std::vector<std::uint32_t>& out);
// The tile's preview with its marks: the upper right quarter translucent blue for a tile of
// class 0, with markCliffs the upper left translucent red for a tile a cliff stands on, with
// markPattern the lower right under the noise pattern of its texture's layout (2 for a texture
// wider than high, else 1). False when its texture does not load.
bool BuildTileIcon(const TilePreviewData& data, TypeCode tile, int width, int height,
                   std::vector<std::uint32_t>& out, bool markCliffs, bool markPattern);
// The ground tile with the upper tile (or black for "NOTH") over the triangle above the diagonal.
bool BuildCliffPreview(const TilePreviewData& data, TypeCode cliff, int width, int height,
                       std::vector<std::uint32_t>& out);

}  // namespace tessera
