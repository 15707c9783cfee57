#pragma once
// The caches in front of the device: render states, texture-stage states, stage textures and
// lights. A value equal to the one last sent makes no call; after a reset they are forgotten,
// and everything they held can be sent again.

#include <array>
#include <cstdint>

#include "platform/d3d8/d3d8_api.h"

namespace tessera::d3d8 {

inline constexpr int kRenderStateSlots = 256;
inline constexpr int kStageStateSlots = 128;
inline constexpr int kCachedStages = 2;
inline constexpr int kCachedLights = 8;

// Sum of each word XOR (25 - its position), wrapping.
std::uint32_t LightChecksum(const platform::d3d8::Light& light);

class D3d8StateCaches {
  public:
    D3d8StateCaches() { Clear(); }
    void Clear();

    void SetRenderState(platform::d3d8::Device& device, std::uint32_t state, std::uint32_t value);
    void SetTextureStageState(platform::d3d8::Device& device, std::uint32_t stage, std::uint32_t type,
                              std::uint32_t value);
    void SetStageTexture(platform::d3d8::Device& device, int stage, platform::d3d8::Texture* texture);
    void SetLight(platform::d3d8::Device& device, int index, const platform::d3d8::Light& light, bool enabled);

    void ReapplyRenderStates(platform::d3d8::Device& device) const;
    void ReapplyStageStates(platform::d3d8::Device& device) const;
    void ReapplyStageTextures(platform::d3d8::Device& device) const;
    void ReapplyLights(platform::d3d8::Device& device) const;

    // A texture about to be destroyed: a stage that holds it is emptied.
    void ForgetTexture(platform::d3d8::Device& device, const platform::d3d8::Texture* texture);

  private:
    struct RenderStateEntry {
        std::int32_t state = -1;
        std::uint32_t value = 0;
    };
    struct StageStateEntry {
        std::int32_t stage = -1;
        std::uint32_t type = 0;
        std::uint32_t value = 0;
    };
    struct StageTextureEntry {
        bool known = false;
        platform::d3d8::Texture* texture = nullptr;
    };
    struct LightEntry {
        bool known = false;
        platform::d3d8::Light light;
        bool enabled = false;
        std::uint32_t checksum = 0;
    };

    std::array<RenderStateEntry, kRenderStateSlots> renderStates_;
    std::array<StageStateEntry, kStageStateSlots> stageStates_;
    std::array<StageTextureEntry, kCachedStages> stageTextures_;
    std::array<LightEntry, kCachedLights> lights_;
};

}  // namespace tessera::d3d8
