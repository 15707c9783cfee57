/*
 * Turns a palette choice into what the pane shows. Refresh derives a mode, a type code and a
 * player from the record, hands them to one of two child previews and switches visibility when the
 * mode differs from the last one. FillChoice goes the other way and writes what was picked in the
 * children back into a record. Which child is seen depends on mode_ and visible_ together, and
 * ShowMode is where the two are combined.
 */
#include "editor/app/views/object_preview_panel.h"

#include "editor/app/views/model_preview.h"
#include "editor/app/views/tile_preview.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/object_change_list.h"
#include "editor/document/placed_layer_editor.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/unit_data_table.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace {

// Control ids are offsets from the panel's base: with base 1000 the model preview's random box
// gets 1010 and the tile preview starts at 1050.
constexpr int kTileIdOffset = 50;
constexpr int kRandomIdOffset = 10;
constexpr std::int32_t kLastColouredPlayer = 15;

// The first selected object of the layer: its code and owner; code 0 without a selection.
void FirstSelected(const PlacedObjectLayer& layer, const PlacedLayerEditor* editor, TypeCode& code,
                   std::int32_t& owner) {
    // Without an editor both outputs keep the caller's values, as they do when nothing is
    // selected, so the caller must set them beforehand.
    if (editor == nullptr) return;
    // Layer order decides which object counts as first, not the order of selecting.
    for (std::int32_t index = 0; index < layer.Count(); ++index) {
        if (!editor->IsItemSelected(index)) continue;
        code = layer.At(index).key.code;
        owner = layer.At(index).settings.owner;
        return;
    }
}

}  // namespace

ObjectPreviewPanel::ObjectPreviewPanel(platform::toolkit::WidgetWindow& window, const int baseId)
    : model_(std::make_unique<ModelPreview>(window, baseId, baseId + kRandomIdOffset)),
      tile_(std::make_unique<TilePreview>(window, baseId + kTileIdOffset)) {}

// Defined here, where both preview types are complete, because the unique_ptr members need that to
// delete them.
ObjectPreviewPanel::~ObjectPreviewPanel() = default;

void ObjectPreviewPanel::SetWorkspace(EditorWorkspace* const workspace) {
    workspace_ = workspace;
    model_->SetWorkspace(workspace);
    tile_->SetWorkspace(workspace);
    model_->Clear();
    tile_->Clear();
}

void ObjectPreviewPanel::SetControlArea(const PixelRect& area) {
    model_->SetControlArea(area);
    tile_->SetControlArea(area);
}

void ObjectPreviewPanel::SetVisible(const bool visible) {
    visible_ = visible;
    ShowMode(mode_);
}

// Records the mode even while the pane is hidden, so that SetVisible can bring the right preview
// back later; kNothing hides both.
void ObjectPreviewPanel::ShowMode(const Mode mode) {
    mode_ = mode;
    model_->Show(visible_ && mode == kModel);
    tile_->Show(visible_ && mode == kTile);
}

void ObjectPreviewPanel::Refresh(const ChoiceRecord& choice) {
    Mode mode = kNothing;
    bool unitSide = false;
    std::int32_t player = 0;
    if (choice.kind == kChoiceDoodad || choice.kind == kChoiceUnit) {
        mode = kModel;
        unitSide = choice.kind == kChoiceUnit;
        if (unitSide && choice.values[1] != kChoiceValueUnset) player = choice.values[1];
    } else if (choice.kind == kChoiceTerrain) {
        mode = kTile;
    }
    TypeCode code = choice.values[0] != kChoiceValueUnset ? static_cast<TypeCode>(choice.values[0]) : 0;
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    // Only a choice without a type falls back to the selection. A unit then takes the selected
    // unit's owner as well, while a doodad's owner is read and dropped.
    if (mode == kModel && code == 0 && document != nullptr) {
        std::int32_t owner = player;
        if (unitSide) {
            FirstSelected(document->Units(), workspace_->UnitEditor(), code, owner);
        } else {
            FirstSelected(document->Doodads(), workspace_->DoodadEditor(), code, owner);
        }
        if (unitSide) player = owner;
    }
    if (mode == kTile) {
        tile_->SetTile(code);
    } else if (mode == kModel) {
        // Owners past the coloured players show in the last one's colours.
        if (player < 0 || player > kLastColouredPlayer) player = kLastColouredPlayer;
        model_->SetObject(code, unitSide, player);
    } else {
        model_->Clear();
        tile_->Clear();
    }
    // Visibility changes after the content is set, and only on a change of mode, since this runs
    // for every frame.
    if (mode != mode_) ShowMode(mode);
}

void ObjectPreviewPanel::FillChoice(ChoiceRecord& choice) const {
    if (choice.kind == kChoiceDoodad) {
        choice.values[1] = model_->GetVariationChoice();
        // Only the unset marker is replaced by the pane's facing; a facing of -1 counts as given
        // and stays.
        if (choice.values[2] == kChoiceValueUnset) choice.values[2] = model_->Facing();
    } else if (choice.kind == kChoiceTerrain) {
        choice.values[4] = tile_->GetVariationChoice();
    }
}

void ObjectPreviewPanel::NotifyObjectDataChanged(const ObjectChangeList& changes) {
    for (const TypeCode code : changes.changed) model_->ReloadIfShown(code);
}

namespace {

// The editor flag of a type row: field 32 of a unit, 34 of a destructable, 31 of a doodad.
constexpr int kUnitEditorFlagSlot = 32;

bool HasEditorFlag(const TypeCode code, const bool unitSide) {
    if (unitSide) {
        const UnitDataTable* const units = GetUnitDataTable();
        return units != nullptr && units->HasType(code, true) &&
               units->GetBoolField(code, kUnitEditorFlagSlot);
    }
    // The destructable table is asked first, and a code found there is answered from it alone; the
    // doodad table is the fallback.
    if (const DestructableDataTable* const table = GetDestructableDataTable();
        table != nullptr && table->HasCode(code, 0))
        return table->GetBoolField34(code);
    const DoodadDataTable* const table = GetDoodadDataTable();
    return table != nullptr && table->HasCode(code, 0) && table->GetBoolField31(code);
}

}  // namespace

void ObjectPreviewPanel::ReloadObject() {
    // Code 0 means that no object is shown, so there is no row to look up.
    if (model_->Code() != 0 && HasEditorFlag(model_->Code(), model_->UnitSide()))
        model_->ReloadIfShown(model_->Code());
}

}  // namespace tessera
