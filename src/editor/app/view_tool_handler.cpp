/*
 * Routes copy, cut, paste and delete commands to the workspace. HandleCommand filters by edit mode
 * and id, CopyOfSelection takes the selection as a list from the regions or the current layer, and
 * the edits are gathered in one compound action handed back through undo. The clipboard outlives
 * single commands, so a paste can follow a change of layer or mode.
 */
#include "editor/app/view_tool_handler.h"

#include "editor/app/editor_command_ids.h"

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/object_clipboard.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/region_clipboard.h"

namespace tessera {
namespace {

using namespace command_ids;

}  // namespace

ViewToolHandler::ViewToolHandler(InputDispatcher& dispatcher) {
    Attach(&dispatcher);
}

ViewToolHandler::~ViewToolHandler() {
    Attach(nullptr);
}

bool ViewToolHandler::InRegionMode() const {
    return workspace_ != nullptr && workspace_->GetEditMode() == kEditModeRegions &&
           workspace_->GetDocument() != nullptr;
}

std::unique_ptr<EditorRecordList> ViewToolHandler::CopyOfSelection() const {
    if (InRegionMode()) return CopySelectedRegions(workspace_->GetDocument()->Regions());
    const PlacedLayerEditor* const editor =
        workspace_ != nullptr ? workspace_->CurrentLayerEditor() : nullptr;
    if (editor == nullptr) return nullptr;
    return editor->CopySelection();
}

void ViewToolHandler::Delete(CompoundUndoAction& undo) {
    const std::unique_ptr<EditorRecordList> selection = CopyOfSelection();
    if (selection == nullptr) return;
    if (InRegionMode()) {
        // The cast relies on InRegionMode answering as it did inside CopyOfSelection, where only
        // that branch gives a region list.
        CutRegions(*workspace_, static_cast<RegionClipboardList&>(*selection), undo);
        return;
    }
    CutRecords(*workspace_, *selection, &undo);
}

int ViewToolHandler::HandleCommand(const std::int32_t command, void* /*data*/,
                                   std::unique_ptr<UndoAction>& undo) {
    if (workspace_ == nullptr || workspace_->GetEditMode() == kEditModeTerrain ||
        workspace_->GetEditMode() == kEditModeNone) {
        return 0;
    }
    // An id in this range that has no case of its own below reaches the default branch and
    // deletes.
    if (command < kCommandCopy || command > kCommandDelete) return 0;
    auto action = std::make_unique<CompoundUndoAction>();
    switch (command) {
        case kCommandCopy:
            // With nothing selected the old clipboard stays; a null copy never replaces it.
            if (auto copy = CopyOfSelection()) clipboard_ = std::move(copy);
            break;
        case kCommandCut:
            if (auto copy = CopyOfSelection()) {
                clipboard_ = std::move(copy);
                Delete(*action);
            }
            break;
        case kCommandPaste:
            if (clipboard_ != nullptr && clipboard_->BeginPaste(*workspace_, clipboard_->GetCentre()) &&
                clipboard_->NeedsUndoRecord(true)) {
                auto record = std::make_unique<ClipboardUndoAction>(*clipboard_, true);
                action->SetKind(record->Kind());
                action->Add(std::move(record));
            }
            break;
        default:
            Delete(*action);
            break;
    }
    // An empty group records nothing.
    if (command != kCommandCopy) undo = std::move(action);
    // 1 means the command was taken, even if there was nothing to copy or paste.
    return 1;
}

}  // namespace tessera
