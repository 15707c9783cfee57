// The Direct3D-8-shaped device's textures: a format per texture format (with a fall-back that is
// remembered), the mip chain with the quality skip, and the pixels converted level by level.
#include <algorithm>
#include <cstring>

#include "gfx/d3d8/d3d8_conversions.h"
#include "gfx/d3d8/d3d8_render_device.h"

namespace tessera::d3d8 {
namespace {

// By texture format 0 to 3: a 32-bit source keeps its precision where the device allows (the
// OpenGL device's pictures show its full colours), else four-bit alpha; then four-bit alpha,
// one-bit alpha and no alpha (the texture files' order), the storage the OpenGL device asks for
// the same formats.
constexpr std::uint32_t kFirstChoice[4] = {api::kFormatA8R8G8B8, api::kFormatA4R4G4B4, api::kFormatA1R5G5B5,
                                           api::kFormatR5G6B5};
constexpr std::uint32_t kFallBack[4] = {api::kFormatA4R4G4B4, api::kFormatA1R5G5B5, api::kFormatA4R4G4B4,
                                        api::kFormatA1R5G5B5};

}  // namespace

api::Texture* D3d8RenderDevice::GetDirect3DTexture(const DeviceTexture* const texture) const {
    if (texture == nullptr || texture->slot < 0 || static_cast<std::size_t>(texture->slot) >= textures_.size())
        return nullptr;
    return textures_[static_cast<std::size_t>(texture->slot)].get();
}

std::uint32_t D3d8RenderDevice::GetChosenTextureFormat(const int textureFormat) const {
    return textureFormat >= 0 && textureFormat < 4 ? chosenFormats_[static_cast<std::size_t>(textureFormat)] : 0;
}

bool D3d8RenderDevice::CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** const out) {
    DeviceTexture* made = nullptr;
    if (!RenderDevice::CreateDeviceTexture(desc, &made)) return false;
    if (out != nullptr) *out = made;
    if (textures_.size() <= static_cast<std::size_t>(made->slot)) textures_.resize(static_cast<std::size_t>(made->slot) + 1);
    if (BeginFrame() != 0) UploadDeviceTexture(made);
    return true;
}

void D3d8RenderDevice::DestroyDeviceTexture(DeviceTexture* const texture) {
    if (texture == nullptr) return;
    if (api::Texture* const held = GetDirect3DTexture(texture)) {
        if (device_ != nullptr) caches_.ForgetTexture(*device_, held);
        textures_[static_cast<std::size_t>(texture->slot)].reset();
    }
    texture->backEndHandle = 0;
    RenderDevice::DestroyDeviceTexture(texture);
}

void D3d8RenderDevice::UploadDeviceTexture(DeviceTexture* const texture) {
    if (texture == nullptr) return;
    // Without a device the texture stays dirty until one exists.
    if (device_ == nullptr || texture->slot < 0) return;
    if (textures_.size() <= static_cast<std::size_t>(texture->slot)) textures_.resize(static_cast<std::size_t>(texture->slot) + 1);
    uploadInProgress_ = true;
    if (texture->dirty) {
        const DeviceTextureDesc& desc = texture->desc;
        const bool source16 = (desc.flags & kTextureSource16Bit) != 0;
        const int kind = std::clamp(desc.format, 0, 3);
        const TextureLevels plan = PlanTextureLevels(desc.width, desc.height, desc.flags, textureQuality_);
        std::unique_ptr<api::Texture>& held = textures_[static_cast<std::size_t>(texture->slot)];
        std::uint32_t& chosen = chosenFormats_[static_cast<std::size_t>(kind)];
        // As on the OpenGL device, the 32-bit option widens 32-bit sources only: the 16-bit kinds
        // keep their own storage (a one-bit alpha stays a hard edge).
        const bool wide = textureDepthOption_ != 0 && accepts32BitTextures_ && !source16 && kind == 0;
        if (chosen == 0) chosen = kFirstChoice[kind];
        // The 4-4-4-4 words of a 16-bit source are copied as they are: no other format holds them.
        std::uint32_t format = source16 ? api::kFormatA4R4G4B4 : wide ? api::kFormatA8R8G8B8 : chosen;
        if (held == nullptr) {
            const auto create = [&] {
                return device_->CreateTexture(static_cast<std::uint32_t>(plan.width),
                                              static_cast<std::uint32_t>(plan.height),
                                              static_cast<std::uint32_t>(plan.created), 0, format, api::kPoolManaged,
                                              &held);
            };
            if (create() != api::kOk && !source16) {
                chosen = kFallBack[kind];
                format = chosen;
                create();
            }
            if (held == nullptr) {
                uploadInProgress_ = false;
                return;
            }
            texture->backEndHandle = 1;
        }
        if (desc.fill != nullptr) desc.fill(kFillBegin, desc.width, desc.height, 0, desc.userData, nullptr, nullptr);
        int width = plan.width;
        int height = plan.height;
        for (int level = plan.skip; level < plan.levels; ++level) {
            int pitch = 0;
            const void* pixels = nullptr;
            if (desc.fill != nullptr) desc.fill(kFillLevel, width, height, level, desc.userData, &pitch, &pixels);
            const int sourceBytes = source16 ? 2 : 4;
            if (pixels == nullptr || pitch < width * sourceBytes) break;
            std::unique_ptr<api::Surface> surface;
            if (held->GetSurfaceLevel(level - plan.skip, &surface) != api::kOk || surface == nullptr) break;
            // The level's own format: an older texture may predate a fall-back.
            const std::uint32_t levelFormat = surface->GetDesc().format;
            api::LockedRect locked;
            if (surface->LockRect(&locked, 0) != api::kOk || locked.bits == nullptr) break;
            const auto* source = static_cast<const std::uint8_t*>(pixels);
            auto* target = static_cast<std::uint8_t*>(locked.bits);
            for (int y = 0; y < height; ++y, source += pitch, target += locked.pitch) {
                if (source16) {
                    std::memcpy(target, source, static_cast<std::size_t>(width) * 2);
                } else if (levelFormat == api::kFormatA8R8G8B8) {
                    std::memcpy(target, source, static_cast<std::size_t>(width) * 4);
                } else {
                    ConvertRowTo16(levelFormat, source, width, target);
                }
            }
            surface->UnlockRect();
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
        }
        if (desc.fill != nullptr) desc.fill(kFillEnd, desc.width, desc.height, 0, desc.userData, nullptr, nullptr);
    }
    uploadInProgress_ = false;
    RenderDevice::UploadDeviceTexture(texture);
}

}  // namespace tessera::d3d8
