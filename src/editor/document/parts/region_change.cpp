/*
 * Undoes and redoes one region edit by playing its stored copies back into the layer. Which copies
 * exist decides the action: a lone copy is added or deleted, and a pair overwrites the region's
 * values. Since adding can assign a new id, the copies' ids are updated as the region comes and
 * goes.
 */
#include "editor/document/parts/region_change.h"

#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"

namespace tessera {

// Clones, because the layer's own region goes on changing or is deleted.
RegionChange::RegionChange(RegionLayer& layer, const Region* const before, const Region* const after)
    : layer_(layer),
      before_(before != nullptr ? before->Clone(true) : nullptr),
      after_(after != nullptr ? after->Clone(true) : nullptr) {}

// Defined here, where Region is a complete type, as the unique_ptr members need.
RegionChange::~RegionChange() = default;

void RegionChange::SetAfter(const Region& region) {
    after_ = region.Clone(true);
}

bool RegionChange::Delete(const Region& copy) {
    if (!layer_.ConfirmDelete(copy)) return false;
    layer_.DeleteRegion(copy, nullptr);
    return true;
}

bool RegionChange::Undo() {
    if (before_ == nullptr) {
        if (after_ != nullptr) return Delete(*after_);
    } else if (after_ == nullptr) {
        // The region comes back under the lowest free id: the after copy of a later change
        // finds it by that.
        before_->SetId(layer_.AddRegionCopy(*before_).Id());
    } else {
        // The old values travel under the id the region has now, on a temporary copy, so before_
        // keeps its own id for Redo.
        const std::unique_ptr<Region> values = before_->Clone(true);
        values->SetId(after_->Id());
        layer_.ReplaceFromCopy(*values);
    }
    return true;
}

bool RegionChange::Redo() {
    if (before_ == nullptr) {
        // The new id is recorded so that the next Undo deletes this very region.
        if (after_ != nullptr) after_->SetId(layer_.AddRegionCopy(*after_).Id());
    } else if (after_ == nullptr) {
        return Delete(*before_);
    } else {
        const std::unique_ptr<Region> values = after_->Clone(true);
        values->SetId(before_->Id());
        layer_.ReplaceFromCopy(*values);
    }
    return true;
}

// A creation or deletion is never empty.
bool RegionChange::IsEmpty() const {
    return before_ != nullptr && after_ != nullptr && before_->Equals(*after_);
}

std::int32_t RegionChange::Kind() const {
    if (before_ == nullptr) return kRegionCreatedUndoKind;
    return after_ == nullptr ? kRegionDeletedUndoKind : kRegionChangedUndoKind;
}

std::size_t RegionChange::MemorySize() const {
    return sizeof(RegionChange) + (before_ != nullptr ? sizeof(Region) : 0) +
           (after_ != nullptr ? sizeof(Region) : 0);
}

}  // namespace tessera
