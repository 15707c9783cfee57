// The placement brush under the pointer: the palette's doodad or unit tool decides what the
// previews show, the world view's ground point where, and the layer's placement rules where
// exactly each may stand. A click of the unit tool places the preview as it shows.

#include "editor/document/editor_workspace.h"
#include "editor/document/placement_brush.h"
#include "editor/document/placement_preview_display.h"
#include "world/placed/unit_layer.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

// The undo kind of a unit placed by the placement tool.
constexpr std::int32_t kUnitPlacementKind = 4;

bool IsSet(const std::int32_t value) {
    return value != kToolValueNone;
}

// Code 0 counts as no selection, just like an unset one.
bool PlacesSomething(const ToolRecord& tool) {
    return (tool.type == kToolDoodadBrush || tool.type == kToolUnitPlacement) && IsSet(tool.code) &&
           tool.code != 0;
}

}  // namespace

// Spacing and footprint size keep their defaults of 0; the placement kind alone steers how the
// facing is rolled.
PlacementTypeFacts UnitTypeFacts(const TypeCode code) {
    PlacementTypeFacts facts;
    facts.placementKind = GetPlacedCodeKind(code);
    return facts;
}

PlacementDesc UnitBrushDescription(const ToolRecord& tool) {
    PlacementDesc desc;
    // The tool's number serves as the description's kind, so it has to agree with the unit kind
    // that BrushPreview tests for when it hands back the facing.
    desc.kind = kToolUnitPlacement;
    desc.size = 1;
    desc.shape = 0;
    desc.type = static_cast<TypeCode>(tool.code);
    desc.variationOrPlayer = IsSet(tool.secondValue) ? tool.secondValue : 0;
    desc.facingOrHold = 0;
    return desc;
}

// Null means that nothing was settled and the brush must not be read for a placement. Sync comes
// first because it may replace the previews; visibility and position are then set on the new ones,
// and settling comes last, as it starts from those positions. Without ground the previews hide and
// the last ground point stays.
PlacedLayerEditor* EditorWorkspace::SettleBrush(const ToolRecord& tool, const Vector3* const ground) {
    if (brushDisplay_ == nullptr || !PlacesSomething(tool)) return nullptr;
    PlacementBrush& brush = Brush();
    PlacedLayerEditor* editor = nullptr;
    std::int32_t player = 0;
    if (tool.type == kToolDoodadBrush) {
        if (doodadEditor_ == nullptr) return nullptr;
        const PlacementDesc desc = DoodadBrushDescription(tool);
        brush.Sync(desc, DoodadTypeFacts(desc.type));
        editor = doodadEditor_.get();
    } else {
        if (unitEditor_ == nullptr) return nullptr;
        const PlacementDesc desc = UnitBrushDescription(tool);
        brush.Sync(desc, UnitTypeFacts(desc.type));
        editor = unitEditor_.get();
        player = desc.variationOrPlayer;
    }
    brush.SetGroundHit(ground != nullptr);
    if (ground != nullptr) brush.MoveTo(*ground);
    brushDisplay_->Settle(brush, *editor, player);
    return editor;
}

void EditorWorkspace::UpdateBrush(const float x, const float y, const bool insideView,
                                  const ToolRecord& tool) {
    MapDocument* const document = GetDocument();
    // While busy, the brush is left exactly as it was rather than cleared.
    if (busy_ || document == nullptr || brushDisplay_ == nullptr) return;
    const LayerSelection* const selection = CurrentSelection();
    const bool editing = selection != nullptr && selection->IsEditing();
    if (!PlacesSomething(tool) || editing || document->HasFloatingObjects()) {
        if (brush_ != nullptr) brush_->Clear();
        brushDisplay_->Clear();
        return;
    }
    Vector3 ground;
    const bool hit = insideView && view_ != nullptr && view_->ScreenToGround(x, y, ground);
    SettleBrush(tool, hit ? &ground : nullptr);
}

void EditorWorkspace::PlaceUnitsFromBrush(const ToolRecord& tool, const Vector3& ground,
                                          CompoundUndoAction* const undo) {
    // Settling again at the clicked point brings the position up to date, while an unchanged
    // description keeps the previews and with them the facing already rolled.
    if (SettleBrush(tool, &ground) == nullptr) return;
    PlacementBrush& brush = Brush();
    const PlacementDesc& desc = brush.Description();
    bool placed = false;
    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i) {
        PlacementDesc values = desc;
        if (!brush.GetPlacementParams(i, values)) continue;
        // The unit's facing in radians arrives in the first scale slot. `|=` still calls Place for
        // every preview, and one success is enough to mark the step.
        placed |= unitEditor_->Place(desc.type, desc.variationOrPlayer, brush.GetPreviewPosition(i),
                                     values.scale[0], undo) != nullptr;
    }
    // The next unit looks another way.
    brush.RandomizeAll();
    // Kind 4 is also what PlacedObjectChangeKind gives for a created object on the unit layer. If
    // nothing was placed, the compound action keeps its kind.
    if (placed && undo != nullptr) undo->SetKind(kUnitPlacementKind);
}

}  // namespace tessera
