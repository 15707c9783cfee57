/*
 * Keeps the editor's rectangular terrain selection and the copy, paste, mirror and rotate edits
 * made with it. A drag sets the rectangle in pathing cells, and GetSelectionCells turns it into a
 * range of grid points for copying. Pastes and transforms both write points through TransferCell,
 * then run FinishTerrainPaste and RefreshRect over the area. A floating paste is really written to
 * the terrain and held in pending_ as an undo group: moving it undoes the old one before writing
 * the next, and CommitPaste hands the group over to the caller.
 */
#include "world/editing/terrain_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/editor_mode.h"
#include "base/game_text.h"
#include "platform/objects/system_services.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
constexpr std::int32_t kPathingPerCell = names::kPathingCellsPerCell;
// Kinds of the transform: a quarter turn each way, or mirrors.
constexpr int kTransformMirror = 0;
// RotateSelection passes its count of quarter turns straight on as the kind, so these two values
// must stay 1 and 3.
constexpr int kTransformQuarter = 1;
constexpr int kTransformThreeQuarters = 3;
// Undo group kinds of terrain clipboard edits.
constexpr std::int32_t kUndoKindOneWay = 1;
constexpr std::int32_t kUndoKindBothWays = 2;
constexpr std::int32_t kUndoKindPaste = 3;

}  // namespace

// The selection exists in editor mode alone, and a second call keeps the one already there.
void Terrain::InitSelection() {
    if (selection_ == nullptr && GetEditorModeFlag() != 0)
        selection_ = std::make_unique<TerrainSelection>(*this);
}

void Terrain::DestroySelection() {
    selection_.reset();
}

TerrainSelection::TerrainSelection(Terrain& terrain)
    : terrain_(terrain), grid_(std::make_unique<GridSelection>(terrain)) {}

TerrainSelection::~TerrainSelection() = default;

// --- The selected rectangle -------------------------------------------------------------------------

void TerrainSelection::SelectAll() {
    grid_->SelectBounds();
    active_ = true;
    grid_->Refresh();
}

void TerrainSelection::StartSelection(const Vector3& point) {
    anchor_ = point;
    anchorSet_ = true;
    // The key is read once, at the start, so pressing or releasing it in the middle of a drag
    // changes nothing.
    snap_ = platform::objects::IsModifierKeyDown(0) != 0;
    DragSelection(point);
}

// Without snapping the rectangle spans the anchor and the point. With it, the anchor gives way to
// the corner of the current rectangle farthest from the point. For sides at X = 0 and 1000 and a
// point at 900, the distances are 900 and 100, so 0 stays fixed and the right side moves to 900.
void TerrainSelection::DragSelection(const Vector3& point) {
    Vector3 fixed = anchor_;
    if (snap_) {
        // The side farther from the point stays, so the drag moves the nearer sides.
        const WorldRect current = grid_->GetWorldRect();
        fixed.x = std::fabs(point.x - current.minX) > std::fabs(point.x - current.maxX) ? current.minX
                                                                                        : current.maxX;
        fixed.y = std::fabs(point.y - current.minY) > std::fabs(point.y - current.maxY) ? current.minY
                                                                                        : current.maxY;
    }
    grid_->SetFromPoints(fixed, point);
    // A rectangle that covers no pathing cell does not count as a selection.
    active_ = !grid_->GetPathingRect().IsEmpty();
    grid_->Refresh();
}

// Ends the drag alone; the rectangle and its active state remain.
void TerrainSelection::EndSelection() {
    anchorSet_ = false;
    snap_ = false;
}

// The result is half-open: row1 and col1 lie one past the last point, which the copying loops and
// the minus one in FormatSelectionText depend on.
SelectionCells TerrainSelection::GetSelectionCells() const {
    if (!active_) return {};
    const PathingRect rect = grid_->GetPathingRect();
    const auto first = [](const std::int32_t v) { return v > 0 ? v / kPathingPerCell + 1 : v; };
    const auto end = [](const std::int32_t v) { return (v + 1) / kPathingPerCell + 1; };
    SelectionCells cells{first(rect.y0), first(rect.x0), std::min(end(rect.y1), terrain_.Grid().Height()),
                         std::min(end(rect.x1), terrain_.Grid().Width())};
    // The conversion above passes negative values through without dividing them; they are raised
    // to 0 here.
    cells.row0 = std::max(cells.row0, 0);
    cells.col0 = std::max(cells.col0, 0);
    cells.row1 = std::max(cells.row1, 0);
    cells.col1 = std::max(cells.col1, 0);
    return cells;
}

// Returns 1 on every path, even for a missing buffer, so the result does not tell whether text was
// written. The corners shown are both inclusive.
int TerrainSelection::FormatSelectionText(char* const buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return 1;
    if (!active_) {
        StringTable::GetString(names::kNoSelectionTextKey, buffer, size);
        return 1;
    }
    const SelectionCells cells = GetSelectionCells();
    std::snprintf(buffer, size, names::kSelectionTextFormat, cells.col0, cells.row0, cells.col1 - 1,
                  cells.row1 - 1);
    return 1;
}

void TerrainSelection::RefreshSelectionOutline() {
    // The rectangle shows either as an active selection or as the frame of a visible paste.
    // BeginPaste clears active_, so during a paste the second half of the test is what keeps it on
    // screen. Both draw methods use the same test.
    if ((shown_ && active_) || (pasteMode_ && pasteVisible_)) grid_->Refresh();
}

void TerrainSelection::DrawSelection(const ViewVolume& view) {
    if (!((shown_ && active_) || (pasteMode_ && pasteVisible_))) return;
    grid_->UpdateView(view);
    grid_->Draw(0);
}

void TerrainSelection::DrawSelectionOverlay(const ViewVolume& view) {
    if (!((shown_ && active_) || (pasteMode_ && pasteVisible_))) return;
    grid_->UpdateView(view);
    grid_->Draw(1);
}

// --- Copy ---------------------------------------------------------------------------------------------

void TerrainSelection::CopySelection(std::int32_t& width, std::int32_t& height,
                                     std::vector<TerrainCell>& cells) const {
    const SelectionCells rect = GetSelectionCells();
    cells.clear();
    if (rect.IsEmpty()) {
        width = 0;
        height = 0;
        return;
    }
    width = rect.Width();
    height = rect.Height();
    // Stored row by row, so the point at column c and row r is at c + r * width, the index that
    // BuildPastePreview and TransformSelection read back.
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t row = rect.row0; row < rect.row1; ++row) {
        for (std::int32_t col = rect.col0; col < rect.col1; ++col)
            cells.push_back(*terrain_.Grid().GetCellAt(col, row));
    }
}

void TerrainSelection::CopySelectionToClipboard() {
    if (!active_) return;
    CopySelection(clipboardWidth_, clipboardHeight_, clipboard_);
    ++clipboardGeneration_;
    // If the counter wraps round it skips 0, so the generation is nonzero after every copy.
    if (clipboardGeneration_ == 0) clipboardGeneration_ = 1;
}

// --- Shared -------------------------------------------------------------------------------------------

WorldRect TerrainSelection::GetCellRectWorld(const SelectionCells& cells) const {
    // Covers the ground that the points touch, one cell beyond them on each side, cut to the grid.
    // For point 5 alone, a range of 5 to 6, this runs from 4 to 6 cells from the edge.
    const WorldRect& bounds = terrain_.Grid().Bounds();
    return {std::max(bounds.minY + static_cast<float>(cells.row0 - 1) * kCell, bounds.minY),
            std::max(bounds.minX + static_cast<float>(cells.col0 - 1) * kCell, bounds.minX),
            std::min(bounds.minY + static_cast<float>(cells.row1) * kCell, bounds.maxY),
            std::min(bounds.minX + static_cast<float>(cells.col1) * kCell, bounds.maxX)};
}

// Pathing is worked out before the units and doodads are told, because they are notified of a
// change that must already be in place. The pathing call takes an inclusive rectangle, hence the
// minus ones.
void TerrainSelection::RefreshRect(const SelectionCells& cells) {
    terrain_.Pathing().UpdatePathingInRect({cells.row0, cells.col0, cells.row1 - 1, cells.col1 - 1});
    const WorldRect area = GetCellRectWorld(cells);
    if (TerrainDependent* const units = terrain_.UnitLayer()) units->PathingChanged(area);
    if (TerrainDependent* const doodads = terrain_.PlacedObjectManager()) doodads->PathingChanged(area);
}

// Writes one copied point over the point at (col, row) and notes the chunks it touches, which
// FinishTerrainPaste needs later. A place off the grid is skipped with false, so a paste hanging
// over the edge loses just those points. The action is null when the caller keeps no undo.
bool TerrainSelection::TransferCell(const TerrainCell& source, const std::int32_t col, const std::int32_t row,
                                    const bool paste, TerrainUndoAction* const action,
                                    std::vector<TerrainChunk*>& chunks) {
    const TerrainCell* const target = terrain_.Grid().GetCellAt(col, row);
    if (target == nullptr) return false;
    TerrainCell record = source;
    // The point keeps its own number, its own place and its shaping and inset flags.
    record.waterWord = (record.waterWord & ~kCellNumberMask) | (target->waterWord & kCellNumberMask);
    // The raw height comes from the source; the remaining bits of the word stay with the target.
    record.heightWord = (record.heightWord & kRawHeightMask) | (target->heightWord & ~kRawHeightMask);
    constexpr std::uint16_t kKept = kCellShaped | kCellOutsideInset;
    record.flags = static_cast<std::uint16_t>((record.flags & ~kKept) | (target->flags & kKept));
    // The clipboard may name a tile past the end of the terrain's present list; tile 0 stands in
    // for it. A mirror or turn moves points within the same terrain and leaves the index alone.
    if (paste && record.TileIndex() >= terrain_.TileList().Tiles().size()) record.SetTileIndex(0);
    terrain_.SetCellWithUndo(static_cast<std::int32_t>(target->Number()), record, action, kChangeEverything);
    terrain_.CollectCellChunks(col, row, chunks);
    return true;
}

void TerrainSelection::FinishTerrainPaste(const SelectionCells& cells, std::vector<TerrainChunk*>& chunks,
                                          TerrainUndoAction* const action,
                                          CompoundUndoAction* const undoGroup) {
    // Turns the half-open range into an inclusive one inside the grid. Points number one more than
    // cells: at a height of 32 the rows are 0 to 32, so the end is capped at 33 before one is
    // taken off.
    const TerrainCellRect rect{std::max(cells.row0, 0), std::max(cells.col0, 0),
                               std::min(cells.row1, terrain_.Grid().Height() + 1) - 1,
                               std::min(cells.col1, terrain_.Grid().Width() + 1) - 1};
    // Needs every point to have been written already, since it works on the finished area and the
    // chunks gathered for it. Its own changes go into the same action and group.
    terrain_.FinishCliffEdit(rect, chunks, action, undoGroup, -1);
    const WorldRect area = GetCellRectWorld(cells);
    if (TerrainDependent* const units = terrain_.UnitLayer()) units->RefreshArea(area);
    if (TerrainDependent* const doodads = terrain_.PlacedObjectManager()) doodads->RefreshArea(area);
}

// Called for a committed paste and for a transform, but not for a preview, so a floating paste
// deletes no objects. The group may be null.
void TerrainSelection::NotifyLayersOfPaste(CompoundUndoAction* const undoGroup) {
    if (TerrainDependent* const units = terrain_.UnitLayer()) units->DeleteMarkedObjects(undoGroup, true);
    if (TerrainDependent* const doodads = terrain_.PlacedObjectManager())
        doodads->DeleteMarkedObjects(undoGroup, true);
}

// --- Paste ----------------------------------------------------------------------------------------------

SelectionCells TerrainSelection::GetPasteRect(const std::int32_t column, const std::int32_t row) const {
    // Halves are rounded down: around column 10, a width of 3 covers points 9 to 11 and a width of
    // 4 covers points 8 to 11.
    const std::int32_t row0 = row - clipboardHeight_ / 2;
    const std::int32_t col0 = column - clipboardWidth_ / 2;
    return {row0, col0, row0 + clipboardHeight_, col0 + clipboardWidth_};
}

void TerrainSelection::BeginPaste() {
    if (pasteMode_) return;
    // A column of -1 means that the paste has no place yet. It differs from any column the clamp
    // in MovePastePreview gives, and CommitPaste builds nothing while it stands.
    pasteColumn_ = -1;
    pasteRow_ = -1;
    lastX_ = -1.0f;
    lastY_ = -1.0f;
    pasteMode_ = true;
    pasteVisible_ = true;
    active_ = false;
    pasteToken_ = 0;
}

void TerrainSelection::EndPaste() {
    if (!pasteMode_) return;
    // Taken off the terrain before paste mode ends. The old selection does not come back.
    CancelPastePreview();
    pasteMode_ = false;
    active_ = false;
}

void TerrainSelection::SetPasteVisible(const bool visible) {
    pasteVisible_ = visible;
    // Hiding undoes the floating edit as well as the frame, so the terrain shows its own points
    // again.
    if (!visible && pasteMode_) CancelPastePreview();
}

void TerrainSelection::ShowPasteRect() {
    const SelectionCells cells = GetPasteRect(pasteColumn_, pasteRow_);
    // Lays the frame around the points rather than between them. If a cell has 4 pathing cells,
    // point 5 alone (col0 5, col1 6) gives 18 to 21, the four around its place at 20;
    // GetSelectionCells turns these back into 5 and 6.
    grid_->SetPathingRect({cells.col0 * kPathingPerCell - 2, cells.row0 * kPathingPerCell - 2,
                           cells.col1 * kPathingPerCell - 3, cells.row1 * kPathingPerCell - 3});
    grid_->Refresh();
}

void TerrainSelection::MovePastePreview(const Vector3& point) {
    // The token tells whether the clipboard to be shown is still the one in the preview, so a new
    // token rebuilds it even if the mouse has not moved.
    const std::uint32_t token = PasteToken();
    if (std::fabs(point.x - lastX_) < names::kPastePointTolerance &&
        std::fabs(point.y - lastY_) < names::kPastePointTolerance && token == pasteToken_)
        return;
    lastX_ = point.x;
    lastY_ = point.y;
    float x = point.x;
    float y = point.y;
    // An even side has no middle point: the clipboard centres on the corner half a cell on.
    const bool evenWidth = clipboardWidth_ % 2 == 0;
    const bool evenHeight = clipboardHeight_ % 2 == 0;
    // For a width of 4 and a mouse midway between points 10 and 11, the shift and the rounding
    // give column 11, and GetPasteRect then covers points 9 to 12, two on each side of the mouse.
    if (evenWidth) x += kCell / 2.0f;
    if (evenHeight) y += kCell / 2.0f;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    std::int32_t column = static_cast<std::int32_t>(std::floor((x - bounds.minX) / kCell + 0.5f));
    std::int32_t row = static_cast<std::int32_t>(std::floor((y - bounds.minY) / kCell + 0.5f));
    // Keeps the paste on the grid. With 32 cells, a width of 4 may reach column 31 and so cover
    // points 29 to 32, and a width of 3 also stops at 31, covering 30 to 32. The inner maximum
    // keeps the upper limit from falling below the lower one, which std::clamp requires, when the
    // clipboard is larger than the grid.
    column = std::clamp(
        column, clipboardWidth_ / 2,
        std::max(clipboardWidth_ / 2, terrain_.Grid().Width() - clipboardWidth_ / 2 + (evenWidth ? 1 : 0)));
    row = std::clamp(row, clipboardHeight_ / 2,
                     std::max(clipboardHeight_ / 2,
                              terrain_.Grid().Height() - clipboardHeight_ / 2 + (evenHeight ? 1 : 0)));
    // Small mouse moves mostly round to the same point, and then the costly undo and rebuild are
    // skipped.
    if (column == pasteColumn_ && row == pasteRow_ && token == pasteToken_) return;
    pasteToken_ = token;
    // A floating preview is no edit: whatever the terrain's modified state was, it stays.
    const bool modified = terrain_.IsModified();
    // Must come before the new column and row are stored, because the cancel refreshes the area
    // they name, and before the new preview is built, so that the new one records the terrain's
    // own points as its undo state.
    CancelPastePreview();
    pasteColumn_ = column;
    pasteRow_ = row;
    if (token != 0) BuildPastePreview();
    ShowPasteRect();
    terrain_.SetModified(modified);
}

// Writes the clipboard into the terrain for real, with the old points recorded in pending_. It
// expects no preview to be standing, as assigning pending_ would drop the means to undo it.
void TerrainSelection::BuildPastePreview() {
    pending_ = std::make_unique<CompoundUndoAction>();
    auto owned = std::make_unique<TerrainUndoAction>();
    TerrainUndoAction* const action = owned.get();
    const SelectionCells cells = GetPasteRect(pasteColumn_, pasteRow_);
    std::vector<TerrainChunk*> chunks;
    for (std::int32_t r = 0; r < clipboardHeight_; ++r) {
        for (std::int32_t c = 0; c < clipboardWidth_; ++c) {
            const TerrainCell& source = clipboard_[static_cast<std::size_t>(c + r * clipboardWidth_)];
            TransferCell(source, cells.col0 + c, cells.row0 + r, true, action, chunks);
        }
    }
    // The group now owns the action, and the raw pointer still refers to it. It is added before
    // the cliff work so that the copied points come first in the group.
    pending_->Add(std::move(owned));
    FinishTerrainPaste(cells, chunks, action, pending_.get());
    RefreshRect(cells);
}

// Takes the preview off the terrain or puts it back while keeping pending_, unlike
// CancelPastePreview, which drops it.
void TerrainSelection::ApplyPastePreview(const bool redo) {
    if (pending_ == nullptr) return;
    if (redo) {
        pending_->Redo();
    } else {
        pending_->Undo();
    }
    RefreshRect(GetPasteRect(pasteColumn_, pasteRow_));
}

void TerrainSelection::CancelPastePreview() {
    if (pending_ == nullptr) return;
    // Undone before the group is released, since the group holds the only record of the points
    // beneath.
    pending_->Undo();
    pending_.reset();
    RefreshRect(GetPasteRect(pasteColumn_, pasteRow_));
}

int TerrainSelection::CommitPaste(CompoundUndoAction* const undoGroup) {
    // With no preview standing, for instance after it was hidden, the paste is written now at its
    // last place, provided that it had one and there is something to paste.
    if (pending_ == nullptr && PasteToken() != 0 && pasteColumn_ >= 0) BuildPastePreview();
    if (pending_ == nullptr) return 0;
    // Moved out of pending_ so that a later cancel finds nothing to undo. Without an undo group
    // the record is dropped at the end of this method and the written points stay.
    std::unique_ptr<CompoundUndoAction> paste = std::move(pending_);
    if (undoGroup != nullptr) {
        undoGroup->Add(std::move(paste));
        undoGroup->SetKind(kUndoKindPaste);
    }
    NotifyLayersOfPaste(undoGroup);
    pasteMode_ = false;
    // The frame of the paste, still held by the grid, becomes the active selection.
    active_ = true;
    // MovePastePreview restored the flag after its edits, so the commit has to set it.
    terrain_.SetModified(true);
    return 1;
}

// --- Mirror and rotate ------------------------------------------------------------------------------------

void TerrainSelection::TransformSelection(const bool mirrorX, const bool mirrorY, const int kind,
                                          std::unique_ptr<CompoundUndoAction>* const undoGroup) {
    if (!active_) return;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<TerrainCell> source;
    // Works from a copy, because source and target points overlap and writing in place would
    // overwrite points not yet read.
    CopySelection(w, h, source);
    if (source.empty()) return;
    const SelectionCells rect = GetSelectionCells();
    CompoundUndoAction* group = nullptr;
    TerrainUndoAction* action = nullptr;
    std::unique_ptr<TerrainUndoAction> owned;
    if (undoGroup != nullptr) {
        *undoGroup = std::make_unique<CompoundUndoAction>();
        group = undoGroup->get();
        // Mirroring on both axes is a half turn and is grouped with the quarter turns; a mirror on
        // one axis gets the other kind.
        group->SetKind(kind != kTransformMirror || (mirrorX && mirrorY) ? kUndoKindBothWays
                                                                        : kUndoKindOneWay);
        owned = std::make_unique<TerrainUndoAction>();
        action = owned.get();
    }
    std::vector<TerrainChunk*> chunks;
    for (std::int32_t r = 0; r < h; ++r) {
        for (std::int32_t c = 0; c < w; ++c) {
            std::int32_t col = 0;
            std::int32_t row = 0;
            // Places are counted from the selection's low corner, which stays put. For 3 wide and
            // 2 high, a quarter turn sends (0, 0) to column 0, row 2 and (2, 1) to column 1, row
            // 0. Three quarters send (0, 0) to column 1, row 0 and (2, 1) to column 0, row 2.
            if (kind == kTransformQuarter) {
                col = r;
                row = w - 1 - c;
            } else if (kind == kTransformThreeQuarters) {
                col = h - 1 - r;
                row = c;
            } else {
                col = mirrorX ? w - 1 - c : c;
                row = mirrorY ? h - 1 - r : r;
            }
            TransferCell(source[static_cast<std::size_t>(c + r * w)], rect.col0 + col, rect.row0 + row, false,
                         action, chunks);
        }
    }
    // A turned rectangle of unequal sides reaches beyond the selection: its own extent is refreshed.
    const std::int32_t turnedW = kind == kTransformMirror ? w : h;
    const std::int32_t turnedH = kind == kTransformMirror ? h : w;
    // The larger of each side before and after the turn: 3 by 2 turned to 2 by 3 gives an area of
    // 3 by 3, which holds both shapes.
    const SelectionCells written{rect.row0, rect.col0, rect.row0 + std::max(h, turnedH),
                                 rect.col0 + std::max(w, turnedW)};
    if (group != nullptr) group->Add(std::move(owned));
    FinishTerrainPaste(written, chunks, action, group);
    RefreshRect(written);
    NotifyLayersOfPaste(group);
}

// Takes the Y flag first, while TransformSelection takes X first, so the two are swapped in the
// call.
void TerrainSelection::MirrorSelection(const bool mirrorY, const bool mirrorX,
                                       std::unique_ptr<CompoundUndoAction>* const undoGroup) {
    TransformSelection(mirrorX, mirrorY, kTransformMirror, undoGroup);
}

void TerrainSelection::RotateSelection(const int quarterTurns,
                                       std::unique_ptr<CompoundUndoAction>* const undoGroup) {
    // Brings any count into 0 to 3, negative ones too: -1 gives 3 and 5 gives 1. For 0 the
    // caller's undo pointer is left as it was.
    const int q = ((quarterTurns % 4) + 4) % 4;
    if (q == 0) return;
    if (q == 2) {
        TransformSelection(true, true, kTransformMirror, undoGroup);
        return;
    }
    TransformSelection(false, false, q, undoGroup);
}

}  // namespace tessera
