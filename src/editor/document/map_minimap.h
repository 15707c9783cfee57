#pragma once
// The editor's minimap of a document: the terrain and the layers painted one pixel per cell (four
// per cell side under debug flag 1), scaled into a 256 x 256 square with the map's proportions
// kept, smoothed under debug flag 2, and the preview markers drawn over it with flag 0x40 while
// the unit layer is shown. It lives in a device texture whose pixels are made when the device
// uploads it; without a device there is no texture, and Render still makes the pixels.

#include <cstdint>
#include <vector>

#include "gfx/textures.h"
#include "world/terrain/texel_rect.h"

namespace tessera {

class MapDocument;
struct DeviceTexture;

class MapMinimap {
  public:
    static constexpr std::int32_t kSide = 256;
    // The terrain's own display options decide what it paints.
    static constexpr std::uint32_t kInitialFlags = 0x100;

    explicit MapMinimap(MapDocument& document);
    ~MapMinimap();
    MapMinimap(const MapMinimap&) = delete;
    MapMinimap& operator=(const MapMinimap&) = delete;

    // Makes the texture again, for the terrain's size and debug flag 1 as they are now.
    void Build();
    void Free();
    // Paints the layers and scales them into the 256 x 256 pixels (bytes blue, green, red, alpha).
    const std::vector<std::uint32_t>& Render();
    // Sets or clears the bits; nothing when their state (any set) already is on. A change of 0x80
    // (the playable area only) builds the minimap again.
    void SetFlag(std::uint32_t bits, bool on);
    std::uint32_t Flags() const { return flags_; }
    // The view's texture: built first when it never was or when debug flag 1 changed since the
    // last build, then marked for upload whole; null without a device.
    const TextureRef& TextureForView();

    // The painted rectangle of the last build or render, in minimap cells.
    const TexelRect& Rect() const { return rect_; }
    std::size_t LayerPixelCount() const { return layers_.size(); }
    // Debug flag 1 when the minimap was built.
    bool ScaleFlag() const { return scaleFlag_; }
    std::int32_t BuildCount() const { return builds_; }

  private:
    static void Fill(int phase, int width, int height, int level, void* self, int* pitch,
                     const void** pixels);

    MapDocument& document_;
    std::uint32_t flags_ = kInitialFlags;
    bool scaleFlag_ = false;
    std::int32_t builds_ = 0;
    TexelRect rect_;
    std::vector<std::uint32_t> layers_;
    std::vector<std::uint32_t> pixels_;
    DeviceTexture* source_ = nullptr;
    std::uint32_t generation_ = 0;
    TextureRef texture_;
};

}  // namespace tessera
