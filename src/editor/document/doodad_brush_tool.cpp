// The doodad brush: the palette's doodad type laid out in the brush's pattern around the pointer,
// each position with its own roll of variation, facing and scale, placed as one undo step.

#include <algorithm>
#include <cstdlib>

#include "editor/document/editor_workspace.h"
#include "editor/document/placement_brush.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

// The undo kind of the doodad brush.
constexpr std::int32_t kDoodadBrushKind = 5;
// Degrees: down the screen, as the placement rules turn buildings.
constexpr std::int32_t kFixedDoodadFacing = 270;
constexpr std::size_t kNameTextSize = 256;

bool IsSet(const std::int32_t value) {
    return value != kToolValueNone;
}

float RuntimeRandom() {
    return static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f);
}

}  // namespace

PlacementTypeFacts DoodadTypeFacts(const TypeCode code) {
    PlacementTypeFacts facts;
    if (code == 0) return facts;
    float minScale = 0.0f;
    float maxScale = 0.0f;
    float size = 0.0f;
    char name[kNameTextSize] = {};
    const DestructableDataTable* const destructables = GetDestructableDataTable();
    const DoodadDataTable* const doodads = GetDoodadDataTable();
    if (destructables != nullptr && destructables->GetName(code, name, sizeof name)) {
        facts.variationCount = destructables->GetIntField5(code);
        minScale = destructables->GetFloatField14(code);
        maxScale = destructables->GetFloatField15(code);
        size = destructables->GetFloatField13(code);
    } else if (doodads != nullptr) {
        facts.variationCount = doodads->GetVariationCount(code);
        minScale = doodads->GetFloatField5(code);
        maxScale = doodads->GetFloatField6(code);
        size = doodads->GetFloatField4(code);
    } else {
        return facts;
    }
    facts.minScale = minScale > 0.0f ? minScale : 1.0f;
    facts.maxScale = std::max(facts.minScale, maxScale);
    facts.canScale = facts.maxScale > facts.minScale;
    // The selection size is the doodad's own size on the ground.
    facts.spacing = std::max(0.0f, size);
    return facts;
}

PlacementDesc DoodadBrushDescription(const ToolRecord& tool) {
    PlacementDesc desc;
    desc.kind = kToolDoodadBrush;
    desc.size = IsSet(tool.brushSize) && tool.brushSize > 0 ? tool.brushSize : 1;
    desc.shape = IsSet(tool.brushShape) ? tool.brushShape : 0;
    desc.type = static_cast<TypeCode>(tool.code);
    desc.variationOrPlayer = IsSet(tool.tileVariation) ? tool.tileVariation : -1;
    // The placement toggle asks for a random facing; without it the doodads face the fixed way.
    desc.facingOrHold = IsSet(tool.secondValue) ? tool.secondValue : kFixedDoodadFacing;
    desc.scaleMode = IsSet(tool.thirdValue) ? tool.thirdValue : 0;
    desc.alternate = IsSet(tool.fourthValue) ? tool.fourthValue : 0;
    return desc;
}

PlacementBrush& EditorWorkspace::Brush() {
    if (brush_ == nullptr) brush_ = std::make_unique<PlacementBrush>(&RuntimeRandom);
    return *brush_;
}

void EditorWorkspace::PlaceDoodadsFromBrush(const ToolRecord& tool, const Vector3& ground,
                                            CompoundUndoAction* const undo) {
    if (SettleBrush(tool, &ground) == nullptr) return;
    PlacementBrush& brush = Brush();
    const PlacementDesc& desc = brush.Description();
    bool placed = false;
    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i) {
        PlacementDesc values = desc;
        if (!brush.GetPlacementParams(i, values)) continue;
        const Vector3 at = brush.GetPreviewPosition(i);
        PlacementKey key;
        key.code = desc.type;
        key.variation = values.variationOrPlayer;
        key.x = at.x;
        key.y = at.y;
        key.z = at.z;
        key.facing = static_cast<float>(values.facingOrHold) * 3.14159265f / 180.0f;
        key.scaleX = values.scale[0];
        key.scaleY = values.scale[1];
        key.scaleZ = values.scale[2];
        placed |= doodadEditor_->Place(key, undo) != nullptr;
    }
    // The next click rolls each position again.
    brush.RandomizeAll();
    if (placed && undo != nullptr) undo->SetKind(kDoodadBrushKind);
}

}  // namespace tessera
