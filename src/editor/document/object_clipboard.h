#pragma once
// Copy, cut, paste and delete of placed objects: a self-contained list of copies of one layer's
// selected objects. Pasting shows the copies as floating objects of the layer; a cut or delete
// removes the listed objects (all or, when one of them refuses, none) and its undo action keeps a
// copy of the list to put them back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"
#include "world/placed/placed_object.h"
#include "world/undo_action.h"

namespace tessera {

class CompoundUndoAction;
class EditorWorkspace;

// Whether two settings blocks hold the same values: the plain words, the range within a small
// tolerance, the item drop sets in order, the inventory and abilities in any order (by slot and by
// code), and the random information of its kind.
bool SettingsEqual(const PlacedObjectSettings& a, const PlacedObjectSettings& b);

// The list of a copy: what paste, cut, delete and their undo do with it.
class EditorRecordList {
  public:
    virtual ~EditorRecordList() = default;
    // Shows the copies as floating objects around the ground point; no undo record.
    virtual bool BeginPaste(EditorWorkspace& /*workspace*/, const Vector3& /*point*/) { return true; }
    // Removes the listed objects; false, with nothing removed, when one refuses.
    virtual bool RemoveFromLayer(EditorWorkspace& /*workspace*/, CompoundUndoAction* /*undo*/) {
        return true;
    }
    // A removal (placing false) needs an undo record of its own, a paste does not.
    virtual bool NeedsUndoRecord(const bool placing) const { return !placing; }
    virtual bool Restore(bool /*placing*/) { return true; }
    virtual bool RemoveAgain(bool /*placing*/) { return true; }
    virtual std::int32_t GetKind(bool /*placing*/) const { return kNoUndoKind; }
    virtual std::unique_ptr<EditorRecordList> Clone() const = 0;
    virtual Vector3 GetCentre() const { return {}; }
    virtual std::size_t GetMemorySize() const { return 0; }
};

struct PlacedObjectRecord {
    PlacementKey placement;
    PlacedObjectSettings settings;
    std::int32_t extra = 0;
    bool explicitHeight = false;
    // The object's id, which the undo of a cut gives back (a script may name the object by it).
    std::int32_t id = -1;
};

class PlacedObjectClipboard : public EditorRecordList {
  public:
    explicit PlacedObjectClipboard(std::int32_t layerKind) : layerKind_(layerKind) {}

    void AddRecord(const PlacementKey& placement, const PlacedObjectSettings& settings, std::int32_t extra,
                   bool explicitHeight, std::int32_t id = -1);
    const std::vector<PlacedObjectRecord>& Records() const { return records_; }
    std::int32_t LayerKind() const { return layerKind_; }

    bool BeginPaste(EditorWorkspace& workspace, const Vector3& point) override;
    bool RemoveFromLayer(EditorWorkspace& workspace, CompoundUndoAction* undo) override;
    bool Restore(bool placing) override;
    bool RemoveAgain(bool placing) override;
    // Cut or delete: 9 for doodads, 8 for units; paste: 13 and 12.
    std::int32_t GetKind(bool placing) const override;
    std::unique_ptr<EditorRecordList> Clone() const override;
    Vector3 GetCentre() const override;
    std::size_t GetMemorySize() const override;

  private:
    std::int32_t layerKind_ = 0;
    std::vector<PlacedObjectRecord> records_;
    EditorWorkspace* workspace_ = nullptr;
};

// The undo action of a cut or delete (placing false) or of a paste (placing true).
class ClipboardUndoAction : public UndoAction {
  public:
    ClipboardUndoAction(const EditorRecordList& list, bool placing)
        : list_(list.Clone()), placing_(placing) {}
    bool Undo() override { return list_->Restore(placing_); }
    bool Redo() override { return list_->RemoveAgain(placing_); }
    std::int32_t Kind() const override { return list_->GetKind(placing_); }
    std::size_t MemorySize() const override { return list_->GetMemorySize() + sizeof(ClipboardUndoAction); }

  private:
    std::unique_ptr<EditorRecordList> list_;
    bool placing_ = false;
};

// Cut (or delete) of a list: the objects go and, when the list says so, a ClipboardUndoAction of
// it joins the undo group; false, with nothing changed, when one object refuses.
bool CutRecords(EditorWorkspace& workspace, EditorRecordList& list, CompoundUndoAction* undo);

}  // namespace tessera
