// The null render device: one display mode, no window, no drawing. It keeps what it is told so
// that start-up can be followed and tested until a real back end replaces it.
#include <algorithm>
#include <memory>
#include <mutex>

#include "base/fixed_names.h"
#include "base/step_trace.h"
#include "gfx/render_device.h"
#include "platform/app/font_files.h"

namespace tessera {

// Holds just the kind and mode it was created with. What the setters change lives in
// NullDevice::state, so settings can be made before a device exists and outlast its destruction.
class RenderDevice {
  public:
    RenderDevice(const int kind, const int modeIndex) : kind_(kind), modeIndex_(modeIndex) {}
    int kind() const { return kind_; }
    int modeIndex() const { return modeIndex_; }

  private:
    int kind_;
    int modeIndex_;
};

namespace {

// Counts a terminating zero, so at most 259 characters of text are kept.
constexpr std::size_t kLayerTextSize = 260;
constexpr std::size_t kPathSize = 260;

const std::vector<DisplayMode>& BuiltInModes() {
    static const std::vector<DisplayMode> modes = {
        DisplayMode{
            .adapter = 0, .modeIndex = 0, .width = 800, .height = 600, .bitsPerPixel = 32, .refreshHz = 60},
    };
    return modes;
}

// The error reporter releases the cursor from any thread, so the state is locked.
struct NullDevice {
    std::mutex mutex;
    NullDeviceState state;
    std::unique_ptr<RenderDevice> device;
    // Borrowed, not owned; null selects the built-in list.
    const std::vector<DisplayMode>* modes = nullptr;
    bool createFails = false;
};

// Built on first use, so it is ready even for a call made during static initialisation.
NullDevice& Device() {
    static NullDevice device;
    return device;
}

}  // namespace

// The caller reads the list after the lock is released, so a list set through SetNullDeviceModes
// must not be changed or freed meanwhile. The built-in list lives as long as the program.
const std::vector<DisplayMode>* EnumerateDisplayModes(const int kind) {
    if (kind != kDeviceOpenGl && kind != kDeviceDirect3D8) return nullptr;
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    return d.modes != nullptr ? d.modes : &BuiltInModes();
}

RenderDevice* CreateRenderDevice(const int kind, platform::app::WindowProcedure /*windowProcedure*/,
                                 const int modeIndex, const int windowFlag, int /*reserved*/) {
    TraceStep("CreateRenderDevice");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    if (d.createFails || (kind != kDeviceOpenGl && kind != kDeviceDirect3D8)) return nullptr;
    const std::vector<DisplayMode>& modes = d.modes != nullptr ? *d.modes : BuiltInModes();
    // The size is cast to int because a comparison as unsigned would turn -1 into a huge number
    // and refuse it. With the single built-in mode, -1 and 0 are accepted while 1 and -2 are
    // refused.
    if (modeIndex >= static_cast<int>(modes.size()) || modeIndex < -1) return nullptr;
    // Replaces any earlier device, so a pointer to that one is dead from here on. The refusals
    // above return before this point and leave the earlier device in place.
    d.device = std::make_unique<RenderDevice>(kind, modeIndex);
    d.state.exists = true;
    d.state.kind = kind;
    d.state.modeIndex = modeIndex;
    d.state.windowFlag = windowFlag;
    return d.device.get();
}

// Clears just the exists flag in the state; the kind, mode and settings of the last device stay
// readable afterwards.
void DestroyRenderDevice() {
    TraceStep("DestroyRenderDevice");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.device.reset();
    d.state.exists = false;
}

// The pointer is not owned by the caller and holds until the device is destroyed, replaced or
// reset; the lock covers the lookup, not the later use.
RenderDevice* GetRenderDevice() {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    return d.device.get();
}

platform::app::WindowHandle GetDeviceWindow() {
    return nullptr;
}

void SetFog(const int mode, const float a, const float b, const float c, const std::uint32_t argb) {
    TraceStep("SetFog");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.fogMode = mode;
    d.state.fog[0] = a;
    d.state.fog[1] = b;
    d.state.fog[2] = c;
    d.state.fogColor = argb;
}

// One value is kept for all indices, so the last call wins whichever index it names.
void SetLightParameter(int /*index*/, const float value) {
    TraceStep("SetLightParameter");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.lightParameter = value;
}

void SetGamma(const float gamma) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.gamma = gamma;
}

void SetTextureQuality(const int levelsToSkip) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.textureQuality = levelsToSkip;
}

void SetTextureDepthOption(const int option) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    // Stored as 0 or 1, so an option of 5 reads back as 1.
    d.state.textureDepthOption = option != 0 ? 1 : 0;
}

bool IsTextureDepthHigh() {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    return d.state.textureDepthOption != 0;
}

void SetLightCount(const int count) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    // Keeps the count within 1 to 8: 0 and negative values give 1, 7 stays 7, and 8 or more give
    // 8.
    d.state.lightCount = count > 7 ? 8 : std::max(count, 1);
}

int GetLightCount() {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    return d.state.lightCount;
}

bool SetDefaultFont(const int slot, const char* const fontPath) {
    TraceStep("SetDefaultFont");
    // The slot indexes a two-element array, so anything else is turned away before the state is
    // touched.
    if (slot != 0 && slot != 1) return false;
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.defaultFonts[slot] = fontPath != nullptr ? fontPath : "";
    return true;
}

// The font file is looked up before the lock is taken, so the mutex is not held during that work.
// Both slots get the same path, replacing whatever SetDefaultFont stored.
void CreateDefaultFonts() {
    TraceStep("CreateDefaultFonts");
    char path[kPathSize] = {};
    platform::app::ResolveFontFile(fixed_names::kDefaultFontFile, path, sizeof path);
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.defaultFonts[0] = path;
    d.state.defaultFonts[1] = path;
}

void ReleaseDefaultFonts() {
    TraceStep("ReleaseDefaultFonts");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.defaultFonts[0].clear();
    d.state.defaultFonts[1].clear();
}

void StoreLayerDefinitionText(const char* const text) {
    TraceStep("StoreLayerDefinitionText");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    const std::string_view view = text != nullptr ? text : "";
    // Copies the text, so the caller's buffer may go away; null is stored as an empty string.
    d.state.layerDefinitionText = std::string(view.substr(0, kLayerTextSize - 1));
}

void SetScreenLayerOption(const int value) {
    TraceStep("SetScreenLayerOption");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.screenLayerOption = value;
}

void ConfineCursorToWindow(const bool confine) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.cursorConfined = confine;
    // Counts each request to release, including one made while the cursor is already free.
    if (!confine) ++d.state.cursorReleaseCount;
}

void RestartDeviceWithMessage(int /*kind*/, const char* const moviePath, const char* /*text*/,
                              int /*flags*/) {
    TraceStep("RestartDeviceWithMessage");
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.lastMovie = moviePath != nullptr ? moviePath : "";
}

void DrawIndexedPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    // A draw with no indices is counted too, and it empties the stored list so that the indices of
    // an earlier draw are not taken for its own.
    ++d.state.drawCount;
    d.state.lastDrawType = type;
    if (indices == nullptr || indexCount <= 0) {
        d.state.lastDrawIndices.clear();
        return;
    }
    // Copied, so the caller may reuse its index buffer straight after the call.
    d.state.lastDrawIndices.assign(indices, indices + indexCount);
}

void SetTextureBlendState(const TextureBlendState& state) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.blendState = state;
    ++d.state.blendStateCount;
}

void SetRenderState(const int state, const std::uint32_t value) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.state.renderStates[state] = value;
}

// Touches no shared state and so takes no lock. Either pointer may be null when the caller wants
// just one of the ids.
int GetGraphicsAdapterIds(int /*kind*/, std::uint16_t* const vendorId, std::uint16_t* const deviceId) {
    if (vendorId != nullptr) *vendorId = 0xFFFF;
    if (deviceId != nullptr) *deviceId = 0xFFFF;
    return 0;
}

int BeginFrame() {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    // Without a device the frame is refused with 0 and not counted. PresentFrame has no such test,
    // so the two counters need not agree.
    if (!d.device) return 0;
    ++d.state.framesBegun;
    return 1;
}

void PresentFrame(const int flags) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    ++d.state.framesPresented;
    d.state.lastPresentFlags = flags;
}

// Returns a copy made under the lock, so the caller gets one consistent snapshot that later calls
// do not alter.
NullDeviceState GetNullDeviceState() {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    return d.state;
}

// Stores the pointer, not the modes: the list has to outlive its use here, until another list,
// null or ResetNullDevice replaces it.
void SetNullDeviceModes(const std::vector<DisplayMode>* const modes) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.modes = modes;
}

// Affects later creations; a device that already exists is left alone.
void SetNullDeviceCreateFails(const bool fails) {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.createFails = fails;
}

// Resets member by member because the mutex, held meanwhile, cannot be assigned. Device pointers
// handed out earlier are dead afterwards.
void ResetNullDevice() {
    NullDevice& d = Device();
    const std::lock_guard lock(d.mutex);
    d.device.reset();
    d.state = NullDeviceState{};
    d.modes = nullptr;
    d.createFails = false;
}

}  // namespace tessera
