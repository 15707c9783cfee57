/*
 * Turns pointer gestures and input commands into per-item calls on the layer's virtual methods. A
 * press picks an item and prepares a drag, or starts a rubber band on bare ground; drag events
 * then carry that on until the release clears it. Commands enter through HandleCommand, which
 * makes the undo group, and RunCommand, which picks the edit. Edits that shift items test the
 * whole selection before the first item changes, so a refused move leaves all of them in place.
 * Items are known by index only, so the order of items must hold still during a gesture.
 */
#include "editor/document/layer_selection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/document/document_names.h"
#include "platform/app/application.h"
#include "world/editing/terrain_outline.h"
#include "world/undo_action.h"

namespace tessera {

namespace names = document_names;

namespace {

bool StrictlyInside(const WorldRect& rect, const Vector3& p) {
    return rect.minX < p.x && p.x < rect.maxX && rect.minY < p.y && p.y < rect.maxY;
}

// Takes two opposite corners in either order, so a band may be drawn in any direction. The
// rectangle's values are listed y before x.
WorldRect Normalised(const Vector3& a, const Vector3& b) {
    return {std::min(a.y, b.y), std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x)};
}

// The nudge offsets by direction, and the direction of each nudge command.
constexpr float kNudgeDirections[8][2] = {{-1, 0}, {1, 0}, {0, 1},   {0, -1},
                                          {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
// Indexed by the command's distance from kCommandNudgeFirst: command 52 is entry 4, which holds
// direction 5, the offset (1, 1).
constexpr int kNudgeCommandDirections[8] = {1, 0, 2, 3, 5, 4, 7, 6};

}  // namespace

// Both are defined here, where TerrainOutline is a complete type; the header only declares it, and
// the unique_ptr that owns the outline needs the full type to delete it.
LayerSelection::LayerSelection() = default;
LayerSelection::~LayerSelection() = default;

// The result is in radians. The arc tangent alone can't tell opposite vectors apart, hence the
// half turn: (-1, 1) gives -0.785 + 3.142 = 2.356.
float LayerSelection::AngleOf(const float x, const float y) {
    if (x == 0.0f || y == 0.0f) return 0.0f;
    const float angle = std::atan(y / x);
    return x < 0.0f ? angle + 3.14159265f : angle;
}

// The deselection runs while editing_ is still true, and the hooks run after the flag has changed.
// Setting the present state again calls nothing.
void LayerSelection::SetEditing(const bool on) {
    if (editing_ == on) return;
    if (!on) DeselectAll(true);
    editing_ = on;
    if (on) {
        OnEditingStarted();
    } else {
        OnEditingStopped();
    }
}

// --- selection ---------------------------------------------------------------------------------

std::int32_t LayerSelection::CountSelected() const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) count += IsItemSelected(i) ? 1 : 0;
    return count;
}

std::int32_t LayerSelection::FirstSelected() const {
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) return i;
    }
    return -1;
}

void LayerSelection::SelectAll(const bool notify) {
    for (std::int32_t i = 0; i < GetItemCount(); ++i) SetItemSelected(i, true);
    if (notify) NotifySelectionChanged();
}

void LayerSelection::DeselectAll(const bool notify) {
    for (std::int32_t i = 0; i < GetItemCount(); ++i) SetItemSelected(i, false);
    if (notify) NotifySelectionChanged();
}

// A plain click on a selected item returns early and keeps the rest of the selection, which lets a
// press on one item of a group drag the whole group. An index out of range or an item that can't
// be selected changes nothing and notifies no one.
void LayerSelection::SelectItem(const std::int32_t index, const bool toggle, const bool notify) {
    if (index < 0 || index >= GetItemCount() || !CanSelectItem(index)) return;
    if (IsItemSelected(index)) {
        if (!toggle) return;
        SetItemSelected(index, false);
    } else {
        if (!toggle) {
            for (std::int32_t i = 0; i < GetItemCount(); ++i) {
                if (i != index) SetItemSelected(i, false);
            }
        }
        SetItemSelected(index, true);
    }
    if (notify) NotifySelectionChanged();
}

// An item without a position counts as outside. Only real changes reach SetItemSelected, and the
// callback runs once at the end, if at all.
void LayerSelection::SelectInRectangle(const WorldRect& rectangle, const bool notify) {
    bool changed = false;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        Vector3 position;
        const bool inside = GetItemPosition(i, position) && StrictlyInside(rectangle, position);
        if (!inside && keepOutside_) continue;
        if (IsItemSelected(i) == inside) continue;
        SetItemSelected(i, inside);
        changed = true;
    }
    if (changed && notify) NotifySelectionChanged();
}

// With count items, at least one id from 0 to count is free, so larger ids needn't be marked. Ids
// 0, 2 and 7 give 1; ids 0, 1 and 2 give 3.
std::int32_t LayerSelection::LowestFreeId() const {
    const std::int32_t count = GetItemCount();
    std::vector<bool> taken(static_cast<std::size_t>(std::max(count, 0)), false);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t id = GetItemId(i);
        if (id >= 0 && id < count) taken[static_cast<std::size_t>(id)] = true;
    }
    for (std::int32_t id = 0; id < count; ++id) {
        if (!taken[static_cast<std::size_t>(id)]) return id;
    }
    return count;
}

std::int32_t LayerSelection::FindIndexById(const std::int32_t id) const {
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (GetItemId(i) == id) return i;
    }
    return -1;
}

// The plain mean of the selected items that have a position; the others don't enter the count.
// Without any such item it returns false and the centre is left zeroed.
bool LayerSelection::GetSelectionCentre(Vector3& centre) const {
    centre = {};
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        Vector3 position;
        if (!IsItemSelected(i) || !GetItemPosition(i, position)) continue;
        centre.x += position.x;
        centre.y += position.y;
        centre.z += position.z;
        ++count;
    }
    if (count == 0) return false;
    centre = {centre.x / static_cast<float>(count), centre.y / static_cast<float>(count),
              centre.z / static_cast<float>(count)};
    return true;
}

// --- steps ---------------------------------------------------------------------------------------

float LayerSelection::GetGridStep(const std::int32_t /*index*/, const bool forSnapping) const {
    return forSnapping ? 0.0f : names::kDefaultNudgeDistance;
}

float LayerSelection::GetHeightStep(const std::int32_t /*index*/) const {
    return names::kDefaultHeightStep;
}

float LayerSelection::GetRotationStep(const std::int32_t /*index*/) const {
    return names::kDefaultRotationStep;
}

// --- pointer input -------------------------------------------------------------------------------

std::int32_t LayerSelection::PickAt(const float x, const float y, Vector3& ground,
                                    const bool /*dragAllowed*/) {
    ground = {};
    Vector3 start;
    Vector3 direction;
    if (view_ == nullptr || !view_->ScreenToRay(x, y, start, direction)) return -1;
    std::int32_t index = -1;
    const bool hit = PickByRay(start, direction, index, ground);
    // An index that PickByRay wrote counts only when it also reported a hit.
    return hit ? index : -1;
}

// Returns true when the press was used. The hit on an item and the point on the ground are found
// separately, since a band starts from the ground and a drag from the point hit.
bool LayerSelection::OnPress(const bool dragAllowed, const float x, const float y,
                             CompoundUndoAction* const undo) {
    if (!editing_) return false;
    const std::uint32_t now = clock_ != nullptr ? clock_() : platform::app::GetTimeMs();
    // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
    // is 32.
    const std::uint32_t sincePrevious = now - lastPressTime_;
    lastPressTime_ = now;
    Vector3 hitPoint;
    const std::int32_t hit = PickAt(x, y, hitPoint, dragAllowed);
    Vector3 ground;
    const bool onGround = view_ != nullptr && view_->ScreenToGround(x, y, ground);
    if (hit < 0) {
        // Forgetting the item keeps two clicks on it from pairing as a double click across a press
        // on empty ground.
        lastClicked_ = -1;
        draggedItem_ = -1;
        if (!onGround || !dragAllowed) return false;
        anchor_ = ground;
        rectangleActive_ = true;
        // The modifier is taken once, at the start, so pressing or letting go of the key later
        // doesn't change how this band selects.
        keepOutside_ = addModifier_;
        return true;
    }
    if (!dragAllowed && hit == lastClicked_ && sincePrevious < names::kDoubleClickMs) {
        // Any gesture still open is closed before the item is activated.
        OnRelease(undo);
        if (IsItemSelected(hit)) ActivateItem(hit, undo);
        return true;
    }
    lastClicked_ = hit;
    ClickItem(hit, hitPoint, dragAllowed);
    // The click may just have toggled the item off, so the selection is asked again before a drag
    // begins.
    if (!dragAllowed || !IsItemSelected(hit)) return true;
    anchor_ = hitPoint;
    Vector3 position;
    if (!GetItemPosition(hit, position)) return false;
    draggedItem_ = hit;
    // The vector from the item's position to the point grabbed; every selected item gets the same
    // one.
    const Vector3 grab{anchor_.x - position.x, anchor_.y - position.y, anchor_.z - position.z};
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) BeginItemDrag(i, grab, undo);
    }
    return true;
}

bool LayerSelection::OnDrag(const float x, const float y, CompoundUndoAction* const undo) {
    if (!rectangleActive_ && draggedItem_ < 0) return false;
    Vector3 ground;
    if (view_ == nullptr || !view_->ScreenToGround(x, y, ground)) return false;
    if (rectangleActive_) {
        band_ = Normalised(anchor_, ground);
        if (outline_ != nullptr) {
            outline_->SetRect(band_);
            outline_->SetVisible(true);
        }
        // The selection follows the band as it grows or shrinks, without notifying; OnRelease
        // notifies once for the whole gesture.
        SelectInRectangle(band_, false);
        return true;
    }
    Vector3 position;
    if (!GetItemPosition(draggedItem_, position)) return false;
    // Measured from where the dragged item is now, not from the start of the drag, so each event
    // adds only what is left to reach the cursor. Height is left out.
    Vector3 offset{ground.x - position.x, ground.y - position.y, 0.0f};
    SnapOffset(offset);
    // A refused place still uses up the event: nothing moves, and the drag goes on with the next
    // one.
    if (!CanMoveSelectionBy(offset, false)) return true;
    StartUndo(undo, kOperationMove);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) DragItem(i, {offset.x, offset.y, 0.0f}, undo);
    }
    OnEditFinished();
    return true;
}

void LayerSelection::OnRelease(CompoundUndoAction* const undo) {
    if (draggedItem_ >= 0) {
        EndItemDrag(draggedItem_, undo);
        draggedItem_ = -1;
    }
    if (!rectangleActive_) return;
    // Selects once more with the last band, then clears it so that a later press and release
    // without a drag can't reuse it.
    SelectInRectangle(band_, false);
    band_ = {};
    if (outline_ != nullptr) {
        outline_->SetRect({});
        outline_->SetVisible(false);
    }
    rectangleActive_ = false;
    // Unconditional, because the drag events changed the selection silently, and last, so the
    // callback already sees the band as over.
    NotifySelectionChanged();
}

void LayerSelection::AttachTerrain(const Terrain* const terrain) {
    outline_.reset();
    if (terrain != nullptr) outline_ = std::make_unique<TerrainOutline>(*terrain);
}

void LayerSelection::UpdateOutlineView(const ViewVolume& view) {
    if (outline_ != nullptr) outline_->UpdateVisibility(view);
}

void LayerSelection::DrawOutline() const {
    if (outline_ != nullptr) outline_->Draw();
}

// --- selection-wide edits ------------------------------------------------------------------------

void LayerSelection::StartUndo(CompoundUndoAction* const undo, const std::int32_t operation) const {
    // Edits may run without an undo group; the kind is then simply not set.
    if (undo != nullptr) undo->SetKind(GetUndoKind(operation));
}

// The largest snapping step in the selection rules, and a step of 0 or no selection leaves the
// offset as it is. It rounds the offset, not the final position: with step 32, an offset of 50
// becomes 64 and -50 becomes -64.
void LayerSelection::SnapOffset(Vector3& offset) const {
    float step = -1.0f;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) step = std::max(step, GetGridStep(i, true));
    }
    if (step <= 0.0f) return;
    offset.x = step * std::floor(offset.x / step + 0.5f);
    offset.y = step * std::floor(offset.y / step + 0.5f);
}

// True only if every selected item has a position and may stand at its new place; an empty
// selection passes. The relaxed flags need both the caller's consent and the held modifier.
bool LayerSelection::CanMoveSelectionBy(const Vector3& offset, const bool useModifier) {
    const std::uint32_t flags = useModifier && relaxedModifier_ ? kPlaceRelaxed : kPlaceMove;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (!IsItemSelected(i)) continue;
        Vector3 position;
        if (!GetItemPosition(i, position)) return false;
        position.x += offset.x;
        position.y += offset.y;
        if (!CanPlaceItem(i, position, flags)) return false;
    }
    return true;
}

// Makes no placement test itself, so callers must ask CanMoveSelectionBy with the same offset
// first.
void LayerSelection::MoveSelection(const Vector3& offset, CompoundUndoAction* const undo) {
    StartUndo(undo, kOperationMove);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) MoveItem(i, offset.x, offset.y, undo);
    }
    OnEditFinished();
}

// The direction must be 0 to 7. The largest step of the selected items moves them all, so their
// spacing holds; a diagonal goes the full step on both axes, so step 32 in direction 4 is (-32,
// 32). The offset is snapped before the test, so the tested move is the one made.
void LayerSelection::Nudge(const int direction, CompoundUndoAction* const undo) {
    float step = 0.0f;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) step = std::max(step, GetGridStep(i, false));
    }
    if (std::fabs(step) < names::kLayerTolerance) return;
    Vector3 offset{kNudgeDirections[direction][0] * step, kNudgeDirections[direction][1] * step, 0.0f};
    SnapOffset(offset);
    if (!CanMoveSelectionBy(offset, true)) return;
    MoveSelection(offset, undo);
}

// The first pass only measures, so returning from it leaves every item untouched. The largest step
// then applies to all: steps of 16 and 32 raise both items by 32, which keeps their height
// difference.
void LayerSelection::Raise(const bool up, CompoundUndoAction* const undo) {
    float step = 0.0f;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (!IsItemSelected(i)) continue;
        const float itemStep = GetHeightStep(i);
        // One item that cannot be raised keeps the whole selection where it is.
        if (std::fabs(itemStep) < names::kLayerTolerance) return;
        step = std::max(step, itemStep);
    }
    if (std::fabs(step) < names::kLayerTolerance) return;
    StartUndo(undo, kOperationMove);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) RaiseItem(i, up ? step : -step, undo);
    }
    OnEditFinished();
}

void LayerSelection::FaceCursor(const Vector3& ground, CompoundUndoAction* const undo) {
    StartUndo(undo, kOperationRotate);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        Vector3 position;
        float facing = 0.0f;
        if (!IsItemSelected(i) || !GetItemPosition(i, position) || !GetItemFacing(i, facing)) continue;
        // RotateItem takes a change of angle, so the present facing is subtracted: a target of 2.5
        // from a facing of 1.0 turns by 1.5. Facings must therefore be in radians, like AngleOf.
        RotateItem(i, AngleOf(ground.x - position.x, ground.y - position.y) - facing, undo);
    }
    OnEditFinished();
}

void LayerSelection::RotateAroundCentre(const Vector3& ground, const bool firstEvent,
                                        CompoundUndoAction* const undo) {
    Vector3 centre;
    if (!GetSelectionCentre(centre)) return;
    const float angle = AngleOf(ground.x - centre.x, ground.y - centre.y);
    // The first event only sets the reference, which makes its turn 0. Later ones turn by the
    // change since the event before: angles 0.5, 0.7 and 1.0 give 0, 0.2 and 0.3.
    if (firstEvent) referenceAngle_ = angle;
    const float delta = angle - referenceAngle_;
    referenceAngle_ = angle;
    // Turns are collected first and applied after all items have passed, so one blocked item stops
    // the whole group before anything has moved.
    struct Turn {
        std::int32_t index;
        float dx;
        float dy;
    };
    std::vector<Turn> turns;
    const float c = std::cos(delta);
    const float s = std::sin(delta);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        Vector3 position;
        float facing = 0.0f;
        if (!IsItemSelected(i) || !GetItemPosition(i, position) || !GetItemFacing(i, facing)) continue;
        const float rx = position.x - centre.x;
        const float ry = position.y - centre.y;
        // The position is rotated about the centre and stored as a shift, as MoveItem expects:
        // with the centre at (0, 0), a quarter turn takes (10, 0) to (0, 10), a shift of (-10,
        // 10).
        const Turn turn{i, centre.x + rx * c - ry * s - position.x, centre.y + rx * s + ry * c - position.y};
        if (!CanPlaceItem(i, {position.x + turn.dx, position.y + turn.dy, position.z}, 0)) return;
        turns.push_back(turn);
    }
    StartUndo(undo, kOperationRotate);
    for (const Turn& turn : turns) {
        MoveItem(turn.index, turn.dx, turn.dy, undo);
        RotateItem(turn.index, delta, undo);
    }
    OnEditFinished();
}

// Each item turns in place by the largest step in the selection; positions stay, so no placement
// test is needed.
void LayerSelection::RotateByStep(const bool forward, CompoundUndoAction* const undo) {
    float step = 0.0f;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) step = std::max(step, GetRotationStep(i));
    }
    StartUndo(undo, kOperationRotate);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) RotateItem(i, forward ? step : -step, undo);
    }
    OnEditFinished();
}

void LayerSelection::Scale(const std::int32_t command, CompoundUndoAction* const undo) {
    // Even numbers scale up and odd ones down; 0 and 1 act on both directions, 2 and 3 on the
    // horizontal, 4 and 5 on the vertical. Command 65 gives n = 3: horizontal, down.
    const std::int32_t n = command - kCommandScaleFirst;
    const float amount = n % 2 == 0 ? names::kScaleStep : -names::kScaleStep;
    const bool horizontal = n < 4;
    const bool vertical = n < 2 || n >= 4;
    StartUndo(undo, kOperationScale);
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) ScaleItem(i, amount, horizontal, vertical, undo);
    }
}

int LayerSelection::HandleCommand(const std::int32_t command, void* const data,
                                  std::unique_ptr<UndoAction>& undo) {
    // A refused command returns 0 and leaves the caller's undo pointer untouched.
    if (!editing_ || command < kCommandSelectAll || command > kCommandLayerAction) return 0;
    auto group = std::make_unique<CompoundUndoAction>();
    const LayerCommandData none;
    // The data must point to a LayerCommandData; null stands for a cursor at (0, 0) with no flags.
    RunCommand(command, data != nullptr ? *static_cast<const LayerCommandData*>(data) : none, group.get());
    // The group is handed over whatever the command did, so it may hold no records, as after a
    // mere selection.
    undo = std::move(group);
    return 1;
}

bool LayerSelection::RunCommand(const std::int32_t command, const LayerCommandData& data,
                                CompoundUndoAction* const undo) {
    // Checked again because RunCommand can also be called directly, with a group of the caller's
    // own or none.
    if (!editing_ || command < kCommandSelectAll || command > kCommandLayerAction) return false;
    Vector3 ground;
    const bool onGround = view_ != nullptr && view_->ScreenToGround(data.x, data.y, ground);
    switch (command) {
        case kCommandSelectAll:
            SelectAll(true);
            break;
        case kCommandDeselectAll:
            DeselectAll(true);
            break;
        case kCommandMoveToCursor: {
            Vector3 centre;
            // With no ground under the cursor or nothing to centre on, the command does nothing
            // but still counts as handled.
            if (!onGround || !GetSelectionCentre(centre)) break;
            Vector3 offset{ground.x - centre.x, ground.y - centre.y, 0.0f};
            SnapOffset(offset);
            if (CanMoveSelectionBy(offset, false)) MoveSelection(offset, undo);
            break;
        }
        case kCommandRaise:
        case kCommandLower:
            Raise(command == kCommandRaise, undo);
            break;
        case kCommandFaceCursor:
            if (onGround) FaceCursor(ground, undo);
            break;
        case kCommandRotateAroundCentre:
            if (onGround) RotateAroundCentre(ground, (data.flags & 1u) != 0, undo);
            break;
        case kCommandRotateBack:
        case kCommandRotateOn:
            RotateByStep(command == kCommandRotateOn, undo);
            break;
        case kCommandLayerAction:
            RunLayerAction(undo);
            break;
        default:
            // The range check also keeps the index into the eight-entry direction table within 0
            // to 7.
            if (command >= kCommandNudgeFirst && command <= kCommandNudgeLast) {
                Nudge(kNudgeCommandDirections[command - kCommandNudgeFirst], undo);
            } else if (command >= kCommandScaleFirst && command <= kCommandScaleLast) {
                Scale(command, undo);
            }
            break;
    }
    return true;
}

}  // namespace tessera
