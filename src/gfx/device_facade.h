#pragma once
// The device facade: the free functions through which the rest of the program reaches the one
// rendering device. It owns the device, creates it by kind, shuts it down and brings it back,
// keeps the display-mode list and the current mode, and confines the cursor to the device
// window in full-screen modes. Every other function forwards to the device (render_device.h);
// without a device they do nothing and answer neutral values. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/port.h"
#include "gfx/render_device.h"
#include "platform/d3d8/d3d8_api.h"

namespace tessera {

enum DeviceKindValue : int { kDeviceNone = 2 };

// Makes the device object of a kind (0 OpenGL, 1 the Direct3D-8-shaped device); null refuses.
using RenderDeviceFactory = std::unique_ptr<RenderDevice> (*)(int kind);

// The platform's devices, installed by the entry at start-up. At the defaults every kind gets
// the null device, which keeps state and draws nothing; without the runtime of the
// Direct3D-8-shaped device (or where it does not load) kind 1 lists the desktop's modes, as the
// device that then serves it does.
class RenderDeviceMaker {
  public:
    virtual ~RenderDeviceMaker() = default;
    // The device object of a kind; null refuses.
    virtual std::unique_ptr<RenderDevice> CreateDevice(int kind) const;
    // The runtime that the mode list and adapter ids are read from; null without one.
    virtual std::unique_ptr<platform::d3d8::Direct3D> LoadAdapterRuntime(std::uint32_t /*sdkVersion*/) const {
        return nullptr;
    }
};
// The maker of a device factory and, when given, a runtime loader.
class RenderDeviceFactories final : public RenderDeviceMaker {
  public:
    explicit RenderDeviceFactories(RenderDeviceFactory createDevice,
                                   platform::d3d8::RuntimeLoader loadAdapterRuntime = nullptr)
        : createDevice_(createDevice), loadAdapterRuntime_(std::move(loadAdapterRuntime)) {}
    std::unique_ptr<RenderDevice> CreateDevice(int kind) const override;
    std::unique_ptr<platform::d3d8::Direct3D> LoadAdapterRuntime(std::uint32_t sdkVersion) const override;

  private:
    RenderDeviceFactory createDevice_;
    platform::d3d8::RuntimeLoader loadAdapterRuntime_;
};
using RenderDevicePort = Port<const RenderDeviceMaker>;

// --- Creation and lifetime. ---
// `modeIndex` indexes the mode list (-1: a window on the desktop). On success the device is
// cleared to black and presented twice, and the cursor is confined; on failure nothing is left.
RenderDevice* CreateRenderDevice(int kind, platform::app::WindowProcedure procedure, int modeIndex,
                                 int keptWord, int hidden);
// Releases everything when the flag is non-zero: the device, the mode list, the current index
// (-1) and the kind (none).
void DestroyRenderDevice(int flag = 1);
RenderDevice* GetRenderDevice();
// Raised with every device made: a device texture kept from an older generation is gone.
std::uint32_t GetDeviceGeneration();
// Installed with the support library's error callbacks while a device exists: the two fatal
// codes release the cursor and delete the device, so the desktop is usable for the error
// report. Always answers 1.
int DeviceShutdownCallback(std::uint32_t code, std::uintptr_t value1, std::uintptr_t value2,
                           std::uintptr_t value3, std::uintptr_t value4);
// Shuts the device down without deleting it; ReinitializeDevice brings it back with the kept
// arguments, retrying every 500 ms until it succeeds.
void ShutdownRenderDevice();
void ReinitializeDevice();
// Switches to mode `index` of the list, -1 for a window on the desktop; the device's answer.
bool SetDisplayMode(int index);
int GetDisplayModeIndex();
int GetDeviceKind();

// --- Display modes and the cursor. ---
// The list for a device kind (enumerated once per kind), or null when it is empty or the kind
// is neither 0 nor 1.
const std::vector<DisplayMode>* EnumerateDisplayModes(int kind);
// 16-bit vendor and device ids (0xFFFF first); non-zero only when they were read.
int GetGraphicsAdapterIds(int kind, std::uint16_t* vendorId, std::uint16_t* deviceId);
// In full-screen modes keeps the cursor 2 pixels inside the device window's client area; false
// releases it. A windowed start never clips.
void ConfineCursorToWindow(bool on);

// --- Frames. ---
// 0 without a device; else the device's answer, which also confines (or releases) the cursor.
int BeginFrame();
void PresentFrame(int finish);
void SetBackgroundColor(std::uint32_t argb);
void ClearTarget(bool color, bool depth);
void RequestScreenshot();
const DeviceScreenshot* GetScreenshot();
void GetClientScreenRect(float rect[4]);
platform::app::WindowHandle GetDeviceWindow();

// --- Options. ---
void SetTextureQuality(int levelsToSkip);
int GetTextureQuality();
void SetTextureDepthOption(int option);
int GetTextureDepthOption();
void SetGamma(float gamma);
float GetGamma();

// --- Transforms and the viewport. ---
void SetViewport(float left, float right, float top, float bottom, float nearZ, float farZ);
DeviceViewport GetViewport();
void SetProjectionMatrix(const Matrix4& matrix);
void SetViewMatrix(const Matrix4& matrix);
void SetWorldMatrix(const Matrix4& matrix);
Matrix4 GetProjectionMatrix();
Matrix4 GetViewMatrix();
Matrix4 GetWorldMatrix();
// View x projection.
Matrix4 GetViewProjectionMatrix();
void SetBoneMatrices(int count, const Matrix4* matrices);
Matrix4 GetBoneMatrix(int index);
void SetTextureMatrix(int stage, const Matrix4& matrix);
Matrix4 GetTextureMatrix(int stage);

// --- Lights, fog, flags, blending, render states. ---
void SetLight(int index, const LightRecord& light);
LightRecord GetLight(int index);
void SetLightEnabled(int index, bool on);
void SetLightAttenuation(float constant, float linear);
void GetLightAttenuation(float* constant, float* linear);
void SetFog(int mode, float start, float end, float density, std::uint32_t argb);
FogSettings GetFog();
void SetRenderFlag(int bit, bool on);
bool IsRenderFlagSet(int bit);
void SetTextureBlendState(const TextureBlendState* state);
TextureBlendState GetTextureBlendState();
void SetRenderStateValue(int entry, std::uint32_t value);
void SetRenderStateColor(int entry, std::uint32_t argb);
void SetRenderStateFloat(int entry, float value);
std::uint32_t GetRenderStateValue(int entry);
std::uint32_t GetRenderStateColor(int entry);
float GetRenderStateFloat(int entry);
int PushRenderStates();
void PopRenderStates();
std::uint32_t GetBackgroundColor();

// --- Vertices and drawing. ---
// Bytes per interleaved vertex of a layout (0 to 5); 0 for any other.
int GetVertexSize(int layout);
void SetVertexMode(int mode);
void SetVertexLayout(int layout);
// A null pointer forces its stride to 0.
int SetVertexArrays(int count, const void* positions, int positionStride, const void* normals,
                    int normalStride, const void* colors, int colorStride, const void* boneIndices,
                    int boneIndexStride, const void* texCoords0, int texCoord0Stride, const void* texCoords1,
                    int texCoord1Stride);
void ReleaseVertexArrays();
void BeginPrimitives(int type, int indexCount, const std::uint16_t* indices);
void DrawPrimitives();
void EndPrimitives();
// BeginPrimitives, DrawPrimitives, EndPrimitives.
void DrawIndexedPrimitives(int type, int indexCount, const std::uint16_t* indices);
void DrawUserPrimitives(int vertexCount, int type, int indexCount, void** vertices, std::uint16_t** indices);
void DrawInterleavedBatch();
VertexBuffer* CreateVertexBuffer(int layout, int vertexCount, int tag, int indexCount);
void DrawVertexBuffer(VertexBuffer* buffer);
void DestroyVertexBuffer(VertexBuffer* buffer);
// Nesting of SetVertexArrays / ReleaseVertexArrays and BeginPrimitives / EndPrimitives.
int GetVertexArrayNesting();
int GetBatchNesting();

// --- Textures. ---
// The out texture is null first; false (and null) without a device or when the device refuses.
bool CreateDeviceTexture(int width, int height, int format, std::uint32_t flags, void* userData,
                         TextureFillCallback fill, DeviceTexture** out);
bool CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** out);
void DestroyDeviceTexture(DeviceTexture* texture);
void QueueDeviceTextureDestroy(DeviceTexture* texture);
void InvalidateTextureRect(DeviceTexture* texture, int x0, int y0, int x1, int y1);
void SetTextureSource(DeviceTexture* texture, TextureFillCallback fill, void* userData);
void GetDeviceTextureSize(const DeviceTexture* texture, int* width, int* height);
DeviceTextureDesc GetDeviceTextureDesc(const DeviceTexture* texture);

// --- Statistics and capabilities. ---
std::uint32_t GetRenderStat(int stat);
RenderCaps GetRenderDeviceCaps();
// 0 OpenGL, 1 the Direct3D-8-shaped device; 2 from the base (map-editor texture offsets).
int GetTexelOffsetKind();

// Forgets the device and every facade state and takes the device port back (tests).
void ResetDeviceFacade();

}  // namespace tessera
