#pragma once
// The small picture of a map that menus show: the map's plain preview texture, or, with icons,
// the map's custom preview picture when it has one, else the plain preview with the map's preview
// icons (start locations and other markers) drawn into it. The world's map facade keeps one.

#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/port.h"

namespace tessera {

// A marker of the map's preview icon list: its kind, its centre in the picture's pixels (y down)
// and its colour.
struct PreviewIcon {
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t colour = 0;
};

// The map editor's document reads a map's icon list and draws icons into 32-bit pixels; with the
// defaults no map has icons. The entry installs the document's for the game and the editor.
class PreviewIconSource {
  public:
    virtual ~PreviewIconSource() = default;
    // False when the map has no icon list.
    virtual bool Read(const char* /*baseName*/, std::vector<PreviewIcon>& /*out*/) const { return false; }
    virtual void Draw(const std::vector<PreviewIcon>& /*icons*/, std::uint8_t* /*pixels*/,
                      std::int32_t /*width*/, std::int32_t /*height*/) const {}
};
using PreviewIconPort = Port<const PreviewIconSource>;

class MapPreviewImage {
  public:
    MapPreviewImage() = default;
    ~MapPreviewImage() { Destroy(); }
    MapPreviewImage(const MapPreviewImage&) = delete;
    MapPreviewImage& operator=(const MapPreviewImage&) = delete;

    // The picture of the map whose file is baseName (its extension is dropped).
    MapPreviewImage& Load(const char* baseName, bool withIcons);
    // The texture to show; null when nothing loaded. A holder keeps its own counted reference.
    const TextureRef& GetTexture() const { return texture_; }
    void Destroy();

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // The generated picture, 4 bytes per pixel (the colour word, low byte first), rows of
    // width x 4 bytes; empty unless the picture was generated.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    DeviceTexture* GetDeviceTexture() const { return deviceTexture_; }

  private:
    bool CreateDeviceTexture();
    void DrawIcons(const char* baseName);
    static void Fill(int phase, int width, int height, int level, void* userData, int* pitch,
                     const void** pixels);

    TextureRef texture_;
    DeviceTexture* deviceTexture_ = nullptr;
    std::uint32_t generation_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// A map name without its extension (the cut never passes a backslash), then the suffix.
void FormPreviewName(const char* baseName, const char* suffix, char* buffer, std::size_t size);

}  // namespace tessera
