#include "gfx/graphics_services.h"

#include "gfx/lights.h"
#include "gfx/render_device.h"
#include "gfx/textures.h"

namespace tessera {

GraphicsServiceHooks MakeGraphicsServiceHooks() {
    GraphicsServiceHooks hooks;
    hooks.getSolidColorTexture = GetSolidColorTexture;
    hooks.loadTextureByBaseName = LoadTextureByBaseName;
    hooks.getImagePixel = GetImagePixel;
    hooks.getTextureHandle = GetTextureHandle;
    hooks.stopImages = StopImages;
    hooks.createLight = CreateLight;
    hooks.destroyLight = DestroyLight;
    hooks.lightAddRef = LightAddRef;
    hooks.lightRelease = LightRelease;
    hooks.setLightSwitch = SetLightSwitch;
    hooks.getLightSwitch = GetLightSwitch;
    hooks.drawIndexedPrimitives = DrawIndexedPrimitives;
    hooks.setTextureBlendState = SetTextureBlendState;
    hooks.setRenderState = SetRenderState;
    hooks.getGraphicsAdapterIds = GetGraphicsAdapterIds;
    hooks.beginFrame = BeginFrame;
    hooks.presentFrame = PresentFrame;
    return hooks;
}

}  // namespace tessera
