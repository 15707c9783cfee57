#pragma once
// What the base services reach in the graphics layer, which sits above base. The graphics layer
// registers the real functions at start-up; every entry may be null, and then the call does the
// least: no texture, no light, nothing drawn, no adapter ids, no frame.
//
// Textures and images cross as reference-counted objects (TextureRef, a RefPtr over RefObject): the
// graphics layer's texture class derives from RefObject and every holder keeps its own reference.
// Lights cross as an opaque handle (Light*): the graphics layer keeps every light in its light list
// and creates and destroys it explicitly; LightAddRef / LightRelease bracket an edit of the
// light's record and never destroy it.

#include <cstdint>

#include "base/port.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// Defined by the graphics layer.
class Light;
struct DeviceTexture;

using TextureRef = platform::objects::RefPtr<platform::objects::RefObject>;

// The nine words a light starts with.
struct LightRecord {
    std::int32_t enabled = 0;
    // 0 directional, 1 point (weakened with distance).
    std::int32_t kind = 0;
    // The direction, or the position of a point light.
    float x = 0.0f;
    float y = 0.0f;
    float z = 1.0f;
    std::uint32_t ambientColor = 0xFF000000u;
    std::uint32_t diffuseColor = 0xFFFFFFFFu;
    float ambientIntensity = 1.0f;
    float diffuseIntensity = 1.0f;

    friend bool operator==(const LightRecord&, const LightRecord&) = default;
};

// Primitive types of indexed drawing.
inline constexpr int kPrimitivePointList = 0;
inline constexpr int kPrimitiveLineList = 1;
inline constexpr int kPrimitiveLineStrip = 2;
inline constexpr int kPrimitiveTriangleList = 3;
inline constexpr int kPrimitiveTriangleStrip = 4;
inline constexpr int kPrimitiveTriangleFan = 5;

// How the next draws texture and blend: six words.
struct TextureBlendState {
    // Render flag bits set here are forced off while the record is in effect (bit 0 lighting, 1
    // fog, 2 depth test, 3 depth write, 4 face culling).
    std::uint32_t flagMask = 0;
    // Per stage: 0 off, 1 the texture modulated by the vertex colour, any other value a decal.
    std::int32_t stage0Operation = 0;
    std::int32_t stage1Operation = 0;
    DeviceTexture* stage0Texture = nullptr;
    DeviceTexture* stage1Texture = nullptr;
    // 0 opaque; 1 to 5 a blend with alpha test (the device's tables).
    std::int32_t blendMode = 0;

    friend bool operator==(const TextureBlendState&, const TextureBlendState&) = default;
};
// Clears all six words.
inline void InitTextureBlendState(TextureBlendState& state) {
    state = TextureBlendState{};
}

struct GraphicsServiceHooks {
    // Textures and images.
    // The 8 x 8 texture of one ARGB colour, cached by colour; the caller gets its own reference.
    TextureRef (*getSolidColorTexture)(std::uint32_t color) = nullptr;
    // The texture of a name without extension (each known image extension tried), or null.
    TextureRef (*loadTextureByBaseName)(const char* name) = nullptr;
    // The image's first pixel as 0xAARRGGBB; 0 for a null or empty image.
    std::uint32_t (*getImagePixel)(const platform::objects::RefObject* image) = nullptr;
    // The device texture a texture object draws with; null for none.
    DeviceTexture* (*getDeviceTexture)(const platform::objects::RefObject* texture) = nullptr;
    // The images' stop step: drops the caches of the image layer.
    void (*stopImages)() = nullptr;

    // Lights.
    Light* (*createLight)() = nullptr;
    void (*destroyLight)(Light* light) = nullptr;
    // Opens the light's record for writing and answers it (null for a null light).
    LightRecord* (*lightAddRef)(Light* light) = nullptr;
    // Closes an edit; destroys nothing.
    void (*lightRelease)(Light* light) = nullptr;
    void (*setLightSwitch)(Light* light, int on) = nullptr;
    // The reselection query: the light's switch word; 0 while the light is off.
    int (*getLightSwitch)(Light* light) = nullptr;

    // Drawing.
    void (*drawIndexedPrimitives)(int type, int indexCount, const std::uint16_t* indices) = nullptr;
    void (*setTextureBlendState)(const TextureBlendState& state) = nullptr;
    // The colour form of the device's render-state setter.
    void (*setRenderState)(int state, std::uint32_t value) = nullptr;

    // Device.
    // 16-bit ids, 0xFFFF when unknown; non-zero only when the ids could be read.
    int (*getGraphicsAdapterIds)(int kind, std::uint16_t* vendorId, std::uint16_t* deviceId) = nullptr;
    // Non-zero when a frame can be drawn.
    int (*beginFrame)() = nullptr;
    void (*presentFrame)(int flags) = nullptr;
};
// The graphics layer's functions, installed by the entry at start-up.
using GraphicsServicePort = Port<const GraphicsServiceHooks>;
const GraphicsServiceHooks& GetGraphicsServiceHooks();

// The calls base code makes, each doing the least when its hook is missing.
namespace graphics {
TextureRef GetSolidColorTexture(std::uint32_t color);
TextureRef LoadTextureByBaseName(const char* name);
std::uint32_t GetImagePixel(const platform::objects::RefObject* image);
DeviceTexture* GetDeviceTexture(const platform::objects::RefObject* texture);
void StopImages();
Light* CreateLight();
void DestroyLight(Light* light);
LightRecord* LightAddRef(Light* light);
void LightRelease(Light* light);
void SetLightSwitch(Light* light, int on);
int GetLightSwitch(Light* light);
void DrawIndexedPrimitives(int type, int indexCount, const std::uint16_t* indices);
void SetTextureBlendState(const TextureBlendState& state);
void SetRenderState(int state, std::uint32_t value);
// Sets both ids to 0xFFFF, then asks the device; 0 when they could not be read.
int GetGraphicsAdapterIds(int kind, std::uint16_t* vendorId, std::uint16_t* deviceId);
// 0 without a device.
int BeginFrame();
void PresentFrame(int flags);
}  // namespace graphics

}  // namespace tessera
