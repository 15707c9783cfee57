// The unit layer's side of its properties dialog: which objects it edits, the records it is given,
// and how the accepted records come back as one undo step.

#include <algorithm>
#include <memory>

#include "editor/document/editor_workspace.h"
#include "editor/document/object_change_list.h"
#include "editor/document/object_clipboard.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/placed_object_change.h"
#include "editor/document/unit_properties.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

// The undo kind of a changed unit.
constexpr std::int32_t kUnitChangedKind = 16;

}  // namespace

void UnitLayerEditing::OpenPropertiesFor(const std::int32_t index) {
    if (index < 0 || index >= GetItemCount()) return;
    dialogIndexes_ = {index};
    ShowPropertiesDialog();
}

void UnitLayerEditing::OpenPropertiesForSelection() {
    std::vector<std::int32_t> indexes;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) indexes.push_back(i);
    }
    if (indexes.empty()) return;
    dialogIndexes_ = std::move(indexes);
    ShowPropertiesDialog();
}

void UnitLayerEditing::ShowPropertiesDialog() {
    // An open dialog is reused: the callers have just replaced dialogIndexes_, and Load replaces
    // the records to match.
    if (dialog_ == nullptr) {
        if (workspace_ == nullptr || UnitPropertiesDialogPort::IsDefault()) return;
        dialog_ = UnitPropertiesDialogPort::Get().Open(*workspace_);
        if (dialog_ == nullptr) return;
        dialog_->SetCloseCallback([this](const int accepted) { return OnPropertiesClosed(accepted); });
    }
    std::vector<PlacedObjectProperties> records;
    records.reserve(dialogIndexes_.size());
    for (const std::int32_t index : dialogIndexes_) {
        // Records go out in the order of dialogIndexes_, and Collect returns them in the same
        // order, so position k ties a record to its object.
        const PlacedObject& object = Layer().At(index);
        records.push_back({object.settings, object.key, object.id});
    }
    dialog_->Load(records);
    dialog_->ShowAndActivate();
}

// Applies an accepted dialog to the layer, gathering one change per object in a single group so
// that one undo covers them all. A cancel skips straight to the cleanup, and the result is 1 in
// both cases, so the dialog goes.
int UnitLayerEditing::OnPropertiesClosed(const int accepted) {
    if (accepted != 0 && dialog_ != nullptr) {
        std::vector<PlacedObjectProperties> records;
        dialog_->Collect(records);
        PlacedObjectLayer& layer = Layer();
        // Without a workspace or an undo list, group stays null; the edits are still applied, just
        // with nothing to undo them.
        UndoList* const list = workspace_ != nullptr ? workspace_->GetUndoList(kWorldViewSlot) : nullptr;
        auto group = list != nullptr ? std::make_unique<CompoundUndoAction>() : nullptr;
        if (group != nullptr) group->SetKind(kUnitChangedKind);
        const std::size_t count = std::min(records.size(), dialogIndexes_.size());
        for (std::size_t k = 0; k < count; ++k) {
            const std::int32_t index = dialogIndexes_[k];
            if (index < 0 || index >= layer.Count()) continue;
            const PlacedObjectProperties& record = records[k];
            // The before state must be taken here, ahead of any edit to the object; SetAfter
            // completes the pair once settings and key are final.
            std::unique_ptr<PlacedObjectChange> change;
            if (group != nullptr)
                change = std::make_unique<PlacedObjectChange>(layer, &layer.At(index), nullptr);
            const PlacementKey current = layer.At(index).key;
            if (!SettingsEqual(layer.At(index).settings, record.settings))
                layer.SetSettingsByKey(current, record.settings);
            PlacementKey placement = record.placement;
            // The dialog edits values, never which object it is.
            placement.code = current.code;
            if (!placement.Matches(current)) layer.ChangeKey(current, placement);
            // After a key change the object may sit at another index, so it is looked up by the
            // key it has now: the new one if ChangeKey ran, the old one otherwise.
            const std::int32_t now = layer.FindByKey(placement.Matches(current) ? current : placement);
            if (change != nullptr && now >= 0) {
                change->SetAfter(layer.At(now));
                group->Add(std::move(change));
            }
        }
        if (group != nullptr) list->Push(std::move(group));
    }
    dialogIndexes_.clear();
    dialog_ = nullptr;
    return 1;
}

void UnitLayerEditing::EndPropertiesDialog() {
    if (dialog_ == nullptr) return;
    UnitPropertiesDialog* const dialog = dialog_;
    // This can run the close callback with 0, which already resets dialog_ and dialogIndexes_;
    // doing both again below then changes nothing.
    dialog->EndDialog();
    // A dialog whose close did not reach the layer is forgotten all the same.
    dialog_ = nullptr;
    dialogIndexes_.clear();
}

// Stored indexes are not remapped. Once an edited object leaves its index, accepting the dialog
// would write its record to whichever object sits there now, so the dialog is ended as cancelled
// instead.
void UnitLayerEditing::ObjectMoved(EditorLayer& layer, const std::int32_t from, const std::int32_t to) {
    PlacedLayerEditor::ObjectMoved(layer, from, to);
    if (dialog_ != nullptr &&
        std::find(dialogIndexes_.begin(), dialogIndexes_.end(), from) != dialogIndexes_.end())
        EndPropertiesDialog();
}

void UnitLayerEditing::OnObjectDataChanged(const ObjectChangeList& changes) {
    if (dialog_ != nullptr) dialog_->Refresh(changes);
    const auto listed = [](const std::vector<TypeCode>& codes, const TypeCode code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    PlacedObjectLayer& layer = Layer();
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        if (listed(changes.changed, layer.At(i).key.code)) layer.RefreshType(i);
    }
    // No undo step: the type cannot come back by one either.
    bool removed = false;
    // Removal runs from the end down so that closing the gap left by one object does not shift
    // those still to be checked. The bound is tested again in the body in case the layer shrank by
    // more than one.
    for (std::int32_t i = layer.Count() - 1; i >= 0; --i) {
        if (i >= layer.Count() || !listed(changes.removed, layer.At(i).key.code)) continue;
        layer.RemoveAt(i);
        removed = true;
    }
    if (removed) layer.SetModified(true);
}

// The undo group is not used: nothing has changed yet when the dialog opens, and an accepted
// dialog pushes its own group.
void UnitLayerEditing::ActivateItem(const std::int32_t index, CompoundUndoAction* /*undo*/) {
    OpenPropertiesFor(index);
}

}  // namespace tessera
