#pragma once
// A runtime of the Direct3D-8-shaped interface that executes nothing: it keeps what it is given
// (texture levels, buffer bytes) in memory, writes every call as one line of text to a log, and
// answers as its script says (no runtime, refused caps, a refused vertex processing mode, a lost
// device, refused formats, a back buffer of a chosen format). For the device's tests.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8_api.h"

namespace tessera::platform::d3d8 {

class RecordingVertexBuffer;

// A call as the log writes it: "Name(1, 2)".
template <typename... A>
std::string FormatCall(const char* const name, const A... arguments) {
    std::string text = std::string(name) + "(";
    bool first = true;
    ((text += (first ? "" : ", ") + std::to_string(arguments), first = false), ...);
    return text + ")";
}

struct RecordingScript {
    bool runtimeMissing = false;
    bool capsFail = false;
    bool displayModeFails = false;
    bool identifierFails = false;
    Caps caps{.devCaps = 0,
              .caps2 = kCaps2FullScreenGamma,
              .rasterCaps = kRasterCapsFogTable,
              .textureOpCaps = kTexOpCapsDisable | kTexOpCapsSelectArg2 | kTexOpCapsModulate2x | kTexOpCapsAdd,
              .maxTextureWidth = 2048,
              .maxTextureHeight = 2048,
              .maxSimultaneousTextures = 4};
    AdapterMode desktop{1024, 768, 60, kFormatX8R8G8B8};
    std::vector<AdapterMode> modes = {{640, 480, 60, kFormatR5G6B5}, {800, 600, 60, kFormatX8R8G8B8}};
    AdapterIdentifier identifier{0x10DE, 0x0110};
    // Behaviour flags CreateDevice refuses.
    std::set<std::uint32_t> refusedBehaviors;
    // Formats CheckDeviceFormat and CreateTexture refuse.
    std::set<std::uint32_t> refusedFormats;
    Result cooperativeLevel = kOk;
    bool resetFails = false;
    bool bufferCreationFails = false;
    // The back buffer GetBackBuffer hands out: its format, size and bytes (rows top first, pitch
    // width x format bytes).
    std::uint32_t backBufferFormat = kFormatX8R8G8B8;
    std::uint32_t backBufferWidth = 2;
    std::uint32_t backBufferHeight = 2;
    std::vector<std::uint8_t> backBuffer;
    bool backBufferLockFails = false;
    // Resources of the default pool alive now; Reset refuses while any is.
    int liveDefaultPoolResources = 0;
    // The vertex buffer made last, while it lives.
    RecordingVertexBuffer* lastVertexBuffer = nullptr;

    std::vector<std::string> log;
    // Lines of the log that begin with `prefix`.
    int Count(const std::string& prefix) const;
    bool Contains(const std::string& line) const;
};

// The loader of a recording runtime that follows the script (which must outlive it).
RuntimeLoader MakeRecordingLoader(RecordingScript* script);

// What a recording texture level or buffer holds, for tests that read back what was written.
class RecordingTexture : public Texture {
  public:
    RecordingTexture(RecordingScript* script, std::uint32_t width, std::uint32_t height, int levels,
                     std::uint32_t format);
    int GetLevelCount() const override { return static_cast<int>(levels_.size()); }
    Result GetSurfaceLevel(int level, std::unique_ptr<Surface>* surface) override;
    std::uint32_t Format() const { return format_; }
    SurfaceDesc LevelDesc(int level) const;
    const std::vector<std::uint8_t>& LevelBytes(int level) const { return levels_.at(static_cast<std::size_t>(level)); }

  private:
    RecordingScript* script_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t format_;
    std::vector<std::vector<std::uint8_t>> levels_;
};

class RecordingBuffer {
  public:
    RecordingBuffer(RecordingScript* script, const char* kind, std::uint32_t length, std::uint32_t pool);
    ~RecordingBuffer();
    RecordingBuffer(const RecordingBuffer&) = delete;
    RecordingBuffer& operator=(const RecordingBuffer&) = delete;
    Result Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags);
    Result Unlock();
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    RecordingScript* script_;
    const char* kind_;
    std::uint32_t pool_;
    std::vector<std::uint8_t> bytes_;
};

class RecordingVertexBuffer : public VertexBuffer, public RecordingBuffer {
  public:
    RecordingVertexBuffer(RecordingScript* script, std::uint32_t length, std::uint32_t pool)
        : RecordingBuffer(script, "VB", length, pool), script_(script) {
        script->lastVertexBuffer = this;
    }
    ~RecordingVertexBuffer() override {
        if (script_->lastVertexBuffer == this) script_->lastVertexBuffer = nullptr;
    }
    Result Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override {
        return RecordingBuffer::Lock(offset, size, data, flags);
    }
    Result Unlock() override { return RecordingBuffer::Unlock(); }

  private:
    RecordingScript* script_;
};

class RecordingIndexBuffer : public IndexBuffer, public RecordingBuffer {
  public:
    RecordingIndexBuffer(RecordingScript* script, std::uint32_t length, std::uint32_t pool)
        : RecordingBuffer(script, "IB", length, pool) {}
    Result Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override {
        return RecordingBuffer::Lock(offset, size, data, flags);
    }
    Result Unlock() override { return RecordingBuffer::Unlock(); }
};

}  // namespace tessera::platform::d3d8
