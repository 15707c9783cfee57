#pragma once
// The map editor's terrain selection, clipboard and paste. The terrain keeps a rectangle of
// selected grid points (through its GridSelection), a clipboard of copied points and a paste mode
// in which the clipboard floats under the cursor as an undoable preview until it is committed.
// The selected points can also be mirrored and rotated in place. Every write is an undoable cell
// write, so one paste, mirror or rotation is one undo entry, and the placed objects over the
// changed area follow the new ground. Only the editor's terrain has one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"
#include "world/editing/grid_selection.h"
#include "world/terrain/terrain_cell.h"
#include "world/world_rect.h"

namespace tessera {

class CompoundUndoAction;
class Terrain;
class TerrainUndoAction;
struct TerrainChunk;

// Grid points [col0, col1) x [row0, row1).
struct SelectionCells {
    std::int32_t row0 = 0;
    std::int32_t col0 = 0;
    std::int32_t row1 = 0;
    std::int32_t col1 = 0;
    bool IsEmpty() const { return row1 <= row0 || col1 <= col0; }
    std::int32_t Width() const { return col1 - col0; }
    std::int32_t Height() const { return row1 - row0; }
    friend bool operator==(const SelectionCells&, const SelectionCells&) = default;
};

class TerrainSelection {
  public:
    explicit TerrainSelection(Terrain& terrain);
    ~TerrainSelection();
    TerrainSelection(const TerrainSelection&) = delete;
    TerrainSelection& operator=(const TerrainSelection&) = delete;

    // --- the selected rectangle ---
    bool IsSelectionActive() const { return active_; }
    // Deselects; the rectangle itself stays.
    void ClearFlag() { active_ = false; }
    void SelectAll();
    // Starts a drag at the point; with shift held the drag moves the nearer sides of the current
    // selection instead of opening a new one.
    void StartSelection(const Vector3& point);
    void DragSelection(const Vector3& point);
    void EndSelection();
    void SetSelectionShown(bool shown) { shown_ = shown; }
    SelectionCells GetSelectionCells() const;
    // The selection's corners for the status bar, or the text that says nothing is selected.
    int FormatSelectionText(char* buffer, std::size_t size) const;
    void RefreshSelectionOutline();
    void DrawSelection(const ViewVolume& view);
    void DrawSelectionOverlay(const ViewVolume& view);
    GridSelection& Grid() { return *grid_; }

    // --- copy ---
    // The selected points row by row; 0 x 0 without a selection.
    void CopySelection(std::int32_t& width, std::int32_t& height, std::vector<TerrainCell>& cells) const;
    void CopySelectionToClipboard();
    bool HasClipboard() const { return !clipboard_.empty(); }
    std::int32_t ClipboardWidth() const { return clipboardWidth_; }
    std::int32_t ClipboardHeight() const { return clipboardHeight_; }

    // --- paste ---
    void BeginPaste();
    void EndPaste();
    void SetPasteVisible(bool visible);
    bool IsPasting() const { return pasteMode_; }
    // The preview follows the cursor, snapped so that it stays inside the grid.
    void MovePastePreview(const Vector3& point);
    // The floating preview (built first when none floats) joins the group, whose kind becomes 3.
    // 0 when there is nothing to paste.
    int CommitPaste(CompoundUndoAction* undoGroup);
    // Takes the floating preview out (redo 0) or puts it back (redo 1), as the terrain file does
    // around a save.
    void ApplyPastePreview(bool redo);
    void CancelPastePreview();
    // Drops the preview without taking it out (its grid is gone).
    void DiscardPastePreview() { pending_.reset(); }
    bool HasPendingPaste() const { return pending_ != nullptr; }
    // The clipboard's rectangle centred on the point (column, row).
    SelectionCells GetPasteRect(std::int32_t column, std::int32_t row) const;
    // The point the preview stands on; -1, -1 while none.
    std::int32_t PasteColumn() const { return pasteColumn_; }
    std::int32_t PasteRow() const { return pasteRow_; }

    // --- mirror and rotate ---
    // With an out group the edit is undoable: the group is made and handed back.
    void MirrorSelection(bool mirrorY, bool mirrorX, std::unique_ptr<CompoundUndoAction>* undoGroup);
    // Quarter turns counter-clockwise as the grid runs; any count, negative ones too.
    void RotateSelection(int quarterTurns, std::unique_ptr<CompoundUndoAction>* undoGroup);

    // --- shared ---
    // The points' world area grown by one cell each way, within the terrain's bounds.
    WorldRect GetCellRectWorld(const SelectionCells& cells) const;
    // The pathing of the area again, then the footprints of the unit and doodad layers there.
    void RefreshRect(const SelectionCells& cells);

  private:
    // What a paste preview is built from: a clipboard that changes gets a new value; 0 without one.
    std::uint32_t PasteToken() const { return clipboard_.empty() ? 0 : clipboardGeneration_; }
    void BuildPastePreview();
    // Writes source over the point (col, row) by the transfer rule; false outside the grid.
    bool TransferCell(const TerrainCell& source, std::int32_t col, std::int32_t row, bool paste,
                      TerrainUndoAction* action, std::vector<TerrainChunk*>& chunks);
    void FinishTerrainPaste(const SelectionCells& cells, std::vector<TerrainChunk*>& chunks,
                            TerrainUndoAction* action, CompoundUndoAction* undoGroup);
    void NotifyLayersOfPaste(CompoundUndoAction* undoGroup);
    void TransformSelection(bool mirrorX, bool mirrorY, int kind,
                            std::unique_ptr<CompoundUndoAction>* undoGroup);
    void ShowPasteRect();

    Terrain& terrain_;
    std::unique_ptr<GridSelection> grid_;
    bool shown_ = true;
    bool active_ = false;
    Vector3 anchor_{};
    bool anchorSet_ = false;
    bool snap_ = false;
    std::int32_t clipboardWidth_ = 0;
    std::int32_t clipboardHeight_ = 0;
    std::vector<TerrainCell> clipboard_;
    std::uint32_t clipboardGeneration_ = 0;
    bool pasteMode_ = false;
    bool pasteVisible_ = false;
    std::uint32_t pasteToken_ = 0;
    std::unique_ptr<CompoundUndoAction> pending_;
    std::int32_t pasteColumn_ = -1;
    std::int32_t pasteRow_ = -1;
    float lastX_ = -1.0f;
    float lastY_ = -1.0f;
};

// Takes a floating paste preview out for the life of the object and puts it back after.
class PastePreviewHidden {
  public:
    explicit PastePreviewHidden(TerrainSelection* selection) : selection_(selection) {
        if (selection_ != nullptr) selection_->ApplyPastePreview(false);
    }
    ~PastePreviewHidden() {
        if (selection_ != nullptr) selection_->ApplyPastePreview(true);
    }
    PastePreviewHidden(const PastePreviewHidden&) = delete;
    PastePreviewHidden& operator=(const PastePreviewHidden&) = delete;

  private:
    TerrainSelection* selection_;
};

}  // namespace tessera
