#include "editor/app/palettes/terrain_palette_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// Control ids of the page's own controls, clear of the palette's selector (10).
constexpr int kFirstBoxId = 0xE00;
constexpr int kTileListId = 0xE10;
constexpr int kCliffLevelId = 0xE11;
constexpr int kCliffTypeId = 0xE12;
constexpr int kBrushListId = 0xE13;
constexpr int kRowHeight = 20;
constexpr int kComboHeight = 18;
constexpr const char* kBoxKeys[] = {"PALETTE_TERRAIN_TILES", "PALETTE_TERRAIN_CLIFFS",
                                    "PALETTE_TERRAIN_BRUSHES"};
constexpr int kCliffLevelCount = 5;
constexpr int kBrushCount = 5;

template <typename Table>
std::string CodeName(const Table* const table, const TypeCode code) {
    char text[256] = {};
    if (table != nullptr) table->GetName(code, text, sizeof text);
    if (text[0] == '\0') CodeToString(code, text);
    return text;
}

void SelectRow(tk::ItemListControl& control, const std::int32_t row) {
    control.SetValue(row >= 0 && row < control.Count() ? row : tk::kNoSelection);
}

}  // namespace

TerrainPalettePanel::TerrainPalettePanel(tk::WidgetWindow& parent, const int originX, const int originY)
    : PalettePanel(parent, originX, originY) {
    for (std::size_t group = 0; group < boxes_.size(); ++group) {
        boxes_[group] = Parent().Create<tk::WidgetCheckBox>(kFirstBoxId + static_cast<int>(group), 0u);
        boxes_[group]->SetText(PaletteText(kBoxKeys[group]));
        boxes_[group]->SetNotifyHandler([this, group](const tk::WidgetEvent& event) {
            if (event.kind != tk::kEventChanged || !IsUpdateUnlocked()) return 0;
            groups_.SetGroupEnabled(static_cast<std::int32_t>(group), event.value == tk::kChecked, true,
                                    false);
            UserChanged();
            return 1;
        });
    }
    tiles_ = Parent().Create<tk::WidgetListBox>(kTileListId, 0u);
    cliffLevel_ = Parent().Create<tk::WidgetComboBox>(kCliffLevelId, 0u);
    for (int level = 0; level < kCliffLevelCount; ++level)
        cliffLevel_->AddItem(PaletteText(("PALETTE_CLIFF_LEVEL_" + std::to_string(level)).c_str()));
    cliffType_ = Parent().Create<tk::WidgetComboBox>(kCliffTypeId, 0u);
    brushes_ = Parent().Create<tk::WidgetComboBox>(kBrushListId, 0u);
    for (int brush = 0; brush < kBrushCount; ++brush)
        brushes_->AddItem(PaletteText(("PALETTE_TERRAIN_BRUSH_" + std::to_string(brush)).c_str()));
    const auto onList = [this](void (TerrainPaletteGroups::*select)(std::int32_t)) {
        return [this, select](const tk::WidgetEvent& event) {
            if (event.kind != tk::kEventChanged || !IsUpdateUnlocked() || event.value < 0) return 0;
            (groups_.*select)(event.value);
            UserChanged();
            return 1;
        };
    };
    tiles_->SetNotifyHandler(onList(&TerrainPaletteGroups::SelectTile));
    cliffLevel_->SetNotifyHandler(onList(&TerrainPaletteGroups::SelectCliffLevel));
    cliffType_->SetNotifyHandler(onList(&TerrainPaletteGroups::SelectCliffType));
    brushes_->SetNotifyHandler(onList(&TerrainPaletteGroups::SelectBrush));
    SetActive(false);
}

TerrainPalettePanel::~TerrainPalettePanel() {
    for (tk::Control* const control : std::initializer_list<tk::Control*>{
             boxes_[0], boxes_[1], boxes_[2], tiles_, cliffLevel_, cliffType_, brushes_})
        Parent().DestroyChild(control);
}

void TerrainPalettePanel::UserChanged() {
    ShowGroups();
    NotifyChoiceChanged(true);
}

void TerrainPalettePanel::ShowGroups() {
    ChangeUpdateLock(false);
    for (std::int32_t group = kTileGroup; group <= kBrushGroup; ++group)
        GroupBox(group).SetValue(groups_.IsGroupOn(group) ? tk::kChecked : tk::kUnchecked);
    SelectRow(*tiles_, groups_.FirstSelection(kTileGroup));
    SelectRow(*cliffType_, groups_.FirstSelection(kCliffGroup));
    SelectRow(*cliffLevel_, groups_.SecondSelection(kCliffGroup));
    SelectRow(*brushes_, groups_.SecondSelection(kBrushGroup));
    ChangeUpdateLock(true);
}

void TerrainPalettePanel::GetChoice(ChoiceRecord& record) const {
    record = ChoiceRecord{};
    if (!groups_.IsNoChoice()) groups_.GetChoice(record);
}

void TerrainPalettePanel::ApplyChoice(const ChoiceRecord& record, const std::int32_t /*flag*/) {
    groups_.ApplyChoice(record);
    ShowGroups();
}

void TerrainPalettePanel::ResetChoice() {
    groups_.ClearChoice();
    ShowGroups();
}

void TerrainPalettePanel::ClearChoice(const bool notify) {
    ResetChoice();
    if (notify) NotifyChoiceChanged(false);
}

std::int32_t TerrainPalettePanel::IsNoChoice() const {
    return groups_.IsNoChoice() ? 1 : 0;
}

void TerrainPalettePanel::Resize(const int width, const int height) {
    const int x = OriginX();
    const int w = std::max(0, width - 2 * x);
    int y = OriginY();
    boxes_[kTileGroup]->SetPosition(x, y);
    boxes_[kTileGroup]->SetSize(w, kRowHeight);
    y += kRowHeight + 2;
    // The tiles take what the cliffs and brushes leave.
    const int below = 2 * (kRowHeight + 2) + 3 * (kComboHeight + 4);
    const int tileHeight = std::max(kRowHeight, height - y - below - 10);
    tiles_->SetPosition(x, y);
    tiles_->SetSize(w, tileHeight);
    y += tileHeight + 4;
    boxes_[kCliffGroup]->SetPosition(x, y);
    boxes_[kCliffGroup]->SetSize(w, kRowHeight);
    y += kRowHeight + 2;
    for (tk::WidgetComboBox* const combo : {cliffLevel_, cliffType_}) {
        combo->SetPosition(x, y);
        combo->SetSize(w, kComboHeight);
        y += kComboHeight + 4;
    }
    boxes_[kBrushGroup]->SetPosition(x, y);
    boxes_[kBrushGroup]->SetSize(w, kRowHeight);
    y += kRowHeight + 2;
    brushes_->SetPosition(x, y);
    brushes_->SetSize(w, kComboHeight);
}

void TerrainPalettePanel::SetActive(const bool active) {
    for (tk::Control* const control : std::initializer_list<tk::Control*>{
             boxes_[0], boxes_[1], boxes_[2], tiles_, cliffLevel_, cliffType_, brushes_})
        control->SetVisible(active);
}

void TerrainPalettePanel::OnWorkspaceChanged(EditorWorkspace* /*previous*/) {
    std::vector<TypeCode> tiles;
    std::vector<TypeCode> cliffs;
    if (EditorWorkspace* const workspace = Workspace()) {
        if (MapDocument* const document = workspace->GetDocument()) {
            document->GetTerrain().TileList().GetTileCodes(tiles);
            cliffs = document->GetTerrain().Cliffs().Codes();
        }
    }
    ChoiceRecord kept;
    groups_.GetChoice(kept);
    groups_.SetLists(tiles, cliffs);
    tiles_->Clear();
    for (const TypeCode code : tiles) tiles_->AddItem(CodeName(GetTileDataTable(), code), code);
    cliffType_->Clear();
    for (const TypeCode code : cliffs) cliffType_->AddItem(CodeName(GetCliffDataTable(), code), code);
    // The same tile or cliff is chosen again when the new map has it.
    if (!groups_.IsNoChoice()) groups_.ApplyChoice(kept);
    ShowGroups();
}

}  // namespace tessera
