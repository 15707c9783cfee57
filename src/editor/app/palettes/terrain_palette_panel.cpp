/*
 * Shows the terrain groups as controls and feeds the user's events back into them. The groups_
 * member holds the choice: a handler changes it, then UserChanged redraws every group control from
 * it and reports the change. Code that sets controls does so between ChangeUpdateLock(false) and
 * ChangeUpdateLock(true), and the handlers ignore events while updates are locked, so a redraw is
 * not taken for user input. Brush size and shape travel separately, through the shared brush
 * state. A workspace change refills the tile and cliff lists and carries the choice over by code.
 */
#include "editor/app/palettes/terrain_palette_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/views/tile_preview.h"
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
// Rows are passed to the groups as they stand, so this count and the order of the numbered texts
// must agree with the level values 0 to 4.
constexpr int kCliffLevelCount = 5;
constexpr int kBrushCount = 5;
// The cliff actions' buttons 0x900 to 0x902, the tile buttons (blight, the boundary entries) 0x903
// to 0x905; the size and shape lists after them.
constexpr int kFirstCliffButtonId = 0x900;
// The button ids are the first id plus the button's index, so each row of three has to stay
// contiguous.
constexpr int kFirstTileButtonId = 0x903;
constexpr int kSizeListId = 0x90A;
constexpr int kShapeListId = 0x90B;
constexpr int kShapeCount = 2;
constexpr int kButtonHeight = 24;
// Two and a half rows: the list scrolls in a small palette.
constexpr int kLeastTileListHeight = 44;
// Each button's text and tooltip.
constexpr const char* kTileButtonKeys[][2] = {
    {"PALETTE_TERRAIN_BLIGHT", "PALETTE_TREE_BLIGHT"},
    {"PALETTE_TERRAIN_NO_TILE", "PALETTE_TREE_NO_TILE"},
    {"PALETTE_TERRAIN_NO_TILE_RESTORE", "PALETTE_TREE_NO_TILE_RESTORE"}};
constexpr const char* kCliffButtonKeys[][2] = {{"PALETTE_TERRAIN_CLIFF_5", "PALETTE_TREE_CLIFF_5"},
                                               {"PALETTE_TERRAIN_CLIFF_6", "PALETTE_TREE_CLIFF_6"},
                                               {"PALETTE_TERRAIN_CLIFF_7", "PALETTE_TREE_CLIFF_7"}};

// Gives the name from the data table, or the code's own characters when there is no table or it
// yields no name, so that a list row never depends on the table being loaded.
template <typename Table>
std::string CodeName(const Table* const table, const TypeCode code) {
    char text[256] = {};
    if (table != nullptr) table->GetName(code, text, sizeof text);
    if (text[0] == '\0') CodeToString(code, text);
    return text;
}

// The groups use -1 for no selection, and an index may also lie past the end of a list; both show
// as no selected row.
void SelectRow(tk::ItemListControl& control, const std::int32_t row) {
    control.SetValue(row >= 0 && row < control.Count() ? row : tk::kNoSelection);
}

}  // namespace

TerrainPalettePanel::TerrainPalettePanel(tk::WidgetWindow& parent, const int originX, const int originY)
    : PalettePanel(parent, originX, originY) {
    for (std::size_t group = 0; group < boxes_.size(); ++group) {
        boxes_[group] = Parent().Create<tk::WidgetCheckBox>(kFirstBoxId + static_cast<int>(group), 0u);
        boxes_[group]->SetText(PaletteText(kBoxKeys[group]));
        // The group index is captured by value because the loop variable is gone by the time the
        // handler runs.
        boxes_[group]->SetNotifyHandler([this, group](const tk::WidgetEvent& event) {
            if (event.kind != tk::kEventChanged || !IsUpdateUnlocked()) return 0;
            // Switching on goes unforced, so an event for a group that is already on does not
            // reload its remembered selection over the current one.
            groups_.SetGroupEnabled(static_cast<std::int32_t>(group), event.value == tk::kChecked, true,
                                    false);
            UserChanged();
            return 1;
        });
    }
    // The tile list and the cliff type list stay empty here; OnWorkspaceChanged fills them from
    // the map.
    tiles_ = Parent().Create<tk::WidgetListBox>(kTileListId, 0u);
    cliffLevel_ = Parent().Create<tk::WidgetComboBox>(kCliffLevelId, 0u);
    for (int level = 0; level < kCliffLevelCount; ++level)
        cliffLevel_->AddItem(PaletteText(("PALETTE_CLIFF_LEVEL_" + std::to_string(level)).c_str()));
    cliffType_ = Parent().Create<tk::WidgetComboBox>(kCliffTypeId, 0u);
    brushes_ = Parent().Create<tk::WidgetComboBox>(kBrushListId, 0u);
    for (int brush = 0; brush < kBrushCount; ++brush)
        brushes_->AddItem(PaletteText(("PALETTE_TERRAIN_BRUSH_" + std::to_string(brush)).c_str()));
    // Makes a list handler from the groups' method for that list. The inner function copies the
    // method pointer, so it stays valid after the constructor returns.
    const auto onList = [this](void (TerrainPaletteGroups::*select)(std::int32_t)) {
        return [this, select](const tk::WidgetEvent& event) {
            // A negative value means that no row is selected, which is no choice of the user's and
            // must not reach the groups as an index.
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
    // The button counterpart of onList: the button's index is fixed when the handler is made,
    // since the event does not supply it.
    const auto onButton = [this](void (TerrainPaletteGroups::*press)(std::int32_t),
                                 const std::int32_t button) {
        return [this, press, button](const tk::WidgetEvent& event) {
            // Either event kind may press the button. A press sets the button instead of toggling
            // it, so handling both for one click would end in the same state.
            if ((event.kind != tk::kEventClick && event.kind != tk::kEventChanged) || !IsUpdateUnlocked())
                return 0;
            (groups_.*press)(button);
            UserChanged();
            return 1;
        };
    };
    // Takes the key pair by reference to an array of exactly two, the text first and the tooltip
    // second.
    const auto makeButton = [this](const int id, const char* const(&keys)[2]) {
        tk::WidgetImageButton* const button = Parent().Create<tk::WidgetImageButton>(id, 0u);
        button->SetText(PaletteText(keys[0]));
        button->SetTooltip(PaletteText(keys[1]));
        return button;
    };
    for (std::int32_t button = 0; button < 3; ++button) {
        const auto index = static_cast<std::size_t>(button);
        tileButtons_[index] = makeButton(kFirstTileButtonId + button, kTileButtonKeys[index]);
        tileButtons_[index]->SetNotifyHandler(onButton(&TerrainPaletteGroups::PressTileButton, button));
        cliffButtons_[index] = makeButton(kFirstCliffButtonId + button, kCliffButtonKeys[index]);
        cliffButtons_[index]->SetNotifyHandler(onButton(&TerrainPaletteGroups::PressCliffButton, button));
    }
    sizes_ = Parent().Create<tk::WidgetComboBox>(kSizeListId, 0u);
    // The list is filled before its handler is attached, so the first fill cannot write to the
    // brush state.
    FillSizeList();
    sizes_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged || !IsUpdateUnlocked()) return 0;
        // Size and shape go to the brush state, not to the groups, so no choice change is reported
        // here.
        if (BrushState* const brush = Brush()) brush->SetBrushSize(GetBrushSize());
        return 1;
    });
    shapes_ = Parent().Create<tk::WidgetComboBox>(kShapeListId, 0u);
    for (int shape = 0; shape < kShapeCount; ++shape)
        shapes_->AddItem(PaletteText(("PALETTE_BRUSH_SHAPE_" + std::to_string(shape)).c_str()), shape);
    // Selects the first shape before the handler exists, so this start value is not sent to the
    // brush state.
    shapes_->SetValue(0);
    shapes_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged || !IsUpdateUnlocked()) return 0;
        if (BrushState* const brush = Brush()) brush->SetBrushShape(GetBrushShape());
        return 1;
    });
    // Has to come last: SetActive goes through all the controls, and each must have been created
    // by then.
    SetActive(false);
}

void TerrainPalettePanel::FillSizeList() {
    // The sizes read differently for each shape (a round brush's width, a square's side).
    const std::int32_t shape = Brush() != nullptr ? Brush()->BrushShape() : 0;
    // Both values are read before Clear, which empties the list: the count tells a first fill from
    // a refill, and the row is selected again afterwards.
    const bool first = sizes_->Count() == 0;
    const int kept = sizes_->GetValue();
    ChangeUpdateLock(false);
    sizes_->Clear();
    for (std::size_t n = 0; n < kTerrainBrushSizes.size(); ++n) {
        const std::string key = "PALETTE_BRUSH_SIZE_" + std::to_string(shape) + "_" + std::to_string(n);
        // The entries stand in the order of the size table, so a row number is also an index into
        // it. SetBrushSize and GetBrushSize rely on that.
        sizes_->AddItem(PaletteText(key.c_str()), kTerrainBrushSizes[n]);
    }
    // A size the table lacks (from the size commands) stays unselected rather than turning into
    // the first entry.
    sizes_->SetValue(first ? 0 : kept);
    ChangeUpdateLock(true);
}

int TerrainPalettePanel::OnBrushStateChanged() {
    // Nothing is done until the constructor has made the size list.
    if (sizes_ != nullptr) FillSizeList();
    return 0;
}

// Shows a size without reporting it: the lock keeps the handler from writing it back to the brush
// state. A size missing from the table leaves no row selected.
void TerrainPalettePanel::SetBrushSize(const std::int32_t size) {
    const auto found = std::find(kTerrainBrushSizes.begin(), kTerrainBrushSizes.end(), size);
    ChangeUpdateLock(false);
    sizes_->SetValue(found != kTerrainBrushSizes.end() ? static_cast<int>(found - kTerrainBrushSizes.begin())
                                                       : tk::kNoSelection);
    ChangeUpdateLock(true);
}

// Returns -1 when no row is selected, as after a size the table lacks.
std::int32_t TerrainPalettePanel::GetBrushSize() const {
    const int entry = sizes_->GetValue();
    return entry >= 0 && entry < static_cast<int>(kTerrainBrushSizes.size())
               ? kTerrainBrushSizes[static_cast<std::size_t>(entry)]
               : -1;
}

void TerrainPalettePanel::SetBrushShape(const std::int32_t shape) {
    ChangeUpdateLock(false);
    shapes_->SetValue(shape >= 0 && shape < kShapeCount ? shape : tk::kNoSelection);
    ChangeUpdateLock(true);
    // The size texts depend on the shape, so they are rebuilt. They follow the shape held by the
    // brush state, not the row just selected here.
    OnBrushStateChanged();
}

std::int32_t TerrainPalettePanel::GetBrushShape() const {
    // A negative value, meaning no selected shape, reads as shape 0.
    return std::max(shapes_->GetValue(), 0);
}

// The picture follows the map's tileset, found by its letter, so it has to be refreshed whenever
// the map changes.
void TerrainPalettePanel::ShowBlightPicture() {
    EditorWorkspace* const workspace = Workspace();
    MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    char name[kGameTextSize] = {};
    if (document != nullptr) {
        const Terrain& terrain = document->GetTerrain();
        if (terrain.TileTable() != nullptr)
            terrain.TileTable()->GetTilesetText(terrain.TileList().TilesetLetter(), name, sizeof name);
    }
    tileButtons_[0]->SetImage(GroundCellPicture(name));
}

// The handlers capture this panel, so the controls are destroyed along with it.
TerrainPalettePanel::~TerrainPalettePanel() {
    for (tk::Control* const control : Controls()) Parent().DestroyChild(control);
}

// The single list behind both destruction and visibility. A control left out of it would stay on
// screen when the page is hidden and would outlive the panel.
std::vector<tk::Control*> TerrainPalettePanel::Controls() const {
    return {boxes_[0],        boxes_[1],        boxes_[2],        tiles_,          cliffLevel_,
            cliffType_,       brushes_,         tileButtons_[0],  tileButtons_[1], tileButtons_[2],
            cliffButtons_[0], cliffButtons_[1], cliffButtons_[2], sizes_,          shapes_};
}

// For changes made by the user. The redraw comes first because one selection may have switched
// other groups off, and the controls should show that before anyone is told.
void TerrainPalettePanel::UserChanged() {
    ShowGroups();
    NotifyChoiceChanged(true);
}

void TerrainPalettePanel::ShowGroups() {
    // Setting a box, row or button may raise a change event; unlocked, each would come back
    // through the handlers as a new selection while the redraw is half done.
    ChangeUpdateLock(false);
    for (std::int32_t group = kTileGroup; group <= kBrushGroup; ++group)
        GroupBox(group).SetValue(groups_.IsGroupOn(group) ? tk::kChecked : tk::kUnchecked);
    SelectRow(*tiles_, groups_.FirstSelection(kTileGroup));
    // The cliff group uses both of its selections: the type is the first and the level the second.
    SelectRow(*cliffType_, groups_.FirstSelection(kCliffGroup));
    SelectRow(*cliffLevel_, groups_.SecondSelection(kCliffGroup));
    SelectRow(*brushes_, groups_.SecondSelection(kBrushGroup));
    for (std::int32_t button = 0; button < 3; ++button) {
        const auto index = static_cast<std::size_t>(button);
        tileButtons_[index]->SetValue(groups_.IsButtonPressed(kTileGroup, button) ? tk::kChecked
                                                                                  : tk::kUnchecked);
        cliffButtons_[index]->SetValue(groups_.IsButtonPressed(kCliffGroup, button) ? tk::kChecked
                                                                                    : tk::kUnchecked);
    }
    ChangeUpdateLock(true);
}

void TerrainPalettePanel::GetChoice(ChoiceRecord& record) const {
    record = ChoiceRecord{};
    // The groups mark a record as terrain even when all are off, so they are asked only if one is
    // on. Otherwise the record stays in its default state.
    if (!groups_.IsNoChoice()) groups_.GetChoice(record);
}

// The groups skip records of other kinds, in which case the controls are just redrawn from the
// unchanged state.
void TerrainPalettePanel::ApplyChoice(const ChoiceRecord& record, const std::int32_t /*flag*/) {
    groups_.ApplyChoice(record);
    ShowGroups();
}

void TerrainPalettePanel::ResetChoice() {
    groups_.ClearChoice();
    ShowGroups();
}

// The report passes false where a user's change passes true.
void TerrainPalettePanel::ClearChoice(const bool notify) {
    ResetChoice();
    if (notify) NotifyChoiceChanged(false);
}

std::int32_t TerrainPalettePanel::IsNoChoice() const {
    return groups_.IsNoChoice() ? 1 : 0;
}

void TerrainPalettePanel::Resize(const int width, const int height) {
    const int x = OriginX();
    // Leaves the same margin on the right as the origin leaves on the left.
    const int w = std::max(0, width - 2 * x);
    int y = OriginY();
    boxes_[kTileGroup]->SetPosition(x, y);
    boxes_[kTileGroup]->SetSize(w, kRowHeight);
    y += kRowHeight + 2;
    // The tiles take what the rest leaves. The cliffs and brushes keep their places above the
    // bottom (the level, type, brush box and brush list rows, each 22 high); one row of the six
    // buttons (the tile group's three, then the cliff actions) and the size and shape lists stand
    // between them and the tiles.
    const int cliffsAndBrushes = 2 * (kRowHeight + 2) + 3 * (kComboHeight + 4);
    const int between = kButtonHeight + 4 + kComboHeight + 4;
    // With origin y 30 and height 400, y is 52 here and the tiles get 400 - 52 - 110 - 50 - 10 =
    // 178. The brush list then ends at 390, 10 above the bottom. At height 200 the result would be
    // -22, so the least height 44 applies and the rows below move down.
    const int tileHeight = std::max(kLeastTileListHeight, height - y - cliffsAndBrushes - between - 10);
    tiles_->SetPosition(x, y);
    tiles_->SetSize(w, tileHeight);
    y += tileHeight + 4;
    const std::array<tk::Control*, 6> buttons{tileButtons_[0],  tileButtons_[1],  tileButtons_[2],
                                              cliffButtons_[0], cliffButtons_[1], cliffButtons_[2]};
    // With w = 200 each step is 33 and each button 31 wide. The last one starts at 5 * 33 + 2 =
    // 167 and ends at 198, still inside the page.
    const int sixth = w / static_cast<int>(buttons.size());
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        // The cliff actions stand a little apart from the tile group's buttons.
        const int gap = b >= 3 ? 2 : 0;
        buttons[b]->SetPosition(x + static_cast<int>(b) * sixth + gap, y);
        buttons[b]->SetSize(sixth - 2, kButtonHeight);
    }
    y += kButtonHeight + 4;
    const int half = w / 2;
    sizes_->SetPosition(x, y);
    sizes_->SetSize(half - 2, kComboHeight);
    shapes_->SetPosition(x + half, y);
    // The shape list takes the remainder, so an odd width loses no pixel: 201 splits into 100 and
    // 101.
    shapes_->SetSize(w - half, kComboHeight);
    y += kComboHeight + 4;
    boxes_[kCliffGroup]->SetPosition(x, y);
    boxes_[kCliffGroup]->SetSize(w, kRowHeight);
    y += kRowHeight + 2;
    for (tk::WidgetComboBox* const combo : {cliffLevel_, cliffType_}) {
        combo->SetPosition(x, y);
        combo->SetSize(w, kComboHeight);
        // After the second list y stands at the brush group's box.
        y += kComboHeight + 4;
    }
    boxes_[kBrushGroup]->SetPosition(x, y);
    boxes_[kBrushGroup]->SetSize(w, kRowHeight);
    y += kRowHeight + 2;
    brushes_->SetPosition(x, y);
    brushes_->SetSize(w, kComboHeight);
}

void TerrainPalettePanel::SetActive(const bool active) {
    for (tk::Control* const control : Controls()) control->SetVisible(active);
}

// Rebuilds the lists for the new workspace's map; without a workspace or a map they end up empty.
// The steps depend on their order, because the groups store row indexes, which mean something only
// with the lists they came from.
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
    // Read while the old lists are still in place, this turns the old indexes into codes that can
    // be looked up in the new lists.
    groups_.GetChoice(kept);
    groups_.SetLists(tiles, cliffs);
    tiles_->Clear();
    // Rows are added in the order given to SetLists, so a row number and a group's index mean the
    // same entry.
    for (const TypeCode code : tiles) tiles_->AddItem(CodeName(GetTileDataTable(), code), code);
    cliffType_->Clear();
    // If no group is on, the kept record must not be applied below: it is still a terrain record,
    // and an empty one would select the first tile.
    for (const TypeCode code : cliffs) cliffType_->AddItem(CodeName(GetCliffDataTable(), code), code);
    // The same tile or cliff is chosen again when the new map has it.
    if (!groups_.IsNoChoice()) groups_.ApplyChoice(kept);
    // The refilled lists have no valid selection of their own, so the rows are set again from the
    // groups.
    ShowGroups();
    ShowBlightPicture();
}

}  // namespace tessera
