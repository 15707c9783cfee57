/*
 * Loads textures and images by names whose extension may be missing or different, trying TGA
 * before "KVG1", and reads image pixels back for sizes, crops and average colours. The readers
 * turn a resource object into a Texture, then take a decoded mip chain either from an image cache
 * or from a fresh decode that lives only for the call. The cache, its switch, the archive
 * generation it was filled under and the summed load time sit in one state object. Chains from the
 * cache are borrowed: they last until it is cleared or a lookup notices another archive
 * generation.
 */
#include "gfx/textures_by_name.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/tga_reader.h"
#include "gfx/geometry.h"
#include "gfx/images/image_names.h"
#include "gfx/images/kvg_texture.h"
#include "gfx/images/mip_chain.h"
#include "gfx/textures.h"
#include "platform/support/archives.h"
#include "platform/support/files.h"

namespace tessera {

using platform::objects::RefObject;

namespace {

// Names are cut to 259 characters before their extension is looked for.
constexpr std::size_t kNameSize = 260;
// The order is the priority: where both files load, the TGA one wins.
constexpr const char* kImageExtensions[] = {image_names::kTgaExtension, image_names::kKvgExtension};
// The flags of a base-name load without a preference: filter kind 2, repeat in s and t.
constexpr std::uint32_t kBaseNameFlags = 0x0E;
// Clears bits 0, 1, 4 and 5 of the caller's value before the base-name flags are set: 0x41 gives
// 0x40, then 0x4E.
constexpr std::uint32_t kBaseNameFlagsKept = ~std::uint32_t{0x33};
// With fit, the level is the first smaller than this many times the wanted size.
constexpr std::int64_t kLevelFactor = 2;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

struct CachedImage {
    std::unique_ptr<MipChain> chain;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool noAlpha = false;
};

// The load time sums whole milliseconds of successful base-name texture loads since the last
// reset.
struct ImageState {
    std::map<std::string, CachedImage> cache;
    bool cacheOn = false;
    std::uint32_t loadMilliseconds = 0;
    std::uint32_t archiveGeneration = 0;
};

ImageState& State() {
    static ImageState state;
    return state;
}

// As the texture cache: names resolved in other archives may stand for other files.
std::map<std::string, CachedImage>& Images() {
    ImageState& state = State();
    const std::uint32_t generation = platform::support::GetArchiveGeneration();
    // The check is made on lookup, so old images stay in memory until the next call after an
    // archive change. That call frees them and ends the life of chain pointers handed out before
    // it.
    if (state.archiveGeneration != generation) {
        state.archiveGeneration = generation;
        state.cache.clear();
    }
    return state.cache;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 give where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const Texture* AsTexture(const RefObject* const object) {
    // Gives null both for a null object and for one that is no Texture, so callers need a single
    // test.
    return dynamic_cast<const Texture*>(object);
}

// A decoded chain for reading: from the cache (not owned) or decoded now (owned by `owned`).
const MipChain* Decode(const Texture& texture, const bool bypassCache, std::unique_ptr<MipChain>& owned) {
    // With the cache on, a failed load returns null here and `owned` stays empty; no direct decode
    // follows.
    if (State().cacheOn && !bypassCache) return GetCachedImage(&texture, nullptr, nullptr, nullptr);
    if (texture.name().empty()) return nullptr;
    owned = LoadImageFile(texture.name().c_str(), nullptr, nullptr, nullptr, nullptr);
    return owned.get();
}

}  // namespace

// The name must not be null; callers test it first. Whatever follows the last dot goes, not just
// image extensions, so "maps/wall.v2" becomes "maps/wall".
std::string CutImageExtension(const char* const name) {
    std::string base(std::string_view(name).substr(0, kNameSize - 1));
    for (std::size_t i = base.size(); i > 0; --i) {
        const char c = base[i - 1];
        // A dot in a folder name is no extension: "set.a/wall" stops at the slash and stays as it
        // is.
        if (c == '\\' || c == '/') break;
        if (c == '.') {
            base.resize(i - 1);
            break;
        }
    }
    return base;
}

bool ImageFileExistsByBaseName(const char* const name) {
    if (name == nullptr) return false;
    const std::string base = CutImageExtension(name);
    return std::any_of(std::begin(kImageExtensions), std::end(kImageExtensions), [&](const char* extension) {
        return platform::support::FileExists((base + extension).c_str());
    });
}

// `reload` serves three ends: it supplies flag bits when `flags` is null, and it is passed on as
// both the reload and the load flag. Empty and null names give a null reference.
TextureRef LoadTextureByBaseName(const char* const name, const std::uint32_t* const flags, const int reload) {
    if (name == nullptr || name[0] == '\0') return {};
    const auto start = std::chrono::steady_clock::now();
    const std::uint32_t textureFlags =
        flags != nullptr ? *flags : (static_cast<std::uint32_t>(reload) & kBaseNameFlagsKept) | kBaseNameFlags;
    const std::string base = CutImageExtension(name);
    for (const char* const extension : kImageExtensions) {
        const std::string path = base + extension;
        // A missing first extension is no error: the sink of the tries is dropped.
        TextureRef texture = LoadTextureByName(path.c_str(), nullptr, textureFlags, reload, reload);
        if (!texture) continue;
        const auto spent = std::chrono::steady_clock::now() - start;
        // The clock started before the first try, so a failed TGA attempt counts towards the
        // "KVG1" load after it. Fractions are dropped: a load of 0.9 ms adds 0.
        State().loadMilliseconds +=
            static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
        return texture;
    }
    return {};
}

TextureRef LoadTextureByBaseName(const char* const name) {
    return LoadTextureByBaseName(name, nullptr, 0);
}

void ResetTextureLoadTime() {
    State().loadMilliseconds = 0;
}

std::uint32_t GetTextureLoadTime() {
    return State().loadMilliseconds;
}

// Decodes one file's top level without making a texture or touching the image cache. The outputs
// are written only once decoding has succeeded, so a failed call leaves them as they were.
bool LoadImageFile32(const char* const path, std::int32_t* const width, std::int32_t* const height,
                     std::vector<std::uint32_t>& pixels) {
    if (path == nullptr) return false;
    const int type = GetTextureFileType(path);
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    if (type == 0) {
        TgaImage image;
        if (!TgaReadHeader(image, path) || !TgaReadPixels(image, 0)) return false;
        if (image.Depth() == 24 && !TgaSetAlphaChannel(image, nullptr)) return false;
        const std::uint8_t* const data = TgaGetPixels32(image);
        if (data == nullptr) return false;
        w = image.Width();
        h = image.Height();
        pixels.resize(std::size_t{w} * h);
        for (std::uint32_t r = 0; r < h; ++r) {
            // Output is top row first, so files stored bottom-up are flipped: with 4 rows, output
            // row 0 comes from file row 3.
            const std::uint32_t fileRow = image.TopFirst() ? r : h - 1 - r;
            std::memcpy(pixels.data() + std::size_t{r} * w, data + std::size_t{fileRow} * w * 4, std::size_t{w} * 4);
        }
    } else if (type == 1) {
        KvgTexture reader;
        if (!reader.Open(path, 1)) return false;
        w = reader.Width();
        h = reader.Height();
        // Decoded into a local vector so that a failed level leaves the caller's pixels alone.
        std::vector<std::uint32_t> decoded(std::size_t{w} * h);
        if (!reader.DecodeLevel(kKvgFormat32, 0, reinterpret_cast<std::uint8_t*>(decoded.data()), nullptr))
            return false;
        pixels = std::move(decoded);
    } else {
        return false;
    }
    if (width != nullptr) *width = static_cast<std::int32_t>(w);
    if (height != nullptr) *height = static_cast<std::int32_t>(h);
    return true;
}

bool LoadImageByBaseName(const char* const name, std::int32_t* const width, std::int32_t* const height,
                         std::vector<std::uint32_t>& pixels) {
    if (name == nullptr) return false;
    const std::string base = CutImageExtension(name);
    // Stops at the first extension that decodes, so a TGA file that exists but fails still falls
    // back to "KVG1".
    return std::any_of(std::begin(kImageExtensions), std::end(kImageExtensions), [&](const char* extension) {
        return LoadImageFile32((base + extension).c_str(), width, height, pixels);
    });
}

// Switching off only changes where later reads look; images already held stay until the cache is
// cleared or the archives change.
void SetImageCacheEnabled(const bool on) {
    State().cacheOn = on;
}

bool IsImageCacheEnabled() {
    return State().cacheOn;
}

// Works whether the cache is switched on or not, and fills it either way. The chain belongs to the
// cache and must not be freed; adding other images does not move it, since map entries stay in
// place.
const MipChain* GetCachedImage(const RefObject* const object, std::uint32_t* const width,
                               std::uint32_t* const height, bool* const noAlpha) {
    const Texture* const texture = AsTexture(object);
    if (texture == nullptr || texture->name().empty()) return nullptr;
    // Names differing only in letter case share one entry; the file itself is opened under the
    // name as the texture spells it.
    const std::string key = Lower(texture->name());
    auto found = Images().find(key);
    if (found == Images().end()) {
        CachedImage entry;
        entry.chain = LoadImageFile(texture->name().c_str(), &entry.width, &entry.height, &entry.noAlpha, nullptr);
        // Failures are not remembered, so the next request tries the file again.
        if (!entry.chain) return nullptr;
        found = Images().emplace(key, std::move(entry)).first;
    }
    if (width != nullptr) *width = found->second.width;
    if (height != nullptr) *height = found->second.height;
    if (noAlpha != nullptr) *noAlpha = found->second.noAlpha;
    return found->second.chain.get();
}

void ClearImageCache() {
    State().cache.clear();
}

std::size_t GetImageCacheSize() {
    // Goes through the generation check, so the count is 0 right after an archive change.
    return Images().size();
}

void GetTextureSize(const RefObject* const object, std::int32_t* const width, std::int32_t* const height) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (const Texture* const texture = AsTexture(object)) {
        w = texture->width();
        h = texture->height();
        // Decoding is the slow path, for textures that carry no size. One without a name has no
        // file to decode and reports 0 x 0.
        if (w == 0 || h == 0) {
            std::unique_ptr<MipChain> owned;
            const MipChain* const chain = Decode(*texture, false, owned);
            w = chain != nullptr ? static_cast<std::int32_t>(chain->width) : 0;
            h = chain != nullptr ? static_cast<std::int32_t>(chain->height) : 0;
        }
    }
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

// Picks a mip level, crops it to the rectangle, given as fractions of the image, and with `fit`
// scales the crop to the wanted size. False means no chain could be had, and the outputs are then
// untouched.
bool ReadTexturePixels(const RefObject* const object, const std::int32_t wantedWidth, const std::int32_t wantedHeight,
                       std::vector<std::uint32_t>& out, std::int32_t* const width, std::int32_t* const height,
                       const bool fit, const ImageRect* const rect, const bool bypassCache) {
    const Texture* const texture = AsTexture(object);
    std::unique_ptr<MipChain> owned;
    const MipChain* const chain = texture != nullptr ? Decode(*texture, bypassCache, owned) : nullptr;
    if (chain == nullptr) return false;
    int level = 0;
    if (fit) {
        const ImageRect whole;
        const ImageRect& r = rect != nullptr ? *rect : whole;
        const double spanX = r.right - r.left;
        const double spanY = r.bottom - r.top;
        const double tw = spanX > 0 ? kLevelFactor * wantedWidth / spanX : 0;
        const double th = spanY > 0 ? kLevelFactor * wantedHeight / spanY : 0;
        // Stops at the first level too small on either axis, or at the last one. For 64 wanted
        // texels over half the width, tw is 2 * 64 / 0.5 = 256, so a 512-wide image steps past 512
        // and 256 to 128, whose half is 64. An axis with an empty span gives 0 and never stops the
        // walk.
        while (level + 1 < chain->LevelCount() && chain->LevelWidth(level) >= tw && chain->LevelHeight(level) >= th)
            ++level;
    }
    const std::int64_t w = chain->LevelWidth(level);
    const std::int64_t h = chain->LevelHeight(level);
    const std::uint32_t* const pixels = chain->Level32(level);
    // The rectangle's columns and rows, kept inside the level.
    std::int64_t x0 = 0, x1 = w, y0 = 0, y1 = h;
    if (rect != nullptr) {
        const auto clampTo = [](const double v, const std::int64_t limit) {
            // The first clamp keeps huge values within what the integer conversion can hold; the
            // second keeps them inside the level. Fractions are cut: 25.5 becomes 25.
            return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::clamp(v, -1.0, 1e9)), 0, limit);
        };
        x0 = clampTo(w * double{rect->left}, w);
        // A rectangle with right before left becomes empty instead of giving a negative width.
        x1 = std::max(x0, clampTo(w * double{rect->right}, w));
        y0 = clampTo(h * double{rect->top}, h);
        y1 = std::max(y0, clampTo(h * double{rect->bottom}, h));
    }
    const std::int64_t cw = x1 - x0;
    const std::int64_t ch = y1 - y0;
    std::vector<std::uint32_t> cropped(static_cast<std::size_t>(cw * ch));
    for (std::int64_t y = 0; y < ch; ++y) {
        // Source rows step by the level's full width, target rows by the crop's: with w 8, x0 2
        // and y0 1, the first copied texel is number 10.
        std::copy_n(pixels + (y0 + y) * w + x0, cw, cropped.begin() + y * cw);
    }
    std::int32_t outWidth = static_cast<std::int32_t>(cw);
    std::int32_t outHeight = static_cast<std::int32_t>(ch);
    // An empty crop is not scaled, and the call still succeeds with 0 pixels, so callers should go
    // by the returned width and height, not the wanted ones.
    if (fit && wantedWidth > 0 && wantedHeight > 0 && cw > 0 && ch > 0 && (cw != wantedWidth || ch != wantedHeight)) {
        std::vector<std::uint32_t> scaled(static_cast<std::size_t>(wantedWidth) * static_cast<std::size_t>(wantedHeight));
        ScaleImageNearest(cropped.data(), 0, outWidth, outHeight, outWidth * 4, scaled.data(), 0, wantedWidth,
                          wantedHeight, wantedWidth * 4);
        cropped = std::move(scaled);
        outWidth = wantedWidth;
        outHeight = wantedHeight;
    }
    out = std::move(cropped);
    if (width != nullptr) *width = outWidth;
    if (height != nullptr) *height = outHeight;
    return true;
}

// Averages the top level's red, green and blue separately. Alpha does not weigh in: a fully
// transparent texel counts as much as an opaque one.
std::uint32_t AverageTextureColor(const RefObject* const object, const ImageRect* /*rect*/, const bool bypassCache) {
    const Texture* const texture = AsTexture(object);
    if (texture == nullptr) return kOpaqueWhite;
    const std::uint32_t* pixels = nullptr;
    std::size_t count = 0;
    // Plain textures have no file, so their own pixels are used whatever the cache setting.
    if (texture->kind() == kTexturePlain) {
        pixels = texture->pixels().data();
        count = texture->pixels().size();
    } else if (State().cacheOn && !bypassCache) {
        if (const MipChain* const chain = GetCachedImage(texture, nullptr, nullptr, nullptr)) {
            pixels = chain->Level32(0);
            count = std::size_t{chain->width} * chain->height;
        }
    } else if (!texture->name().empty()) {
        // The top level the texture keeps once asked: a texture kept across maps is averaged
        // again by each map without decoding its file again.
        pixels = texture->pixels().data();
        count = texture->pixels().size();
    }
    // Also catches a failed load, and guards the division below.
    if (count == 0) return kOpaqueWhite;
    // 64 bits are needed: a white 8192 x 4096 image sums to about 8.6 billion per channel, past
    // the 32-bit range.
    std::uint64_t sums[3] = {0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) sums[c] += (pixels[i] >> (8 * c)) & 0xFF;
    }
    std::uint32_t colour = 0xFF000000u;
    // The division rounds down: channel values 0 and 255 average to 127.
    for (int c = 0; c < 3; ++c) colour |= static_cast<std::uint32_t>(sums[c] / count) << (8 * c);
    return colour;
}

std::uint32_t GetTextureAverageColor(const RefObject* const texture) {
    return AverageTextureColor(texture, nullptr, false);
}

}  // namespace tessera
