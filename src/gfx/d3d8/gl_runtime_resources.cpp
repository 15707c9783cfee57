/*
 * Keeps texture levels and buffer contents in ordinary memory and hands texture levels to OpenGL
 * only when a texture is bound. A caller takes a level through GetSurfaceLevel, writes through
 * LockRect, and UnlockRect marks the texture changed; the next Bind then sends all its levels.
 * Textures and buffers share the core, which holds the OpenGL functions, the stage table and the
 * count of default pool buffers, so their destructors can still update it after the device has
 * gone.
 */
#include "gfx/d3d8/gl_runtime_resources.h"

#include <algorithm>

namespace tessera::d3d8 {
namespace {

struct GlPixelFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// The layouts of the interface's formats as OpenGL reads them from memory.
GlPixelFormat PixelFormatOf(const std::uint32_t format) {
    // With GL_BGRA the reversed packed types put blue in the lowest bits and alpha in the highest.
    // The default case serves A8R8G8B8, whose bytes lie in memory as blue, green, red, alpha.
    switch (format) {
        case api::kFormatR5G6B5:
            return {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case api::kFormatA1R5G5B5:
            return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        case api::kFormatA4R4G4B4:
            return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        default:
            return {GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE};
    }
}

// A view of one level that owns nothing: it points at the texture and into its bytes, so it must
// not outlive the texture.
class GlRuntimeLevel : public api::Surface {
  public:
    GlRuntimeLevel(GlRuntimeTexture* texture, const api::SurfaceDesc desc, std::uint8_t* bits)
        : texture_(texture), desc_(desc), bits_(bits) {}
    api::SurfaceDesc GetDesc() const override { return desc_; }
    api::Result LockRect(api::LockedRect* const locked, const std::uint32_t /*flags*/) override {
        // Rows are packed without padding: a 16-bit level 5 pixels wide has a pitch of 10.
        locked->pitch = static_cast<int>(desc_.width) * api::FormatBytes(desc_.format);
        locked->bits = bits_;
        return api::kOk;
    }
    api::Result UnlockRect() override {
        texture_->MarkChanged();
        return api::kOk;
    }

  private:
    GlRuntimeTexture* texture_;
    api::SurfaceDesc desc_;
    std::uint8_t* bits_;
};

}  // namespace

bool IsTextureFormat(const std::uint32_t format) {
    return format == api::kFormatA8R8G8B8 || format == api::kFormatR5G6B5 || format == api::kFormatA1R5G5B5 ||
           format == api::kFormatA4R4G4B4;
}

GlRuntimeTexture::GlRuntimeTexture(std::shared_ptr<GlRuntimeCore> core, const std::uint32_t width,
                                   const std::uint32_t height, const int levels, const std::uint32_t format)
    : core_(std::move(core)), width_(width), height_(height), format_(format) {
    // No OpenGL call is made here, so construction needs no current context. The level vectors are
    // never resized later, which keeps the pointers held by surfaces valid.
    for (int level = 0; level < levels; ++level) {
        const api::SurfaceDesc desc = LevelDesc(level);
        levels_.emplace_back(static_cast<std::size_t>(desc.width) * desc.height * api::FormatBytes(format), 0);
    }
}

GlRuntimeTexture::~GlRuntimeTexture() {
    // The stages hold plain pointers, so each one naming this texture is cleared before the memory
    // goes.
    for (GlRuntimeTexture*& stage : core_->stages) {
        if (stage != this) continue;
        stage = nullptr;
        core_->stagesChanged = true;
    }
    if (name_ != 0 && core_->contextAlive) core_->gl.DeleteTextures(1, &name_);
}

api::SurfaceDesc GlRuntimeTexture::LevelDesc(const int level) const {
    // Each side halves per level but stops at 1: level 7 of a 256 by 64 texture is 2 by 1.
    return api::SurfaceDesc{format_, std::max(width_ >> level, 1u), std::max(height_ >> level, 1u)};
}

api::Result GlRuntimeTexture::GetSurfaceLevel(const int level, std::unique_ptr<api::Surface>* const surface) {
    surface->reset();
    if (level < 0 || level >= GetLevelCount()) return api::kErrInvalidCall;
    *surface = std::make_unique<GlRuntimeLevel>(this, LevelDesc(level), levels_[static_cast<std::size_t>(level)].data());
    return api::kOk;
}

void GlRuntimeTexture::Bind() {
    gl::GlFunctions& gl = core_->gl;
    if (name_ == 0) gl.GenTextures(1, &name_);
    gl.BindTexture(GL_TEXTURE_2D, name_);
    if (!changed_) return;
    const GlPixelFormat pixel = PixelFormatOf(format_);
    // OpenGL otherwise expects a chain down to 1 by 1, and a shorter one would be incomplete for
    // mipmapped filtering.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GetLevelCount() - 1);
    // Rows of 16-bit levels one pixel wide are two bytes long.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, api::FormatBytes(format_) == 2 ? 2 : 4);
    for (int level = 0; level < GetLevelCount(); ++level) {
        const api::SurfaceDesc desc = LevelDesc(level);
        gl.TexImage2D(GL_TEXTURE_2D, level, pixel.internalFormat, static_cast<GLsizei>(desc.width),
                      static_cast<GLsizei>(desc.height), 0, pixel.format, pixel.type,
                      levels_[static_cast<std::size_t>(level)].data());
    }
    // Back to OpenGL's default, which other uploads may rely on.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    changed_ = false;
}

GlRuntimeBuffer::GlRuntimeBuffer(std::shared_ptr<GlRuntimeCore> core, const std::uint32_t length,
                                 const std::uint32_t pool)
    : core_(std::move(core)), pool_(pool), bytes_(length, 0) {
    if (pool_ == api::kPoolDefault) ++core_->liveDefaultPool;
}

GlRuntimeBuffer::~GlRuntimeBuffer() {
    if (pool_ == api::kPoolDefault) --core_->liveDefaultPool;
}

api::Result GlRuntimeBuffer::LockRange(const std::uint32_t offset, const std::uint32_t size, void** const data) {
    *data = nullptr;
    // Added in 64 bits, since offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits and
    // pass.
    if (static_cast<std::uint64_t>(offset) + size > bytes_.size()) return api::kErrInvalidCall;
    *data = bytes_.data() + offset;
    return api::kOk;
}

}  // namespace tessera::d3d8
