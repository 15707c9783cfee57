/*
 * Holds copies of camera records and replays them on the camera layer of a workspace's document.
 * RemoveFromLayer stores the workspace, and Restore and RemoveAgain work only through that stored
 * pointer, so a removal must come first. A workspace without a document makes BeginPaste and
 * RemoveFromLayer fail, while Restore still reports success.
 */
#include "editor/document/parts/camera_clipboard.h"

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"

namespace tessera {

CameraLayer* CameraClipboard::LayerOf(EditorWorkspace* const workspace) {
    MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    return document != nullptr ? &document->Cameras() : nullptr;
}

bool CameraClipboard::BeginPaste(EditorWorkspace& workspace, const Vector3& /*point*/) {
    CameraLayer* const layer = LayerOf(&workspace);
    if (layer == nullptr) return false;
    layer->DeleteFloating();
    for (const MapCameraRecord& record : records_) layer->PasteRecord(record);
    return true;
}

bool CameraClipboard::RemoveFromLayer(EditorWorkspace& workspace, CompoundUndoAction* const undo) {
    workspace_ = &workspace;
    CameraLayer* const layer = LayerOf(&workspace);
    if (layer == nullptr) return false;
    // Asks about every record before deleting the first, so one refusal leaves the whole layer
    // untouched.
    for (const MapCameraRecord& record : records_) {
        if (!layer->CanDeleteRecord(record)) return false;
    }
    // The questions were answered above, so the deletions run without confirmation.
    for (const MapCameraRecord& record : records_) layer->DeleteRecord(record, undo, false);
    return true;
}

bool CameraClipboard::Restore(const bool placing) {
    CameraLayer* const layer = LayerOf(workspace_);
    if (placing || layer == nullptr) return true;
    for (const MapCameraRecord& record : records_) layer->InsertRecord(record);
    return true;
}

bool CameraClipboard::RemoveAgain(const bool placing) {
    if (placing || workspace_ == nullptr) return true;
    // Null undo: repeating a removal records nothing new.
    RemoveFromLayer(*workspace_, nullptr);
    return true;
}

std::unique_ptr<EditorRecordList> CameraClipboard::Clone() const {
    auto copy = std::make_unique<CameraClipboard>();
    copy->records_ = records_;
    // The copy needs the workspace too, or its Restore would do nothing.
    copy->workspace_ = workspace_;
    return copy;
}

Vector3 CameraClipboard::GetCentre() const {
    if (records_.empty()) return {};
    double x = 0.0;
    double y = 0.0;
    // Sums in double; targets at x -256 and 512 give 128.
    for (const MapCameraRecord& record : records_) {
        x += record.values[kCameraTargetX];
        y += record.values[kCameraTargetY];
    }
    const auto n = static_cast<double>(records_.size());
    return {static_cast<float>(x / n), static_cast<float>(y / n), 0.0f};
}

std::size_t CameraClipboard::GetMemorySize() const {
    return sizeof(CameraClipboard) + records_.size() * sizeof(MapCameraRecord);
}

}  // namespace tessera
