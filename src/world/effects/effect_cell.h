#pragma once
// One square of the ground's environment effects: one shared emitter per effect code with the
// count of the effects over the square that use it. Whenever an emitter comes, goes or is
// switched, the emitters that are on split the emission evenly, so however many kinds overlap the
// square emits as much as one emitter would.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "base/vector3.h"
#include "world/effects/environment_effect_emitter.h"
#include "world/world_rect.h"

namespace tessera {

class WeatherDataTable;

// How far below the base height a cell's bounds reach (twice this).
inline constexpr float kEffectCellDepthMargin = 64.0f;

class EffectCell {
  public:
    // The table may be null (every emitter keeps its defaults).
    EffectCell(const WorldRect& rect, float baseHeight, std::int32_t chunk, const WeatherDataTable* table);

    std::int32_t FindEmitter(TypeCode code) const;
    // A code already over the cell gains a user; a new one gets an emitter, switched off.
    void AddEffect(TypeCode code);
    // At no users left the code's emitter goes; a code the cell does not hold changes nothing.
    void RemoveEffect(TypeCode code);
    // A cell out of view loses the code's particles at once.
    void SetEffectEmitting(TypeCode code, bool on);
    void Rebalance();

    void GetBounds(Vector3& minimum, Vector3& maximum) const;
    bool IsVisible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    std::int32_t Chunk() const { return chunk_; }
    const WorldRect& Rect() const { return rect_; }

    void UpdateEmitters(float dt);
    void DrawEmitters();

    std::size_t EmitterCount() const { return emitters_.size(); }
    const EnvironmentEffectEmitter& EmitterAt(std::size_t i) const { return *emitters_[i]; }

  private:
    WorldRect rect_;
    float baseHeight_;
    std::int32_t chunk_;
    const WeatherDataTable* table_;
    std::vector<std::unique_ptr<EnvironmentEffectEmitter>> emitters_;
    bool visible_ = false;
};

}  // namespace tessera
