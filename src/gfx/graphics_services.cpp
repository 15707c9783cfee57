#include "gfx/graphics_services.h"

#include "gfx/device_facade.h"
#include "gfx/lights.h"
#include "gfx/textures.h"

namespace tessera {

GraphicsServiceHooks MakeGraphicsServiceHooks() {
    GraphicsServiceHooks hooks;
    hooks.getSolidColorTexture = GetSolidColorTexture;
    hooks.loadTextureByBaseName = LoadTextureByBaseName;
    hooks.getImagePixel = GetImagePixel;
    hooks.getDeviceTexture = GetTextureDeviceTexture;
    hooks.stopImages = StopImages;
    hooks.createLight = CreateLight;
    hooks.destroyLight = DestroyLight;
    hooks.lightAddRef = LightAddRef;
    hooks.lightRelease = LightRelease;
    hooks.setLightSwitch = SetLightSwitch;
    hooks.getLightSwitch = GetLightSwitch;
    hooks.drawIndexedPrimitives = DrawIndexedPrimitives;
    hooks.setTextureBlendState = [](const TextureBlendState& state) { SetTextureBlendState(&state); };
    hooks.setRenderState = SetRenderStateColor;
    hooks.getGraphicsAdapterIds = GetGraphicsAdapterIds;
    hooks.beginFrame = BeginFrame;
    hooks.presentFrame = PresentFrame;
    return hooks;
}

const GraphicsServiceHooks& GraphicsServices() {
    static const GraphicsServiceHooks services = MakeGraphicsServiceHooks();
    return services;
}

}  // namespace tessera
