// The world view's clicks and drags: floating objects first, then the current layer's selection,
// then the palette's tool at the ground under the pointer.

#include "base/type_code.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/layer_selection.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/placement_brush.h"
#include "platform/toolkit/toolkit.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

// Makes the action on first need and returns the same one afterwards, so what one call does
// gathers in one undo step. A null undo means that the caller keeps none, and the null is passed
// on.
CompoundUndoAction* EnsureAction(std::unique_ptr<CompoundUndoAction>* const undo) {
    if (undo == nullptr) return nullptr;
    if (*undo == nullptr) *undo = std::make_unique<CompoundUndoAction>();
    return undo->get();
}

}  // namespace

// The view is held by raw pointer here and handed to the editors that exist, so it has to stay
// alive until another is set.
void EditorWorkspace::SetView(const LayerView* const view) {
    view_ = view;
    if (unitEditor_ != nullptr) unitEditor_->SetView(view);
    if (doodadEditor_ != nullptr) doodadEditor_->SetView(view);
    if (regionEditor_ != nullptr) regionEditor_->SetView(view);
    if (cameraEditor_ != nullptr) cameraEditor_->SetView(view);
}

void EditorWorkspace::ApplyTool(const float x, const float y, const std::uint32_t flags,
                                const ToolRecord& tool, std::unique_ptr<CompoundUndoAction>* const undo) {
    MapDocument* const document = GetDocument();
    if (busy_ || document == nullptr) return;
    // Whatever the flags say, a report that comes while something floats goes to putting it down
    // and has no other effect.
    if (document->HasFloatingObjects()) {
        document->DropFloatingObjects(EnsureAction(undo));
        return;
    }
    const bool release = (flags & kToolRelease) != 0;
    // The && keeps presses and drag steps from finishing a region. A drawing that ends here also
    // keeps the release from the selection.
    if (release && document->FinishRegionDrawing(EnsureAction(undo))) return;
    const platform::toolkit::Toolkit& toolkit = platform::toolkit::GetToolkit();
    const bool addToSelection = toolkit.IsModifierDown(platform::toolkit::kModifierShift);
    LayerSelection* const editor = CurrentSelection();
    if (editor != nullptr) {
        editor->SetModifiers(addToSelection, toolkit.IsModifierDown(platform::toolkit::kModifierControl));
        if (release) {
            editor->OnRelease(EnsureAction(undo));
            // A copy: the pick's end takes the callback away.
            if (const std::function<void()> picked = pickCallback_) picked();
            return;
        }
        bool handled = false;
        // The first report of a drag can carry both flags, so the stroke start has to be tested
        // before the drag step.
        if ((flags & kToolStrokeStart) != 0) {
            handled = editor->OnPress(true, x, y, EnsureAction(undo));
        } else if ((flags & kToolDragStep) != 0) {
            handled = editor->OnDrag(x, y, EnsureAction(undo));
        } else {
            handled = editor->OnPress(false, x, y, EnsureAction(undo));
        }
        if (handled) return;
    }
    if (release) {
        EnsureAction(undo);
        return;
    }
    // While the selection is being edited the placing tools wait.
    if (editor != nullptr && editor->IsEditing()) return;
    Vector3 ground;
    if (view_ == nullptr || !view_->ScreenToGround(x, y, ground)) return;
    CompoundUndoAction* const action = EnsureAction(undo);
    // True for a plain click, flags 0, and for the first report of a drag; false for its later
    // steps.
    const bool strokeStart = (flags & kToolStrokeStart) != 0 || (flags & kToolDragStep) == 0;
    if (tool.type == kToolUnitPlacement) {
        PlaceUnitsFromBrush(tool, ground, action);
    } else if (tool.type == kToolDoodadBrush) {
        PlaceDoodadsFromBrush(tool, ground, action);
    } else {
        document->ApplyTool(tool, strokeStart, addToSelection, ground, action);
    }
    // A click or a lone press ends its region at once, while a drag step leaves it open for the
    // release.
    if ((flags & kToolDragStep) == 0) document->FinishRegionDrawing(action);
}

void EditorWorkspace::HoverTool(const float x, const float y, const bool insideView) {
    MapDocument* const document = GetDocument();
    if (busy_ || document == nullptr || !document->HasFloatingObjects()) return;
    Vector3 ground;
    // Outside the view or off the ground the move is still reported, with overGround false, so the
    // document decides what becomes of the floating objects.
    const bool overGround = insideView && view_ != nullptr && view_->ScreenToGround(x, y, ground);
    document->MoveFloatingObjects(overGround, ground);
}

}  // namespace tessera
