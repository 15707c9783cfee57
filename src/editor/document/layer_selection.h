#pragma once
// What every editable layer of a map document shares: the selection and its pointer gestures
// (click, double click, add to the selection, rubber band, drag), the selection-wide edits of the
// editor's input commands (select all or none, move to the cursor, nudge, raise and lower, turn,
// scale), each grouped into one undo record, and the editing flag. A derived layer answers the
// per-item questions and makes the per-item changes; this class never touches an item itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/vector3.h"
#include "world/editor_layer.h"
#include "world/undo_action.h"
#include "world/world_rect.h"

namespace tessera {

class CompoundUndoAction;
class Terrain;
class TerrainOutline;
struct ViewVolume;

// How screen points reach the ground: the world view turns a point into a ray and a ground point.
class LayerView {
  public:
    virtual ~LayerView() = default;
    virtual bool ScreenToRay(float x, float y, Vector3& start, Vector3& direction) const = 0;
    virtual bool ScreenToGround(float x, float y, Vector3& ground) const = 0;
};

// The editor's input commands that reach the layers.
enum LayerCommand : std::int32_t {
    kCommandSelectAll = 45,
    kCommandDeselectAll = 46,
    kCommandMoveToCursor = 47,
    kCommandNudgeFirst = 48,  // to 55: +x, -x, +y, -y, +x+y, -x+y, +x-y, -x-y
    kCommandNudgeLast = 55,
    kCommandRaise = 56,
    kCommandLower = 57,
    kCommandFaceCursor = 58,
    kCommandRotateAroundCentre = 59,
    kCommandRotateBack = 60,
    kCommandRotateOn = 61,
    kCommandScaleFirst = 62,  // to 67: all up, all down, horizontal up, down, vertical up, down
    kCommandScaleLast = 67,
    kCommandLayerAction = 68,
};

// The data of a command: the cursor, and bit 0 of the flags for the first event of a gesture.
struct LayerCommandData {
    float x = 0.0f;
    float y = 0.0f;
    std::uint32_t flags = 0;
};

// The selection-wide operations whose undo kinds a layer names.
enum LayerOperation : std::int32_t { kOperationMove = 0, kOperationRotate = 1, kOperationScale = 2 };

// Placement test flags: an ordinary move, and a nudge with the relaxed-placement modifier.
inline constexpr std::uint32_t kPlaceMove = 1;
inline constexpr std::uint32_t kPlaceRelaxed = 3;

class LayerSelection : public DispatcherClient {
  public:
    using Clock = std::uint32_t (*)();

    LayerSelection();
    ~LayerSelection() override;

    // --- wiring ---
    void SetView(const LayerView* view) { view_ = view; }
    // The application clock in milliseconds (tests give their own).
    void SetClock(Clock clock) { clock_ = clock; }
    // The modifier keys as the input sees them.
    void SetModifiers(bool addToSelection, bool relaxedPlacement) {
        addModifier_ = addToSelection;
        relaxedModifier_ = relaxedPlacement;
    }
    void SetSelectionChangedCallback(std::function<void()> callback) {
        selectionChanged_ = std::move(callback);
    }
    void NotifySelectionChanged() const {
        if (selectionChanged_) selectionChanged_();
    }
    // The ground the rubber band is drawn on; a new terrain gets a new, hidden outline (none
    // without a terrain).
    void AttachTerrain(const Terrain* terrain);
    // The rubber band's outline on the ground, shown while a band is drawn; null without a terrain.
    const TerrainOutline* BandOutline() const { return outline_.get(); }
    void UpdateOutlineView(const ViewVolume& view);
    void DrawOutline() const;

    // --- flags ---
    // Turning editing off deselects everything first.
    void SetEditing(bool on);
    bool IsEditing() const { return editing_; }

    // --- selection ---
    std::int32_t CountSelected() const;
    std::int32_t FirstSelected() const;
    void SelectAll(bool notify);
    void DeselectAll(bool notify);
    // A selected item toggles off only with toggle; an unselected one is selected, alone unless
    // toggle is set.
    void SelectItem(std::int32_t index, bool toggle, bool notify);
    // Items strictly inside are selected; those outside are deselected unless the rubber band
    // began with the add-to-selection modifier.
    void SelectInRectangle(const WorldRect& rectangle, bool notify);
    // The smallest id from 0 that no item has; ids at or above the item count do not count.
    std::int32_t LowestFreeId() const;
    std::int32_t FindIndexById(std::int32_t id) const;
    const WorldRect& RubberBand() const { return band_; }
    bool RubberBandActive() const { return rectangleActive_; }

    // --- pointer input (screen points as the view takes them) ---
    bool OnPress(bool dragAllowed, float x, float y, CompoundUndoAction* undo);
    bool OnDrag(float x, float y, CompoundUndoAction* undo);
    void OnRelease(CompoundUndoAction* undo);

    // --- commands 45 to 68 while editing; the undo group goes to undo ---
    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;
    bool RunCommand(std::int32_t command, const LayerCommandData& data, CompoundUndoAction* undo);

    // The angle of a ground vector: 0 on an axis, else its arc tangent turned a half turn for
    // negative x.
    static float AngleOf(float x, float y);

    // --- the per-item interface ---
    virtual std::int32_t GetItemCount() const { return 0; }
    virtual bool CanSelectItem(std::int32_t /*index*/) const { return true; }
    virtual void SetItemSelected(std::int32_t /*index*/, bool /*on*/) {}
    virtual bool IsItemSelected(std::int32_t /*index*/) const { return false; }
    virtual bool GetItemPosition(std::int32_t /*index*/, Vector3& /*position*/) const { return false; }
    virtual bool GetItemFacing(std::int32_t /*index*/, float& /*facing*/) const { return false; }
    virtual bool GetSelectionCentre(Vector3& centre) const;
    virtual std::int32_t GetItemId(std::int32_t /*index*/) const { return -1; }
    virtual std::int32_t GetUndoKind(std::int32_t /*operation*/) const { return kNoUndoKind; }

  protected:
    virtual std::int32_t PickAt(float x, float y, Vector3& ground, bool dragAllowed);
    virtual bool PickByRay(const Vector3& /*start*/, const Vector3& /*direction*/, std::int32_t& /*index*/,
                           Vector3& /*point*/) {
        return false;
    }
    virtual void ClickItem(std::int32_t index, const Vector3& /*ground*/, bool /*dragAllowed*/) {
        SelectItem(index, addModifier_, true);
    }
    virtual bool CanPlaceItem(std::int32_t /*index*/, const Vector3& /*position*/, std::uint32_t /*flags*/) {
        return false;
    }
    virtual void ActivateItem(std::int32_t /*index*/, CompoundUndoAction* /*undo*/) {}
    virtual void BeginItemDrag(std::int32_t /*index*/, const Vector3& /*grab*/,
                               CompoundUndoAction* /*undo*/) {}
    virtual void DragItem(std::int32_t index, const Vector3& offset, CompoundUndoAction* undo) {
        MoveItem(index, offset.x, offset.y, undo);
    }
    virtual void EndItemDrag(std::int32_t /*index*/, CompoundUndoAction* /*undo*/) {}
    // 0 when for snapping, else the default nudge distance.
    virtual float GetGridStep(std::int32_t index, bool forSnapping) const;
    virtual float GetHeightStep(std::int32_t index) const;
    virtual float GetRotationStep(std::int32_t index) const;
    virtual void MoveItem(std::int32_t /*index*/, float /*dx*/, float /*dy*/, CompoundUndoAction* /*undo*/) {}
    virtual void RaiseItem(std::int32_t /*index*/, float /*dz*/, CompoundUndoAction* /*undo*/) {}
    virtual void RotateItem(std::int32_t /*index*/, float /*angle*/, CompoundUndoAction* /*undo*/) {}
    virtual void ScaleItem(std::int32_t /*index*/, float /*amount*/, bool /*horizontal*/, bool /*vertical*/,
                           CompoundUndoAction* /*undo*/) {}
    virtual bool CanRunLayerAction() const { return false; }
    virtual void RunLayerAction(CompoundUndoAction* /*undo*/) {}
    virtual void OnEditFinished() {}
    virtual void OnEditingStarted() {}
    virtual void OnEditingStopped() {}

    bool AddModifierHeld() const { return addModifier_; }

  private:
    void SnapOffset(Vector3& offset) const;
    bool CanMoveSelectionBy(const Vector3& offset, bool useModifier);
    // Moves every selected item by the offset as one move.
    void MoveSelection(const Vector3& offset, CompoundUndoAction* undo);
    void Nudge(int direction, CompoundUndoAction* undo);
    void Raise(bool up, CompoundUndoAction* undo);
    void FaceCursor(const Vector3& ground, CompoundUndoAction* undo);
    void RotateAroundCentre(const Vector3& ground, bool firstEvent, CompoundUndoAction* undo);
    void RotateByStep(bool forward, CompoundUndoAction* undo);
    void Scale(std::int32_t command, CompoundUndoAction* undo);
    void StartUndo(CompoundUndoAction* undo, std::int32_t operation) const;

    const LayerView* view_ = nullptr;
    Clock clock_ = nullptr;
    std::function<void()> selectionChanged_;
    bool editing_ = false;
    bool addModifier_ = false;
    bool relaxedModifier_ = false;
    bool rectangleActive_ = false;
    bool keepOutside_ = false;
    std::int32_t lastClicked_ = -1;
    std::uint32_t lastPressTime_ = 0;
    std::int32_t draggedItem_ = -1;
    Vector3 anchor_;
    float referenceAngle_ = 0.0f;
    WorldRect band_;
    std::unique_ptr<TerrainOutline> outline_;
};

}  // namespace tessera
