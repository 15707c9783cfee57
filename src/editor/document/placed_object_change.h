#pragma once
// The undo record of one placed object's creation, deletion or change. It holds full copies of the
// object before and after and finds the live object again by its placement (never by index), so
// that it survives other undo steps deleting and re-creating the object.

#include <cstddef>
#include <cstdint>

#include "world/placed/placed_object.h"
#include "world/undo_action.h"

namespace tessera {

class PlacedObjectLayer;

// The layer's extra word of an object, which a copy carries back when the object is made again: a
// destructable's life on the doodad layer, 0 elsewhere.
std::int32_t LayerExtraOf(const PlacedObjectLayer& layer, const PlacedObject& object);
// Gives the extra word back to the object found by the placement.
void ApplyLayerExtra(PlacedObjectLayer& layer, const PlacementKey& placement, std::int32_t extra);
// Makes an object from a copy's placement and settings without an undo record, keeps the copy's
// id when it has one and it is free, and gives it the extra word; null when the layer refuses it.
PlacedObject* RecreateObject(PlacedObjectLayer& layer, const PlacedObject& copy, std::int32_t extra);

class PlacedObjectChange : public UndoAction {
  public:
    enum RecordKind : std::int32_t { kNothing = 0, kCreated = 1, kDeleted = 2, kChanged = 3 };

    // Both copies: a change; only after: a creation; otherwise a deletion.
    PlacedObjectChange(PlacedObjectLayer& layer, const PlacedObject* before, const PlacedObject* after);

    // The after copy becomes the object's current state; a deletion becomes a change.
    void SetAfter(const PlacedObject& object);

    bool Undo() override;
    bool Redo() override;
    // A change whose copies have the same placement, settings and extra word changes nothing.
    bool IsEmpty() const override;
    std::int32_t Kind() const override;
    std::size_t MemorySize() const override { return sizeof(PlacedObjectChange); }

    RecordKind Record() const { return kind_; }
    const PlacedObject& Before() const { return before_; }
    const PlacedObject& After() const { return after_; }

  private:
    // Brings the object found at `from` to the copy's placement, settings and extra word.
    void Restore(const PlacedObject& from, const PlacedObject& to);

    PlacedObjectLayer& layer_;
    RecordKind kind_ = kNothing;
    PlacedObject before_;
    PlacedObject after_;
};

// The undo kind of a placed-object record by record kind and layer kind; -1 for any other pair.
std::int32_t PlacedObjectChangeKind(std::int32_t recordKind, std::int32_t layerKind);

}  // namespace tessera
