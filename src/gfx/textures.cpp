#include "gfx/textures.h"

#include <map>
#include <string_view>
#include <utility>

#include "base/tga_reader.h"
#include "gfx/device_facade.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

using platform::objects::RefObject;

constexpr std::size_t kNameSize = 260;
constexpr const char* kImageExtensions[] = {".tga"};

struct TextureState {
    std::map<std::uint32_t, TextureRef> solidColors;
};

TextureState& State() {
    static TextureState state;
    return state;
}

// The name cut to the size limit, with the extension after its last '.' removed (a separator
// ends the search: a dot in a folder name is no extension).
std::string StripExtension(const char* const name) {
    std::string base(std::string_view(name).substr(0, kNameSize - 1));
    for (std::size_t i = base.size(); i > 0; --i) {
        const char c = base[i - 1];
        if (c == '\\' || c == '/') break;
        if (c == '.') {
            base.resize(i - 1);
            break;
        }
    }
    return base;
}

TextureRef DecodeTga(const std::uint8_t* const bytes, const std::size_t size, const std::string& name) {
    TgaReadState tga;
    if (!TgaReadHeader(tga, bytes, size)) return {};
    const auto width = static_cast<std::size_t>(tga.width);
    const auto height = static_cast<std::size_t>(tga.height);
    std::vector<std::uint8_t> raw(width * height * 4);
    const bool read = TgaReadPixels(tga, raw.data(), raw.size(), 255);
    const bool topFirst = (tga.descriptor & kTgaTopLeftOrigin) != 0;
    TgaRelease(tga);
    if (!read) return {};
    std::vector<std::uint32_t> pixels(width * height);
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t fileRow = topFirst ? row : height - 1 - row;
        const std::uint8_t* in = raw.data() + fileRow * width * 4;
        for (std::size_t x = 0; x < width; ++x, in += 4) {
            pixels[row * width + x] =
                static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
                static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
        }
    }
    // The sizes from before the release: releasing the read state clears it.
    return TextureRef(new Texture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                  std::move(pixels), name));
}

const Texture* AsTexture(const RefObject* const object) {
    return dynamic_cast<const Texture*>(object);
}

}  // namespace

Texture::Texture(const std::int32_t width, const std::int32_t height, std::vector<std::uint32_t> pixels,
                 std::string name)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

Texture::~Texture() {
    if (deviceTexture_ == nullptr || generation_ != GetDeviceGeneration() || GetRenderDevice() == nullptr)
        return;
    // The device may still draw it this frame: it goes at a later present, without its pixels.
    SetTextureSource(deviceTexture_, nullptr, nullptr);
    QueueDeviceTextureDestroy(deviceTexture_);
}

DeviceTexture* Texture::deviceTexture() const {
    if (GetRenderDevice() == nullptr) return nullptr;
    if (deviceTexture_ != nullptr && generation_ == GetDeviceGeneration()) return deviceTexture_;
    // A wrapped device texture has no pixels here to make a new one from.
    if (pixels_.empty()) return nullptr;
    deviceTexture_ = nullptr;
    constexpr std::uint32_t kLinearFilter = 1;
    CreateDeviceTexture(width_, height_, 0, kLinearFilter, const_cast<Texture*>(this), Fill, &deviceTexture_);
    generation_ = GetDeviceGeneration();
    return deviceTexture_;
}

TextureRef WrapDeviceTexture(DeviceTexture* const texture, const std::int32_t width,
                             const std::int32_t height) {
    if (texture == nullptr) return nullptr;
    auto* const wrapped = new Texture(width, height, {}, {});
    wrapped->deviceTexture_ = texture;
    wrapped->generation_ = GetDeviceGeneration();
    return TextureRef(wrapped);
}

void Texture::Fill(const int phase, int /*width*/, int /*height*/, int /*level*/, void* const userData,
                   int* const pitch, const void** const pixels) {
    if (phase != kFillLevel || userData == nullptr) return;
    const auto* const texture = static_cast<const Texture*>(userData);
    *pitch = texture->width_ * 4;
    *pixels = texture->pixels_.data();
}

TextureRef GetSolidColorTexture(const std::uint32_t color) {
    TextureRef& entry = State().solidColors[color];
    if (!entry) {
        std::vector<std::uint32_t> pixels(kSolidTextureSize * kSolidTextureSize, color);
        entry = TextureRef(new Texture(kSolidTextureSize, kSolidTextureSize, std::move(pixels), {}));
    }
    return entry;
}

TextureRef LoadTextureByBaseName(const char* const name) {
    if (name == nullptr || name[0] == '\0') return {};
    const std::string base = StripExtension(name);
    for (const char* const extension : kImageExtensions) {
        const std::string path = base + extension;
        char* data = nullptr;
        std::size_t size = 0;
        if (!platform::support::LoadFile(path.c_str(), &data, &size)) continue;
        TextureRef texture = DecodeTga(reinterpret_cast<const std::uint8_t*>(data), size, path);
        platform::support::FreeFileData(data);
        if (texture) return texture;
    }
    return {};
}

std::uint32_t GetImagePixel(const RefObject* const image) {
    const Texture* const texture = AsTexture(image);
    if (texture == nullptr || texture->pixels().empty()) return 0;
    return texture->pixels().front();
}

std::uint32_t GetTextureAverageColor(const platform::objects::RefObject* texture) {
    const auto* const image = dynamic_cast<const Texture*>(texture);
    if (image == nullptr || image->pixels().empty()) return 0xFFFFFFFFu;
    std::uint64_t sums[3] = {0, 0, 0};
    for (const std::uint32_t pixel : image->pixels()) {
        sums[0] += (pixel >> 16) & 0xFF;
        sums[1] += (pixel >> 8) & 0xFF;
        sums[2] += pixel & 0xFF;
    }
    const std::uint64_t n = image->pixels().size();
    return 0xFF000000u | static_cast<std::uint32_t>(sums[0] / n) << 16 |
           static_cast<std::uint32_t>(sums[1] / n) << 8 | static_cast<std::uint32_t>(sums[2] / n);
}

DeviceTexture* GetTextureDeviceTexture(const RefObject* const object) {
    const Texture* const texture = AsTexture(object);
    return texture != nullptr ? texture->deviceTexture() : nullptr;
}

void StopImages() {
    State().solidColors.clear();
}

std::size_t GetSolidColorCacheSize() {
    return State().solidColors.size();
}

}  // namespace tessera
