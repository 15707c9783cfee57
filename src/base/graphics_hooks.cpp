#include "base/graphics_hooks.h"

namespace tessera {
namespace {

const GraphicsServiceHooks& Hooks() {
    return GraphicsServicePort::Get();
}

}  // namespace

const GraphicsServiceHooks& GetGraphicsServiceHooks() {
    return Hooks();
}

namespace graphics {

TextureRef GetSolidColorTexture(const std::uint32_t color) {
    const auto call = Hooks().getSolidColorTexture;
    return call != nullptr ? call(color) : TextureRef{};
}

TextureRef LoadTextureByBaseName(const char* const name) {
    const auto call = Hooks().loadTextureByBaseName;
    if (call == nullptr || name == nullptr) return {};
    return call(name);
}

std::uint32_t GetImagePixel(const platform::objects::RefObject* const image) {
    const auto call = Hooks().getImagePixel;
    return call != nullptr && image != nullptr ? call(image) : 0;
}

DeviceTexture* GetDeviceTexture(const platform::objects::RefObject* const texture) {
    const auto call = Hooks().getDeviceTexture;
    return call != nullptr && texture != nullptr ? call(texture) : nullptr;
}

void StopImages() {
    if (const auto call = Hooks().stopImages) call();
}

Light* CreateLight() {
    const auto call = Hooks().createLight;
    return call != nullptr ? call() : nullptr;
}

void DestroyLight(Light* const light) {
    const auto call = Hooks().destroyLight;
    if (call != nullptr && light != nullptr) call(light);
}

LightRecord* LightAddRef(Light* const light) {
    const auto call = Hooks().lightAddRef;
    return call != nullptr && light != nullptr ? call(light) : nullptr;
}

void LightRelease(Light* const light) {
    const auto call = Hooks().lightRelease;
    if (call != nullptr && light != nullptr) call(light);
}

void SetLightSwitch(Light* const light, const int on) {
    const auto call = Hooks().setLightSwitch;
    if (call != nullptr && light != nullptr) call(light, on);
}

int GetLightSwitch(Light* const light) {
    const auto call = Hooks().getLightSwitch;
    return call != nullptr && light != nullptr ? call(light) : 0;
}

void DrawIndexedPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) {
    const auto call = Hooks().drawIndexedPrimitives;
    if (call != nullptr && indexCount > 0 && indices != nullptr) call(type, indexCount, indices);
}

void SetTextureBlendState(const TextureBlendState& state) {
    if (const auto call = Hooks().setTextureBlendState) call(state);
}

void SetRenderState(const int state, const std::uint32_t value) {
    if (const auto call = Hooks().setRenderState) call(state, value);
}

int GetGraphicsAdapterIds(const int kind, std::uint16_t* const vendorId, std::uint16_t* const deviceId) {
    std::uint16_t vendor = 0xFFFF;
    std::uint16_t device = 0xFFFF;
    const auto call = Hooks().getGraphicsAdapterIds;
    const int read = call != nullptr ? call(kind, &vendor, &device) : 0;
    if (vendorId != nullptr) *vendorId = vendor;
    if (deviceId != nullptr) *deviceId = device;
    return read;
}

int BeginFrame() {
    const auto call = Hooks().beginFrame;
    return call != nullptr ? call() : 0;
}

void PresentFrame(const int flags) {
    if (const auto call = Hooks().presentFrame) call(flags);
}

}  // namespace graphics
}  // namespace tessera
