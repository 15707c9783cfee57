#pragma once
// Textures of the null device: reference-counted pixel blocks with a device handle. Images and
// textures are the same object here; pixels are 0xAARRGGBB words, top row first.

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
    std::uint32_t handle() const { return handle_; }

  protected:
    ~Texture() override = default;

  private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint32_t> pixels_;
    std::string name_;
    std::uint32_t handle_;
};

// The side of a solid-colour texture.
inline constexpr std::int32_t kSolidTextureSize = 8;

// The 8 x 8 texture of the colour, made on first use and kept by the cache until StopImages; the
// caller gets its own reference.
TextureRef GetSolidColorTexture(std::uint32_t color);
// Tries each known image extension (only TGA so far) on the name with its extension removed; the
// file is found through the data archives, then as a plain path. Null when nothing loads.
TextureRef LoadTextureByBaseName(const char* name);
// The first pixel (top left); 0 for null, an empty image or an object that is no texture.
std::uint32_t GetImagePixel(const platform::objects::RefObject* image);
// 0 for null or an object that is no texture.
std::uint32_t GetTextureHandle(const platform::objects::RefObject* texture);
// The images' stop step: the solid-colour cache lets go of its textures.
void StopImages();
// The number of colours the solid-colour cache holds.
std::size_t GetSolidColorCacheSize();

}  // namespace tessera
