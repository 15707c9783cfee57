#pragma once
// The markers of a map's preview picture: gold mines, neutral buildings and the players' start
// locations. The editor lists them from the unit layer and saves the list with the map as the
// preview icon file, little-endian, every field 4 bytes:
//
//   int32 version (0; any version is read alike), int32 count, then per icon int32 kind (0 gold
//   mine, 1 neutral building, 2 start location), int32 x, int32 y (its centre in image pixels),
//   uint32 colour (bytes blue, green, red, alpha; the default colour: drawn untinted)

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "world/map/map_preview_image.h"
#include "world/world_rect.h"

namespace tessera {

class MapDocument;
namespace platform::objects {
class MemoryStream;
}

// The record the world's preview picture draws.
using PreviewIconEntry = PreviewIcon;

inline constexpr std::int32_t kIconGoldMine = 0;
inline constexpr std::int32_t kIconNeutralBuilding = 1;
inline constexpr std::int32_t kIconStartLocation = 2;
// The colour of markers drawn with the icon's own colours.
inline constexpr std::uint32_t kUntintedIconColour = 0xFFFFFFFFu;

struct PreviewIcons {
    static int WriteStream(platform::objects::MemoryStream& stream,
                           const std::vector<PreviewIconEntry>& list);
    // 0 for a stream cut short or a count that cannot fit in it; the list then holds nothing.
    static int ReadStream(platform::objects::MemoryStream& stream, std::vector<PreviewIconEntry>& list);
    // baseName plus the icon file's suffix, written whole.
    static bool Save(const char* baseName, const std::vector<PreviewIconEntry>& list);
    // Empties the list first; false when the file is missing or refused.
    static bool Load(const char* baseName, std::vector<PreviewIconEntry>& list);
};

// The three marker images, 16 x 16 pixels (0xAARRGGBB, top row first) by kind, read once on first
// use from the images the string table names; a kind whose entry or image is missing has none.
class PreviewIconImages {
  public:
    using Image = std::vector<std::uint32_t>;
    PreviewIconImages() = default;
    // Images given outright (each empty or 16 x 16); nothing is read.
    explicit PreviewIconImages(std::array<Image, 3> images) : tried_(true), images_(std::move(images)) {}
    const Image& Of(std::int32_t kind) const;

  private:
    void LoadOnce() const;
    mutable bool tried_ = false;
    mutable std::array<Image, 3> images_;
};

// Draws the markers into a width x height picture of 32-bit pixels (bytes blue, green, red, alpha):
// each centred on its point and cut at the picture's far edges, tinted by its colour unless it has
// the untinted colour, blended by its alpha; the picture keeps its own alpha.
void DrawPreviewIcons(const std::vector<PreviewIconEntry>& list, std::int32_t width, std::int32_t height,
                      std::uint8_t* pixels, const PreviewIconImages& images);

// The markers the preview picture of a map shows: the map's marker file and the images above.
class PreviewIconFiles final : public PreviewIconSource {
  public:
    bool Read(const char* baseName, std::vector<PreviewIcon>& out) const override;
    void Draw(const std::vector<PreviewIcon>& icons, std::uint8_t* pixels, std::int32_t width,
              std::int32_t height) const override;

  private:
    PreviewIconImages images_;
};

// A world point's pixel in an image rectangle that stands for the world rectangle; image y grows
// downwards while world y grows upwards.
void MapPointToImage(const WorldRect& world, float x, float y, const WorldRect& image, std::int32_t& outX,
                     std::int32_t& outY);
// The markers of the unit layer for a width x height picture (flag 0x80: of the playable area).
void BuildPreviewIcons(MapDocument& document, std::int32_t width, std::int32_t height, std::uint32_t flags,
                       std::vector<PreviewIconEntry>& list);
// The list for the map save's 256 x 256 picture (flags 0x8b), saved beside baseName.
bool SavePreviewIcons(MapDocument& document, const char* baseName);

}  // namespace tessera
