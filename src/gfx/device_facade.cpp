/*
 * Puts free functions in front of the single current render device, which lives in one shared
 * state together with the mode list, the chosen mode and the nesting counters. CreateRenderDevice
 * builds and installs the device through the port; after that the calls look it up and forward to
 * it. Without a device, setters do nothing and getters return a fixed neutral value, so callers
 * need no check of their own. The state has no lock, and only the shutdown callback compares the
 * calling thread with the one that created the device.
 */
#include "gfx/device_facade.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "base/error_reporter.h"
#include "base/step_trace.h"
#include "gfx/device_facade_state.h"
#include "gfx/null_render_device.h"
#include "platform/objects/frame_timing.h"
#include "platform/support/errors.h"

namespace tessera {
namespace {

// Alpha is in the top byte. This is also the background colour reported when there is no device.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
// The pause between attempts while ReinitializeDevice waits for the display.
constexpr auto kReinitializeRetry = std::chrono::milliseconds(500);
// Bytes per interleaved vertex of layouts 0 to 5: position and normal, then the colour and the
// texture coordinate sets the layout has.
constexpr int kVertexSizes[] = {24, 28, 32, 36, 40, 44};

// Null when no device is installed. The state keeps ownership, so the pointer is good only until
// DeleteDevice runs.
RenderDevice* Device() {
    return GetDeviceFacadeState().device.get();
}

// Gives null for -1 as well as for an index past the list, so callers that accept -1 as "no mode"
// must test for it themselves. The pointer leads into the list and goes stale when the list is
// refilled or cleared.
const DisplayMode* ModeAt(const int index) {
    const DeviceFacadeState& state = GetDeviceFacadeState();
    if (index < 0 || index >= static_cast<int>(state.modes.size())) return nullptr;
    return &state.modes[static_cast<std::size_t>(index)];
}

std::unique_ptr<RenderDevice> MakeDevice(const int kind) {
    return RenderDevicePort::Get().CreateDevice(kind);
}

// The listener is removed first, even when no device exists, so a fatal error reported during
// shutdown does not come back here through it. Shutdown runs while the state still holds the
// device, so facade calls made from within it still find one.
void DeleteDevice() {
    DeviceFacadeState& state = GetDeviceFacadeState();
    platform::support::RemoveErrorListener(DeviceShutdownCallback);
    if (!state.device) return;
    state.device->Shutdown();
    state.device.reset();
}

}  // namespace

// Gives the null device whatever the kind, which makes it the fallback for factories that set no
// function of their own.
std::unique_ptr<RenderDevice> RenderDeviceMaker::CreateDevice(int /*kind*/) const {
    return std::make_unique<NullRenderDevice>();
}

// The qualified call goes straight to the base version; a plain call would recurse into this one.
std::unique_ptr<RenderDevice> RenderDeviceFactories::CreateDevice(const int kind) const {
    return createDevice_ != nullptr ? createDevice_(kind) : RenderDeviceMaker::CreateDevice(kind);
}

// Null tells the caller that no adapter runtime is available, which is the case too when no loader
// was set.
std::unique_ptr<platform::d3d8::Direct3D> RenderDeviceFactories::LoadAdapterRuntime(
    const std::uint32_t sdkVersion) const {
    return loadAdapterRuntime_ ? loadAdapterRuntime_(sdkVersion) : nullptr;
}

// The one instance behind all the functions here, built on the first call.
DeviceFacadeState& GetDeviceFacadeState() {
    static DeviceFacadeState state;
    return state;
}

// The kind and the mode index are checked before the old device is deleted, so a call with bad
// arguments leaves a running device alone. Index -1 is valid and initializes the device without a
// mode. The returned pointer is borrowed: the state owns the device.
RenderDevice* CreateRenderDevice(const int kind, const platform::app::WindowProcedure procedure,
                                 const int modeIndex, const int keptWord, const int hidden) {
    TraceStep("CreateRenderDevice");
    DeviceFacadeState& state = GetDeviceFacadeState();
    if (kind != kDeviceOpenGl && kind != kDeviceDirect3D8) return nullptr;
    const DisplayMode* const mode = ModeAt(modeIndex);
    if (modeIndex != -1 && mode == nullptr) return nullptr;
    // One device at a time.
    DeleteDevice();
    state.currentMode = modeIndex;
    state.kind = kind;
    std::unique_ptr<RenderDevice> device = MakeDevice(kind);
    if (!device) return nullptr;
    // The mode is copied: the list may be refilled while the device lives.
    const DisplayMode chosen = mode != nullptr ? *mode : DisplayMode{};
    // On failure the local pointer destroys the new device. It was never installed, so the
    // generation stays as it was and no listener is added, but the previous device is already
    // gone.
    if (!device->Initialize(procedure, mode != nullptr ? &chosen : nullptr, keptWord, hidden != 0))
        return nullptr;
    // Must come before the background and present calls below, which look the device up in the
    // state and would do nothing without it.
    state.device = std::move(device);
    // DeviceShutdownCallback compares against this thread before it touches the device.
    state.owner = std::this_thread::get_id();
    // Counts successful creations, so anything that recorded the number can tell that it belongs
    // to an earlier device.
    ++state.generation;
    platform::support::AddErrorListener(DeviceShutdownCallback);
    SetBackgroundColor(kOpaqueBlack);
    // Both buffers start black.
    PresentFrame(1);
    PresentFrame(1);
    // Kept for ReinitializeDevice, which passes both to the device again.
    state.procedure = procedure;
    state.keptWord = keptWord;
    ConfineCursorToWindow(true);
    return state.device.get();
}

// Returns 1 on every path, whether or not it deleted the device. Only the two fatal codes lead to
// a shutdown; other reports pass through.
int DeviceShutdownCallback(const std::uint32_t code, std::uintptr_t /*value1*/, std::uintptr_t /*value2*/,
                           std::uintptr_t /*value3*/, std::uintptr_t /*value4*/) {
    DeviceFacadeState& state = GetDeviceFacadeState();
    if (code != kFatalErrorCodeA && code != kFatalErrorCodeB) return 1;
    // The device and its window belong to their thread: a report from elsewhere leaves them.
    if (!state.device || state.owner != std::this_thread::get_id()) return 1;
    // The cursor is released while the device and its window still exist.
    ConfineCursorToWindow(false);
    DeleteDevice();
    return 1;
}

// A zero flag makes the call do nothing. Otherwise the device goes together with the mode list, so
// the list has to be filled again before a mode can be chosen by index.
void DestroyRenderDevice(const int flag) {
    if (flag == 0) return;
    TraceStep("DestroyRenderDevice");
    DeviceFacadeState& state = GetDeviceFacadeState();
    ConfineCursorToWindow(false);
    DeleteDevice();
    state.modes.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory back.
    state.modes.shrink_to_fit();
    // No index is valid for the emptied list, so the choice returns to "no mode".
    state.currentMode = -1;
    state.kind = kDeviceNone;
}

RenderDevice* GetRenderDevice() {
    return Device();
}

std::uint32_t GetDeviceGeneration() {
    return GetDeviceFacadeState().generation;
}

// Unlike DestroyRenderDevice, this keeps the device object, its listener and the stored settings,
// so ReinitializeDevice can start the same device again.
void ShutdownRenderDevice() {
    ConfineCursorToWindow(false);
    if (RenderDevice* const device = Device()) device->Shutdown();
}

// Starts the existing device again with the stored procedure, word and mode, and never hidden. The
// generation does not change, because the device object is the same one. With a mode chosen, the
// call blocks its thread until initialization succeeds; without one it tries once.
void ReinitializeDevice() {
    DeviceFacadeState& state = GetDeviceFacadeState();
    RenderDevice* const device = Device();
    if (device == nullptr) return;
    if (state.currentMode == -1) {
        device->Initialize(state.procedure, nullptr, state.keptWord, false);
    } else {
        // The display may be busy for a while (another program holds it): wait until it is back.
        for (;;) {
            // Looked up again on each attempt, so a list refilled during the wait is not read
            // through an old pointer.
            const DisplayMode* const mode = ModeAt(state.currentMode);
            if (device->Initialize(state.procedure, mode, state.keptWord, false)) break;
            std::this_thread::sleep_for(kReinitializeRetry);
        }
    }
    platform::objects::FrameTimingMark(0);
    // The background returns to black here, whatever colour was set before.
    SetBackgroundColor(kOpaqueBlack);
    ConfineCursorToWindow(true);
}

// Index -1 passes a null mode to the device. Any other index must be in the list, and a bad one is
// refused before the cursor or the device is touched.
bool SetDisplayMode(const int index) {
    DeviceFacadeState& state = GetDeviceFacadeState();
    RenderDevice* const device = Device();
    if (device == nullptr) return false;
    const DisplayMode* const mode = ModeAt(index);
    if (index != -1 && mode == nullptr) return false;
    // The cursor is free during the switch and confined again afterwards, even when the switch
    // failed.
    ConfineCursorToWindow(false);
    const bool switched = device->SetDisplayMode(mode);
    // Stored only on success, so ReinitializeDevice goes back to the last mode that worked.
    if (switched) state.currentMode = index;
    ConfineCursorToWindow(true);
    return switched;
}

int GetDisplayModeIndex() {
    return GetDeviceFacadeState().currentMode;
}

int GetDeviceKind() {
    return GetDeviceFacadeState().kind;
}

int BeginFrame() {
    RenderDevice* const device = Device();
    if (device == nullptr) return 0;
    const int result = device->BeginFrame();
    // The cursor follows the result: a frame that could not begin, with result 0, sets it free,
    // and the next one that begins confines it again.
    ConfineCursorToWindow(result != 0);
    return result;
}

void PresentFrame(const int finish) {
    RenderDevice* const device = Device();
    if (device == nullptr) return;
    device->PresentFrame(finish);
    // Marked only after a real present; without a device no frame is recorded.
    platform::objects::FrameTimingMark(1);
}

void SetBackgroundColor(const std::uint32_t argb) {
    // The value goes to the device alone. A colour set while there is none is dropped, not saved
    // for the next device, and the same holds for the other setters below.
    if (RenderDevice* const device = Device()) device->SetBackgroundColor(argb);
}

void ClearTarget(const bool color, const bool depth) {
    if (RenderDevice* const device = Device()) device->ClearTarget(color, depth);
}

void RequestScreenshot() {
    if (RenderDevice* const device = Device()) device->RequestScreenshot();
}

// The result refers to the device's own screenshot, so it should not be kept past the device's
// deletion. Null means there is no device.
const DeviceScreenshot* GetScreenshot() {
    const RenderDevice* const device = Device();
    return device != nullptr ? &device->GetScreenshot() : nullptr;
}

void GetClientScreenRect(float rect[4]) {
    if (const RenderDevice* const device = Device()) {
        device->GetClientScreenRect(rect);
        return;
    }
    // All four values are written in either case, so the caller never reads an unset rectangle.
    std::fill(rect, rect + 4, 0.0f);
}

platform::app::WindowHandle GetDeviceWindow() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetWindow() : nullptr;
}

void SetTextureQuality(const int levelsToSkip) {
    if (RenderDevice* const device = Device()) device->SetTextureQuality(levelsToSkip);
}

int GetTextureQuality() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetTextureQuality() : 0;
}

void SetTextureDepthOption(const int option) {
    if (RenderDevice* const device = Device()) device->SetTextureDepthOption(option);
}

int GetTextureDepthOption() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetTextureDepthOption() : 0;
}

void SetGamma(const float gamma) {
    if (RenderDevice* const device = Device()) device->SetGamma(gamma, false);
}

float GetGamma() {
    const RenderDevice* const device = Device();
    // Gamma 1 leaves colours unchanged, which makes it the neutral answer.
    return device != nullptr ? device->GetGamma() : 1.0f;
}

void SetViewport(const float left, const float right, const float top, const float bottom, const float nearZ,
                 const float farZ) {
    if (RenderDevice* const device = Device()) device->SetViewport({left, right, top, bottom, nearZ, farZ});
}

DeviceViewport GetViewport() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetViewport() : DeviceViewport{};
}

void SetProjectionMatrix(const Matrix4& matrix) {
    if (RenderDevice* const device = Device()) device->SetProjectionMatrix(matrix);
}

void SetViewMatrix(const Matrix4& matrix) {
    if (RenderDevice* const device = Device()) device->SetViewMatrix(matrix);
}

void SetWorldMatrix(const Matrix4& matrix) {
    if (RenderDevice* const device = Device()) device->SetWorldMatrix(matrix);
}

Matrix4 GetProjectionMatrix() {
    const RenderDevice* const device = Device();
    // The matrix getters fall back to identity, so products built from them stay usable without a
    // device.
    return device != nullptr ? device->GetProjectionMatrix() : Matrix4::Identity();
}

Matrix4 GetViewMatrix() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetViewMatrix() : Matrix4::Identity();
}

Matrix4 GetWorldMatrix() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetWorldMatrix() : Matrix4::Identity();
}

// Multiplies view by projection, in that order; swapping the arguments would give a different
// matrix. Without a device both factors are identity, and so is the product.
Matrix4 GetViewProjectionMatrix() {
    Matrix4 product;
    MultiplyMatrix4(GetViewMatrix(), GetProjectionMatrix(), product);
    return product;
}

void SetBoneMatrices(const int count, const Matrix4* const matrices) {
    if (RenderDevice* const device = Device()) device->SetBoneMatrices(count, matrices);
}

Matrix4 GetBoneMatrix(const int index) {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetBoneMatrix(index) : Matrix4::Identity();
}

void SetTextureMatrix(const int stage, const Matrix4& matrix) {
    if (RenderDevice* const device = Device()) device->SetTextureMatrix(stage, matrix);
}

Matrix4 GetTextureMatrix(const int stage) {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetTextureMatrix(stage) : Matrix4::Identity();
}

void SetLight(const int index, const LightRecord& light) {
    if (RenderDevice* const device = Device()) device->SetLight(index, light);
}

LightRecord GetLight(const int index) {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetLight(index) : LightRecord{};
}

void SetLightEnabled(const int index, const bool on) {
    if (RenderDevice* const device = Device()) device->SetLightEnabled(index, on);
}

void SetLightAttenuation(const float constant, const float linear) {
    TraceStep("SetLightAttenuation");
    if (RenderDevice* const device = Device()) device->SetLightAttenuation(constant, linear);
}

void GetLightAttenuation(float* const constant, float* const linear) {
    if (const RenderDevice* const device = Device()) {
        device->GetLightAttenuation(constant, linear);
        return;
    }
    // Null outputs are skipped here; with a device, both pointers are handed on as they are.
    if (constant != nullptr) *constant = 0.0f;
    if (linear != nullptr) *linear = 0.0f;
}

void SetFog(const int mode, const float start, const float end, const float density,
            const std::uint32_t argb) {
    TraceStep("SetFog");
    // The braces fill the settings by position, so this order has to match the fields of
    // FogSettings.
    if (RenderDevice* const device = Device()) device->SetFog({mode, start, end, density, argb});
}

FogSettings GetFog() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetFog() : FogSettings{};
}

void SetRenderFlag(const int bit, const bool on) {
    if (RenderDevice* const device = Device()) device->SetRenderFlag(bit, on);
}

bool IsRenderFlagSet(const int bit) {
    const RenderDevice* const device = Device();
    return device != nullptr && device->IsRenderFlagSet(bit);
}

void SetTextureBlendState(const TextureBlendState* const state) {
    if (RenderDevice* const device = Device()) device->SetTextureBlendState(state);
}

TextureBlendState GetTextureBlendState() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetTextureBlendState() : TextureBlendState{};
}

void SetRenderStateValue(const int entry, const std::uint32_t value) {
    if (RenderDevice* const device = Device()) device->SetRenderStateValue(entry, value);
}

void SetRenderStateColor(const int entry, const std::uint32_t argb) {
    if (RenderDevice* const device = Device()) device->SetRenderStateColor(entry, argb);
}

void SetRenderStateFloat(const int entry, const float value) {
    if (RenderDevice* const device = Device()) device->SetRenderStateFloat(entry, value);
}

std::uint32_t GetRenderStateValue(const int entry) {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetRenderStateValue(entry) : 0;
}

std::uint32_t GetRenderStateColor(const int entry) {
    // Colours are read as plain 32-bit values, with no conversion on the way out.
    return GetRenderStateValue(entry);
}

float GetRenderStateFloat(const int entry) {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetRenderStateFloat(entry) : 0.0f;
}

// Returns the device's own result, or 0 without a device. Each push should be matched by a
// PopRenderStates.
int PushRenderStates() {
    RenderDevice* const device = Device();
    return device != nullptr ? device->PushRenderStates() : 0;
}

void PopRenderStates() {
    if (RenderDevice* const device = Device()) device->PopRenderStates();
}

std::uint32_t GetBackgroundColor() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetBackgroundColor() : kOpaqueBlack;
}

// Works from the table alone and needs no device. Layout 3, for example, takes 24 bytes for
// position and normal, 4 for the colour and 8 for one texture coordinate set, 36 in all. A layout
// outside 0 to 5 gives 0, so check the result before dividing by it.
int GetVertexSize(const int layout) {
    if (layout < 0 || layout >= static_cast<int>(std::size(kVertexSizes))) return 0;
    return kVertexSizes[layout];
}

void SetVertexMode(const int mode) {
    if (RenderDevice* const device = Device()) device->SetVertexMode(mode);
}

void SetVertexLayout(const int layout) {
    if (RenderDevice* const device = Device()) device->SetVertexLayout(layout);
}

// Gathers the separate pointers and strides into one record for the device. Each call must be
// paired with ReleaseVertexArrays, including a call that returned 0.
int SetVertexArrays(const int count, const void* const positions, const int positionStride,
                    const void* const normals, const int normalStride, const void* const colors,
                    const int colorStride, const void* const boneIndices, const int boneIndexStride,
                    const void* const texCoords0, const int texCoord0Stride, const void* const texCoords1,
                    const int texCoord1Stride) {
    // Counted before the device check, as ReleaseVertexArrays also counts down without a device;
    // otherwise the pair would leave the counter at -1.
    ++GetDeviceFacadeState().vertexArrayNesting;
    RenderDevice* const device = Device();
    if (device == nullptr) return 0;
    // An absent array gets stride 0 whatever the caller passed: null normals with a stride of 12
    // are recorded as null and 0.
    const auto stride = [](const void* const pointer, const int value) {
        return pointer != nullptr ? value : 0;
    };
    VertexArrays arrays;
    arrays.count = count;
    arrays.positions = positions;
    arrays.positionStride = stride(positions, positionStride);
    arrays.normals = normals;
    arrays.normalStride = stride(normals, normalStride);
    arrays.colors = colors;
    arrays.colorStride = stride(colors, colorStride);
    arrays.boneIndices = boneIndices;
    arrays.boneIndexStride = stride(boneIndices, boneIndexStride);
    arrays.texCoords0 = texCoords0;
    arrays.texCoord0Stride = stride(texCoords0, texCoord0Stride);
    arrays.texCoords1 = texCoords1;
    arrays.texCoord1Stride = stride(texCoords1, texCoord1Stride);
    return device->SetVertexArrays(arrays);
}

void ReleaseVertexArrays() {
    --GetDeviceFacadeState().vertexArrayNesting;
    if (RenderDevice* const device = Device()) device->ReleaseVertexArrays();
}

// Opens a batch that DrawPrimitives draws and EndPrimitives closes. The nesting rises even without
// a device, to stay in step with EndPrimitives.
void BeginPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) {
    ++GetDeviceFacadeState().batchNesting;
    if (RenderDevice* const device = Device()) device->BeginPrimitives(type, indexCount, indices);
}

void DrawPrimitives() {
    if (RenderDevice* const device = Device()) device->DrawPrimitives();
}

void EndPrimitives() {
    --GetDeviceFacadeState().batchNesting;
    if (RenderDevice* const device = Device()) device->EndPrimitives();
}

// One whole batch in a single call: the nesting goes up by one and is back at its old value on
// return.
void DrawIndexedPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) {
    BeginPrimitives(type, indexCount, indices);
    DrawPrimitives();
    EndPrimitives();
}

void DrawUserPrimitives(const int vertexCount, const int type, const int indexCount, void** const vertices,
                        std::uint16_t** const indices) {
    if (RenderDevice* const device = Device()) {
        device->DrawUserPrimitives(vertexCount, type, indexCount, vertices, indices);
        return;
    }
    // The outputs are cleared so that a caller can test them before writing vertices or indices.
    if (vertices != nullptr) *vertices = nullptr;
    if (indices != nullptr) *indices = nullptr;
}

void DrawInterleavedBatch() {
    if (RenderDevice* const device = Device()) device->DrawInterleavedBatch();
}

VertexBuffer* CreateVertexBuffer(const int layout, const int vertexCount, const int tag,
                                 const int indexCount) {
    RenderDevice* const device = Device();
    // Null without a device, so the result needs a check before it is filled.
    return device != nullptr ? device->CreateVertexBuffer(layout, vertexCount, tag, indexCount) : nullptr;
}

void DrawVertexBuffer(VertexBuffer* const buffer) {
    if (RenderDevice* const device = Device()) device->DrawVertexBuffer(buffer);
}

void DestroyVertexBuffer(VertexBuffer* const buffer) {
    if (RenderDevice* const device = Device()) device->DestroyVertexBuffer(buffer);
}

// The number of SetVertexArrays calls not yet released; it reads 0 when the pairs balance and goes
// negative after an extra release.
int GetVertexArrayNesting() {
    return GetDeviceFacadeState().vertexArrayNesting;
}

int GetBatchNesting() {
    return GetDeviceFacadeState().batchNesting;
}

bool CreateDeviceTexture(const int width, const int height, const int format, const std::uint32_t flags,
                         void* const userData, const TextureFillCallback fill, DeviceTexture** const out) {
    // Packs the arguments into a descriptor and leaves the work to the overload below.
    return CreateDeviceTexture(DeviceTextureDesc{width, height, format, flags, userData, fill}, out);
}

bool CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** const out) {
    // Cleared before anything can fail, so without a device the caller gets null and not an old
    // pointer.
    if (out != nullptr) *out = nullptr;
    RenderDevice* const device = Device();
    return device != nullptr && device->CreateDeviceTexture(desc, out);
}

void DestroyDeviceTexture(DeviceTexture* const texture) {
    if (RenderDevice* const device = Device()) device->DestroyDeviceTexture(texture);
}

void QueueDeviceTextureDestroy(DeviceTexture* const texture) {
    if (RenderDevice* const device = Device()) device->QueueDeviceTextureDestroy(texture);
}

void InvalidateTextureRect(DeviceTexture* const texture, const int x0, const int y0, const int x1,
                           const int y1) {
    if (RenderDevice* const device = Device()) device->InvalidateTextureRect(texture, x0, y0, x1, y1);
}

// The callback comes before its user data here, while CreateDeviceTexture takes them the other way
// round.
void SetTextureSource(DeviceTexture* const texture, const TextureFillCallback fill, void* const userData) {
    if (RenderDevice* const device = Device()) device->SetTextureSource(texture, fill, userData);
}

void GetDeviceTextureSize(const DeviceTexture* const texture, int* const width, int* const height) {
    if (const RenderDevice* const device = Device()) {
        device->GetDeviceTextureSize(texture, width, height);
        return;
    }
    if (width != nullptr) *width = 0;
    if (height != nullptr) *height = 0;
}

// Read from the texture itself and not through the device, so the texture must still be alive.
// Null gives a default descriptor.
DeviceTextureDesc GetDeviceTextureDesc(const DeviceTexture* const texture) {
    return texture != nullptr ? texture->desc : DeviceTextureDesc{};
}

std::uint32_t GetRenderStat(const int stat) {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetRenderStat(stat) : 0;
}

RenderCaps GetRenderDeviceCaps() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetRenderDeviceCaps() : RenderCaps{};
}

int GetTexelOffsetKind() {
    const RenderDevice* const device = Device();
    return device != nullptr ? device->GetTexelOffsetKind() : 2;
}

// Returns the facade to its starting state, except for the generation. The device has to be
// deleted first: replacing the state would destroy it without Shutdown and leave the error
// listener registered.
void ResetDeviceFacade() {
    DeleteDevice();
    // Saved here because the assignment below sets the whole state back to its defaults.
    const std::uint32_t generation = GetDeviceFacadeState().generation;
    GetDeviceFacadeState() = DeviceFacadeState{};
    // Never reused, so a texture made before the reset is never taken for one of the next device.
    GetDeviceFacadeState().generation = generation;
    // Comes last, so the old device has finished shutting down before the port is taken back.
    RenderDevicePort::TakeBack();
}

}  // namespace tessera
