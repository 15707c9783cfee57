#pragma once
// Textures as reference-counted pixel blocks that draw through a device texture made on first use.
// Images and textures are the same object here; pixels are 0xAARRGGBB words, top row first.

#include <cstdint>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Texture : public platform::objects::RefObject {
  public:
    Texture(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> pixels, std::string name);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    // The device texture of the current device, made on first use; null without a device.
    DeviceTexture* deviceTexture() const;

  protected:
    ~Texture() override;

  private:
    friend TextureRef WrapDeviceTexture(DeviceTexture* texture, std::int32_t width, std::int32_t height);
    static void Fill(int phase, int width, int height, int level, void* userData, int* pitch,
                     const void** pixels);

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint32_t> pixels_;
    std::string name_;
    mutable DeviceTexture* deviceTexture_ = nullptr;
    // The device generation the device texture belongs to.
    mutable std::uint32_t generation_ = 0;
};

// The side of a solid-colour texture.
inline constexpr std::int32_t kSolidTextureSize = 8;

// The 8 x 8 texture of the colour, made on first use and kept by the cache until StopImages; the
// caller gets its own reference.
TextureRef GetSolidColorTexture(std::uint32_t color);
// A texture object over a device texture made elsewhere, whose maker keeps its pixels and fills
// it; released like any texture. Null for a null device texture.
TextureRef WrapDeviceTexture(DeviceTexture* texture, std::int32_t width, std::int32_t height);
// Tries each known image extension (only TGA so far) on the name with its extension removed; the
// file is found through the data archives, then as a plain path. Null when nothing loads.
TextureRef LoadTextureByBaseName(const char* name);
// The first pixel (top left); 0 for null, an empty image or an object that is no texture.
std::uint32_t GetImagePixel(const platform::objects::RefObject* image);
// The average of the texture's texels, alpha 255; white for null, an empty image or an object that
// is no texture.
std::uint32_t GetTextureAverageColor(const platform::objects::RefObject* texture);
// Null for null, an object that is no texture, or without a device.
DeviceTexture* GetTextureDeviceTexture(const platform::objects::RefObject* texture);
// The images' stop step: the solid-colour cache lets go of its textures.
void StopImages();
// The number of colours the solid-colour cache holds.
std::size_t GetSolidColorCacheSize();

}  // namespace tessera
