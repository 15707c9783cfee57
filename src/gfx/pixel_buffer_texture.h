#pragma once
// A device texture that shows a picture kept in memory, such as the minimap or a banner: the
// device reads the pixels through a fill callback whenever it loads the texture, so the picture
// survives a device made anew (after a mode change) without its owner noticing.

#include <cstdint>
#include <functional>

#include "base/graphics_hooks.h"

namespace tessera {

struct DeviceTexture;

class PixelBufferTexture {
  public:
    // Answers the picture's pixels as they are now: rows of width x 4 bytes.
    using PixelSource = std::function<const void*()>;

    PixelBufferTexture(std::int32_t width, std::int32_t height, int format, PixelSource pixels);
    ~PixelBufferTexture() { Release(); }
    PixelBufferTexture(const PixelBufferTexture&) = delete;
    PixelBufferTexture& operator=(const PixelBufferTexture&) = delete;

    // Makes the texture on the current device when it has none (or the device was made anew) and
    // hands the device the pixels changed since; false without a device or a texture.
    bool Ensure();
    // The pixels changed: the next Ensure uploads them.
    void MarkChanged() { changed_ = true; }
    // Lets go of the texture. A holder may keep it past this, so the device stops reading the
    // pixels, which may be freed next.
    void Release();

    const TextureRef& texture() const { return texture_; }
    DeviceTexture* deviceTexture() const { return deviceTexture_; }

  private:
    static void Fill(int phase, int width, int height, int level, void* userData, int* pitch,
                     const void** pixels);

    std::int32_t width_;
    std::int32_t height_;
    int format_;
    PixelSource pixels_;
    TextureRef texture_;
    DeviceTexture* deviceTexture_ = nullptr;
    std::uint32_t generation_ = 0;
    bool changed_ = false;
};

}  // namespace tessera
