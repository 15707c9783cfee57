// The placement brush's previews as the layer sees them: records that never join the layer, made
// and settled by the same rules a placement follows, so a preview stands where a click puts it.

#include "editor/document/placed_layer_editor.h"
#include "world/placed/placed_object_layer.h"

namespace tessera {

PlacedObject PlacedLayerEditor::MakePreview(const PlacementKey& key, const std::int32_t player) const {
    PlacedObject record;
    record.key = key;
    record.settings.owner = static_cast<std::int16_t>(player);
    layer_.PrepareDetached(record);
    return record;
}

bool PlacedLayerEditor::SettlePreview(PlacedObject& record, std::vector<std::uint8_t>& blocked) {
    FitPlacement(record, false);
    record.key.z = layer_.GroundHeight(record);
    layer_.UpdateTransform(record);
    blocked.clear();
    const Vector3 at{record.key.x, record.key.y, record.key.z};
    if (PlacementAllowed(record, at, 0)) return true;
    layer_.CanPlaceAt(record, at.x, at.y, 0, &blocked);
    return false;
}

}  // namespace tessera
