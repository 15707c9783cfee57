#pragma once
// What the base services reach in the graphics layer, which sits above base. The graphics layer's
// services are installed at start-up; the defaults do the least: no texture, no light, nothing
// drawn, no adapter ids, no frame.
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

class GraphicsServiceHooks {
  public:
    virtual ~GraphicsServiceHooks() = default;
    // Textures and images.
    // The 8 x 8 texture of one ARGB colour, cached by colour; the caller gets its own reference.
    virtual TextureRef GetSolidColorTexture(std::uint32_t /*color*/) const { return {}; }
    // The texture of a name without extension (each known image extension tried), or null.
    virtual TextureRef LoadTextureByBaseName(const char* /*name*/) const { return {}; }
    // The image's first pixel as 0xAARRGGBB; 0 for a null or empty image.
    virtual std::uint32_t GetImagePixel(const platform::objects::RefObject* /*image*/) const { return 0; }
    // The device texture a texture object draws with; null for none.
    virtual DeviceTexture* GetDeviceTexture(const platform::objects::RefObject* /*texture*/) const {
        return nullptr;
    }
    // The images' stop step: drops the caches of the image layer.
    virtual void StopImages() const {}

    // Lights.
    virtual Light* CreateLight() const { return nullptr; }
    virtual void DestroyLight(Light* /*light*/) const {}
    // Opens the light's record for writing and answers it (null for a null light).
    virtual LightRecord* LightAddRef(Light* /*light*/) const { return nullptr; }
    // Closes an edit; destroys nothing.
    virtual void LightRelease(Light* /*light*/) const {}
    virtual void SetLightSwitch(Light* /*light*/, int /*on*/) const {}
    // The reselection query: the light's switch word; 0 while the light is off.
    virtual int GetLightSwitch(Light* /*light*/) const { return 0; }

    // Drawing.
    virtual void DrawIndexedPrimitives(int /*type*/, int /*indexCount*/,
                                       const std::uint16_t* /*indices*/) const {}
    virtual void SetTextureBlendState(const TextureBlendState& /*state*/) const {}
    // The colour form of the device's render-state setter.
    virtual void SetRenderState(int /*state*/, std::uint32_t /*value*/) const {}

    // Device.
    // 16-bit ids, 0xFFFF when unknown; non-zero only when the ids could be read.
    virtual int GetGraphicsAdapterIds(int /*kind*/, std::uint16_t* /*vendorId*/,
                                      std::uint16_t* /*deviceId*/) const {
        return 0;
    }
    // Non-zero when a frame can be drawn.
    virtual int BeginFrame() const { return 0; }
    virtual void PresentFrame(int /*flags*/) const {}
};
// The graphics layer's functions, installed by the entry at start-up.
using GraphicsServicePort = Port<const GraphicsServiceHooks>;

// The calls base code makes; a null light, name, image or index list does nothing.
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
