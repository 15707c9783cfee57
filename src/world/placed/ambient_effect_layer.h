#pragma once
// The terrain's ambient effects (those that blighted ground gives off now and then): short-lived
// models that play their birth, stand for the game constants' stand time, play their death and
// go; their slot is then taken by the next effect. An effect spawned where one already stands is
// refreshed instead (a dying one is born again). Slots are never deleted: the layer grows only
// when every slot is busy. Effects out of view do not age, so each is seen for its whole time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/vector3.h"
#include "platform/objects/ref_object.h"
#include "world/placed/placed_model.h"
#include "world/terrain/terrain_blight.h"

namespace tessera {

class AmbientEffectLayer final : public BlightEffectLayer {
  public:
    enum Phase : std::int32_t { kBirth = 0, kStanding = 1, kDying = 2 };
    // Two effects this near each other stand at the same spot.
    static constexpr float kSpotTolerance = 1.0f;

    // No model: spawning places nothing.
    AmbientEffectLayer(Terrain& terrain, std::string modelName, std::int32_t standMs);

    // SpawnAt: a refresh of the effect at the spot, else a new effect in the first free slot.
    void Spawn(const Vector3& position) override;
    // Ages the effects in view and animates them.
    void Update(const ViewVolume& view, float elapsed) override;
    void UpdateVisibility(const ViewVolume& view) override;
    void Flush() override;

    // The in-use effect at the point's x and y, -1 for none.
    std::int32_t FindActiveAt(const Vector3& position) const;
    std::int32_t FirstFreeSlot() const;
    // The effect at the point goes at once.
    void Stop(const Vector3& position);
    // Whole milliseconds of the step (truncated) to every in-use effect in view.
    void Advance(float seconds);
    std::size_t CountActive() const;
    std::size_t SlotCount() const { return effects_.size(); }

    struct Effect {
        platform::objects::RefPtr<PlacedModel> model;
        Vector3 position;
        bool inUse = false;
        bool inView = true;
        std::int32_t elapsedMs = 0;
        std::int32_t durationMs = 0;
        std::int32_t phase = kBirth;
    };
    const Effect& At(std::size_t slot) const { return effects_[slot]; }
    // What the layer does each time an effect's animation ends (and once when it starts).
    void StepAnimation(std::size_t slot);

  private:
    Terrain& terrain_;
    std::string modelName_;
    std::int32_t standMs_;
    std::vector<Effect> effects_;
};

// Makes a terrain's layer from the game constants; installed by the entry.
class BlightEffectMaker final : public BlightEffects {
  public:
    std::unique_ptr<BlightEffectLayer> MakeLayer(Terrain& terrain) const override;
};

}  // namespace tessera
