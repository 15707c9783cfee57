#include "gfx/textures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "base/message_log.h"
#include "base/tga_reader.h"
#include "gfx/device_facade.h"
#include "gfx/geometry.h"
#include "gfx/images/file_preload.h"
#include "gfx/images/image_names.h"
#include "gfx/images/kvg_texture.h"
#include "gfx/images/mip_chain.h"
#include "gfx/mesh_sets.h"
#include "gfx/textures_by_name.h"
#include "gfx/textures_sources.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"

namespace tessera {

using platform::objects::RefObject;

namespace {

constexpr std::size_t kNameSize = 260;
constexpr int kReportLoadError = 3;
constexpr int kReportRefillError = 2;

// Names compare without regard to letter case over the first 259 characters.
std::string NameKey(const char* const name) {
    std::string key(std::string_view(name).substr(0, kNameSize - 1));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

struct CacheKey {
    std::string name;
    std::uint32_t flags;
    friend bool operator<(const CacheKey& a, const CacheKey& b) {
        return a.flags != b.flags ? a.flags < b.flags : a.name < b.name;
    }
};

// A cached texture and what its files held when it was cached.
struct CacheEntry {
    TextureRef texture;
    // The texture's file and what it held; no print for a texture of no file, which goes once
    // the archives it was cached under change.
    std::string file;
    std::optional<TextureSourcePrint> print;
    // Where those files read from when they were last found to hold (PlaceTextureSources).
    std::string places;
    // A TGA texture made for a device read its level files too, and the print holds them.
    bool tga = false;
    bool levelFiles = false;
    // The archive generation the entry was last found to hold in.
    std::uint32_t generation = 0;
};

struct TextureState {
    std::map<CacheKey, CacheEntry> textures;
    std::map<std::uint32_t, TextureRef> solidColors;
    float emissionScale = 1.0f;
    // The archive generation whose first new entry last bounded the entries kept from before.
    std::uint32_t boundedGeneration = 0;
    // The names reported as not loaded (name keys), so each goes to the error log once.
    std::set<std::string> reportedMissing;
};

TextureState& State() {
    static TextureState state;
    return state;
}

// Entries carried over from earlier archives that only the cache holds, at most: a game that
// opens map after map keeps the textures every map shares without keeping every map's own.
constexpr std::size_t kKeptEarlierTextures = 512;

// A map's archive gives its own files under names every map uses: once the open archives change,
// an entry is kept only while its name still reads as the bytes it was made of. Null for no entry
// or one that went.
CacheEntry* FindCurrentEntry(const CacheKey& key) {
    auto& textures = State().textures;
    const auto found = textures.find(key);
    if (found == textures.end()) return nullptr;
    CacheEntry& entry = found->second;
    const std::uint32_t generation = platform::support::GetArchiveGeneration();
    if (entry.generation == generation) return &entry;
    // A device fills a TGA texture from its level files too: one printed without them (made
    // before the device was) cannot be checked and goes.
    const bool checkable = entry.levelFiles || !entry.tga || GetRenderDevice() == nullptr;
    if (checkable && entry.print) {
        // Most names still read from where they did (the shared data rather than the map just
        // opened): then they read as the same bytes without reading them.
        std::string places = PlaceTextureSources(entry.file.c_str(), entry.levelFiles);
        if ((!places.empty() && places == entry.places) ||
            PrintTextureSources(entry.file.c_str(), entry.levelFiles) == entry.print) {
            entry.places = std::move(places);
            entry.generation = generation;
            return &entry;
        }
    }
    // Released after the erase: a texture's last release must not run while the map changes.
    const TextureRef stale = std::move(entry.texture);
    textures.erase(found);
    return nullptr;
}

// Once a generation, before its first new entry: the oldest entries of earlier archives that
// nothing else holds go until at most kKeptEarlierTextures of them are left.
void BoundEarlierEntries(const std::uint32_t generation) {
    TextureState& state = State();
    if (state.boundedGeneration == generation) return;
    state.boundedGeneration = generation;
    std::vector<std::map<CacheKey, CacheEntry>::iterator> earlier;
    for (auto it = state.textures.begin(); it != state.textures.end(); ++it) {
        if (it->second.generation != generation && it->second.texture->RefCount() == 1) earlier.push_back(it);
    }
    if (earlier.size() <= kKeptEarlierTextures) return;
    std::stable_sort(earlier.begin(), earlier.end(), [](const auto& a, const auto& b) {
        return a->second.generation < b->second.generation;
    });
    std::vector<TextureRef> going;
    for (std::size_t i = 0; i + kKeptEarlierTextures < earlier.size(); ++i) {
        going.push_back(std::move(earlier[i]->second.texture));
        state.textures.erase(earlier[i]);
    }
}

CacheKey KeyOf(const char* const name, const std::uint32_t flags) {
    return {NameKey(name), flags & kTextureCacheFlagMask};
}

const Texture* AsTexture(const RefObject* const object) {
    return dynamic_cast<const Texture*>(object);
}

void Report(ReportSink* const sink, const int level, const std::string& text) {
    if (sink != nullptr) sink->Report(level, text.c_str());
}

// The extension from the last '.', compared whole without regard to case.
bool HasExtension(const char* const name, const char* const extension) {
    const char* const dot = std::strrchr(name, '.');
    return dot != nullptr && NameKey(dot) == extension;
}

// Device formats by the "KVG1" file's preferred format: 16-bit kinds where the file asks for them.
int KvgDeviceFormat(const std::uint32_t preferred) {
    switch (preferred) {
        case 3:
            return 2;
        case 4:
            return 1;
        case 5:
            return 3;
        default:
            return 0;
    }
}

std::uint32_t DeviceSideLimit() {
    if (GetRenderDevice() == nullptr) return 0;
    return GetRenderDeviceCaps()[kCapTextureSideLimit];
}

}  // namespace

// Makes the resources of files; a friend of Texture.
class TextureFactory {
  public:
    static TextureRef FromFile(const char* const name, const std::uint32_t flags, const int loadFlag,
                               ReportSink* const sink) {
        const int type = GetTextureFileType(name);
        if (type == 3) {
            Report(sink, kReportLoadError, std::string("unrecognised texture type: ") + name);
            return {};
        }
        auto* const texture = new Texture(type == 0 ? kTextureFromTga : kTextureFromKvg,
                                          std::string(name, std::min(std::strlen(name), kNameSize - 1)), flags);
        TextureRef held(texture);
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        bool noAlpha = false;
        // The first decode proves the file readable; the device's first fill takes it. With no
        // device there is no fill: the chain goes straight away, so its smaller levels are not made.
        std::unique_ptr<MipChain> chain;
        if (type == 0) {
            chain = LoadTgaImage(name, &width, &height, &noAlpha, GetRenderDevice() == nullptr);
        } else {
            KvgTexture reader;
            if (reader.Open(name, loadFlag)) {
                width = reader.Width();
                height = reader.Height();
                texture->width_ = static_cast<std::int32_t>(width);
                texture->height_ = static_cast<std::int32_t>(height);
                texture->levelCount_ = reader.LevelCount();
                texture->deviceFormat_ = KvgDeviceFormat(reader.PreferredFormat());
                texture->firstLevel_ = texture->FittedLevel();
                chain = DecodeKvgImage(reader, texture->firstLevel_, &noAlpha);
            }
        }
        if (!chain) {
            const std::uint32_t code = platform::support::GetLastErrorCode();
            char text[kNameSize + 64];
            std::snprintf(text, sizeof text, "cannot load texture \"%s\" (error 0x%08X)", name, code);
            Report(sink, kReportLoadError, text);
            platform::support::SetLastErrorCode(0);
            return {};
        }
        texture->width_ = static_cast<std::int32_t>(width);
        texture->height_ = static_cast<std::int32_t>(height);
        texture->noAlpha_ = noAlpha;
        texture->filling_ = std::move(chain);
        texture->deviceTexture();
        texture->filling_.reset();
        return held;
    }

    static TextureRef Solid(const std::uint32_t color) {
        auto* const texture = new Texture(kTexturePlain, {}, kTextureDefaultFlags);
        texture->solidColor_ = color;
        texture->width_ = kSolidTextureSize;
        texture->height_ = kSolidTextureSize;
        return TextureRef(texture);
    }

    static TextureRef Painted(const std::int32_t width, const std::int32_t height, const std::uint32_t flags,
                              std::vector<std::uint32_t> pixels) {
        // One level: the maker paints no smaller ones, so a mipmapped filter kind filters linearly.
        const std::uint32_t filter = std::min<std::uint32_t>(flags & kTextureFilterMask, 1);
        auto* const texture = new Texture(kTexturePlain, {}, (flags & ~kTextureFilterMask) | filter);
        texture->painted_ = true;
        texture->width_ = width;
        texture->height_ = height;
        texture->pixels_ = std::move(pixels);
        texture->pixelsDecoded_ = true;
        return TextureRef(texture);
    }

    static TextureRef Wrap(DeviceTexture* const device, const std::int32_t width, const std::int32_t height) {
        auto* const texture = new Texture(kTexturePlain, {}, GetDeviceTextureDesc(device).flags);
        texture->wrapped_ = true;
        texture->width_ = width;
        texture->height_ = height;
        texture->deviceTexture_ = device;
        texture->generation_ = GetDeviceGeneration();
        return TextureRef(texture);
    }

    static TextureRef Clone(const Texture& source) {
        // A device texture made elsewhere has no source here to fill a second one from.
        if (source.wrapped_) return {};
        auto* const texture = new Texture(source.kind_, source.name_, source.flags_);
        texture->noAlpha_ = source.noAlpha_;
        texture->width_ = source.width_;
        texture->height_ = source.height_;
        texture->firstLevel_ = source.firstLevel_;
        texture->solidColor_ = source.solidColor_;
        if (source.painted_) {
            texture->painted_ = true;
            texture->pixels_ = source.pixels_;
            texture->pixelsDecoded_ = true;
        }
        return TextureRef(texture);
    }
};

Texture::Texture(const TextureKind kind, std::string name, const std::uint32_t flags)
    : kind_(kind), name_(std::move(name)), flags_(flags) {}

Texture::~Texture() {
    if (deviceTexture_ == nullptr || generation_ != GetDeviceGeneration() || GetRenderDevice() == nullptr)
        return;
    // The device may still draw it this frame: it goes at a later present, without its source.
    SetTextureSource(deviceTexture_, nullptr, nullptr);
    QueueDeviceTextureDestroy(deviceTexture_);
}

const std::vector<std::uint32_t>& Texture::pixels() const {
    if (pixelsDecoded_) return pixels_;
    pixelsDecoded_ = true;
    if (kind_ == kTexturePlain) {
        if (!wrapped_) pixels_.assign(kSolidTextureSize * kSolidTextureSize, solidColor_);
        return pixels_;
    }
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::vector<std::uint32_t> top;
    // A file changed since the load keeps the size the resource was made with, or gives nothing.
    if (LoadImageTopLevel(name_.c_str(), w, h, top) && static_cast<std::int32_t>(w) == width_ &&
        static_cast<std::int32_t>(h) == height_)
        pixels_ = std::move(top);
    return pixels_;
}

int Texture::FittedLevel() const {
    std::uint32_t w = static_cast<std::uint32_t>(width_);
    std::uint32_t h = static_cast<std::uint32_t>(height_);
    return std::min(FitToDeviceTextureSize(w, h, DeviceSideLimit()), std::max(levelCount_ - 1, 0));
}

DeviceTexture* Texture::deviceTexture() const {
    if (GetRenderDevice() == nullptr) return nullptr;
    if (deviceTexture_ != nullptr && generation_ == GetDeviceGeneration()) return deviceTexture_;
    // A wrapped device texture has no source here to make a new one from.
    if (wrapped_) return nullptr;
    deviceTexture_ = nullptr;
    generation_ = GetDeviceGeneration();
    if (painted_) {
        CreateDeviceTexture(width_, height_, 0, flags_, const_cast<Texture*>(this), Fill, &deviceTexture_);
        return deviceTexture_;
    }
    if (kind_ == kTexturePlain) {
        CreateSolidColorDeviceTexture(&deviceTexture_, solidColor_);
        return deviceTexture_;
    }
    std::uint32_t w = static_cast<std::uint32_t>(width_);
    std::uint32_t h = static_cast<std::uint32_t>(height_);
    if (kind_ == kTextureFromKvg) {
        firstLevel_ = FittedLevel();
        w = std::max<std::uint32_t>(w >> firstLevel_, 1);
        h = std::max<std::uint32_t>(h >> firstLevel_, 1);
    }
    CreateDeviceTexture(static_cast<int>(w), static_cast<int>(h), deviceFormat_, flags_, const_cast<Texture*>(this),
                        Fill, &deviceTexture_);
    return deviceTexture_;
}

void Texture::Fill(const int phase, const int width, const int height, const int level, void* const userData,
                   int* const pitch, const void** const pixels) {
    auto* const texture = static_cast<Texture*>(userData);
    if (texture == nullptr) return;
    if (texture->painted_) {
        // The painted pixels are kept: every fill hands out the same level.
        if (phase != kFillLevel || pitch == nullptr || pixels == nullptr) return;
        *pitch = texture->width_ * 4;
        *pixels = texture->pixels_.data();
        return;
    }
    if (phase == kFillBegin) {
        const auto fits = [&] {
            return texture->filling_ && texture->filling_->width == static_cast<std::uint32_t>(width) &&
                   texture->filling_->height == static_cast<std::uint32_t>(height);
        };
        if (fits()) return;
        if (texture->kind_ == kTextureFromTga) {
            texture->filling_ = LoadTgaImage(texture->name_.c_str(), nullptr, nullptr, nullptr);
        } else {
            KvgTexture reader;
            if (reader.Open(texture->name_.c_str(), 0))
                texture->filling_ = DecodeKvgImage(reader, texture->firstLevel_, nullptr);
        }
        if (!fits()) {
            // The file is gone or changed: the device still gets a chain of the size it asked for.
            texture->filling_ = AllocMipChainBlock(kImageFormat32, static_cast<std::uint32_t>(std::max(width, 1)),
                                                   static_cast<std::uint32_t>(std::max(height, 1)));
            if (texture->filling_)
                std::memset(texture->filling_->block.get(), 0,
                            MipChainBytes(texture->filling_->LevelCount(), texture->filling_->width,
                                          texture->filling_->height, kImageFormat32));
            LogMessageF(kReportRefillError, "cannot refill texture \"%s\"", texture->name_.c_str());
        }
        return;
    }
    if (phase == kFillLevel) {
        const MipChain* const chain = texture->filling_.get();
        if (chain == nullptr || pitch == nullptr || pixels == nullptr) return;
        const int index = std::clamp(level, 0, chain->LevelCount() - 1);
        *pitch = static_cast<int>(chain->LevelWidth(index)) * 4;
        *pixels = chain->levels[static_cast<std::size_t>(index)];
        return;
    }
    if (phase == kFillEnd) texture->filling_.reset();
}

int GetTextureFileType(const char* const name) {
    if (name == nullptr) return 3;
    if (HasExtension(name, image_names::kTgaExtension)) return 0;
    if (HasExtension(name, image_names::kKvgExtension)) return 1;
    return 3;
}

TextureRef LoadTextureByName(const char* const name, ReportSink* const sink, const std::uint32_t flags,
                             const int reload, const int loadFlag) {
    if (name == nullptr || name[0] == '\0') return {};
    if (reload == 0) {
        if (TextureRef hit = FindCachedTexture(name, flags)) return hit;
    }
    TextureRef texture = TextureFactory::FromFile(name, flags, loadFlag, sink);
    if (texture && reload == 0) CacheTexture(name, texture, flags);
    return texture;
}

TextureRef FindCachedTexture(const char* const name, const std::uint32_t flags) {
    if (name == nullptr) return {};
    const CacheEntry* const entry = FindCurrentEntry(KeyOf(name, flags));
    return entry != nullptr ? entry->texture : TextureRef();
}

void CacheTexture(const char* const name, const TextureRef& texture, const std::uint32_t flags) {
    if (name == nullptr || !texture) return;
    const std::uint32_t generation = platform::support::GetArchiveGeneration();
    BoundEarlierEntries(generation);
    CacheEntry entry;
    entry.texture = texture;
    entry.generation = generation;
    const Texture* const file = AsTexture(texture.Get());
    if (file != nullptr && file->kind() != kTexturePlain && !file->name().empty()) {
        entry.file = file->name();
        entry.tga = file->kind() == kTextureFromTga;
        entry.levelFiles = entry.tga && GetRenderDevice() != nullptr;
        entry.print = PrintTextureSources(entry.file.c_str(), entry.levelFiles);
        entry.places = PlaceTextureSources(entry.file.c_str(), entry.levelFiles);
    }
    State().textures[KeyOf(name, flags)] = std::move(entry);
}

void UncacheTexture(const char* const name, const std::uint32_t flags) {
    if (name != nullptr) State().textures.erase(KeyOf(name, flags));
}

bool IsTextureCached(const char* const name, const std::uint32_t flags) {
    return name != nullptr && FindCurrentEntry(KeyOf(name, flags)) != nullptr;
}

void PrefetchTexture(const char* const name, const int force, const std::uint32_t flags) {
    if (name == nullptr || *name == '\0') return;
    if (force == 0 && IsTextureCached(name, flags)) return;
    const FilePreloadCall preload = GetFilePreloadCall();
    // Either file may be the one that loads: the loader falls back to the other extension.
    std::vector<char> path(std::strlen(name) + 8);
    for (const int kind : {2, 1}) {
        SwapImageExtension(name, kind, path.data(), path.size());
        preload(path.data());
    }
}

void EvictTexture(const RefObject* const object) {
    const Texture* const texture = AsTexture(object);
    if (texture == nullptr || texture->name().empty()) return;
    UncacheTexture(texture->name().c_str(), texture->flags());
}

void ClearTextureCaches() {
    // Moved out first: a texture's last release must not run while its map is half cleared.
    auto textures = std::move(State().textures);
    auto solids = std::move(State().solidColors);
    State().textures.clear();
    State().solidColors.clear();
    State().reportedMissing.clear();
}

void ReportTextureNotLoaded(const char* const name) {
    if (name == nullptr || name[0] == '\0') return;
    if (!State().reportedMissing.insert(NameKey(name)).second) return;
    platform::support::ReportLibraryWarning(kTextureNotLoadedError, "texture %s cannot be loaded", name);
}

std::size_t GetTextureCacheSize() {
    return State().textures.size();
}

std::unique_ptr<MipChain> LoadTgaImage(const char* const name, std::uint32_t* const width,
                                       std::uint32_t* const height, bool* const noAlpha,
                                       const bool firstLevelOnly) {
    TgaImage image;
    if (!TgaReadHeader(image, name)) return nullptr;
    if (noAlpha != nullptr) *noAlpha = image.AlphaBits() == 0;
    if (!TgaReadPixels(image, kTgaAddOpaqueAlpha) || !TgaSetOrigin(image, true) || TgaGetPixels32(image) == nullptr)
        return nullptr;
    std::unique_ptr<MipChain> chain = AllocMipChainBlock(kImageFormat32, image.Width(), image.Height());
    if (!chain) return nullptr;
    std::memcpy(chain->levels[0], image.pixels.data(), image.pixels.size());
    TgaClose(image);
    if (width != nullptr) *width = chain->width;
    if (height != nullptr) *height = chain->height;
    if (firstLevelOnly) return chain;

    // Levels from their own files, while each exists at the expected size.
    const std::string path(name);
    const std::size_t dot = path.rfind('.');
    const std::string base = path.substr(0, dot);
    int lastRead = 0;
    for (int level = 1; level < chain->LevelCount(); ++level) {
        const std::string levelPath =
            base + image_names::kLevelFileSuffix + std::to_string(level) + image_names::kTgaExtension;
        if (!platform::support::FileExists(levelPath.c_str())) break;
        TgaImage file;
        if (!TgaReadHeader(file, levelPath.c_str()) || file.Width() != chain->LevelWidth(level) ||
            file.Height() != chain->LevelHeight(level) || !TgaReadPixels(file, kTgaAddOpaqueAlpha) ||
            !TgaSetOrigin(file, true) || TgaGetPixels32(file) == nullptr)
            break;
        std::memcpy(chain->levels[static_cast<std::size_t>(level)], file.pixels.data(), file.pixels.size());
        lastRead = level;
    }
    // The rest is filtered straight from the last level read, not from the level before each.
    FilterMipLevelsFrom(*chain, lastRead);
    return chain;
}

bool LoadImageTopLevel(const char* const name, std::uint32_t& width, std::uint32_t& height,
                       std::vector<std::uint32_t>& pixels) {
    // Readers of the pixels never want the smaller levels, and filtering them took longer than
    // the decode.
    const int type = GetTextureFileType(name);
    bool decoded = false;
    if (type == 0) {
        const std::unique_ptr<MipChain> chain = LoadTgaImage(name, &width, &height, nullptr, true);
        if (chain) {
            const std::uint32_t* const top = chain->Level32(0);
            pixels.assign(top, top + std::size_t{width} * height);
            decoded = true;
        }
    } else if (type == 1) {
        KvgTexture reader;
        if (reader.Open(name, 1)) {
            width = reader.Width();
            height = reader.Height();
            pixels.resize(std::size_t{width} * height);
            decoded =
                reader.DecodeLevel(kKvgFormat32, 0, reinterpret_cast<std::uint8_t*>(pixels.data()), nullptr);
        }
    }
    // As a whole chain's failed load, it leaves no error code behind.
    if (!decoded) platform::support::SetLastErrorCode(0);
    return decoded;
}

std::unique_ptr<MipChain> LoadImageFile(const char* const name, std::uint32_t* const width,
                                        std::uint32_t* const height, bool* const noAlpha, ReportSink* const sink) {
    if (name == nullptr) return nullptr;
    const int type = GetTextureFileType(name);
    if (type == 3) {
        Report(sink, kReportLoadError, std::string("unrecognised texture type: ") + name);
        return nullptr;
    }
    std::unique_ptr<MipChain> chain =
        type == 0 ? LoadTgaImage(name, width, height, noAlpha) : LoadKvgImage(name, width, height, noAlpha);
    if (!chain) {
        Report(sink, kReportLoadError, std::string("cannot load image \"") + name + "\"");
        platform::support::SetLastErrorCode(0);
    }
    return chain;
}

int GetImageKind(const char* const name) {
    if (name == nullptr) return 0;
    const char* const dot = std::strrchr(name, '.');
    if (dot == nullptr || std::strlen(dot) != 4) return 0;
    if (HasExtension(name, image_names::kTgaExtension)) return 1;
    if (HasExtension(name, image_names::kKvgExtension)) return 2;
    return 0;
}

int SwapImageExtension(const char* const name, const int kind, char* const out, const std::size_t size) {
    if (name == nullptr || out == nullptr || size == 0) return 0;
    std::string text(name);
    int result = 0;
    if (kind == 1 || kind == 2) {
        const std::size_t dot = text.rfind('.');
        if (dot != std::string::npos) text.resize(dot);
        text += kind == 1 ? image_names::kKvgExtension : image_names::kTgaExtension;
        result = kind == 1 ? 2 : 1;
    }
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return result;
}

TextureRef GetSolidColorTexture(const std::uint32_t color) {
    TextureRef& entry = State().solidColors[color];
    if (!entry) entry = TextureFactory::Solid(color);
    return entry;
}

TextureRef CreatePaintedTexture(const std::int32_t width, const std::int32_t height,
                                const std::uint32_t flags, std::vector<std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    return TextureFactory::Painted(width, height, flags, std::move(pixels));
}

TextureRef WrapDeviceTexture(DeviceTexture* const texture, const std::int32_t width, const std::int32_t height) {
    if (texture == nullptr) return nullptr;
    return TextureFactory::Wrap(texture, width, height);
}

TextureRef CloneTexture(const RefObject* const object) {
    const Texture* const texture = AsTexture(object);
    return texture != nullptr ? TextureFactory::Clone(*texture) : TextureRef();
}

DeviceTexture* GetTextureDeviceTexture(const RefObject* const object) {
    const Texture* const texture = AsTexture(object);
    return texture != nullptr ? texture->deviceTexture() : nullptr;
}

void GetCachedTextureSize(const RefObject* const object, std::int32_t* const width, std::int32_t* const height) {
    const Texture* const texture = AsTexture(object);
    if (width != nullptr) *width = texture != nullptr ? texture->width() : 0;
    if (height != nullptr) *height = texture != nullptr ? texture->height() : 0;
}

std::uint32_t GetImagePixel(const RefObject* const image) {
    const Texture* const texture = AsTexture(image);
    if (texture == nullptr || texture->pixels().empty()) return 0;
    return texture->pixels().front();
}

void StopImages() {
    ClearMeshCache();
    ClearTextureCaches();
    ClearImageCache();
}

std::size_t GetSolidColorCacheSize() {
    return State().solidColors.size();
}

bool SetEmissionScale(const float value) {
    if (!(value >= 0.0f && value <= 1.0f)) return false;
    State().emissionScale = value;
    return true;
}

float GetEmissionScale() {
    return State().emissionScale;
}

}  // namespace tessera
