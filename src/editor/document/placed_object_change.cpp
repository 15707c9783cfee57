/*
 * Plays one placed object's creation, deletion or change backwards and forwards on its layer, from
 * a copy taken before and one taken after. The constructor and SetAfter settle the record kind,
 * and Undo and Redo then delete the object, build it again from a copy or rewrite the live one.
 * Lookups go by key, so the after copy must hold the key the object has when Undo runs, and the
 * before copy the key it has when Redo runs. A destructable's life travels beside the settings as
 * an extra word.
 */
#include "editor/document/placed_object_change.h"

#include "editor/document/map_document.h"
#include "editor/document/object_clipboard.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/unit_layer.h"

namespace tessera {

// The life comes from the record passed in, which may be a stored copy; the layer only answers
// whether such a record is a destructable.
std::int32_t LayerExtraOf(const PlacedObjectLayer& layer, const PlacedObject& object) {
    const auto* const doodads = dynamic_cast<const DoodadLayer*>(&layer);
    return doodads != nullptr && doodads->IsDestructable(object) ? object.life : 0;
}

// On a layer other than the doodad layer, for a key that finds nothing, or for a doodad that is
// not a destructable, this does nothing.
void ApplyLayerExtra(PlacedObjectLayer& layer, const PlacementKey& placement, const std::int32_t extra) {
    auto* const doodads = dynamic_cast<DoodadLayer*>(&layer);
    if (doodads == nullptr) return;
    const std::int32_t index = doodads->FindByKey(placement);
    if (index >= 0 && doodads->IsDestructable(doodads->At(index)))
        doodads->SetLife(doodads->At(index), extra, false, false);
}

PlacedObject* RecreateObject(PlacedObjectLayer& layer, const PlacedObject& copy, const std::int32_t extra) {
    // The record's height flag is translated into the matching creation flag; the copy's other
    // flags are not handed on.
    const std::uint32_t flags = (copy.flags & kPlacedExplicitHeight) != 0 ? kCreateExplicitHeight : 0;
    PlacedObject* const made = layer.AddObject(copy.key, nullptr, true, &copy.settings, flags);
    if (made == nullptr) return nullptr;
    // The id names the object in the map's script: it comes back unless another object took it.
    bool idTaken = copy.id < 0;
    // The new object is left out of the search, as its own id may equal the copy's. If another
    // object holds id 7 and the copy has 7 too, the new object keeps the id it has from AddObject.
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        if (&layer.At(i) != made && layer.At(i).id == copy.id) idTaken = true;
    }
    if (!idTaken) made->id = copy.id;
    // A unit layer's object is a start location or an item by its code, as when it was first made.
    if (layer.GetLayerKind() == kLayerUnits) UnitLayer::SetKindFlags(*made);
    // The key is copied by value and the object looked up again, so the returned pointer does not
    // depend on `made` outliving the life change.
    const PlacementKey placement = made->key;
    ApplyLayerExtra(layer, placement, extra);
    const std::int32_t index = layer.FindByKey(placement);
    return index >= 0 ? &layer.At(index) : nullptr;
}

std::int32_t PlacedObjectChangeKind(const std::int32_t recordKind, const std::int32_t layerKind) {
    // Rows: created, deleted, changed; columns: doodads, units, cameras.
    static constexpr std::int32_t kKinds[3][3] = {{5, 4, 7}, {9, 8, 11}, {17, 16, 19}};
    // Both range checks guard the table: the indices below are the kinds minus one. A created unit
    // reads row 0, column 1, which is 4.
    if (recordKind < PlacedObjectChange::kCreated || recordKind > PlacedObjectChange::kChanged)
        return kNoUndoKind;
    if (layerKind < kLayerDoodads || layerKind > kLayerCameras) return kNoUndoKind;
    return kKinds[recordKind - 1][layerKind - 1];
}

PlacedObjectChange::PlacedObjectChange(PlacedObjectLayer& layer, const PlacedObject* const before,
                                       const PlacedObject* const after)
    : layer_(layer) {
    if (before != nullptr) before_ = *before;
    if (after != nullptr) after_ = *after;
    if (before != nullptr && after != nullptr) {
        kind_ = kChanged;
    } else if (after != nullptr) {
        kind_ = kCreated;
    } else {
        kind_ = kDeleted;
    }
}

// A created record stays a creation, and its Undo then deletes the object at the newest key. A
// deleted one keeps its before copy, so Undo leads back to the state before the deletion.
void PlacedObjectChange::SetAfter(const PlacedObject& object) {
    after_ = object;
    if (kind_ == kDeleted) kind_ = kChanged;
}

void PlacedObjectChange::Restore(const PlacedObject& from, const PlacedObject& to) {
    // An object changed since without a record is not found and stays as it is.
    if (layer_.FindByKey(from.key) < 0) return;
    layer_.ChangeKey(from.key, to.key);
    const std::int32_t index = layer_.FindByKey(to.key);
    if (index < 0) return;
    PlacedObject& object = layer_.At(index);
    // Only the explicit-height bit is taken from the copy; the live object's other flags stay.
    object.flags = (object.flags & ~kPlacedExplicitHeight) | (to.flags & kPlacedExplicitHeight);
    layer_.SetSettingsByKey(to.key, to.settings);
    ApplyLayerExtra(layer_, to.key, LayerExtraOf(layer_, to));
}

// The result is true in every case, also when the layer refuses the object or Restore finds none.
bool PlacedObjectChange::Undo() {
    switch (kind_) {
        case kCreated:
            layer_.DeleteObject(after_.key, nullptr, nullptr, false);
            break;
        case kDeleted:
            RecreateObject(layer_, before_, LayerExtraOf(layer_, before_));
            break;
        case kChanged:
            Restore(after_, before_);
            break;
        case kNothing:
            break;
    }
    return true;
}

bool PlacedObjectChange::Redo() {
    switch (kind_) {
        case kCreated:
            RecreateObject(layer_, after_, LayerExtraOf(layer_, after_));
            break;
        case kDeleted:
            layer_.DeleteObject(before_.key, nullptr, nullptr, false);
            break;
        case kChanged:
            Restore(before_, after_);
            break;
        case kNothing:
            break;
    }
    return true;
}

bool PlacedObjectChange::IsEmpty() const {
    switch (kind_) {
        case kNothing:
            return true;
        case kChanged:
            return before_.key.Matches(after_.key) && SettingsEqual(before_.settings, after_.settings) &&
                   LayerExtraOf(layer_, before_) == LayerExtraOf(layer_, after_);
        default:
            return false;
    }
}

std::int32_t PlacedObjectChange::Kind() const {
    return PlacedObjectChangeKind(kind_, layer_.GetLayerKind());
}

}  // namespace tessera
