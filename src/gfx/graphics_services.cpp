/*
 * Adapts this layer's free functions to the virtual interface that the base services call. The
 * overrides pass their arguments and results straight through, except that the blend state goes on
 * as an address. The object holds no data of its own, and putting it into the port is left to
 * whoever calls GraphicsServices.
 */
#include "gfx/graphics_services.h"

#include "gfx/device_facade.h"
#include "gfx/lights.h"
#include "gfx/textures.h"

namespace tessera {
namespace {

class LayerGraphicsServices final : public GraphicsServiceHooks {
  public:
    TextureRef GetSolidColorTexture(const std::uint32_t color) const override {
        // The tessera:: prefix is needed: inside the class the bare name finds this member first,
        // and the call would recurse without end. GetDeviceTexture and SetRenderState do without
        // it because their targets have other names.
        return tessera::GetSolidColorTexture(color);
    }
    TextureRef LoadTextureByBaseName(const char* const name) const override {
        return tessera::LoadTextureByBaseName(name);
    }
    std::uint32_t GetImagePixel(const platform::objects::RefObject* const image) const override {
        return tessera::GetImagePixel(image);
    }
    DeviceTexture* GetDeviceTexture(const platform::objects::RefObject* const texture) const override {
        return GetTextureDeviceTexture(texture);
    }
    void StopImages() const override { tessera::StopImages(); }
    Light* CreateLight() const override { return tessera::CreateLight(); }
    void DestroyLight(Light* const light) const override { tessera::DestroyLight(light); }
    LightRecord* LightAddRef(Light* const light) const override { return tessera::LightAddRef(light); }
    void LightRelease(Light* const light) const override { tessera::LightRelease(light); }
    void SetLightSwitch(Light* const light, const int on) const override {
        tessera::SetLightSwitch(light, on);
    }
    int GetLightSwitch(Light* const light) const override { return tessera::GetLightSwitch(light); }
    void DrawIndexedPrimitives(const int type, const int indexCount,
                               const std::uint16_t* const indices) const override {
        tessera::DrawIndexedPrimitives(type, indexCount, indices);
    }
    void SetTextureBlendState(const TextureBlendState& state) const override {
        // The address is that of the caller's object, so it is not null here.
        tessera::SetTextureBlendState(&state);
    }
    void SetRenderState(const int state, const std::uint32_t value) const override {
        SetRenderStateColor(state, value);
    }
    int GetGraphicsAdapterIds(const int kind, std::uint16_t* const vendorId,
                              std::uint16_t* const deviceId) const override {
        return tessera::GetGraphicsAdapterIds(kind, vendorId, deviceId);
    }
    int BeginFrame() const override { return tessera::BeginFrame(); }
    void PresentFrame(const int flags) const override { tessera::PresentFrame(flags); }
};

}  // namespace

const GraphicsServiceHooks& GraphicsServices() {
    // Built on the first call, which the language makes thread-safe, and kept until static objects
    // are destroyed, so the reference stays good after the call returns.
    static const LayerGraphicsServices services;
    return services;
}

}  // namespace tessera
