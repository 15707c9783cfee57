/*
 * Filters device calls by remembering the last value sent for each state, stage texture and light.
 * Render and stage states live in open-addressed tables, while textures and lights are indexed
 * directly by number. A setter finds its entry, returns or skips the call if the value matches,
 * and otherwise sends and records it. The Reapply methods send the recorded values without
 * comparing, and Clear empties everything, so the next set of each value reaches the device.
 */
#include "gfx/d3d8/d3d8_state_caches.h"

#include <cstring>

namespace tessera::d3d8 {
namespace {

namespace api = platform::d3d8;

// Probing steps by 7: coprime with both table sizes, so every slot is visited.
constexpr std::uint32_t kProbeStep = 7;

}  // namespace

// The XOR with the position makes order count: last two words 1, 0 add 0, while 0, 1 add 2. The
// copy lets the float fields be read as integers without breaking aliasing rules.
std::uint32_t LightChecksum(const api::Light& light) {
    std::uint32_t words[api::kLightWords];
    std::memcpy(words, &light, sizeof words);
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < api::kLightWords; ++i) sum += words[i] ^ (api::kLightWords - 1 - i);
    return sum;
}

void D3d8StateCaches::Clear() {
    renderStates_.fill(RenderStateEntry{});
    stageStates_.fill(StageStateEntry{});
    stageTextures_.fill(StageTextureEntry{});
    lights_.fill(LightEntry{});
}

void D3d8StateCaches::SetRenderState(api::Device& device, const std::uint32_t state, const std::uint32_t value) {
    RenderStateEntry* slot = nullptr;
    for (std::uint32_t k = 1; k <= kRenderStateSlots; ++k) {
        // State 27 tries slot 34, then 41, and so on round the table. Stopping at the first empty
        // slot is sound because entries are removed only all at once, by Clear; removing a single
        // one would hide those probed past it.
        RenderStateEntry& probe = renderStates_[(state + kProbeStep * k) % kRenderStateSlots];
        if (probe.state == -1 || probe.state == static_cast<std::int32_t>(state)) {
            slot = &probe;
            break;
        }
    }
    if (slot != nullptr && slot->state == static_cast<std::int32_t>(state) && slot->value == value) return;
    device.SetRenderState(state, value);
    // A full table still sends; it only cannot remember.
    if (slot != nullptr) *slot = RenderStateEntry{static_cast<std::int32_t>(state), value};
}

void D3d8StateCaches::SetTextureStageState(api::Device& device, const std::uint32_t stage, const std::uint32_t type,
                                           const std::uint32_t value) {
    // Stage 0 with type 5 and stage 1 with type 4 share key 5, so the probe has to compare both
    // parts.
    const std::uint32_t key = (stage + type) % 256;
    StageStateEntry* slot = nullptr;
    for (std::uint32_t k = 1; k <= kStageStateSlots; ++k) {
        StageStateEntry& probe = stageStates_[(key + kProbeStep * k) % kStageStateSlots];
        if (probe.stage == -1 || (probe.stage == static_cast<std::int32_t>(stage) && probe.type == type)) {
            slot = &probe;
            break;
        }
    }
    // The type needs no test here: a slot with this stage was accepted by the probe only because
    // its type matched too.
    if (slot != nullptr && slot->stage == static_cast<std::int32_t>(stage) && slot->value == value) return;
    device.SetTextureStageState(stage, type, value);
    if (slot != nullptr) *slot = StageStateEntry{static_cast<std::int32_t>(stage), type, value};
}

void D3d8StateCaches::SetStageTexture(api::Device& device, const int stage, api::Texture* const texture) {
    if (stage < 0 || stage >= kCachedStages) return;
    StageTextureEntry& entry = stageTextures_[static_cast<std::size_t>(stage)];
    // Null is a real value to send, so known, not a null pointer, tells whether the stage has been
    // set.
    if (!entry.known || entry.texture != texture) {
        device.SetTexture(static_cast<std::uint32_t>(stage), texture);
        entry.texture = texture;
    }
    entry.known = true;
}

void D3d8StateCaches::SetLight(api::Device& device, const int index, const api::Light& light, const bool enabled) {
    if (index < 0 || index >= kCachedLights) return;
    LightEntry& entry = lights_[static_cast<std::size_t>(index)];
    const std::uint32_t checksum = LightChecksum(light);
    // Values and on/off state are checked apart, so switching a light makes only the LightEnable
    // call. The flag is read once so that both checks see the state from before this call.
    const bool wasKnown = entry.known;
    if (!wasKnown || entry.checksum != checksum) {
        device.SetLight(static_cast<std::uint32_t>(index), light);
        entry.light = light;
        entry.checksum = checksum;
    }
    if (!wasKnown || entry.enabled != enabled) {
        device.LightEnable(static_cast<std::uint32_t>(index), enabled);
        entry.enabled = enabled;
    }
    entry.known = true;
}

void D3d8StateCaches::ReapplyRenderStates(api::Device& device) const {
    for (const RenderStateEntry& entry : renderStates_) {
        if (entry.state != -1) device.SetRenderState(static_cast<std::uint32_t>(entry.state), entry.value);
    }
}

void D3d8StateCaches::ReapplyStageStates(api::Device& device) const {
    for (const StageStateEntry& entry : stageStates_) {
        if (entry.stage != -1) device.SetTextureStageState(static_cast<std::uint32_t>(entry.stage), entry.type, entry.value);
    }
}

void D3d8StateCaches::ReapplyStageTextures(api::Device& device) const {
    for (std::size_t i = 0; i < stageTextures_.size(); ++i) {
        if (stageTextures_[i].known) device.SetTexture(static_cast<std::uint32_t>(i), stageTextures_[i].texture);
    }
}

void D3d8StateCaches::ReapplyLights(api::Device& device) const {
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        if (!lights_[i].known) continue;
        device.SetLight(static_cast<std::uint32_t>(i), lights_[i].light);
        device.LightEnable(static_cast<std::uint32_t>(i), lights_[i].enabled);
    }
}

void D3d8StateCaches::ForgetTexture(api::Device& device, const api::Texture* const texture) {
    for (std::size_t i = 0; i < stageTextures_.size(); ++i) {
        if (texture == nullptr || stageTextures_[i].texture != texture) continue;
        device.SetTexture(static_cast<std::uint32_t>(i), nullptr);
        // The entry stays known with a null texture, which matches what the device was just given.
        stageTextures_[i].texture = nullptr;
    }
}

}  // namespace tessera::d3d8
