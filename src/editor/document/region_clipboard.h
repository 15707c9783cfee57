#pragma once
// Copy, cut, paste and delete of regions: a list of copies of the selected regions. Pasting puts
// further copies into the region layer as floating regions that follow the pointer until a click
// puts them down; a cut or delete removes the listed regions (all or, when the user keeps one
// that triggers or units use, none), and its undo action puts copies back with their ids and
// names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/document/object_clipboard.h"

namespace tessera {

class Region;
class RegionLayer;

class RegionClipboardList final : public EditorRecordList {
  public:
    RegionClipboardList();
    ~RegionClipboardList() override;

    void AddCopy(const Region& region);
    std::size_t Count() const { return copies_.size(); }
    const Region& At(std::size_t index) const { return *copies_[index]; }

    // The copies become floating regions of the workspace's region layer, each with an id and
    // (once put down) a name of its own.
    bool BeginPaste(EditorWorkspace& workspace, const Vector3& point) override;
    // Every listed region must first be let go (the layer asks about triggers and units that use
    // it); then all go, their variables' removal recorded into undo.
    bool RemoveFromLayer(EditorWorkspace& workspace, CompoundUndoAction* undo) override;
    // Puts the removed regions back, each with its id and name.
    bool Restore(bool placing) override;
    bool RemoveAgain(bool placing) override;
    // Cut or delete 10, paste 14.
    std::int32_t GetKind(bool placing) const override { return placing ? 14 : 10; }
    std::unique_ptr<EditorRecordList> Clone() const override;
    // The mean of the regions' centres.
    Vector3 GetCentre() const override;
    std::size_t GetMemorySize() const override;

  private:
    RegionLayer* Layer() const;

    std::vector<std::unique_ptr<Region>> copies_;
    EditorWorkspace* workspace_ = nullptr;
};

// The selected regions of the layer, in list order; null when none is selected.
std::unique_ptr<RegionClipboardList> CopySelectedRegions(const RegionLayer& layer);

// Cut (or delete) of regions: the regions go, the list's undo action and the records of their
// variables' removal join undo (undone in the reverse order, so the variables are back before the
// regions); false, with nothing changed, when the user keeps one.
bool CutRegions(EditorWorkspace& workspace, RegionClipboardList& list, CompoundUndoAction& undo);

}  // namespace tessera
