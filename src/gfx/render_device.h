#pragma once
// The rendering device: every piece of drawing state, kept here and handed to a back end. Setters
// only store a value and mark it changed against a second copy that holds what the back end last
// applied; a back end's draw compares the two, issues calls for what differs and copies the
// current values over. So a value set again unchanged never reaches the graphics interface.
//
// Exactly one device exists at a time, reached through the device facade (device_facade.h).
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/matrix4.h"
#include "gfx/display_mode.h"
#include "gfx/frame_rate_meter.h"
#include "platform/app/windows.h"

namespace tessera {

// Posted to the library event table when the user tabs away from the focused full-screen device
// (the device's Alt+Tab notice); whoever follows the focus registers a handler.
inline constexpr std::uint32_t kDeviceSwitchedAwayEvent = 0x40040066u;

inline constexpr int kDeviceLightCount = 8;
inline constexpr int kTextureStageCount = 2;

// Bits of the render flag word.
enum RenderFlag : int {
    kRenderFlagLighting = 0,
    kRenderFlagFog = 1,
    // Clear: every fragment passes the depth comparison.
    kRenderFlagDepthTest = 2,
    kRenderFlagDepthWrite = 3,
    kRenderFlagCulling = 4,
    // Clear: drawing goes to the front buffer and every draw is flushed.
    kRenderFlagDoubleBuffer = 5,
    // Clear: a diagnostic view (perspective shrunk to a fifth, clears in opaque red).
    kRenderFlagNormalView = 6,
};
inline constexpr std::uint32_t kDefaultRenderFlags = 0x7F;

// The numbered render-state entries.
enum RenderStateEntry : int {
    kRenderStateDepthBias = 0,      // float, 0
    kRenderStateMaterialColor = 1,  // ARGB, 0xFFFFFFFF
    kRenderStateEmissiveColor = 2,  // ARGB, 0
    kRenderStateNormalize = 3,      // switch, 0
    kRenderStatePatchSubdivision = 4,
    kRenderStateCount = 5,
};

// Words of RenderStats.
enum RenderStat : int {
    kStatFramesPerSecond = 0,
    kStatFramesPresented = 1,  // since the device was made
    kStatVertices = 2,
    kStatPrimitives = 3,
    kStatDrawCalls = 4,
    kStatTextureKilobytes = 5,
    kStatTextureUploads = 6,
    kStatFramesPerSecondHundredths = 7,
    kRenderStatCount = 8,
};
using RenderStats = std::array<std::uint32_t, kRenderStatCount>;

// Words of RenderCaps.
enum RenderCap : int {
    kCapTextureStages = 0,  // at most 2
    kCapTextureSideLimit = 3,
    kCapCurvedPatches = 4,
    kRenderCapCount = 10,
};
using RenderCaps = std::array<std::uint32_t, kRenderCapCount>;

struct FogSettings {
    // Index into the back end's table of fog modes.
    std::int32_t mode = 0;
    float start = 0.0f;
    float end = 1.0f;
    float density = 0.0f;
    std::uint32_t color = 0;
    friend bool operator==(const FogSettings&, const FogSettings&) = default;
};

// Left and right are fractions of the client width from its left edge; top and bottom fractions
// of its height with y growing upward (top is the lower edge); near and far the depth range.
struct DeviceViewport {
    float left = 0.0f;
    float right = 1.0f;
    float top = 0.0f;
    float bottom = 1.0f;
    float nearZ = 0.0f;
    float farZ = 1.0f;
    friend bool operator==(const DeviceViewport&, const DeviceViewport&) = default;
};

// Phases of a texture's fill callback.
enum TextureFillPhase : int { kFillBegin = 0, kFillLevel = 1, kFillEnd = 2 };
// (phase, width, height, level, user data, out row pitch in bytes, out first pixel). Phase 1 comes
// once per uploaded level with that level's size; the pixels are 32-bit ARGB words, or 16-bit
// ARGB 4-4-4-4 words with kTextureSource16Bit.
using TextureFillCallback = void (*)(int phase, int width, int height, int level, void* userData, int* pitch,
                                     const void** pixels);

// Texture flags.
inline constexpr std::uint32_t kTextureFilterMask = 0x3;  // 2 and 3 are mipmapped
inline constexpr std::uint32_t kTextureRepeatS = 0x4;
inline constexpr std::uint32_t kTextureRepeatT = 0x8;
inline constexpr std::uint32_t kTextureSingleLevel = 0x10;
inline constexpr std::uint32_t kTextureSource16Bit = 0x20;

struct DeviceTextureDesc {
    int width = 0;
    int height = 0;
    // 0: a 32-bit ARGB source, kept at 32 bits when the texture depth option allows; 1 to 3 a
    // 16-bit storage kind of the back end.
    int format = 0;
    std::uint32_t flags = 0;
    void* userData = nullptr;
    TextureFillCallback fill = nullptr;
};

// A texture of the device: its description and what must be uploaded. It holds no pixels; its
// owner's fill callback supplies them whenever the device asks.
struct DeviceTexture {
    bool dirty = true;
    // What must be uploaded: y0, x0, y1, x1 (ends exclusive).
    int dirtyY0 = 0;
    int dirtyX0 = 0;
    int dirtyY1 = 0;
    int dirtyX1 = 0;
    DeviceTextureDesc desc;
    // The back end's name for it; 0 until first uploaded.
    std::uint32_t backEndHandle = 0;
    // Index in the device's texture list.
    int slot = -1;
};

// The vertex arrays of SetVertexArrays: pointers and strides in bytes. A missing array is null
// with stride 0.
struct VertexArrays {
    int count = 0;
    const void* positions = nullptr;
    int positionStride = 0;
    const void* normals = nullptr;
    int normalStride = 0;
    const void* colors = nullptr;
    int colorStride = 0;
    const void* boneIndices = nullptr;
    int boneIndexStride = 0;
    const void* texCoords0 = nullptr;
    int texCoord0Stride = 0;
    const void* texCoords1 = nullptr;
    int texCoord1Stride = 0;
};

// A vertex and index buffer of a back end that keeps them itself.
class VertexBuffer {
  public:
    virtual ~VertexBuffer() = default;
    int Layout() const { return layout_; }
    int VertexCount() const { return vertexCount_; }
    int PrimitiveType() const { return primitiveType_; }
    int IndexCount() const { return indexCount_; }
    void* LockVertices();
    void UnlockVertices();
    std::uint16_t* LockIndices();
    void UnlockIndices();

  protected:
    int layout_ = 6;
    int vertexCount_ = 0;
    void* vertices_ = nullptr;
    bool verticesDirty_ = false;
    int primitiveType_ = 6;
    int indexCount_ = 0;
    std::uint16_t* indices_ = nullptr;
    bool indicesDirty_ = false;
    int vertexLocks_ = 0;
    int indexLocks_ = 0;
};

// What a back end compares: one current instance and one applied instance.
struct DeviceStateBlock {
    std::array<LightRecord, kDeviceLightCount> lights{};
    // In the applied copy: each light's dirty flag.
    std::array<std::int32_t, kDeviceLightCount> lightFlags{};
    float attenuationConstant = 0.0f;
    float attenuationLinear = 0.0f;
    FogSettings fog;
    std::uint32_t renderFlags = kDefaultRenderFlags;
    TextureBlendState blend;
    // In the applied copy: the blend record's dirty flag.
    std::int32_t blendDirty = 0;
};

// A frame read back for a screenshot: bytes blue, green, red, alpha; top row first.
struct DeviceScreenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class RenderDevice {
  public:
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // --- Operations a back end overrides (the base keeps the state). ---
    // Base: when the texture is dirty, clears it and counts one upload.
    virtual void UploadDeviceTexture(DeviceTexture* texture);
    // Pushes render-state entry `entry` to the graphics interface (back ends only).
    virtual void ApplyRenderState(int entry);
    // Brings the window and graphics context up; the procedure receives the window messages the
    // device does not handle. `mode` null: a window on the desktop. False on failure.
    virtual bool Initialize(platform::app::WindowProcedure procedure, const DisplayMode* mode, int keptWord,
                            bool hidden);
    // Base: destroys every queued texture, last queued first.
    virtual void Shutdown();
    virtual bool SetDisplayMode(const DisplayMode* mode);
    virtual void SetTextureQuality(int levelsToSkip);
    virtual void SetGamma(float gamma, bool force);
    virtual void SetTextureDepthOption(int option);
    virtual platform::app::WindowHandle GetWindow() const { return nullptr; }
    // The next present captures the frame.
    virtual void RequestScreenshot();
    // The client area in screen pixels: top, left, bottom, right.
    virtual void GetClientScreenRect(float rect[4]) const;
    // Non-zero when drawing may proceed.
    virtual int BeginFrame() { return 1; }
    virtual void SetBackgroundColor(std::uint32_t argb);
    virtual void ClearTarget(bool color, bool depth);
    // Base: frame statistics, the frame meter, up to four queued texture destructions.
    virtual void PresentFrame(int finish);
    virtual void SetViewport(const DeviceViewport& viewport);
    virtual void SetProjectionMatrix(const Matrix4& matrix);
    virtual void SetViewMatrix(const Matrix4& matrix);
    virtual void SetWorldMatrix(const Matrix4& matrix);
    // The palette is the caller's and is not copied.
    virtual void SetBoneMatrices(int count, const Matrix4* matrices);
    virtual void SetTextureMatrix(int stage, const Matrix4& matrix);
    virtual void SetVertexMode(int mode);
    virtual void SetVertexLayout(int layout);
    // Base: counts the vertices.
    virtual int SetVertexArrays(const VertexArrays& arrays);
    virtual void BeginPrimitives(int type, int indexCount, const std::uint16_t* indices);
    // Base: counts the primitives of the stored batch and one draw call.
    virtual void DrawPrimitives();
    virtual void EndPrimitives() {}
    virtual void ReleaseVertexArrays() {}
    // Hands out an interleaved vertex buffer and an index buffer to fill for DrawInterleavedBatch;
    // the base counts and hands out nothing.
    virtual void DrawUserPrimitives(int vertexCount, int type, int indexCount, void** vertices,
                                    std::uint16_t** indices);
    virtual void DrawInterleavedBatch() {}
    virtual void SetLight(int index, const LightRecord& light);
    virtual void SetLightEnabled(int index, bool on);
    virtual void SetLightAttenuation(float constant, float linear);
    virtual void SetFog(const FogSettings& fog);
    virtual void SetRenderFlag(int bit, bool on);
    // Null clears the record.
    virtual void SetTextureBlendState(const TextureBlendState* state);
    virtual VertexBuffer* CreateVertexBuffer(int layout, int vertexCount, int tag, int indexCount);
    virtual void DrawVertexBuffer(VertexBuffer* /*buffer*/) {}
    virtual void DestroyVertexBuffer(VertexBuffer* /*buffer*/) {}
    virtual bool CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** out);
    virtual void DestroyDeviceTexture(DeviceTexture* texture);

    // --- Base operations. ---
    const DisplayMode& GetDisplayMode() const { return displayMode_; }
    bool IsWindowed() const { return displayMode_.width == 0; }
    float GetGamma() const { return gamma_; }
    int GetTextureQuality() const { return textureQuality_; }
    int GetTextureDepthOption() const { return textureDepthOption_; }
    const RenderCaps& GetRenderDeviceCaps() const { return caps_; }
    std::uint32_t GetBackgroundColor() const { return backgroundColor_; }
    const DeviceViewport& GetViewport() const { return viewport_; }
    const Matrix4& GetProjectionMatrix() const { return projection_; }
    const Matrix4& GetViewMatrix() const { return view_; }
    const Matrix4& GetWorldMatrix() const { return world_; }
    // Palette entry `index`; identity outside the palette.
    Matrix4 GetBoneMatrix(int index) const;
    const Matrix4& GetTextureMatrix(int stage) const;
    const LightRecord& GetLight(int index) const;
    void GetLightAttenuation(float* constant, float* linear) const;
    const FogSettings& GetFog() const { return current_.fog; }
    bool IsRenderFlagSet(int bit) const;
    std::uint32_t GetRenderFlags() const { return current_.renderFlags; }
    const TextureBlendState& GetTextureBlendState() const { return current_.blend; }
    int GetVertexMode() const { return vertexMode_; }
    int GetVertexLayout() const { return vertexLayout_; }
    int GetTexelOffsetKind() const { return texelOffsetKind_; }
    std::uint32_t GetProcessorFeatures() const { return processorFeatures_; }

    // Render-state entries: a value equal to word 0 is neither stored nor dirtied.
    void SetRenderStateValue(int entry, std::uint32_t value);
    void SetRenderStateColor(int entry, std::uint32_t argb) { SetRenderStateValue(entry, argb); }
    void SetRenderStateFloat(int entry, float value);
    // Each word compared as a float.
    void SetRenderStateFloats(int entry, const float values[3]);
    std::uint32_t GetRenderStateValue(int entry) const;
    std::uint32_t GetRenderStateColor(int entry) const { return GetRenderStateValue(entry); }
    float GetRenderStateFloat(int entry) const;
    bool IsRenderStateDirty(int entry) const;
    // Saves the entries changed from here on; returns the new depth.
    int PushRenderStates();
    // Restores every entry changed since the matching push, marking it for the next apply.
    void PopRenderStates();
    int GetRenderStateDepth() const { return static_cast<int>(markStack_.size()); }
    // Makes the next apply issue every entry.
    void InvalidateRenderStates();
    // Drawing inside another renderer's pass (a model drawn into a picture of the editor's
    // interface), which saves the graphics state before and restores it after: the cached states
    // are set aside, every state is issued afresh meanwhile, and the end puts them back, so that
    // they describe the restored state again. Not nested.
    virtual void BeginNestedDrawing();
    virtual void EndNestedDrawing();
    // Applies the dirty entries that differ from their applied values (back ends, before drawing).
    void ApplyRenderStates();

    // An empty or inverted rectangle marks the whole texture.
    void InvalidateTextureRect(DeviceTexture* texture, int x0, int y0, int x1, int y1);
    void SetTextureSource(DeviceTexture* texture, TextureFillCallback fill, void* userData);
    void GetDeviceTextureSize(const DeviceTexture* texture, int* width, int* height) const;
    DeviceTextureDesc GetDeviceTextureDesc(const DeviceTexture* texture) const { return texture->desc; }
    // Destroyed at a later present: at most four a frame, the most recently queued first.
    void QueueDeviceTextureDestroy(DeviceTexture* texture);
    std::size_t GetQueuedDestroyCount() const { return destroyQueue_.size(); }
    // The live textures, in slot order (freed slots are null).
    const std::vector<std::unique_ptr<DeviceTexture>>& GetDeviceTextures() const { return textures_; }

    // Word `stat` of the last presented frame.
    std::uint32_t GetRenderStat(int stat) const;
    const RenderStats& GetCurrentStats() const { return currentStats_; }
    FrameRateMeter& GetFrameRateMeter() { return meter_; }

    const DeviceScreenshot& GetScreenshot() const { return screenshot_; }
    bool IsScreenshotRequested() const { return screenshotRequested_; }

    // The alpha-test reference (0..255) of a blend mode 0 to 5; 0 outside.
    static std::uint32_t GetBlendAlphaRef(int blendMode);
    // True when a used stage (below min(caps word 0, 2)) is on and its texture is dirty.
    bool NeedsTextureUpload(const TextureBlendState& state) const;
    // Primitives of `indexCount` indices of a primitive type.
    static std::uint32_t PrimitiveCount(int type, int indexCount);

  protected:
    // What a back end compares against.
    DeviceStateBlock current_;
    DeviceStateBlock applied_;
    // What BeginNestedDrawing set aside.
    DeviceStateBlock nestedCurrent_;
    DeviceStateBlock nestedApplied_;
    RenderCaps caps_{};
    DisplayMode displayMode_;
    DeviceViewport viewport_;
    Matrix4 projection_;
    Matrix4 view_;
    Matrix4 world_;
    std::array<Matrix4, kTextureStageCount> textureMatrices_;
    int boneCount_ = 0;
    const Matrix4* bones_ = nullptr;
    int vertexMode_ = 0;
    int vertexLayout_ = 6;
    int batchType_ = 6;
    int batchIndexCount_ = 0;
    int textureQuality_ = 0;
    float gamma_ = 1.0f;
    int textureDepthOption_ = 0;
    std::uint32_t backgroundColor_ = 0xFF000000u;
    // 2 here; each back end sets its own (the map editor picks texture-coordinate offsets by it).
    int texelOffsetKind_ = 2;
    bool uploadInProgress_ = false;
    bool screenshotRequested_ = false;
    DeviceScreenshot screenshot_;
    RenderStats currentStats_{};

  private:
    struct RenderStateSlot {
        std::array<std::uint32_t, 3> words{};
        std::uint32_t mark = 0;
        bool dirty = false;
    };
    struct SaveRecord {
        int entry;
        std::array<std::uint32_t, 3> words;
        std::uint32_t mark;
    };

    void StoreRenderState(int entry, const std::array<std::uint32_t, 3>& words);
    void DestroyQueuedTextures(std::size_t limit);
    std::uint32_t TextureKilobytes() const;

    std::vector<SaveRecord> saveRecords_;
    std::vector<std::uint32_t> markStack_;
    std::vector<int> dirtyList_;
    std::array<RenderStateSlot, kRenderStateCount> renderStates_{};
    std::array<std::array<std::uint32_t, 3>, kRenderStateCount> appliedRenderStates_{};
    RenderStats lastStats_{};
    std::vector<std::unique_ptr<DeviceTexture>> textures_;
    std::vector<int> freeSlots_;
    std::vector<DeviceTexture*> destroyQueue_;
    std::uint32_t processorFeatures_ = 0;
    FrameRateMeter meter_;
    std::uint64_t lastPresentTicks_ = 0;
};

}  // namespace tessera
