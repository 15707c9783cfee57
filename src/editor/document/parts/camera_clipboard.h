#pragma once
// The camera layer's copy list: copies of cameras that paste as floating cameras (committing them
// records their creations), and that a cut or delete removes (all, or none when the user keeps
// one whose variable triggers use) and its undo puts back with their ids.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/document/object_clipboard.h"
#include "editor/document/parts/camera_layer.h"

namespace tessera {

// The undo kinds of a camera paste and of a cut or delete.
inline constexpr std::int32_t kCameraPasteUndoKind = 15;
inline constexpr std::int32_t kCameraCutUndoKind = 11;

class CameraClipboard final : public EditorRecordList {
  public:
    void AddRecord(const MapCameraRecord& record) { records_.push_back(record); }
    const std::vector<MapCameraRecord>& Records() const { return records_; }

    // The layer's floating objects go first; every record then floats. No undo record here.
    bool BeginPaste(EditorWorkspace& workspace, const Vector3& point) override;
    bool RemoveFromLayer(EditorWorkspace& workspace, CompoundUndoAction* undo) override;
    bool NeedsUndoRecord(bool placing) const override { return !placing; }
    bool Restore(bool placing) override;
    bool RemoveAgain(bool placing) override;
    std::int32_t GetKind(bool placing) const override {
        return placing ? kCameraPasteUndoKind : kCameraCutUndoKind;
    }
    std::unique_ptr<EditorRecordList> Clone() const override;
    // The mean target; height 0.
    Vector3 GetCentre() const override;
    std::size_t GetMemorySize() const override;

  private:
    static CameraLayer* LayerOf(EditorWorkspace* workspace);

    std::vector<MapCameraRecord> records_;
    EditorWorkspace* workspace_ = nullptr;
};

}  // namespace tessera
