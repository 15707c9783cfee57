#pragma once
// The OpenGL runtime's resources: textures with their levels in memory, byte buffers, and the
// state that the device and its textures share (so a destroyed texture leaves no stage naming it).

#include <array>
#include <memory>
#include <vector>

#include "gfx/gl/gl_functions.h"
#include "platform/d3d8/d3d8_api.h"

namespace tessera::d3d8 {

namespace api = platform::d3d8;

inline constexpr std::uint32_t kRuntimeTextureSideLimit = 2048;
inline constexpr int kRuntimeStages = 2;

class GlRuntimeTexture;

// What outlives the device while a resource of it does.
struct GlRuntimeCore {
    gl::GlFunctions gl;
    bool contextAlive = false;
    std::array<GlRuntimeTexture*, 2> stages{};
    // The stages differ from what OpenGL was last given (a state, a texture or its matrix, or a
    // texture that went).
    bool stagesChanged = true;
    // Buffers of the default pool alive now: a reset waits for none.
    int liveDefaultPool = 0;
};

class GlRuntimeTexture : public api::Texture {
  public:
    GlRuntimeTexture(std::shared_ptr<GlRuntimeCore> core, std::uint32_t width, std::uint32_t height, int levels,
                     std::uint32_t format);
    ~GlRuntimeTexture() override;
    int GetLevelCount() const override { return static_cast<int>(levels_.size()); }
    api::Result GetSurfaceLevel(int level, std::unique_ptr<api::Surface>* surface) override;

    // Binds it to the active unit, sending its levels first when they changed.
    void Bind();
    void MarkChanged() { changed_ = true; }
    // Its levels have not gone to OpenGL since they last changed.
    bool NeedsUpload() const { return changed_; }
    api::SurfaceDesc LevelDesc(int level) const;

  private:
    std::shared_ptr<GlRuntimeCore> core_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t format_;
    std::vector<std::vector<std::uint8_t>> levels_;
    GLuint name_ = 0;
    bool changed_ = true;
};

class GlRuntimeBuffer {
  public:
    GlRuntimeBuffer(std::shared_ptr<GlRuntimeCore> core, std::uint32_t length, std::uint32_t pool);
    ~GlRuntimeBuffer();
    GlRuntimeBuffer(const GlRuntimeBuffer&) = delete;
    GlRuntimeBuffer& operator=(const GlRuntimeBuffer&) = delete;
    api::Result LockRange(std::uint32_t offset, std::uint32_t size, void** data);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    std::shared_ptr<GlRuntimeCore> core_;
    std::uint32_t pool_;
    std::vector<std::uint8_t> bytes_;
};

class GlRuntimeVertexBuffer : public api::VertexBuffer, public GlRuntimeBuffer {
  public:
    using GlRuntimeBuffer::GlRuntimeBuffer;
    api::Result Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t /*flags*/) override {
        return LockRange(offset, size, data);
    }
    api::Result Unlock() override { return api::kOk; }
};

class GlRuntimeIndexBuffer : public api::IndexBuffer, public GlRuntimeBuffer {
  public:
    using GlRuntimeBuffer::GlRuntimeBuffer;
    api::Result Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t /*flags*/) override {
        return LockRange(offset, size, data);
    }
    api::Result Unlock() override { return api::kOk; }
};

// Whether the runtime keeps textures of the format.
bool IsTextureFormat(std::uint32_t format);

}  // namespace tessera::d3d8
