// The doodads that the editor's shadow baking asks: those whose type casts a shadow, each tested
// with the ray test of its model.

#include "world/placed/doodad_layer.h"

namespace tessera {

namespace {

bool HitsCaster(const void* const object, const Vector3& from, const Vector3& direction, float& distance) {
    const auto* const ref = static_cast<const DoodadLayer::ShadowCasterRef*>(object);
    float d = 0.0f;
    if (ref == nullptr || ref->layer == nullptr || !ref->layer->PickObject(ref->index, from, direction, d)) return false;
    if (!(d > 0.0f)) return false;
    distance = d;
    return true;
}

}  // namespace

void DoodadLayer::CollectShadowCasters(std::vector<ShadowCaster>& out) {
    shadowCasterRefs_.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& record = At(i);
        if ((record.flags & kPlacedTypeSlot12) == 0 || IsDestructable(record)) continue;
        shadowCasterRefs_.push_back({this, i});
    }
    // The list is complete before pointers into it are handed out.
    for (const ShadowCasterRef& ref : shadowCasterRefs_) {
        const PlacedObject& record = At(ref.index);
        out.push_back({{record.key.x, record.key.y, record.key.z}, &ref, &HitsCaster});
    }
}

}  // namespace tessera
