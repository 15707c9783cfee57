// The camera layer's side of its properties dialog: which cameras it edits, the records it hands
// over, and how the accepted records come back as one undo step.

#include <algorithm>
#include <memory>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/undo_list.h"
#include "platform/support/debug_log.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

constexpr const char* kNameBlankKey = "EDITOR_CAMERA_NAME_BLANK";
constexpr const char* kNameTakenKey = "EDITOR_CAMERA_NAME_TAKEN";

// An empty name counts as blank too, since the search then finds no character at all.
bool IsBlank(const std::string& name) {
    return name.find_first_not_of(" \t") == std::string::npos;
}

void ShowKeyMessage(const char* key) {
    // The message box resolves string references, not keys: the text is looked up here.
    char text[512];
    StringTable::GetString(key, text, sizeof text);
    ShowMessageText(text, nullptr);
}

CameraEditRecord EditRecordOf(const MapCameraRecord& record) {
    CameraEditRecord edit;
    std::copy(record.values.begin(), record.values.end(), edit.values.begin());
    edit.name = record.name;
    return edit;
}

}  // namespace

CameraLayerEditing::~CameraLayerEditing() {
    // The dialog's callbacks capture this, so the dialog must not outlive the editor.
    EndPropertiesDialog();
}

// The selection is gathered first, so an empty one leaves an already open dialog and its ids as
// they are. Callbacks are set only on a newly opened dialog.
void CameraLayerEditing::OpenPropertiesForSelection() {
    std::vector<std::int32_t> ids;
    std::vector<CameraEditRecord> records;
    for (std::int32_t camera = 0; camera < Cameras().CameraCount(); ++camera) {
        if (!IsCameraSelected(camera)) continue;
        // The id is kept rather than the list index, because moving or sorting cameras changes
        // their indices.
        ids.push_back(Cameras().GetRecord(camera).id);
        records.push_back(EditRecordOf(Cameras().GetRecord(camera)));
    }
    if (ids.empty()) return;
    if (dialog_ == nullptr) {
        if (workspace_ == nullptr || CameraPropertiesDialogPort::IsDefault()) return;
        dialog_ = CameraPropertiesDialogPort::Get().Open(*workspace_);
        if (dialog_ == nullptr) return;
        dialog_->SetCallbacks([this](const int accepted) { return OnPropertiesClosed(accepted); },
                              [this] {
                                  // The dialog owns itself, so the pointer has to be dropped here;
                                  // otherwise the next opening would call into a dialog that is
                                  // gone.
                                  dialog_ = nullptr;
                                  dialogIds_.clear();
                              });
    }
    // Both lists were filled in the same loop, so entry k of one belongs to entry k of the other.
    // OnPropertiesClosed pairs them by that position.
    dialogIds_ = std::move(ids);
    dialog_->SetCameras(records);
    dialog_->ShowAndActivate();
}

// Returns 1 to let the dialog close and 0 to keep it open. Both name checks come before the first
// record is applied, so a refused name leaves all cameras unchanged.
int CameraLayerEditing::OnPropertiesClosed(const int accepted) {
    if (accepted == 0 || dialog_ == nullptr) return 1;
    const std::vector<CameraEditRecord> records = dialog_->GetCameras();
    CameraLayer& cameras = Cameras();
    if (dialogIds_.size() == 1 && !records.empty()) {
        const std::string& name = records.front().name;
        if (IsBlank(name)) {
            ShowKeyMessage(kNameBlankKey);
            return 0;
        }
        const std::int32_t other = cameras.FindByName(name, true);
        // Finding the edited camera itself is no clash, hence the comparison of ids: keeping the
        // old name is accepted.
        if (other >= 0 && cameras.GetRecord(other).id != dialogIds_.front()) {
            ShowKeyMessage(kNameTakenKey);
            return 0;
        }
    }
    UndoList* const list = workspace_ != nullptr ? workspace_->GetUndoList(kWorldViewSlot) : nullptr;
    auto group = std::make_unique<CompoundUndoAction>();
    group->SetKind(kCameraChangedUndoKind);
    const std::size_t count = std::min(records.size(), dialogIds_.size());
    for (std::size_t k = 0; k < count; ++k) {
        // An id that no longer belongs to a camera is skipped, and the others are still applied.
        const std::int32_t index = cameras.FindById(dialogIds_[k]);
        if (index < 0) continue;
        // This has to be a copy, since ApplyRecord changes the layer's record and the undo step
        // needs the old state.
        const MapCameraRecord before = cameras.GetRecord(index);
        MapCameraRecord after = before;
        std::copy(records[k].values.begin(), records[k].values.end(), after.values.begin());
        // Several cameras never share one name: only a single camera's name is taken.
        if (dialogIds_.size() == 1) after.name = records[k].name;
        // Unchanged cameras add nothing to the group, so accepting without an edit pushes no undo
        // step.
        if (after == before) continue;
        cameras.ApplyRecord(before, after);
        // The layer clamps what it takes: the undo step holds what it kept.
        group->Add(std::make_unique<CameraChange>(cameras, &before, &cameras.GetRecord(index)));
    }
    // Without a workspace the changes stay applied but cannot be undone through a list.
    if (list != nullptr && !group->IsEmpty()) {
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "editor: the camera properties went into one undo step of %d change(s)",
                                    static_cast<int>(group->Count()));
        list->Push(std::move(group));
    }
    return 1;
}

void CameraLayerEditing::EndPropertiesDialog() {
    if (dialog_ == nullptr) return;
    CameraPropertiesEditor* const dialog = dialog_;
    // Cleared before EndDialog, so a close callback that arrives during the call finds no dialog
    // and returns 1 at once, applying nothing.
    dialog_ = nullptr;
    dialogIds_.clear();
    dialog->EndDialog();
}

// The dialog covers the whole selection, so the activated item's index plays no part.
void CameraLayerEditing::ActivateItem(const std::int32_t /*index*/, CompoundUndoAction* /*undo*/) {
    OpenPropertiesForSelection();
}

}  // namespace tessera
