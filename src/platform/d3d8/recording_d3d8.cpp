/*
 * Plays the part of the Direct3D runtime for tests, with one RecordingScript shared by pointer
 * between all its objects. Control runs down from the loader, which makes the Direct3D object;
 * that makes the device, and the device makes textures, buffers and surfaces. The script works
 * both ways: its flags and refused sets decide what calls return, while the log, the count of live
 * default-pool buffers and the back buffer bytes are written here. Calls that can be refused and
 * are logged write their line first, so refused attempts show too. TestCooperativeLevel, the mode
 * and caps queries, GetAdapterIdentifier and CheckDeviceFormat leave no line.
 */
#include "platform/d3d8/recording_d3d8.h"

#include <algorithm>
#include <cstring>

namespace tessera::platform::d3d8 {
namespace {

// Arguments pass through std::to_string, so they must be numbers: Line("SetTexture", 0, 1) gives
// "SetTexture(0, 1)". Pointers and structs have to be reduced to a number by the caller.
template <typename... A>
std::string Line(const char* const name, const A... arguments) {
    return FormatCall(name, arguments...);
}

// A view on pixels owned elsewhere, either a texture level or the script's back buffer. It frees
// nothing, so it must not be used after that storage is gone or has moved.
class RecordingSurface : public Surface {
  public:
    RecordingSurface(RecordingScript* script, const SurfaceDesc desc, std::uint8_t* bits, const bool lockFails)
        : script_(script), desc_(desc), bits_(bits), lockFails_(lockFails) {}
    SurfaceDesc GetDesc() const override { return desc_; }
    Result LockRect(LockedRect* const locked, const std::uint32_t flags) override {
        script_->log.push_back(Line("LockRect", flags));
        if (lockFails_ || bits_ == nullptr) return kErrInvalidCall;
        // Rows are packed without padding: 2 pixels of 4 bytes give a pitch of 8. A refused lock
        // returns before this and leaves `locked` as it was.
        locked->pitch = static_cast<int>(desc_.width) * FormatBytes(desc_.format);
        locked->bits = bits_;
        return kOk;
    }
    Result UnlockRect() override {
        // No lock state is kept, so an unlock succeeds whether or not a lock came before; pairing
        // can be checked from the log.
        script_->log.push_back("UnlockRect()");
        return kOk;
    }

  private:
    RecordingScript* script_;
    SurfaceDesc desc_;
    std::uint8_t* bits_;
    bool lockFails_;
};

class RecordingDevice : public Device {
  public:
    explicit RecordingDevice(RecordingScript* script) : script_(script) {}
    Result TestCooperativeLevel() override { return script_->cooperativeLevel; }
    Result Reset(const PresentParameters& parameters) override {
        Log(Line("Reset", parameters.backBufferWidth, parameters.backBufferHeight, parameters.windowed));
        // A default-pool buffer still alive makes the reset fail, so the caller has to release
        // such buffers first. On refusal the cooperative level stays as the script set it, and a
        // lost device stays lost.
        if (script_->resetFails || script_->liveDefaultPoolResources > 0) return kErrInvalidCall;
        script_->cooperativeLevel = kOk;
        return kOk;
    }
    Result Present() override { return Log("Present()"); }
    Result Clear(const std::uint32_t flags, const std::uint32_t argb, const float z, const std::uint32_t stencil) override {
        // The depth is cut to a whole number, since std::to_string would write a float as
        // "1.000000". A z of 1.0 logs as 1, and 0.5 logs as 0.
        return Log(Line("Clear", flags, argb, static_cast<int>(z), stencil));
    }
    Result BeginScene() override { return Log("BeginScene()"); }
    Result EndScene() override { return Log("EndScene()"); }
    Result SetViewport(const Viewport& v) override {
        return Log(Line("SetViewport", v.x, v.y, v.width, v.height));
    }
    Result SetTransform(const std::uint32_t state, const Matrix& /*matrix*/) override {
        // Only the state is logged; the matrix values cannot be read back from the script.
        return Log(Line("SetTransform", state));
    }
    Result SetRenderState(const std::uint32_t state, const std::uint32_t value) override {
        return Log(Line("SetRenderState", state, value));
    }
    Result SetTextureStageState(const std::uint32_t stage, const std::uint32_t type, const std::uint32_t value) override {
        return Log(Line("SetTextureStageState", stage, type, value));
    }
    Result SetTexture(const std::uint32_t stage, Texture* const texture) override {
        // Addresses differ from run to run, so the line tells only whether a texture was bound (1)
        // or cleared (0). Buffers are logged the same way below.
        return Log(Line("SetTexture", stage, texture != nullptr ? 1 : 0));
    }
    Result SetLight(const std::uint32_t index, const Light& light) override {
        return Log(Line("SetLight", index, light.type));
    }
    Result LightEnable(const std::uint32_t index, const bool enable) override {
        return Log(Line("LightEnable", index, enable ? 1 : 0));
    }
    Result SetMaterial(const Material& /*material*/) override { return Log("SetMaterial()"); }
    void SetGammaRamp(const std::uint32_t flags, const GammaRamp& ramp) override {
        // The last red entry stands for the whole ramp in the log; the other entries are not kept.
        Log(Line("SetGammaRamp", flags, ramp.red[255]));
    }
    Result CreateTexture(const std::uint32_t width, const std::uint32_t height, const std::uint32_t levels,
                         const std::uint32_t usage, const std::uint32_t format, const std::uint32_t pool,
                         std::unique_ptr<Texture>* const texture) override {
        Log(Line("CreateTexture", width, height, levels, usage, format, pool));
        // Emptied before the checks, so after a refusal the caller holds no texture, not even the
        // one it passed in.
        texture->reset();
        // A format without a known byte size is refused because the levels could not be allocated.
        // A level count of 0 is refused as well, so callers must name the number of levels.
        if (script_->refusedFormats.contains(format) || FormatBytes(format) == 0 || levels == 0)
            return kErrInvalidCall;
        *texture = std::make_unique<RecordingTexture>(script_, width, height, static_cast<int>(levels), format);
        return kOk;
    }
    Result CreateVertexBuffer(const std::uint32_t length, const std::uint32_t usage, const std::uint32_t fvf,
                              const std::uint32_t pool, std::unique_ptr<VertexBuffer>* const buffer) override {
        Log(Line("CreateVertexBuffer", length, usage, fvf, pool));
        // Destroys a buffer the caller still held here, even if the creation then fails. If that
        // buffer was in the default pool, the live count drops with it.
        buffer->reset();
        if (script_->bufferCreationFails) return kErrOutOfVideoMemory;
        *buffer = std::make_unique<RecordingVertexBuffer>(script_, length, pool);
        return kOk;
    }
    Result CreateIndexBuffer(const std::uint32_t length, const std::uint32_t usage, const std::uint32_t format,
                             const std::uint32_t pool, std::unique_ptr<IndexBuffer>* const buffer) override {
        Log(Line("CreateIndexBuffer", length, usage, format, pool));
        buffer->reset();
        if (script_->bufferCreationFails) return kErrOutOfVideoMemory;
        *buffer = std::make_unique<RecordingIndexBuffer>(script_, length, pool);
        return kOk;
    }
    Result SetVertexShader(const std::uint32_t fvf) override { return Log(Line("SetVertexShader", fvf)); }
    Result SetStreamSource(const std::uint32_t stream, VertexBuffer* const buffer, const std::uint32_t stride) override {
        return Log(Line("SetStreamSource", stream, buffer != nullptr ? 1 : 0, stride));
    }
    Result SetIndices(IndexBuffer* const buffer, const std::uint32_t baseVertexIndex) override {
        return Log(Line("SetIndices", buffer != nullptr ? 1 : 0, baseVertexIndex));
    }
    Result DrawIndexedPrimitive(const std::uint32_t type, const std::uint32_t minIndex, const std::uint32_t vertexCount,
                                const std::uint32_t startIndex, const std::uint32_t primitiveCount) override {
        return Log(Line("DrawIndexedPrimitive", type, minIndex, vertexCount, startIndex, primitiveCount));
    }
    Result GetBackBuffer(const int index, const int type, std::unique_ptr<Surface>* const surface) override {
        Log(Line("GetBackBuffer", index, type));
        // The floor of 1 byte per pixel keeps the storage from being empty when the format has no
        // known size. With the script's default 2 x 2 picture and 4 bytes per pixel this is 16.
        const std::size_t bytes = static_cast<std::size_t>(script_->backBufferWidth) * script_->backBufferHeight *
                                  static_cast<std::size_t>(std::max(FormatBytes(script_->backBufferFormat), 1));
        // Storage only grows, so pixels a test put there beforehand survive and just the missing
        // tail is zeroed. Growing may move the bytes, which invalidates surfaces handed out
        // earlier.
        if (script_->backBuffer.size() < bytes) script_->backBuffer.resize(bytes, 0);
        *surface = std::make_unique<RecordingSurface>(
            script_, SurfaceDesc{script_->backBufferFormat, script_->backBufferWidth, script_->backBufferHeight},
            script_->backBuffer.data(), script_->backBufferLockFails);
        return kOk;
    }

  private:
    // Returns kOk so that a call which cannot fail is a single return statement.
    Result Log(std::string line) {
        script_->log.push_back(std::move(line));
        return kOk;
    }
    RecordingScript* script_;
};

class RecordingDirect3D : public Direct3D {
  public:
    explicit RecordingDirect3D(RecordingScript* script) : script_(script) {}
    int GetAdapterModeCount(const int adapter) override {
        return adapter == kDefaultAdapter ? static_cast<int>(script_->modes.size()) : 0;
    }
    Result EnumAdapterModes(const int adapter, const int mode, AdapterMode* const out) override {
        // With the script's two default modes, 0 and 1 are valid and 2 is refused. The sign is
        // tested before the cast to an unsigned index.
        if (adapter != kDefaultAdapter || mode < 0 || mode >= static_cast<int>(script_->modes.size()))
            return kErrInvalidCall;
        *out = script_->modes[static_cast<std::size_t>(mode)];
        return kOk;
    }
    Result GetAdapterDisplayMode(const int /*adapter*/, AdapterMode* const out) override {
        script_->log.push_back("GetAdapterDisplayMode()");
        if (script_->displayModeFails) return kErrInvalidCall;
        *out = script_->desktop;
        return kOk;
    }
    Result GetDeviceCaps(const int /*adapter*/, const int /*deviceType*/, Caps* const caps) override {
        if (script_->capsFail) return kErrNotAvailable;
        *caps = script_->caps;
        return kOk;
    }
    Result GetAdapterIdentifier(const int /*adapter*/, const std::uint32_t /*flags*/, AdapterIdentifier* const out) override {
        if (script_->identifierFails) return kErrInvalidCall;
        *out = script_->identifier;
        return kOk;
    }
    Result CheckDeviceFormat(const int /*adapter*/, const int /*deviceType*/, const std::uint32_t /*adapterFormat*/,
                             const std::uint32_t /*usage*/, const int /*resourceType*/, const std::uint32_t format) override {
        // Looks at the refused set alone. CreateTexture also refuses formats with no byte size, so
        // a format accepted here can still fail there.
        return script_->refusedFormats.contains(format) ? kErrNotAvailable : kOk;
    }
    Result CreateDevice(const int /*adapter*/, const int /*deviceType*/, const app::WindowHandle window,
                        const std::uint32_t behaviorFlags, PresentParameters* const parameters,
                        std::unique_ptr<Device>* const device) override {
        script_->log.push_back(Line("CreateDevice", behaviorFlags, parameters->windowed,
                                    parameters->backBufferWidth, parameters->backBufferHeight,
                                    parameters->backBufferFormat));
        device->reset();
        // The flags are matched as one whole value, not bit by bit: refusing 0x40 does not refuse
        // 0x42. A null window is refused whatever the script says.
        if (window == nullptr || script_->refusedBehaviors.contains(behaviorFlags)) return kErrNotAvailable;
        *device = std::make_unique<RecordingDevice>(script_);
        return kOk;
    }

  private:
    RecordingScript* script_;
};

}  // namespace

// A prefix also matches longer names: "SetTexture" counts SetTextureStageState lines too, while
// "SetTexture(" counts SetTexture alone. A line shorter than the prefix does not match, and an
// empty prefix counts the whole log.
int RecordingScript::Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

// Compares whole lines, so the name, each argument and the ", " between them must be exact.
bool RecordingScript::Contains(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

RuntimeLoader MakeRecordingLoader(RecordingScript* const script) {
    return [script](const std::uint32_t sdkVersion) -> std::unique_ptr<Direct3D> {
        script->log.push_back(Line("LoadRuntime", sdkVersion));
        // A wrong SDK version looks the same to the caller as a missing runtime: a null pointer.
        // The line logged above still shows which version was asked for.
        if (script->runtimeMissing || sdkVersion != kSdkVersion) return nullptr;
        return std::make_unique<RecordingDirect3D>(script);
    };
}

RecordingTexture::RecordingTexture(RecordingScript* const script, const std::uint32_t width, const std::uint32_t height,
                                   const int levels, const std::uint32_t format)
    : script_(script), width_(width), height_(height), format_(format) {
    // Allocates every level up front, zero-filled. `levels_` is not resized afterwards, so
    // surfaces can point into it for as long as the texture lives.
    for (int level = 0; level < levels; ++level) {
        const SurfaceDesc desc = LevelDesc(level);
        levels_.emplace_back(static_cast<std::size_t>(desc.width) * desc.height * FormatBytes(format), 0);
    }
}

// Each level halves both sides but stops at 1: an 8 x 2 texture has levels of 8 x 2, 4 x 1, 2 x 1
// and 1 x 1. The level is a shift count, so it must not be negative and must stay below 32.
SurfaceDesc RecordingTexture::LevelDesc(const int level) const {
    return SurfaceDesc{format_, std::max(width_ >> level, 1u), std::max(height_ >> level, 1u)};
}

Result RecordingTexture::GetSurfaceLevel(const int level, std::unique_ptr<Surface>* const surface) {
    surface->reset();
    // A level outside the chain leaves the caller's pointer empty, because it was reset first.
    if (level < 0 || level >= GetLevelCount()) return kErrInvalidCall;
    *surface = std::make_unique<RecordingSurface>(script_, LevelDesc(level),
                                                  levels_[static_cast<std::size_t>(level)].data(), false);
    return kOk;
}

RecordingBuffer::RecordingBuffer(RecordingScript* const script, const char* const kind, const std::uint32_t length,
                                 const std::uint32_t pool)
    : script_(script), kind_(kind), pool_(pool), bytes_(length, 0) {
    // Paired with the destructor, which uses the same test on the unchanged pool. An unbalanced
    // count would make the device's Reset fail or pass wrongly.
    if (pool_ == kPoolDefault) ++script_->liveDefaultPoolResources;
}

// Writes to the script, which therefore has to outlive the buffers.
RecordingBuffer::~RecordingBuffer() {
    if (pool_ == kPoolDefault) --script_->liveDefaultPoolResources;
}

Result RecordingBuffer::Lock(const std::uint32_t offset, const std::uint32_t size, void** const data,
                             const std::uint32_t flags) {
    // The kind tells the two buffer types apart in the log, as in "VB.Lock(0, 64, 0)" and
    // "IB.Lock(0, 64, 0)".
    script_->log.push_back(Line((std::string(kind_) + ".Lock").c_str(), offset, size, flags));
    *data = nullptr;
    // The sum is taken in 64 bits: in 32 bits an offset of 0xFFFFFFFF plus a size of 2 would wrap
    // to 1 and pass. A range ending exactly at the buffer's end is accepted.
    if (static_cast<std::uint64_t>(offset) + size > bytes_.size()) return kErrInvalidCall;
    *data = bytes_.data() + offset;
    return kOk;
}

Result RecordingBuffer::Unlock() {
    script_->log.push_back(std::string(kind_) + ".Unlock()");
    return kOk;
}

}  // namespace tessera::platform::d3d8
