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

class FakeGraphicsHooks : public GraphicsServiceHooks {
  public:
    TextureRef GetSolidColorTexture(const std::uint32_t color) const override {
        TextureRef& entry = Fake().solid[color];
        if (!entry) entry = TextureRef(new FakeTexture(color, Fake().nextHandle++));
        return entry;
    }
    DeviceTexture* GetDeviceTexture(const platform::objects::RefObject* const texture) const override {
        return FakeDeviceTexture(static_cast<const FakeTexture*>(texture));
    }
    void StopImages() const override {
        Fake().calls.push_back("stopImages");
        Fake().solid.clear();
    }
    void DrawIndexedPrimitives(const int type, const int count,
                               const std::uint16_t* const indices) const override {
        Fake().draws.push_back({type, std::vector<std::uint16_t>(indices, indices + count)});
    }
    void SetTextureBlendState(const TextureBlendState& state) const override {
        Fake().blendStates.push_back(state);
    }
    void SetRenderState(const int state, const std::uint32_t value) const override {
        Fake().renderStates[state] = value;
    }
};

// Installs the hooks over a fresh fake.
inline void InstallFakeGraphics() {
    Fake() = FakeGraphics{};
    static const FakeGraphicsHooks hooks;
    GraphicsServicePort::Install(hooks);
}

inline void RemoveFakeGraphics() {
    GraphicsServicePort::TakeBack();
    Fake() = FakeGraphics{};
}

}  // namespace tessera::testing
