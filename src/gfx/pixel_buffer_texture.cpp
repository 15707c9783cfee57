/*
 * Keeps a device texture in step with a picture in memory. Ensure creates the texture with this
 * object as the callback's user data, and the device then calls Fill to fetch the pixels. The
 * device generation stored at creation tells whether the texture still belongs to the current
 * device.
 */
#include "gfx/pixel_buffer_texture.h"

#include <utility>

#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "gfx/textures.h"

namespace tessera {

PixelBufferTexture::PixelBufferTexture(const std::int32_t width, const std::int32_t height, const int format,
                                       PixelSource pixels)
    : width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {}

void PixelBufferTexture::Fill(const int phase, int, int, int, void* const userData, int* const pitch,
                              const void** const pixels) {
    // Other phases leave the outputs untouched, as does a null owner.
    if (phase != kFillLevel || userData == nullptr) return;
    const auto* const self = static_cast<const PixelBufferTexture*>(userData);
    *pitch = self->width_ * 4;
    *pixels = self->pixels_();
}

bool PixelBufferTexture::Ensure() {
    if (GetRenderDevice() == nullptr) return false;
    // A device made anew lost the old texture along with itself.
    if (deviceTexture_ != nullptr && generation_ != GetDeviceGeneration()) {
        texture_ = nullptr;
        deviceTexture_ = nullptr;
    }
    if (deviceTexture_ == nullptr) {
        DeviceTexture* created = nullptr;
        if (!CreateDeviceTexture(width_, height_, format_, static_cast<std::uint32_t>(format_ & 0x3F), this,
                                 Fill, &created) ||
            created == nullptr)
            return false;
        deviceTexture_ = created;
        generation_ = GetDeviceGeneration();
        texture_ = WrapDeviceTexture(created, width_, height_);
        // A new texture reads the pixels as they are now.
        changed_ = false;
    }
    if (changed_) {
        InvalidateTextureRect(deviceTexture_, 0, 0, 0, 0);
        changed_ = false;
    }
    return texture_ != nullptr;
}

void PixelBufferTexture::Release() {
    // A texture from an earlier generation went with its device, so it must not be touched; a
    // current one loses its callback, which would otherwise reach into this object after its
    // destruction.
    if (deviceTexture_ != nullptr && generation_ == GetDeviceGeneration() && GetRenderDevice() != nullptr)
        SetTextureSource(deviceTexture_, nullptr, nullptr);
    texture_ = nullptr;
    deviceTexture_ = nullptr;
}

}  // namespace tessera
