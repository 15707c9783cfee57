// The OpenGL device's texture upload: pixels come from the owner's fill callback, are converted to
// RGBA bytes and sent level by level, with the texture quality's top levels skipped.
#include <algorithm>
#include <cstring>

#include "gfx/gl/gl_render_device.h"

namespace tessera::gl {
namespace {

// By filter kind 0 to 3 (2 and 3 are mipmapped).
constexpr GLint kMagnificationFilters[4] = {GL_NEAREST, GL_LINEAR, GL_LINEAR, GL_LINEAR};
constexpr GLint kMinificationFilters[4] = {GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST,
                                           GL_LINEAR_MIPMAP_LINEAR};
// Storage by format when 16 bits are kept: a 32-bit source keeps its alpha, then the three
// 16-bit kinds in the texture files' order (4-4-4-4, 1-5-5-5, 5-6-5). Glyph pages and shading
// ask for format 1 and need its sixteen levels of alpha: one bit would drop every thin stem.
constexpr GLint kInternalFormats[4] = {GL_RGBA4, GL_RGBA4, GL_RGB5_A1, GL_RGB5};

int LevelCount(const int width, const int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side >>= 1) ++levels;
    return levels;
}

// A byte that four-bit storage keeps as its top four bits, as the other device's conversion
// does (the driver would round to the nearest, a step apart from that device's picture).
std::uint8_t CutToFourBits(const std::uint8_t value) {
    return static_cast<std::uint8_t>((value & 0xF0) | value >> 4);
}

// One level's pixels as RGBA bytes, rows of the level width packed tightly.
void ConvertLevel(const void* const source, const int pitch, const int width, const int height,
                  const bool source16, const bool fourBits, std::uint8_t* out) {
    const auto* const bytes = static_cast<const std::uint8_t*>(source);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            if (source16) {
                std::uint16_t word = 0;
                std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 2, 2);
                out[0] = static_cast<std::uint8_t>((word >> 8 & 0xF) << 4);
                out[1] = static_cast<std::uint8_t>((word >> 4 & 0xF) << 4);
                out[2] = static_cast<std::uint8_t>((word & 0xF) << 4);
                out[3] = static_cast<std::uint8_t>((word >> 12 & 0xF) << 4);
            } else {
                std::uint32_t word = 0;
                std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
                out[0] = static_cast<std::uint8_t>(word >> 16);
                out[1] = static_cast<std::uint8_t>(word >> 8);
                out[2] = static_cast<std::uint8_t>(word);
                out[3] = static_cast<std::uint8_t>(word >> 24);
            }
            if (fourBits) std::transform(out, out + 4, out, CutToFourBits);
        }
    }
}

}  // namespace

void GlRenderDevice::UploadDeviceTexture(DeviceTexture* const texture) {
    if (texture == nullptr) return;
    // Without a context the texture stays dirty until one exists.
    if (context_ == nullptr) return;
    uploadInProgress_ = true;
    if (texture->dirty) {
        const DeviceTextureDesc& desc = texture->desc;
        const bool wide = textureDepthOption_ != 0 && DisplayBitsPerPixel() > 16;
        const bool source16 = (desc.flags & kTextureSource16Bit) != 0;
        const int filter = static_cast<int>(desc.flags & kTextureFilterMask);
        GLint previous = 0;
        // Outside the stage binding, the unit's texture is put back after the upload.
        if (!bindingStages_) gl_.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        bool full = false;
        if (texture->backEndHandle == 0) {
            GLuint name = 0;
            gl_.GenTextures(1, &name);
            texture->backEndHandle = name;
            full = true;
        }
        gl_.BindTexture(GL_TEXTURE_2D, texture->backEndHandle);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, kMagnificationFilters[filter]);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, kMinificationFilters[filter]);
        const GLint clamp = hasEdgeClamp_ ? GL_CLAMP_TO_EDGE : GL_CLAMP;
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                          (desc.flags & kTextureRepeatS) != 0 ? GL_REPEAT : clamp);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                          (desc.flags & kTextureRepeatT) != 0 ? GL_REPEAT : clamp);

        int first = 0;
        int last = 0;
        if (filter >= 2 || (desc.flags & kTextureSingleLevel) != 0) {
            const int levels = LevelCount(desc.width, desc.height);
            first = std::min(levels - 1, std::max(textureQuality_, 0));
            last = (desc.flags & kTextureSingleLevel) != 0 ? first : levels - 1;
        }
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last - first);
        int width = std::max(desc.width >> first, 1);
        int height = std::max(desc.height >> first, 1);
        const GLint internalFormat =
            wide && desc.format == 0 ? GL_RGBA : kInternalFormats[std::clamp(desc.format, 0, 3)];

        if (desc.fill != nullptr)
            desc.fill(kFillBegin, desc.width, desc.height, 0, desc.userData, nullptr, nullptr);
        const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        if (conversion_.size() < needed) conversion_.assign(needed, 0);
        for (int level = first; level <= last; ++level) {
            int pitch = 0;
            const void* pixels = nullptr;
            if (desc.fill != nullptr)
                desc.fill(kFillLevel, width, height, level, desc.userData, &pitch, &pixels);
            const int glLevel = level - first;
            const bool readable = pixels != nullptr && pitch >= width * (source16 ? 2 : 4);
            if (readable) {
                ConvertLevel(pixels, pitch, width, height, source16,
                             desc.format != 0 && internalFormat == GL_RGBA4, conversion_.data());
            }
            const std::uint8_t* const data = readable ? conversion_.data() : nullptr;
            if (full) {
                gl_.TexImage2D(GL_TEXTURE_2D, glLevel, internalFormat, width, height, 0, GL_RGBA,
                               GL_UNSIGNED_BYTE, data);
            } else if (data != nullptr) {
                // The dirty rectangle on this level, read from its own place in the level.
                const int x0 = std::min(texture->dirtyX0 >> level, width);
                const int y0 = std::min(texture->dirtyY0 >> level, height);
                const int x1 = std::min((texture->dirtyX1 >> level) + 1, width);
                const int y1 = std::min((texture->dirtyY1 >> level) + 1, height);
                if (x1 > x0 && y1 > y0) {
                    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, width);
                    gl_.PixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
                    gl_.PixelStorei(GL_UNPACK_SKIP_ROWS, y0);
                    gl_.TexSubImage2D(GL_TEXTURE_2D, glLevel, x0, y0, x1 - x0, y1 - y0, GL_RGBA,
                                      GL_UNSIGNED_BYTE, data);
                    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                    gl_.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
                    gl_.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
                }
            }
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
        }
        if (desc.fill != nullptr)
            desc.fill(kFillEnd, desc.width, desc.height, 0, desc.userData, nullptr, nullptr);
        if (!bindingStages_) gl_.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    uploadInProgress_ = false;
    RenderDevice::UploadDeviceTexture(texture);
}

bool GlRenderDevice::CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** const out) {
    DeviceTexture* made = nullptr;
    if (!RenderDevice::CreateDeviceTexture(desc, &made)) return false;
    if (out != nullptr) *out = made;
    if (BeginFrame() != 0) UploadDeviceTexture(made);
    return true;
}

void GlRenderDevice::DestroyDeviceTexture(DeviceTexture* const texture) {
    if (texture == nullptr) return;
    if (texture->backEndHandle != 0 && context_ != nullptr) {
        const GLuint name = texture->backEndHandle;
        gl_.DeleteTextures(1, &name);
    }
    texture->backEndHandle = 0;
    RenderDevice::DestroyDeviceTexture(texture);
}

void GlRenderDevice::ReleaseGlTextures() {
    const auto& textures = GetDeviceTextures();
    for (auto it = textures.rbegin(); it != textures.rend(); ++it) {
        DeviceTexture* const texture = it->get();
        if (texture == nullptr || texture->backEndHandle == 0) continue;
        if (context_ != nullptr) {
            const GLuint name = texture->backEndHandle;
            gl_.DeleteTextures(1, &name);
        }
        texture->backEndHandle = 0;
        InvalidateTextureRect(texture, 0, 0, 0, 0);
    }
    // The stage bindings name textures that are gone.
    applied_.blendDirty = 1;
}

}  // namespace tessera::gl
