/*
 * Keeps a pool of short-lived effect models on the terrain and moves them through birth, stand,
 * death and back to a free slot. StepAnimation is the one place that picks the next sequence:
 * Spawn calls it to start an effect, a model's notice calls it when a sequence ends, and Advance
 * calls it when the clock runs out first. UpdateVisibility sets inView, which decides whether
 * Advance ages an effect and Flush draws it. A slot keeps its model after the effect ends, so a
 * spawn that reuses it needs no load.
 */
#include "world/placed/ambient_effect_layer.h"

#include <cmath>
#include <utility>

#include "base/game_constants.h"
#include "base/matrix4.h"
#include "model/model_draw_queue.h"
#include "world/placed/sequence_picking.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr const char* kEffectModelKey = "EffectModel";
constexpr const char* kEffectStandKey = "EffectLifetime";
// The shading class of ground the local player sees now.
constexpr int kSeenNow = 4;

// A square test with inclusive edges that ignores height: (100, 100) and (101, 99) are the same
// spot, (101.5, 100) is another.
bool SameSpot(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= AmbientEffectLayer::kSpotTolerance &&
           std::fabs(a.y - b.y) <= AmbientEffectLayer::kSpotTolerance;
}

}  // namespace

AmbientEffectLayer::AmbientEffectLayer(Terrain& terrain, std::string modelName, const std::int32_t standMs)
    : terrain_(terrain), modelName_(std::move(modelName)), standMs_(standMs) {}

std::int32_t AmbientEffectLayer::FindActiveAt(const Vector3& position) const {
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        if (effects_[i].inUse && SameSpot(effects_[i].position, position))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t AmbientEffectLayer::FirstFreeSlot() const {
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        if (!effects_[i].inUse) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void AmbientEffectLayer::Spawn(const Vector3& position) {
    if (modelName_.empty() || standMs_ <= 0) return;
    if (const std::int32_t active = FindActiveAt(position); active >= 0) {
        Effect& effect = effects_[static_cast<std::size_t>(active)];
        effect.elapsedMs = 0;
        if (effect.phase == kDying) {
            effect.phase = kBirth;
            StepAnimation(static_cast<std::size_t>(active));
        } else {
            // A standing effect keeps the sequence it is playing; the zeroed clock alone prolongs
            // its stand.
            effect.phase = kStanding;
        }
        return;
    }
    std::int32_t slot = FirstFreeSlot();
    if (slot < 0) {
        PlacedModelLoader* const loader = GetPlacedModelLoader();
        platform::objects::RefPtr<PlacedModel> model =
            loader != nullptr ? loader->Load(modelName_.c_str(), 0) : nullptr;
        if (model == nullptr) return;
        // Taken before the push, so the size is the index the new effect will have: 2 with two
        // effects in the pool.
        slot = static_cast<std::int32_t>(effects_.size());
        // Slots stay where they are: the notice finds its effect by the slot's number.
        model->BindNotifications([this, slot](int) { StepAnimation(static_cast<std::size_t>(slot)); });
        effects_.push_back({std::move(model), {}, false, true, 0, 0, kBirth});
    }
    // Looked up after any push_back, since growth may move the effects and leave an earlier
    // reference dangling.
    Effect& effect = effects_[static_cast<std::size_t>(slot)];
    effect.position = position;
    effect.inUse = true;
    effect.inView = true;
    effect.elapsedMs = 0;
    effect.durationMs = standMs_;
    effect.phase = kBirth;
    StepAnimation(static_cast<std::size_t>(slot));
}

// The phase says what to do at the next step, not what is playing: birth sets kStanding at once,
// so the birth's own end arrives as a kStanding step and starts a stand. With 1000 ms to stand, an
// end at 1000 starts another stand and one at 1100 starts the death.
void AmbientEffectLayer::StepAnimation(const std::size_t slot) {
    if (slot >= effects_.size()) return;
    Effect& effect = effects_[slot];
    // Drops a late notice for a slot that Stop or Advance has already freed.
    if (!effect.inUse || effect.model == nullptr) return;
    PlacedModel& model = *effect.model;
    switch (effect.phase) {
        case kBirth:
            if (!PlaySequenceExact(model, names::kBirthSequence))
                PlayWeightedSequence(model, sequence_words::kStand, nullptr);
            effect.phase = kStanding;
            break;
        case kStanding:
            if (effect.durationMs >= effect.elapsedMs) {
                PlayWeightedSequence(model, sequence_words::kStand, nullptr);
            } else {
                PlaySequenceExact(model, names::kDeathSequence);
                effect.phase = kDying;
            }
            break;
        default:
            // The death has played out.
            effect.inUse = false;
            break;
    }
}

void AmbientEffectLayer::Stop(const Vector3& position) {
    const std::int32_t active = FindActiveAt(position);
    if (active >= 0) effects_[static_cast<std::size_t>(active)].inUse = false;
}

void AmbientEffectLayer::Advance(const float seconds) {
    const float ms = seconds * 1000.0f;
    // Truncated per call, so 16.7 ms counts as 16; a negative, zero or non-finite step becomes 0
    // before the cast.
    const auto step = ms > 0.0f && std::isfinite(ms) ? static_cast<std::int32_t>(ms) : 0;
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        Effect& effect = effects_[i];
        if (!effect.inUse || !effect.inView) continue;
        effect.elapsedMs += step;
        effect.model->Advance(static_cast<std::uint32_t>(step));
        // A model that tells no sequence's end still dies once its time is out, and goes once it
        // has had as long again to die.
        if (effect.phase == kStanding && effect.elapsedMs > effect.durationMs) StepAnimation(i);
        // Tested right after the step above, so one long step can do both: 2500 ms on a 1000 ms
        // stand starts the death and frees the slot in the same call.
        if (effect.phase == kDying && effect.elapsedMs > 2 * effect.durationMs) effect.inUse = false;
    }
}

void AmbientEffectLayer::Update(const ViewVolume& /*view*/, const float elapsed) {
    Advance(elapsed);
}

void AmbientEffectLayer::UpdateVisibility(const ViewVolume& /*view*/) {
    // Ground under the fog shows no effect, as the ground's other models; it waits there unaged.
    for (Effect& effect : effects_) {
        if (!effect.inUse) continue;
        effect.inView = terrain_.GetShadingClassAt(effect.position) == kSeenNow;
        effect.model->SetShown(effect.inView);
    }
}

void AmbientEffectLayer::Flush() {
    for (const Effect& effect : effects_) {
        if (!effect.inUse || !effect.inView) continue;
        Matrix4 transform;
        // Identity with the position in the last row: the model is moved, not turned or scaled.
        transform.Set(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, effect.position.x, effect.position.y,
                      effect.position.z, 1);
        effect.model->Draw(transform, 1.0f, PlacedDrawParams{}, PlacedDrawParams{});
    }
    FlushModelDrawQueues();
}

std::size_t AmbientEffectLayer::CountActive() const {
    std::size_t count = 0;
    for (const Effect& effect : effects_) count += effect.inUse ? 1 : 0;
    return count;
}

std::unique_ptr<BlightEffectLayer> BlightEffectMaker::MakeLayer(Terrain& terrain) const {
    // Starts empty, so if the lookup writes nothing the layer gets an empty name and Spawn places
    // nothing.
    char model[260] = "";
    GetGameConstText(names::kBlightSection, kEffectModelKey, model, sizeof model);
    return std::make_unique<AmbientEffectLayer>(terrain, model,
                                                GetGameConstInt(names::kBlightSection, kEffectStandKey));
}

}  // namespace tessera
