#pragma once
// Test support: graphics hooks that keep what base asked of them, for the tests of base alone.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"

namespace tessera::testing {

class FakeTexture : public platform::objects::RefObject {
  public:
    FakeTexture(const std::uint32_t color, const std::uint32_t handle) : color(color), handle(handle) {}
    const std::uint32_t color;
    const std::uint32_t handle;

  protected:
    ~FakeTexture() override = default;
};

// The fake's device texture of a texture: an address that only stands for it (never read).
inline DeviceTexture* FakeDeviceTexture(const FakeTexture* const texture) {
    return reinterpret_cast<DeviceTexture*>(const_cast<std::uint32_t*>(&texture->handle));
}

struct FakeDraw {
    int type = 0;
    std::vector<std::uint16_t> indices;
};

struct FakeGraphics {
    // Solid-colour textures by colour; the fake holds one reference of each, as a cache would.
    std::map<std::uint32_t, TextureRef> solid;
    std::uint32_t nextHandle = 1;
    std::vector<std::string> calls;
    std::vector<FakeDraw> draws;
    std::vector<TextureBlendState> blendStates;
    std::map<int, std::uint32_t> renderStates;
};

inline FakeGraphics& Fake() {
    static FakeGraphics fake;
    return fake;
}

inline GraphicsServiceHooks FakeGraphicsHooks() {
    GraphicsServiceHooks hooks;
    hooks.getSolidColorTexture = [](const std::uint32_t color) {
        TextureRef& entry = Fake().solid[color];
        if (!entry) entry = TextureRef(new FakeTexture(color, Fake().nextHandle++));
        return entry;
    };
    hooks.getDeviceTexture = [](const platform::objects::RefObject* const texture) {
        return FakeDeviceTexture(static_cast<const FakeTexture*>(texture));
    };
    hooks.stopImages = [] {
        Fake().calls.push_back("stopImages");
        Fake().solid.clear();
    };
    hooks.drawIndexedPrimitives = [](const int type, const int count, const std::uint16_t* const indices) {
        Fake().draws.push_back({type, std::vector<std::uint16_t>(indices, indices + count)});
    };
    hooks.setTextureBlendState = [](const TextureBlendState& state) { Fake().blendStates.push_back(state); };
    hooks.setRenderState = [](const int state, const std::uint32_t value) {
        Fake().renderStates[state] = value;
    };
    return hooks;
}

// Installs the hooks over a fresh fake.
inline void InstallFakeGraphics() {
    Fake() = FakeGraphics{};
    static GraphicsServiceHooks hooks;
    hooks = FakeGraphicsHooks();
    GraphicsServicePort::Install(hooks);
}

inline void RemoveFakeGraphics() {
    GraphicsServicePort::TakeBack();
    Fake() = FakeGraphics{};
}

}  // namespace tessera::testing
