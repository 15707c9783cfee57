/*
 * Keeps one emitter per effect code with a count of its users, so overlapping effects of one code
 * share particles. A change to the set of emitters or to their switches ends in Rebalance, which
 * divides the emission among those that are on. A new emitter stays silent until SetEffectEmitting
 * turns it on.
 */
#include "world/effects/effect_cell.h"

#include <algorithm>

namespace tessera {

EffectCell::EffectCell(const WorldRect& rect, const float baseHeight, const std::int32_t chunk,
                       const WeatherDataTable* const table)
    : rect_(rect), baseHeight_(baseHeight), chunk_(chunk), table_(table) {}

// The index holds only until an emitter is removed, since the last one then moves into the gap.
std::int32_t EffectCell::FindEmitter(const TypeCode code) const {
    for (std::size_t i = 0; i < emitters_.size(); ++i) {
        if (emitters_[i]->Code() == code) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void EffectCell::AddEffect(const TypeCode code) {
    const std::int32_t found = FindEmitter(code);
    if (found >= 0) {
        EnvironmentEffectEmitter& emitter = *emitters_[static_cast<std::size_t>(found)];
        emitter.SetUsers(emitter.Users() + 1);
        return;
    }
    auto emitter = std::make_unique<EnvironmentEffectEmitter>(code, table_);
    emitter->SetUsers(1);
    emitter->SetRect(rect_);
    emitter->SetBaseHeight(baseHeight_);
    emitter->SetEmitting(false);
    emitters_.push_back(std::move(emitter));
    Rebalance();
}

void EffectCell::RemoveEffect(const TypeCode code) {
    const std::int32_t found = FindEmitter(code);
    if (found < 0) return;
    const auto index = static_cast<std::size_t>(found);
    EnvironmentEffectEmitter& emitter = *emitters_[index];
    emitter.SetUsers(std::max(0, emitter.Users() - 1));
    if (emitter.Users() > 0) return;
    // The last emitter takes the place of the one that goes.
    emitters_[index] = std::move(emitters_.back());
    emitters_.pop_back();
    Rebalance();
}

void EffectCell::SetEffectEmitting(const TypeCode code, const bool on) {
    const std::int32_t found = FindEmitter(code);
    if (found < 0) return;
    EnvironmentEffectEmitter& emitter = *emitters_[static_cast<std::size_t>(found)];
    emitter.SetEmitting(on);
    // Visibility is read at this moment: SetVisible alone leaves live particles in place.
    if (!visible_) emitter.KillParticles();
    Rebalance();
}

void EffectCell::Rebalance() {
    const auto on = static_cast<std::int32_t>(
        std::count_if(emitters_.begin(), emitters_.end(), [](const auto& e) { return e->IsEmitting(); }));
    // Returning here avoids a division by zero. Otherwise three emitters that are on get 1/3 each,
    // and when one goes the other two rise to 1/2.
    if (on == 0) return;
    for (const auto& emitter : emitters_) {
        if (emitter->IsEmitting()) emitter->SetRateScale(1.0f / static_cast<float>(on));
    }
}

void EffectCell::GetBounds(Vector3& minimum, Vector3& maximum) const {
    // At base height 0 the box spans -128 to 1; an emitter that is on at height 100 lifts the top
    // to 100.
    minimum = {rect_.minX, rect_.minY, baseHeight_ - 2.0f * kEffectCellDepthMargin};
    maximum = {rect_.maxX, rect_.maxY, baseHeight_ + 1.0f};
    for (const auto& emitter : emitters_) {
        if (emitter->IsEmitting()) maximum.z = std::max(maximum.z, emitter->Height());
    }
}

void EffectCell::UpdateEmitters(const float dt) {
    for (const auto& emitter : emitters_) emitter->Update(dt);
}

void EffectCell::DrawEmitters() {
    for (const auto& emitter : emitters_) emitter->Draw();
}

}  // namespace tessera
