/*
 * Shows a model at a spot for a fixed lifetime, then frees its slot for a later spawn. Spawn takes
 * the first slot that is not live or loads one more model; Update ages live effects and retires
 * them; UpdateVisibility sets the shown flag that Flush reads before drawing. Hidden effects go on
 * ageing, so one may end unseen, and two spawns at the same spot make two effects.
 */
#include "world/placed/blight_effect_models.h"

#include <utility>

#include "base/game_constants.h"
#include "base/matrix4.h"
#include "model/model_draw_queue.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr const char* kEffectModelKey = "EffectModel";
constexpr const char* kEffectLifetimeKey = "EffectLifetime";
// The shading class of ground the local player sees now.
constexpr int kSeenNow = 4;

}  // namespace

BlightEffectModels::BlightEffectModels(Terrain& terrain, std::string modelName, const std::int32_t lifetimeMs)
    : terrain_(terrain), modelName_(std::move(modelName)), lifetimeMs_(lifetimeMs) {}

void BlightEffectModels::Spawn(const Vector3& position) {
    if (modelName_.empty() || lifetimeMs_ <= 0) return;
    Effect* slot = nullptr;
    for (Effect& effect : effects_) {
        if (!effect.live) {
            slot = &effect;
            break;
        }
    }
    if (slot == nullptr) {
        PlacedModelLoader* const loader = GetPlacedModelLoader();
        platform::objects::RefPtr<PlacedModel> model =
            loader != nullptr ? loader->Load(modelName_.c_str(), 0) : nullptr;
        // A failed load adds no slot, so the next Spawn that finds none free tries again.
        if (model == nullptr) return;
        effects_.push_back({std::move(model), {}, 0, false, true});
        // Taken after push_back, which may move the effects.
        slot = &effects_.back();
    }
    slot->position = position;
    slot->ageMs = 0;
    slot->live = true;
    slot->shown = true;
    // A reused model plays its birth again.
    slot->model->StartAnimation("", false);
}

void BlightEffectModels::Update(const ViewVolume& /*view*/, const float elapsed) {
    // Truncated to whole milliseconds: 0.0167 s adds 16.
    const auto step = static_cast<std::int32_t>(elapsed * 1000.0f);
    for (Effect& effect : effects_) {
        if (!effect.live) continue;
        effect.ageMs += step;
        // Inclusive: with a lifetime of 1000 ms the effect goes at exactly 1000, and its model is
        // not advanced in that step.
        if (effect.ageMs >= lifetimeMs_) {
            effect.live = false;
            continue;
        }
        // A negative step cast to unsigned would wrap, -1 becoming 4294967295, so the model gets 0
        // instead.
        effect.model->Advance(static_cast<std::uint32_t>(step > 0 ? step : 0));
    }
}

void BlightEffectModels::UpdateVisibility(const ViewVolume& /*view*/) {
    // Blight under the fog shows no effect, as the ground's other models.
    for (Effect& effect : effects_) {
        if (!effect.live) continue;
        effect.shown = terrain_.GetShadingClassAt(effect.position) == kSeenNow;
        effect.model->SetShown(effect.shown);
    }
}

void BlightEffectModels::Flush() {
    for (Effect& effect : effects_) {
        if (!effect.live || !effect.shown) continue;
        Matrix4 transform;
        // No rotation or scale; the last row carries the position.
        transform.Set(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, effect.position.x, effect.position.y,
                      effect.position.z, 1);
        effect.model->Draw(transform, 1.0f, PlacedDrawParams{}, PlacedDrawParams{});
    }
    FlushModelDrawQueues();
}

std::size_t BlightEffectModels::LiveCount() const {
    std::size_t count = 0;
    for (const Effect& effect : effects_) count += effect.live ? 1 : 0;
    return count;
}

std::unique_ptr<BlightEffectLayer> BlightEffectMaker::MakeLayer(Terrain& terrain) const {
    // Stays empty if the lookup writes nothing, and Spawn then returns at once.
    char model[260] = "";
    GetGameConstText(names::kBlightSection, kEffectModelKey, model, sizeof model);
    return std::make_unique<BlightEffectModels>(terrain, model,
                                                GetGameConstInt(names::kBlightSection, kEffectLifetimeKey));
}

}  // namespace tessera
