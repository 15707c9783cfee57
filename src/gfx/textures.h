#pragma once
// Texture resources and the texture cache. A Texture is a reference-counted resource that draws
// through one device texture and refills it from its file whenever the device asks: pixels are not
// kept for drawing. The cache keeps one resource per name and the six low bits of the texture flags,
// across archives opening and closing while the name reads as the same bytes (textures_sources.h);
// a second cache keeps solid-colour textures by colour. Files are TGA or "KVG1", chosen by extension.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "platform/objects/ref_object.h"

namespace tessera {

struct MipChain;

// Where load failures are reported: level 3 for load errors, 2 for a failed refill.
class ReportSink {
  public:
    virtual ~ReportSink() = default;
    virtual void Report(int level, const char* text) = 0;
};

// Kinds of resource.
enum TextureKind : int { kTextureFromTga = 0, kTextureFromKvg = 1, kTexturePlain = 2 };
// Only these flag bits tell cache entries apart (filter kind, repeats, single level, 16-bit source).
inline constexpr std::uint32_t kTextureCacheFlagMask = 0x3F;
// Flags of callers without a preference.
inline constexpr std::uint32_t kTextureDefaultFlags = 1;

class Texture : public platform::objects::RefObject {
  public:
    Texture(TextureKind kind, std::string name, std::uint32_t flags);

    TextureKind kind() const { return kind_; }
    // The size of the top level of the image (0 for a wrapped device texture without one).
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // The top level's 0xAARRGGBB pixels, top row first, decoded from the file on first use for
    // callers that read an image's pixels; drawing never needs them.
    const std::vector<std::uint32_t>& pixels() const;
    // The file name; empty for plain textures.
    const std::string& name() const { return name_; }
    bool HasNoAlpha() const { return noAlpha_; }
    std::uint32_t flags() const { return flags_; }
    // The device texture of the current device, made on first use; null without a device.
    DeviceTexture* deviceTexture() const;

  protected:
    ~Texture() override;

  private:
    friend class TextureFactory;
    int FittedLevel() const;
    static void Fill(int phase, int width, int height, int level, void* userData, int* pitch, const void** pixels);

    TextureKind kind_;
    std::string name_;
    std::uint32_t flags_;
    bool noAlpha_ = false;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // Levels of a "KVG1" file skipped to fit the device's largest texture, its level count and the
    // device format its preferred format asks for.
    mutable int firstLevel_ = 0;
    int levelCount_ = 1;
    int deviceFormat_ = 0;
    // Plain textures: a solid colour, or a device texture made elsewhere.
    std::uint32_t solidColor_ = 0;
    bool wrapped_ = false;
    // Plain textures whose maker painted their pixels (kept in pixels_ to fill every device).
    bool painted_ = false;
    mutable std::vector<std::uint32_t> pixels_;
    mutable bool pixelsDecoded_ = false;
    mutable DeviceTexture* deviceTexture_ = nullptr;
    // The device generation the device texture belongs to.
    mutable std::uint32_t generation_ = 0;
    // The chain between a fill's phases 0 and 2.
    std::unique_ptr<MipChain> filling_;
};

// The side of a solid-colour texture.
inline constexpr std::int32_t kSolidTextureSize = 8;

// 0 for the TGA extension, 1 for the "KVG1" one, 3 for any other or none.
int GetTextureFileType(const char* name);
// A resource with one reference for the caller, or null (reported to the sink). With reload set the
// cache is neither asked nor filled.
TextureRef LoadTextureByName(const char* name, ReportSink* sink, std::uint32_t flags, int reload, int loadFlag);
// The error-log code of an image file that the game needed and could not load.
inline constexpr std::uint32_t kTextureNotLoadedError = 0x85300031u;
// Reports an image the caller needed and could not load (after whatever other names it tried) to
// the error log, once per name (letter case ignored) until the caches are cleared.
void ReportTextureNotLoaded(const char* name);
TextureRef FindCachedTexture(const char* name, std::uint32_t flags);
void CacheTexture(const char* name, const TextureRef& texture, std::uint32_t flags);
void UncacheTexture(const char* name, std::uint32_t flags);
bool IsTextureCached(const char* name, std::uint32_t flags);
// Unless force is 0 and the texture is cached, hands the name's TGA and "KVG1" files to the file
// preload (images/file_preload.h) for a load that follows soon.
void PrefetchTexture(const char* name, int force, std::uint32_t flags);
// Drops the cache entry of the texture's name and flags; the next load reads the file again.
void EvictTexture(const platform::objects::RefObject* texture);
// Empties both caches.
void ClearTextureCaches();
std::size_t GetTextureCacheSize();

// A 32-bit chain of a TGA or "KVG1" file without a device texture; null (reported) on failure.
std::unique_ptr<MipChain> LoadImageFile(const char* name, std::uint32_t* width, std::uint32_t* height,
                                        bool* noAlpha, ReportSink* sink);
// The top level of a TGA or "KVG1" file (width x height 0xAARRGGBB words, top row first) as the
// whole chain's load decodes it, without the smaller levels; false on failure, unreported. A
// "KVG1" file's smaller levels are not read, so a file whose texture loaded gives what its whole
// chain's top level held.
bool LoadImageTopLevel(const char* name, std::uint32_t& width, std::uint32_t& height,
                       std::vector<std::uint32_t>& pixels);
// The chain of a TGA file: level files (`<base>_level<n>.tga`) first, then box filtering. With
// `firstLevelOnly` the smaller levels are left unfilled (a load that only proves the file and
// reads its size); the file is read, refused and sized as for the whole chain.
std::unique_ptr<MipChain> LoadTgaImage(const char* name, std::uint32_t* width, std::uint32_t* height,
                                       bool* noAlpha, bool firstLevelOnly = false);

// 1 or 2 for the TGA and "KVG1" extensions (exactly four characters from the last '.'), else 0.
int GetImageKind(const char* name);
// Copies the name with the other texture extension into out: 2 for kind 1, 1 for kind 2; 0 with
// the name unchanged for kind 0.
int SwapImageExtension(const char* name, int kind, char* out, std::size_t size);

// The 8 x 8 texture of the colour, made on first use and kept by the cache until StopImages; the
// caller gets its own reference.
TextureRef GetSolidColorTexture(std::uint32_t color);
// A texture of pixels its maker painted (width x height 0xAARRGGBB words, top row first), one
// level, kept so that every device (a new one after a reset too) is filled from them. Null when the
// pixels do not match the size.
TextureRef CreatePaintedTexture(std::int32_t width, std::int32_t height, std::uint32_t flags,
                                std::vector<std::uint32_t> pixels);
// A texture object over a device texture made elsewhere, whose maker keeps its pixels and fills
// it; released like any texture. Null for a null device texture.
TextureRef WrapDeviceTexture(DeviceTexture* texture, std::int32_t width, std::int32_t height);
// A new resource of the same kind and name drawing through a device texture of its own.
TextureRef CloneTexture(const platform::objects::RefObject* texture);
// Null for null, an object that is no texture, or without a device.
DeviceTexture* GetTextureDeviceTexture(const platform::objects::RefObject* texture);
// The size the texture was made at; either out may be null.
void GetCachedTextureSize(const platform::objects::RefObject* texture, std::int32_t* width, std::int32_t* height);

// Tries each image extension on the name with its extension cut (see textures_by_name.h).
TextureRef LoadTextureByBaseName(const char* name);
// The first pixel (top left); 0 for null, an empty image or an object that is no texture.
std::uint32_t GetImagePixel(const platform::objects::RefObject* image);
// The average of the texture's texels, alpha 255; white for null, an empty image or an object that
// is no texture.
std::uint32_t GetTextureAverageColor(const platform::objects::RefObject* texture);
// The images' stop step: the caches let go of their textures and images.
void StopImages();
// The number of colours the solid-colour cache holds.
std::size_t GetSolidColorCacheSize();

// The factor the emitters scale their emission counts by; values outside 0 to 1 are refused.
bool SetEmissionScale(float value);
float GetEmissionScale();

}  // namespace tessera
