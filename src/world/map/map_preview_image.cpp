/*
 * Produces a map's menu picture in one of three ways: the plain preview texture, a custom picture,
 * or a generated one that owns its pixels. For the generated one, Load copies the preview into
 * pixels_, creates a device texture that fetches from there through Fill, then draws the icons and
 * invalidates the texture. Destroy breaks that link before the pixels go.
 */
#include "world/map/map_preview_image.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/device_facade.h"
#include "gfx/textures.h"
#include "platform/support/files.h"
#include "world/editor_tool_names.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr int kPreviewTextureFormat = 1;

}  // namespace

// "maps.old\twin" keeps its dot, which lies before the last backslash. The result is always
// terminated, and is cut when longer than the buffer.
void FormPreviewName(const char* const baseName, const char* const suffix, char* const buffer,
                     const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    std::string name = baseName != nullptr ? baseName : "";
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('\\');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
    std::snprintf(buffer, size, "%s%s", name.c_str(), suffix);
}

MapPreviewImage& MapPreviewImage::Load(const char* const baseName, const bool withIcons) {
    Destroy();
    char previewName[260];
    FormPreviewName(baseName, names::kMapPreviewSuffix, previewName, sizeof previewName);
    if (!withIcons) {
        texture_ = LoadTextureByBaseName(previewName);
        return *this;
    }
    char customName[260];
    FormPreviewName(baseName, names::kMapCustomPreviewSuffix, customName, sizeof customName);
    const std::string customFile = std::string(customName) + names::kMapPreviewImageExtension;
    if (platform::support::FileExists(customFile.c_str())) {
        texture_ = LoadTextureByBaseName(customName);
        // A custom picture that exists but does not load falls through to the generated one.
        if (texture_ != nullptr) return *this;
    }
    // The generated picture: the plain preview's pixels with the icons drawn over them.
    const TextureRef image = LoadTextureByBaseName(previewName);
    // The cast gives null for a missing image as well as for a texture of another type; both leave
    // this image empty.
    const auto* const source = dynamic_cast<const Texture*>(image.Get());
    if (source == nullptr || source->width() <= 0 || source->height() <= 0) return *this;
    width_ = source->width();
    height_ = source->height();
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // Bounded on both sides, so a source with fewer or more words than width x height stays inside
    // both arrays; pixels not covered remain 0.
    for (std::size_t i = 0; i < source->pixels().size() && 4 * i + 3 < pixels_.size(); ++i) {
        // The word 0x11223344 is stored as the bytes 44, 33, 22, 11.
        const std::uint32_t word = source->pixels()[i];
        for (int b = 0; b < 4; ++b)
            pixels_[4 * i + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    if (!CreateDeviceTexture()) {
        pixels_.clear();
        width_ = 0;
        height_ = 0;
        return *this;
    }
    DrawIcons(baseName);
    return *this;
}

// Hands out a pointer into pixels_ rather than a copy, so that array must not be resized while the
// device texture still has this image as its source. The pitch is in bytes: 256 for a width of 64.
void MapPreviewImage::Fill(const int phase, int, int, int, void* const userData, int* const pitch,
                           const void** const pixels) {
    if (phase != kFillLevel || userData == nullptr) return;
    const auto* const image = static_cast<const MapPreviewImage*>(userData);
    *pitch = image->width_ * 4;
    *pixels = image->pixels_.data();
}

bool MapPreviewImage::CreateDeviceTexture() {
    DeviceTexture* created = nullptr;
    // The object's own address becomes the callback's user data, so the image must stay in place
    // while linked; its copy operations are deleted.
    if (!tessera::CreateDeviceTexture(width_, height_, kPreviewTextureFormat, kPreviewTextureFormat & 0x3F,
                                      this, Fill, &created) ||
        created == nullptr)
        return false;
    deviceTexture_ = created;
    // Remembered so that Destroy leaves the device texture alone once the device generation has
    // changed.
    generation_ = GetDeviceGeneration();
    texture_ = WrapDeviceTexture(created, width_, height_);
    return texture_ != nullptr;
}

void MapPreviewImage::DrawIcons(const char* const baseName) {
    const PreviewIconSource& source = PreviewIconPort::Get();
    std::vector<PreviewIcon> icons;
    if (!source.Read(baseName, icons)) return;
    source.Draw(icons, pixels_.data(), width_, height_);
    // The icons were drawn only into pixels_; the texture has to be told that its source changed.
    InvalidateTextureRect(deviceTexture_, 0, 0, 0, 0);
}

// Can be repeated: the first call clears deviceTexture_, so a later one skips the unlinking.
void MapPreviewImage::Destroy() {
    // A holder of the texture may keep it past this image: it must not read pixels freed here.
    if (deviceTexture_ != nullptr && generation_ == GetDeviceGeneration() && GetRenderDevice() != nullptr)
        SetTextureSource(deviceTexture_, nullptr, nullptr);
    texture_ = nullptr;
    deviceTexture_ = nullptr;
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
}

}  // namespace tessera
