// The document's floating objects: copies pasted into the doodad, unit or camera layer or the
// region layer follow the pointer until a click puts them down.

#include <memory>
#include <vector>

#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_change.h"
#include "editor/document/parts/region_layer.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

std::vector<PlacedObjectLayer*> FloatingLayers(MapDocument& document) {
    return {&document.Doodads(), &document.Units(), &document.Cameras()};
}

bool HasFloatingRegion(const RegionLayer& regions) {
    for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
        if (regions.GetRegion(i)->IsFloating()) return true;
    }
    return false;
}

}  // namespace

bool MapDocument::HasFloatingObjects() const {
    auto& self = const_cast<MapDocument&>(*this);
    for (PlacedObjectLayer* const layer : FloatingLayers(self)) {
        if (layer->HasTemporary()) return true;
    }
    return HasFloatingRegion(self.Regions());
}

void MapDocument::DropFloatingObjects(CompoundUndoAction* const undo) {
    for (PlacedObjectLayer* const layer : FloatingLayers(*this)) {
        if (layer->HasTemporary()) layer->CommitTemporary(undo);
    }
    RegionLayer& regions = Regions();
    for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
        if (!regions.GetRegion(i)->IsFloating()) continue;
        regions.CommitFloating(i);
        // Put down, a pasted region is made: its undo takes it away again.
        if (undo != nullptr)
            undo->Add(std::make_unique<RegionChange>(regions, nullptr, regions.GetRegion(i)));
    }
}

void MapDocument::MoveFloatingObjects(const bool overGround, const Vector3& point) {
    if (!overGround) return;
    for (PlacedObjectLayer* const layer : FloatingLayers(*this)) {
        if (layer->HasTemporary()) layer->MoveTemporary(point.x, point.y);
    }
    RegionLayer& regions = Regions();
    if (!HasFloatingRegion(regions)) return;
    if (regions.FloatingLimitsStale()) regions.ComputeFloatingLimits(GetTerrain().Grid().Bounds());
    regions.MoveFloatingTo(point.x, point.y);
}

void MapDocument::DiscardFloatingEdits() {
    for (PlacedObjectLayer* const layer :
         {static_cast<PlacedObjectLayer*>(&Doodads()), static_cast<PlacedObjectLayer*>(&Units())}) {
        if (layer->HasTemporary()) layer->DeleteTemporary();
    }
    // The camera layer's records of its floating cameras go with their objects.
    if (Cameras().HasTemporary()) Cameras().DeleteFloating();
    RegionLayer& regions = Regions();
    for (std::int32_t i = regions.CountRegions(true) - 1; i >= 0; --i) {
        const Region* const region = regions.GetRegion(i);
        if (region != nullptr && region->IsFloating()) regions.DeleteRegion(*region, nullptr);
    }
}

}  // namespace tessera
