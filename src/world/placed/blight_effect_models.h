#pragma once
// The blight effects as the view shows them: a layer of short-lived models (the game constants
// name the model and its lifetime) placed where blighted ground spawns one; an expired effect's
// place is taken by the next one spawned.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/vector3.h"
#include "platform/objects/ref_object.h"
#include "world/placed/placed_model.h"
#include "world/terrain/terrain_blight.h"

namespace tessera {

class BlightEffectModels final : public BlightEffectLayer {
  public:
    // No model: spawning places nothing.
    BlightEffectModels(Terrain& terrain, std::string modelName, std::int32_t lifetimeMs);

    void Spawn(const Vector3& position) override;
    void Update(const ViewVolume& view, float elapsed) override;
    void UpdateVisibility(const ViewVolume& view) override;
    void Flush() override;

    // The effects still showing.
    std::size_t LiveCount() const;

  private:
    struct Effect {
        platform::objects::RefPtr<PlacedModel> model;
        Vector3 position;
        std::int32_t ageMs = 0;
        bool live = false;
        bool shown = true;
    };
    Terrain& terrain_;
    std::string modelName_;
    std::int32_t lifetimeMs_;
    std::vector<Effect> effects_;
};

// Makes a terrain's layer from the game constants; installed by the entry.
class BlightEffectMaker final : public BlightEffects {
  public:
    std::unique_ptr<BlightEffectLayer> MakeLayer(Terrain& terrain) const override;
};

}  // namespace tessera
