#pragma once
// The device facade: free functions over the one render device. Until a real back end exists the
// device is a null device with one display mode (800 x 600, 32 bits, 60 Hz) that draws nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"

#include "gfx/display_mode.h"
#include "platform/app/windows.h"

namespace tessera {

class RenderDevice;

// The device's list of display modes for a kind, or null when the kind has none.
const std::vector<DisplayMode>* EnumerateDisplayModes(int kind);
// Creates the device (kind 0 OpenGL, 1 Direct3D 8) in display mode `modeIndex` of its list (-1:
// any). Null on failure, with nothing left created. The facade owns the device.
RenderDevice* CreateRenderDevice(int kind, platform::app::WindowProcedure windowProcedure, int modeIndex,
                                 int windowFlag, int reserved);
// Shuts the device down and deletes it; safe when none exists.
void DestroyRenderDevice();
RenderDevice* GetRenderDevice();
// Null while the device has no window (headless).
platform::app::WindowHandle GetDeviceWindow();

// Fog: mode 0..2, three floats and an ARGB colour.
void SetFog(int mode, float a, float b, float c, std::uint32_t argb);
void SetLightParameter(int index, float value);
void SetGamma(float gamma);
// Number of top mip levels to skip when uploading textures.
void SetTextureQuality(int levelsToSkip);
// 0: 16-bit textures; 1: 32-bit textures when the display has more than 16 bits.
void SetTextureDepthOption(int option);
bool IsTextureDepthHigh();
// Point lights selected per object: 1, 4 or 8 (values above 7 become 8).
void SetLightCount(int count);
int GetLightCount();

// Replaces the default font of slot 0 or 1 with the resolved font file. False for another slot.
bool SetDefaultFont(int slot, const char* fontPath);
// Resolves the configured default font file and creates both slots from it.
void CreateDefaultFonts();
// Releases both slots' fonts.
void ReleaseDefaultFonts();

// Copies up to 260 characters into the screen-layer setting.
void StoreLayerDefinitionText(const char* text);
void SetScreenLayerOption(int value);

// false releases the cursor clip; true clips it to the device window.
void ConfineCursorToWindow(bool confine);
// Plays a movie between a device shut-down and re-initialisation.
void RestartDeviceWithMessage(int kind, const char* moviePath, const char* text, int flags);

// Draws indexCount indices of a primitive type (kPrimitive... in base/graphics_hooks.h).
void DrawIndexedPrimitives(int type, int indexCount, const std::uint16_t* indices);
// Binds the record's texture for the next draw.
void SetTextureBlendState(const TextureBlendState& state);
void SetRenderState(int state, std::uint32_t value);
// 16-bit vendor and device ids of the adapter behind a device kind, 0xFFFF when unknown; non-zero
// only when they could be read. The null device cannot read them.
int GetGraphicsAdapterIds(int kind, std::uint16_t* vendorId, std::uint16_t* deviceId);
// Non-zero when a frame can be drawn (a device exists); PresentFrame ends and shows it.
int BeginFrame();
void PresentFrame(int flags);

// What the null device was told, for tests and diagnostics.
struct NullDeviceState {
    bool exists = false;
    int kind = -1;
    int modeIndex = -1;
    int windowFlag = 0;
    int fogMode = 0;
    float fog[3] = {};
    std::uint32_t fogColor = 0;
    float lightParameter = 0.0f;
    float gamma = 1.0f;
    int textureQuality = 0;
    int textureDepthOption = 1;
    int lightCount = 4;
    std::string defaultFonts[2];
    std::string layerDefinitionText;
    int screenLayerOption = 0;
    bool cursorConfined = false;
    int cursorReleaseCount = 0;
    std::string lastMovie;
    // Drawing: the number of draws and the last one.
    std::uint32_t drawCount = 0;
    int lastDrawType = -1;
    std::vector<std::uint16_t> lastDrawIndices;
    TextureBlendState blendState;
    std::uint32_t blendStateCount = 0;
    // Render state -> last value set.
    std::map<int, std::uint32_t> renderStates;
    std::uint32_t framesBegun = 0;
    std::uint32_t framesPresented = 0;
    int lastPresentFlags = 0;
};
NullDeviceState GetNullDeviceState();

// Test control: a replacement mode list (null restores the built-in one), a device creation that
// fails, and a fresh device state.
void SetNullDeviceModes(const std::vector<DisplayMode>* modes);
void SetNullDeviceCreateFails(bool fails);
void ResetNullDevice();

}  // namespace tessera
