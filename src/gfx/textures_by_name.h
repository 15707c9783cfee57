#pragma once
// Images and textures named without an extension (tile textures, icons, model textures, the
// editor's images): each image extension is tried in turn on the name with its extension cut.
// Also reading pixels back out of textures (size, a level for a wanted size, a sub-rectangle,
// rescaling, average colours) and an optional cache of decoded images by texture name.

#include <cstdint>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"

namespace tessera {

struct MipChain;

// The name (at most 259 characters) with the extension after its last '.' cut; a separator or
// the start ends the search, so a dot in a folder name is kept.
std::string CutImageExtension(const char* name);

bool ImageFileExistsByBaseName(const char* name);
// Texture flags: *flags when given, else mipmapped with repeats in s and t.
TextureRef LoadTextureByBaseName(const char* name, const std::uint32_t* flags, int reload);
// Milliseconds spent in successful LoadTextureByBaseName calls.
void ResetTextureLoadTime();
std::uint32_t GetTextureLoadTime();

// One file, chosen by its extension, as 0xAARRGGBB pixels, top row first. Colour-mapped TGA files
// are refused.
bool LoadImageFile32(const char* path, std::int32_t* width, std::int32_t* height, std::vector<std::uint32_t>& pixels);
bool LoadImageByBaseName(const char* name, std::int32_t* width, std::int32_t* height,
                         std::vector<std::uint32_t>& pixels);

// The image cache keeps decoded chains by texture name while it is switched on (off at start).
void SetImageCacheEnabled(bool on);
bool IsImageCacheEnabled();
const MipChain* GetCachedImage(const platform::objects::RefObject* texture, std::uint32_t* width,
                               std::uint32_t* height, bool* noAlpha);
void ClearImageCache();
std::size_t GetImageCacheSize();

// The texture's size (0 x 0 when it cannot be decoded).
void GetTextureSize(const platform::objects::RefObject* texture, std::int32_t* width, std::int32_t* height);

// Texture-unit rectangle: top, left, bottom, right in 0 to 1.
struct ImageRect {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 1.0f;
    float right = 1.0f;
};
// Level 0, or with fit the smallest level at least twice the wanted size (per the rectangle's
// share), cropped to the rectangle and with fit rescaled to exactly wanted width x height.
bool ReadTexturePixels(const platform::objects::RefObject* texture, std::int32_t wantedWidth,
                       std::int32_t wantedHeight, std::vector<std::uint32_t>& out, std::int32_t* width,
                       std::int32_t* height, bool fit, const ImageRect* rect, bool bypassCache);
// The average colour of the top level, alpha 255; opaque white for no pixels.
std::uint32_t AverageTextureColor(const platform::objects::RefObject* texture, const ImageRect* rect, bool bypassCache);

}  // namespace tessera
