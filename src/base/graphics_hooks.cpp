/*
 * Forwards the base layer's drawing, texture and light calls to whatever graphics service the port
 * holds. Null arguments are stopped here and answered with an empty result, so an implementation
 * is not called with a null light, name, image or index list. Without an installed service the
 * hooks' do-nothing defaults answer.
 */
#include "base/graphics_hooks.h"

namespace tessera {
namespace {

// Asks the port on each call and keeps nothing, so a service installed or taken back later takes
// effect at once.
const GraphicsServiceHooks& Hooks() {
    return GraphicsServicePort::Get();
}

}  // namespace

namespace graphics {

TextureRef GetSolidColorTexture(const std::uint32_t color) {
    return Hooks().GetSolidColorTexture(color);
}

TextureRef LoadTextureByBaseName(const char* const name) {
    if (name == nullptr) return {};
    return Hooks().LoadTextureByBaseName(name);
}

std::uint32_t GetImagePixel(const platform::objects::RefObject* const image) {
    return image != nullptr ? Hooks().GetImagePixel(image) : 0;
}

DeviceTexture* GetDeviceTexture(const platform::objects::RefObject* const texture) {
    return texture != nullptr ? Hooks().GetDeviceTexture(texture) : nullptr;
}

void StopImages() {
    Hooks().StopImages();
}

Light* CreateLight() {
    return Hooks().CreateLight();
}

void DestroyLight(Light* const light) {
    if (light != nullptr) Hooks().DestroyLight(light);
}

LightRecord* LightAddRef(Light* const light) {
    return light != nullptr ? Hooks().LightAddRef(light) : nullptr;
}

void LightRelease(Light* const light) {
    if (light != nullptr) Hooks().LightRelease(light);
}

void SetLightSwitch(Light* const light, const int on) {
    if (light != nullptr) Hooks().SetLightSwitch(light, on);
}

int GetLightSwitch(Light* const light) {
    return light != nullptr ? Hooks().GetLightSwitch(light) : 0;
}

void DrawIndexedPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) {
    // A count of zero or less is dropped too, not just a null list.
    if (indexCount > 0 && indices != nullptr) Hooks().DrawIndexedPrimitives(type, indexCount, indices);
}

void SetTextureBlendState(const TextureBlendState& state) {
    Hooks().SetTextureBlendState(state);
}

void SetRenderState(const int state, const std::uint32_t value) {
    Hooks().SetRenderState(state, value);
}

int GetGraphicsAdapterIds(const int kind, std::uint16_t* const vendorId, std::uint16_t* const deviceId) {
    // The hook writes to locals, so it gets valid pointers even when the caller passes null for an
    // id it does not want. A hook that writes nothing leaves 0xFFFF, the unknown id, in both.
    std::uint16_t vendor = 0xFFFF;
    std::uint16_t device = 0xFFFF;
    const int read = Hooks().GetGraphicsAdapterIds(kind, &vendor, &device);
    if (vendorId != nullptr) *vendorId = vendor;
    if (deviceId != nullptr) *deviceId = device;
    return read;
}

int BeginFrame() {
    return Hooks().BeginFrame();
}

void PresentFrame(const int flags) {
    Hooks().PresentFrame(flags);
}

}  // namespace graphics
}  // namespace tessera
