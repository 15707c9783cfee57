#pragma once
// The editor's side of a placed-object layer (doodads or units): it holds the layer's selection,
// answers the editable-layer interface from the layer's objects, and makes every per-object edit
// (move, raise, turn, scale) on a copy first, so that an edit that comes to nothing leaves the
// object alone and records nothing. It is the layer's EditorLayerClient: the layer's creations,
// deletions and changes become PlacedObjectChange records.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/document/layer_selection.h"
#include "editor/document/unit_properties.h"
#include "world/editor_layer.h"
#include "world/placed/unit_layer.h"

namespace tessera {

class DoodadLayer;
class EditorWorkspace;
struct ObjectChangeList;
class PlacedObjectClipboard;
class PlacedObjectLayer;
struct PlacedObject;

class PlacedLayerEditor : public LayerSelection, public EditorLayerClient {
  public:
    // Becomes the layer's client until destroyed.
    explicit PlacedLayerEditor(PlacedObjectLayer& layer);
    ~PlacedLayerEditor() override;
    PlacedLayerEditor(const PlacedLayerEditor&) = delete;
    PlacedLayerEditor& operator=(const PlacedLayerEditor&) = delete;

    PlacedObjectLayer& Layer() const { return layer_; }
    std::int32_t LayerKind() const;

    // A copy of the selected objects in index order; null when nothing is selected.
    std::unique_ptr<PlacedObjectClipboard> CopySelection() const;
    // The trigger set's question before an object with a script name goes; without one every
    // object may go.
    using RemovalConfirmation = std::function<bool(const char* scriptName)>;
    void SetRemovalConfirmation(RemovalConfirmation confirm) { confirmRemoval_ = std::move(confirm); }
    bool MayRemove(std::int32_t index) const;

    // --- the placement brush's previews (placed_layer_previews.cpp) ---
    // A record outside the layer of the key's placement for the player, shaped as the layer makes
    // one (scale, footprint, flags); it never joins the layer.
    PlacedObject MakePreview(const PlacementKey& key, std::int32_t player) const;
    // The layer's rules for a preview at its key: the key settled as a placement would be
    // (snapped to its grid, its fixed facing, its standing height) and its transform built; true
    // when it may stand there, otherwise blocked holds one byte per footprint cell, non-zero where
    // something else covers it.
    bool SettlePreview(PlacedObject& record, std::vector<std::uint8_t>& blocked);

    // --- the editable-layer interface ---
    std::int32_t GetItemCount() const override;
    void SetItemSelected(std::int32_t index, bool on) override;
    bool IsItemSelected(std::int32_t index) const override;
    bool GetItemPosition(std::int32_t index, Vector3& position) const override;
    bool GetItemFacing(std::int32_t index, float& facing) const override;
    std::int32_t GetItemId(std::int32_t index) const override;
    // Move 21, 20, 19, turn 23, 22, 19 and scale 24, -1, 19 for doodads, units and cameras.
    std::int32_t GetUndoKind(std::int32_t operation) const override;
    bool CanPlaceItem(std::int32_t index, const Vector3& position, std::uint32_t flags) override;
    void MoveItem(std::int32_t index, float dx, float dy, CompoundUndoAction* undo) override;
    void RaiseItem(std::int32_t index, float dz, CompoundUndoAction* undo) override;
    void RotateItem(std::int32_t index, float angle, CompoundUndoAction* undo) override;
    void ScaleItem(std::int32_t index, float amount, bool horizontal, bool vertical,
                   CompoundUndoAction* undo) override;

    // --- EditorLayerClient ---
    void LayerShownChanged(EditorLayer& /*layer*/) override {}
    void SelectObject(EditorLayer& layer, std::int32_t index, bool on) override;
    bool IsObjectSelected(const EditorLayer& layer, std::int32_t index) const override;
    void ObjectMoved(EditorLayer& layer, std::int32_t from, std::int32_t to) override;
    void ObjectChanged(EditorLayer& /*layer*/, std::int32_t /*index*/, std::int32_t /*notification*/,
                       const PlacementKey& /*before*/) override {}
    float DefaultSnapStep() const override { return 0.0f; }
    std::unique_ptr<UndoAction> MakePlacedObjectUndo(PlacedObjectLayer& layer, const PlacedObject* before,
                                                     const PlacedObject* after) override;

  protected:
    // Settles a copy's placement as the layer stores it (snapping; with rotation its facing).
    virtual void FitPlacement(PlacedObject& /*copy*/, bool /*rotation*/) const {}
    // Whether the object (taken out of the pathing) may stand at the position.
    virtual bool PlacementAllowed(PlacedObject& object, const Vector3& position, std::uint32_t flags);
    // The object's script name; false when it has none.
    virtual bool ScriptName(std::int32_t /*index*/, char* /*buffer*/, std::size_t /*size*/) const {
        return false;
    }
    float GetGridStep(std::int32_t index, bool forSnapping) const override;
    float GetRotationStep(std::int32_t index) const override;
    bool PickByRay(const Vector3& start, const Vector3& direction, std::int32_t& index,
                   Vector3& point) override;

  private:
    // Records the change of the object from its state before (when it changed) and marks the
    // layer modified.
    void Record(const PlacedObject& before, std::int32_t index, CompoundUndoAction* undo);

    PlacedObjectLayer& layer_;
    std::vector<std::uint8_t> selected_;
    RemovalConfirmation confirmRemoval_;
};

// The unit layer: buildings and start locations snap to the build grid, a gold mine keeps its
// distance from every town hall (and a town hall from every mine), a start location stands
// anywhere inside the map unless start locations are being tested, and a second start location of
// a player replaces the first in the same undo record.
class UnitLayerEditing : public PlacedLayerEditor, public UnitLayerEditor {
  public:
    // Also the unit layer's editor hooks until destroyed.
    explicit UnitLayerEditing(UnitLayer& units);
    ~UnitLayerEditing() override;
    UnitLayer& Units() const;

    // Places an object of the type for the player; the layer's creation records into undo.
    PlacedObject* Place(TypeCode code, int player, const Vector3& position, float facing,
                        CompoundUndoAction* undo);
    // While on, start locations count for the spacing rule and must pass the placement test.
    void SetStartLocationTestMode(bool on) { startLocationTest_ = on; }
    void SetStartLocationCheck(bool on) override { startLocationTest_ = on; }
    bool StartLocationTestMode() const { return startLocationTest_; }
    // The spacing rule alone: false when a gold mine and a drop-off would stand too near.
    bool SpacingAllows(const PlacedObject& object, const Vector3& position, std::uint32_t flags) const;
    // The layer's check of floating copies as they follow the pointer: a copy that may not stand
    // where it is (on another object, too near a gold mine, outside the map) keeps the group from
    // being put down. Objects already on the map are never refused here, so a load, an undo or a
    // terrain edit keeps them.
    bool AllowsPlacement(PlacedObject& record, const PlacementKey& key) override;

    // --- the properties dialog (unit_properties.cpp) ---
    // The workspace whose undo list takes the dialog's changes and which the dialog edits in.
    void SetWorkspace(EditorWorkspace* workspace) { workspace_ = workspace; }
    // The dialog edits the object, or every selected object in index order; an open dialog is
    // refilled. Nothing opens without the editor's dialogs.
    void OpenPropertiesFor(std::int32_t index);
    void OpenPropertiesForSelection();
    UnitPropertiesDialog* PropertiesDialog() const { return dialog_; }
    const std::vector<std::int32_t>& PropertiesIndexes() const { return dialogIndexes_; }
    // The dialog's close: accepted, the edited records are applied as one undo step.
    int OnPropertiesClosed(int accepted);
    // The open dialog ends as cancelled.
    void EndPropertiesDialog();
    // An edited object went or moved to another index: the dialog's indexes are stale.
    void ObjectMoved(EditorLayer& layer, std::int32_t from, std::int32_t to) override;
    // Object types changed: an open dialog follows them, the placed objects of a changed type take
    // its values again and those of a removed type go.
    void OnObjectDataChanged(const ObjectChangeList& changes);

  protected:
    void FitPlacement(PlacedObject& copy, bool rotation) const override;
    bool PlacementAllowed(PlacedObject& object, const Vector3& position, std::uint32_t flags) override;
    // A double click on a selected object opens its properties; the layer's action (Return) opens
    // those of the selection.
    void ActivateItem(std::int32_t index, CompoundUndoAction* undo) override;
    bool CanRunLayerAction() const override { return CountSelected() > 0; }
    void RunLayerAction(CompoundUndoAction* /*undo*/) override { OpenPropertiesForSelection(); }

  private:
    bool IsDropOff(const PlacedObject& object) const;
    void ShowPropertiesDialog();

    bool startLocationTest_ = false;
    EditorWorkspace* workspace_ = nullptr;
    // Owns itself; cleared by its close.
    UnitPropertiesDialog* dialog_ = nullptr;
    std::vector<std::int32_t> dialogIndexes_;
};

class DoodadLayerEditing : public PlacedLayerEditor {
  public:
    explicit DoodadLayerEditing(DoodadLayer& doodads);
    DoodadLayer& Doodads() const;

    // Places a doodad, or a destructable alive or dead; its creation, as it then stands, goes into
    // undo.
    PlacedObject* Place(const PlacementKey& key, CompoundUndoAction* undo, bool dead = false);

  protected:
    void FitPlacement(PlacedObject& copy, bool rotation) const override;
    bool PlacementAllowed(PlacedObject& object, const Vector3& position, std::uint32_t flags) override;
    bool ScriptName(std::int32_t index, char* buffer, std::size_t size) const override;
};

}  // namespace tessera
