// The palette's tools at a ground point: the terrain brushes paint tiles and blight and raise or
// lower cliffs; region drawing spans a new region from the press to the pointer.

#include <memory>

#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_change.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/tool_record.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"
#include "world/world_names.h"
#include "world/world_rect.h"

namespace tessera {

namespace {

// The undo kind of a terrain edit.
constexpr std::int32_t kTerrainEditKind = 0;
// The highest cliff brush operation (lower by 2, by 1, level, raise by 1, by 2).
constexpr std::int32_t kLastCliffOperation = 4;
// The cliff action that shapes a ramp and paints it; not a brush step.
constexpr std::int32_t kSpecialCliffOperation = 7;
// The combined terrain tool tests for this code and sends it to the blight layer instead of the
// tile list; the plain tile tool makes no such test.
constexpr TypeCode kBlightCode = CodeFromString("BLIG");
// The boundary pseudo tile's second name: it clears the boundary where the first sets it.
constexpr TypeCode kClearBoundaryCode = CodeFromString("NOTR");

// Zero is a real value in these fields (operation 0 is a cliff step, shape 0 a round brush), so an
// absent value is told by the sentinel and not by zero.
bool IsSet(const std::int32_t value) {
    return value != kToolValueNone;
}

// At least one cell: a brush of no size still touches the cell under the pointer.
int BrushSize(const ToolRecord& tool) {
    return IsSet(tool.brushSize) && tool.brushSize > 0 ? tool.brushSize : 1;
}

// Shape 0 is round, any other value square.
bool BrushSquare(const ToolRecord& tool) {
    return IsSet(tool.brushShape) && tool.brushShape != 0;
}

// The reach is one cell more than the brush size on each side, so objects just beyond the brushed
// cells are refreshed too. A brush of size 1 gives a reach of 2 cells, a square 4 cells wide
// around the point. The corners are listed with y before x.
WorldRect BrushRect(const ToolRecord& tool, const Vector3& point) {
    const float reach = static_cast<float>(BrushSize(tool) + 1) * world_names::kTerrainCellSize;
    return {point.y - reach, point.x - reach, point.y + reach, point.x + reach};
}

// An unset variation is passed on as -1. For the clearing code the tile list gets the boundary
// tile's code with the clear flag set, so both names reach it as one tile and only the flag tells
// them apart.
void PaintTile(Terrain& terrain, const ToolRecord& tool, const Vector3& point,
               CompoundUndoAction* const undo) {
    const auto code = static_cast<TypeCode>(tool.code);
    const int variation = IsSet(tool.tileVariation) ? tool.tileVariation : -1;
    const bool clearBoundary = code == kClearBoundaryCode;
    terrain.TileList().PaintTiles(clearBoundary ? world_names::kNoGroundTile : code, variation,
                                  BrushSize(tool), BrushSquare(tool), point, undo, clearBoundary);
}

}  // namespace

// The operation is a parameter of its own because the height tool keeps it in the code field and
// the combined tool in heightOperation. The ground changes first: the layers refresh their heights
// against the result.
void MapDocument::ApplyHeight(const std::int32_t operation, const ToolRecord& tool, const bool start,
                              const bool modifier, const Vector3& point, CompoundUndoAction* const undo) {
    GetTerrain().ApplyHeightBrush(operation, BrushSize(tool), BrushSquare(tool), start, point, modifier,
                                  undo);
    UpdateLayersInRect(undo, BrushRect(tool, point));
}

// Applies one tool at one point; start marks the first call of a stroke. A single-purpose terrain
// tool with an unset code returns before it touches the ground or the undo step. The combined tool
// instead skips only its unset parts.
void MapDocument::ApplyTool(const ToolRecord& tool, const bool start, const bool modifier,
                            const Vector3& point, CompoundUndoAction* const undo) {
    Terrain& terrain = GetTerrain();
    const auto terrainEdit = [undo] {
        if (undo != nullptr) undo->SetKind(kTerrainEditKind);
    };
    switch (tool.type) {
        case kToolTilePaint:
            if (!IsSet(tool.code)) return;
            PaintTile(terrain, tool, point, undo);
            terrainEdit();
            break;
        case kToolHeight:
            if (!IsSet(tool.code)) return;
            ApplyHeight(tool.code, tool, start, modifier, point, undo);
            terrainEdit();
            break;
        case kToolCliff:
            // The special action, 7, lies above the last brush step and is turned away here along
            // with negative values.
            if (!IsSet(tool.code) || tool.code < 0 || tool.code > kLastCliffOperation) return;
            terrain.Cliffs().ApplyBrush(terrain, tool.code, static_cast<TypeCode>(tool.secondValue),
                                        BrushSize(tool), BrushSquare(tool), start, point, undo);
            UpdateLayersInRect(undo, BrushRect(tool, point));
            terrainEdit();
            break;
        case kToolCombinedTerrain: {
            // A cliff step needs both an operation from 0 to 4 and a cliff type. The parts then
            // run in the order cliff, tile, height, each on the ground the one before it left.
            // With secondValue 7 the range test fails, so neither the cliff brush nor the tile
            // below runs, but a set height operation still does.
            const bool cliffStep = IsSet(tool.secondValue) && tool.secondValue >= 0 &&
                                   tool.secondValue <= kLastCliffOperation && IsSet(tool.thirdValue);
            if (cliffStep) {
                terrain.Cliffs().ApplyBrush(terrain, tool.secondValue, static_cast<TypeCode>(tool.thirdValue),
                                            BrushSize(tool), BrushSquare(tool), start, point, undo);
                UpdateLayersInRect(undo, BrushRect(tool, point));
            }
            // The special cliff action paints its own tile.
            if (IsSet(tool.code) && tool.secondValue != kSpecialCliffOperation) {
                if (static_cast<TypeCode>(tool.code) == kBlightCode) {
                    // The modifier flips the first argument, so one blight tool serves both ways
                    // of painting.
                    terrain.Blight().PaintBlight(!modifier, BrushSize(tool), BrushSquare(tool), point, undo);
                } else {
                    PaintTile(terrain, tool, point, undo);
                }
            }
            if (IsSet(tool.heightOperation))
                ApplyHeight(tool.heightOperation, tool, start, modifier, point, undo);
            terrainEdit();
            break;
        }
        case kToolRegionDrawing: {
            RegionLayer& regions = Regions();
            // The press creates a region without extent at the point and keeps its id and corner
            // for the calls that follow. No undo entry is added during the drag;
            // FinishRegionDrawing adds a single one for the finished region.
            if (start) {
                Region& region = regions.CreateRegion(true);
                region.SetRectFromWorldCorners(point.x, point.y, point.x, point.y);
                drawnRegionId_ = region.Id();
                drawStartX_ = point.x;
                drawStartY_ = point.y;
                regions.SetShown(true);
                return;
            }
            // The region is looked up by id on each move rather than held by pointer, so if it has
            // gone from the layer in the meantime the move does nothing.
            const std::int32_t index = regions.FindById(drawnRegionId_);
            if (drawnRegionId_ < 0 || index < 0) return;
            // The rectangle is spanned from the press point each time, not from the last pointer
            // position, so dragging back shrinks it again.
            regions.GetRegion(index)->SetRectFromWorldCorners(drawStartX_, drawStartY_, point.x, point.y);
            break;
        }
        default:
            break;
    }
}

// Ends the drag that ApplyTool began and returns whether a region came of it. The id is cleared
// before the lookup result is tested, so a second call, or one after the region has gone, returns
// false. The null passed to the change stands for the region not existing before; without an undo
// step the region stays and the layer is still marked modified.
bool MapDocument::FinishRegionDrawing(CompoundUndoAction* const undo) {
    if (drawnRegionId_ < 0) return false;
    RegionLayer& regions = Regions();
    const std::int32_t index = regions.FindById(drawnRegionId_);
    drawnRegionId_ = -1;
    if (index < 0) return false;
    if (undo != nullptr)
        undo->Add(std::make_unique<RegionChange>(regions, nullptr, regions.GetRegion(index)));
    regions.SetModified(true);
    return true;
}

// Called after the ground has changed. All three layers write to the caller's undo step, so the
// objects' heights go back together with the terrain.
void MapDocument::UpdateLayersInRect(CompoundUndoAction* const undo, const WorldRect& rect) {
    Doodads().RefreshHeights(undo, &rect);
    Units().RefreshHeights(undo, &rect);
    Cameras().RefreshHeights(undo, &rect);
}

}  // namespace tessera
