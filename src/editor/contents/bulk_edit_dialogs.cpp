// The main window's bulk-edit dialogs, made and applied through the settings dialogs' port: the
// field lists of commands 6, 7, 8, 13 and 16, the string numbers of 21, the image export of 34 and
// the terrain operation of 114. Every other command goes on to the settings dialogs.
#include <algorithm>
#include <cstdint>

#include "editor/app/settings_dialogs.h"
#include "editor/contents/contents_makers.h"
#include "editor/contents/field_list_dialogs.h"
#include "editor/contents/map_image_export_dialog.h"
#include "editor/contents/string_number_dialog.h"
#include "editor/contents/terrain_operation_dialog.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/toolkit.h"
#include "world/placed/doodad_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// The values are command numbers of the main window. A new bulk command needs an entry here, a
// case in IsBulkCommand and its own case in both Open and Apply: without the last two it would
// fall into their default branches, which treat it as the terrain operation.
enum BulkCommand : std::int32_t {
    kShiftLayers = 6,
    kReplaceCliff = 7,
    kReplaceDoodad = 8,
    kShiftTiles = 13,
    kReplaceTile = 16,
    kStringNumbers = 21,
    kExportImage = 34,
    kTerrainOperation = 114,
};

// Decides for the whole class which commands are handled here. A command missing from this list
// goes to the settings dialogs even if Open and Apply have a case for it.
bool IsBulkCommand(const std::int32_t command) {
    switch (command) {
        case kShiftLayers:
        case kReplaceCliff:
        case kReplaceDoodad:
        case kShiftTiles:
        case kReplaceTile:
        case kStringNumbers:
        case kExportImage:
        case kTerrainOperation:
            return true;
        default:
            return false;
    }
}

// Every cell's cliff level moves by the offset, within 0 and the terrain's highest level.
void ShiftCellLayers(Terrain& terrain, const std::int32_t offset) {
    // The low four bits of a cell's layer hold its cliff level and the high four bits something
    // else, which has to survive the shift.
    TerrainGrid& grid = terrain.Grid();
    const std::int32_t highest = terrain.MaxLayer();
    // Cells sit on the corners of the tiles, so each side has one more than the grid's size: a 64
    // by 64 grid has 65 * 65 = 4225 points.
    const std::int32_t points = (grid.Width() + 1) * (grid.Height() + 1);
    for (std::int32_t point = 0; point < points; ++point) {
        TerrainCell* const cell = grid.CellAt(point);
        if (cell == nullptr) continue;
        // std::clamp needs highest to be at least 0. With a layer of 0x23 and an offset of -5, the
        // level 3 becomes -2, is held at 0, and the cell ends as 0x20.
        const std::int32_t level = std::clamp<std::int32_t>((cell->layer & 0x0F) + offset, 0, highest);
        // The change is made on a copy and handed to SetCell, so the terrain hears of it; cells
        // already at the limit compare equal and are skipped.
        TerrainCell changed = *cell;
        changed.layer = static_cast<std::uint8_t>((cell->layer & 0xF0) | (level & 0x0F));
        if (changed.layer != cell->layer) terrain.SetCell(point, changed, kChangeEverything);
    }
    terrain.SetModified(true);
}

class BulkEditDialogs final : public SettingsDialogs {
  public:
    // Returns a new dialog, or null when a bulk command comes without an open map.
    DialogBase* Open(const std::int32_t command, EditorWorkspace* const workspace) const override {
        if (!IsBulkCommand(command)) return SettingsDialogMakers().Open(command, workspace);
        if (workspace == nullptr || workspace->GetDocument() == nullptr) return nullptr;
        switch (command) {
            case kShiftLayers:
                return new LayerShiftDialog();
            case kReplaceCliff:
                return new CliffReplaceDialog();
            case kReplaceDoodad:
                return new DoodadReplaceDialog();
            case kShiftTiles:
                return new TileShiftDialog();
            case kReplaceTile:
                return new TileReplaceDialog();
            case kStringNumbers: {
                auto* const dialog = new StringNumberDialog();
                // The list is filled from the workspace before the dialog is handed out; the other
                // dialogs here need no data from the map to open.
                dialog->Load(*workspace);
                return dialog;
            }
            case kExportImage:
                return new MapImageExportDialog();
            // IsBulkCommand has let only listed commands through, so what is left is
            // kTerrainOperation.
            default:
                return new TerrainOperationDialog();
        }
    }

    // The dialogs behind these are the settings dialogs': their answers are those makers'.
    bool GetNewMapRecord(DialogBase& dialog, MapCreationRecord& out) const override {
        return SettingsDialogMakers().GetNewMapRecord(dialog, out);
    }
    void ObjectDataChanged(DialogBase& dialog, const std::int32_t command,
                           const ObjectChangeList& changes) const override {
        if (!IsBulkCommand(command)) SettingsDialogMakers().ObjectDataChanged(dialog, command, changes);
    }

    // The dialog must be the one Open made for the same command: the casts below are static and
    // check nothing. The undo action is passed on to the settings dialogs and is not used by the
    // bulk cases.
    void Apply(DialogBase& dialog, const std::int32_t command, EditorWorkspace* const workspace,
               CompoundUndoAction& undo) const override {
        if (!IsBulkCommand(command)) {
            SettingsDialogMakers().Apply(dialog, command, workspace, undo);
            return;
        }
        MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
        if (document == nullptr) return;
        Terrain& terrain = document->GetTerrain();
        switch (command) {
            case kShiftLayers: {
                const std::int32_t offset = static_cast<LayerShiftDialog&>(dialog).GetOffset();
                // Leaving here keeps the document's modified flag as it was.
                if (offset == 0) return;
                ShiftCellLayers(terrain, offset);
                // Comes after all cells have their new levels, so the objects are refreshed
                // against the finished terrain.
                document->RefreshAllObjects();
                break;
            }
            case kReplaceCliff: {
                auto& fields = static_cast<CliffReplaceDialog&>(dialog);
                // A false result also skips the SetModified at the end.
                if (!terrain.ReplaceCliffType(fields.GetFromCode(), fields.GetToCode())) return;
                break;
            }
            case kReplaceDoodad: {
                auto& fields = static_cast<DoodadReplaceDialog&>(dialog);
                // Only the new type is checked, before any doodad is touched.
                if (!document->Doodads().IsKnownType(fields.GetToCode())) {
                    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                                "editor: no doodad type %08x to replace with",
                                                static_cast<unsigned>(fields.GetToCode()));
                    return;
                }
                document->Doodads().ReplaceType(fields.GetFromCode(), fields.GetToCode(),
                                                fields.GetSelectedOnly());
                break;
            }
            case kShiftTiles:
                terrain.TileList().RotateTileIndices(static_cast<TileShiftDialog&>(dialog).GetOffset());
                // The tile list is edited directly, so the terrain is marked here. Unlike the
                // layer shift, an offset of 0 is not singled out and marks it too.
                terrain.SetModified(true);
                break;
            case kReplaceTile: {
                auto& fields = static_cast<TileReplaceDialog&>(dialog);
                terrain.TileList().ReplaceTileIndex(fields.GetFrom(), fields.GetTo());
                terrain.SetModified(true);
                break;
            }
            case kStringNumbers:
                static_cast<StringNumberDialog&>(dialog).Apply(*workspace);
                // Returns past the shared SetModified, so this function does not mark the document
                // itself.
                return;
            case kExportImage: {
                tk::GetToolkit().SetWaitCursor(true);
                const MapImageExportSettings settings =
                    static_cast<MapImageExportDialog&>(dialog).GetSettings();
                const bool written = ExportMapImage(*document, settings);
                // ExportMapImage reports failure by its result, so the cursor is restored after a
                // failed export as well.
                tk::GetToolkit().SetWaitCursor(false);
                platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: %s the map image %s",
                                            written ? "wrote" : "could not write", settings.path.c_str());
                return;
            }
            default: {
                auto& operation = static_cast<TerrainOperationDialog&>(dialog);
                if (!operation.Confirmed()) return;
                ApplyTerrainOperation(*document, operation.GetOptions());
                break;
            }
        }
        // Reached only by the cases that break; each return above leaves the document's flag
        // alone.
        document->SetModified(true);
    }
};

}  // namespace

const SettingsDialogs& BulkEditDialogMakers() {
    // Made on the first call and kept until the program ends, so the reference stays valid for the
    // port it is installed in. The object has no fields, so one can serve every window.
    static const BulkEditDialogs dialogs;
    return dialogs;
}

}  // namespace tessera
