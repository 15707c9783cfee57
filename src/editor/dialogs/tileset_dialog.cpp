/*
 * Shows a map's tileset and ground tiles, lets the user edit the tiles when they are custom, and
 * writes the result to the terrain. A record goes in through SetRecord and is read back from the
 * controls by GetRecord; the map list control itself holds the tiles, with no second copy to keep
 * in step. User events pass through OnControlEvent, which edits a copy of the list, refills the
 * control and calls Update to set the buttons and slot counts. Nothing reaches the terrain before
 * Apply.
 */
#include "editor/dialogs/tileset_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/undo_list.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// The slot budget checks only adding and replacing. A standard tileset's list is shown whole, so
// Apply needs this separate cap.
constexpr std::size_t kMaxTerrainTiles = 15;
constexpr int kWidth = 520;
constexpr int kHeightPlain = 330;
constexpr int kHeightCustom = 480;
constexpr int kMargin = 10;
constexpr int kListWidth = 220;
constexpr int kListHeight = 200;
constexpr int kButtonWidth = 60;
constexpr int kRow = 26;
// The order follows the control ids from kUpId to kReplaceId: entry i labels buttons_[i], whose id
// is kUpId + i. Update and OnControlEvent count on the same order.
constexpr const char* kButtonKeys[5] = {"TILESET_UP", "TILESET_DOWN", "TILESET_REMOVE", "TILESET_ADD",
                                        "TILESET_REPLACE"};

// A tile without a name in the table, or a missing table, shows its type code as text, so a row
// still tells which tile it stands for.
std::string TileName(const TypeCode code) {
    char name[128] = {};
    const TileDataTable* const table = GetTileDataTable();
    if (table == nullptr || !table->GetName(code, name, sizeof name)) CodeToString(code, name);
    return name;
}

// A negative index, as when no tileset is selected, gives an empty list and not an error.
std::vector<TypeCode> TilesOfTileset(const int index) {
    std::vector<TypeCode> codes;
    if (const TileDataTable* const table = GetTileDataTable(); table != nullptr && index >= 0)
        table->CollectTilesOfTileset(index, codes);
    return codes;
}

// Tilesets are added in table order, so the selected row can be used directly as the tileset index
// by TilesOfTileset and SelectedLetter.
void FillTilesets(tk::WidgetComboBox& box) {
    const TileDataTable* const table = GetTileDataTable();
    for (int i = 0; table != nullptr && i < table->GetTilesetCount(); ++i) {
        char name[128] = {};
        table->GetTilesetName(i, name, sizeof name);
        box.AddItem(name, i);
    }
}

}  // namespace

// Builds the controls from top to bottom with y as the running position, then shows a default
// record. Controls that matter only for custom tiles also go into customGroup_, which
// ShowCustomGroup shows or hides as one; a new control of that kind has to be added there too.
TilesetDialog::TilesetDialog(TilesetBudget budget)
    : DialogBase(Owner::kMainWindow), budget_(std::move(budget)) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("TILESET_TITLE"));
    Resize(kWidth, kHeightPlain, 0);
    CenterDialogOnOwner(w);
    CreateButtons(true);
    int y = kMargin;
    CreateLabel(w, kMargin, y + 3, 90, ResolveMenuText("TILESET_TILESET").c_str(), 3);
    tileset_ = w.Create<tk::WidgetComboBox>(kTilesetId, 0u);
    tileset_->SetPosition(kMargin + 100, y);
    tileset_->SetSize(200, 22);
    FillTilesets(*tileset_);
    custom_ = w.Create<tk::WidgetCheckBox>(kCustomId, 0u);
    custom_->SetPosition(kMargin + 310, y);
    custom_->SetSize(180, 22);
    custom_->SetText(ResolveMenuText("TILESET_CUSTOM"));
    y += kRow;
    CreateLabel(w, kMargin, y, kListWidth, ResolveMenuText("TILESET_MAP_TILES").c_str(), 3);
    y += 18;
    mapTiles_ = w.Create<tk::WidgetListBox>(kMapTilesId, 0u);
    mapTiles_->SetPosition(kMargin, y);
    mapTiles_->SetSize(kListWidth, kListHeight);
    const int buttonX = kMargin + kListWidth + kMargin;
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = w.Create<tk::WidgetButton>(kUpId + i, 0u);
        buttons_[i]->SetPosition(buttonX, y + i * kRow);
        buttons_[i]->SetSize(kButtonWidth, 22);
        buttons_[i]->SetText(ResolveMenuText(kButtonKeys[i]));
        customGroup_.push_back(buttons_[i]);
    }
    // The available side fills the rest of the width: this is 240 + 60 + 10 = 310, leaving 520 -
    // 310 - 10 = 200 for the controls.
    const int availableX = buttonX + kButtonWidth + kMargin;
    availableTileset_ = w.Create<tk::WidgetComboBox>(kAvailableTilesetId, 0u);
    availableTileset_->SetPosition(availableX, y - 18);
    availableTileset_->SetSize(kWidth - availableX - kMargin, 22);
    FillTilesets(*availableTileset_);
    availableTileset_->SetValue(availableTileset_->Count() > 0 ? 0 : tk::kNoSelection);
    available_ = w.Create<tk::WidgetListBox>(kAvailableTilesId, 0u);
    // Starts 8 lower to clear the tileset box above and is 8 shorter, so both lists end level: 62
    // + 192 and 54 + 200 are both 254.
    available_->SetPosition(availableX, y + 8);
    available_->SetSize(kWidth - availableX - kMargin, kListHeight - 8);
    customGroup_.push_back(availableTileset_);
    customGroup_.push_back(available_);
    y += kListHeight + kMargin;
    CreateLabel(w, kMargin, y, 110, ResolveMenuText("TILESET_SLOTS_USED").c_str(), 3);
    used_ = w.Create<tk::WidgetStatic>(-1, 0u);
    used_->SetPosition(kMargin + 120, y);
    used_->SetSize(40, 16);
    tk::WidgetStatic* const leftCaption =
        CreateLabel(w, kMargin + 170, y, 110, ResolveMenuText("TILESET_SLOTS_LEFT").c_str(), 3);
    left_ = w.Create<tk::WidgetStatic>(-1, 0u);
    left_->SetPosition(kMargin + 290, y);
    left_->SetSize(40, 16);
    if (leftCaption != nullptr) customGroup_.push_back(leftCaption);
    customGroup_.push_back(left_);
    // Filled before SetRecord, whose Update reads the selection of this list.
    FillAvailable();
    // From here on events count as the user's; SetRecord guards its own filling with filling_.
    building_ = false;
    // Starts with the first tileset and no custom tiles. A filled box means the tile table was
    // there, so the table is used without a check only in that case.
    SetRecord(TilesetRecord{0, tileset_->Count() > 0 ? GetTileDataTable()->GetTilesetLetter(0) : '\0', {}});
}

TilesetDialog::~TilesetDialog() = default;

// The id must lie between kUpId and kReplaceId, as it is not checked: kAddId gives 17 - 14, so
// buttons_[3].
tk::WidgetButton& TilesetDialog::Button(const int id) const {
    return *buttons_[id - kUpId];
}

// Without a document the dialog keeps the record it already shows.
void TilesetDialog::LoadFromWorkspace(EditorWorkspace& workspace) {
    MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return;
    const TerrainTileList& list = document->GetTerrain().TileList();
    TilesetRecord record;
    record.customTiles = list.CustomTiles();
    record.tileset = list.TilesetLetter();
    list.GetTileCodes(record.tiles);
    SetRecord(record);
}

// Puts a record into the controls. The record's tiles count only when it is custom; otherwise the
// list comes from the tileset. A custom list is taken as it stands, even over budget: Left then
// turns negative and adding stays off.
void TilesetDialog::SetRecord(const TilesetRecord& record) {
    // Setting values from code may raise the same events as the user does; the flag keeps
    // OnControlEvent from acting on a half-filled dialog.
    filling_ = true;
    custom_->SetValue(record.customTiles != 0 ? tk::kChecked : tk::kUnchecked);
    const TileDataTable* const table = GetTileDataTable();
    // Must come before FillStandardTiles, which reads the tileset from this box.
    tileset_->SetValue(table != nullptr ? table->GetTilesetIndex(record.tileset) : tk::kNoSelection);
    if (record.customTiles != 0)
        SetMapTiles(record.tiles, tk::kNoSelection);
    else
        FillStandardTiles();
    filling_ = false;
    ShowCustomGroup(record.customTiles != 0);
    Update();
}

TilesetRecord TilesetDialog::GetRecord() const {
    TilesetRecord record;
    record.customTiles = custom_->GetValue() == tk::kChecked ? 1 : 0;
    record.tileset = SelectedLetter();
    record.tiles = MapTiles();
    return record;
}

// Writes the shown record to the map's terrain, and marks the map changed only if the tiles, the
// custom flag or the tileset letter differ. OK on an untouched dialog therefore leaves the undo
// steps alone.
bool TilesetDialog::Apply(EditorWorkspace& workspace) const {
    MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return false;
    TilesetRecord record = GetRecord();
    // A cell names at most 15 tiles: a tileset with more offers its first 15, as a new map does.
    if (record.tiles.size() > kMaxTerrainTiles) record.tiles.resize(kMaxTerrainTiles);
    Terrain& terrain = document->GetTerrain();
    TerrainTileList& list = terrain.TileList();
    // Read before RestoreTileset overwrites it, as the comparison below needs the old letter.
    const char before = list.TilesetLetter();
    bool changed = list.SetTileList(record.tiles, nullptr) != 0;
    // The flag alone counts as a change: ticking custom and keeping the same tiles still marks the
    // terrain modified. It has to be compared before RestoreTileset stores the new one.
    changed = changed || list.CustomTiles() != record.customTiles;
    list.RestoreTileset(record.tileset, record.customTiles);
    const bool tilesetChanged = record.tileset != before;
    // Art is reloaded only for a new letter; a changed tile list by itself does not ask for it
    // here.
    if (tilesetChanged) list.ReloadTilesetArt();
    if (changed || tilesetChanged) {
        terrain.MarkAllChunks(kChangeArt);
        terrain.SetModified(true);
        document->RefreshAllObjects();
        if (UndoList* const undo = workspace.GetUndoList(0)) undo->Clear();
    }
    // Tells the caller about the letter only: false may still mean that the tile list or the
    // custom flag changed.
    return tilesetChanged;
}

// Each row's data is the type code SetMapTiles stored there, so the row order is the tile order
// the terrain gets.
std::vector<TypeCode> TilesetDialog::MapTiles() const {
    std::vector<TypeCode> codes;
    for (const auto& item : mapTiles_->Items()) codes.push_back(static_cast<TypeCode>(item.data));
    return codes;
}

char TilesetDialog::SelectedLetter() const {
    const TileDataTable* const table = GetTileDataTable();
    return table != nullptr ? table->GetTilesetLetter(tileset_->GetValue()) : '\0';
}

// A code of 0 stands for no tile picked; the budget refuses to add it and Update logs it as
// "none".
TypeCode TilesetDialog::SelectedAvailable() const {
    return static_cast<TypeCode>(available_->ItemData(available_->GetValue()));
}

// Refilling drops the old rows, so the caller names the row to select afterwards, or kNoSelection.
void TilesetDialog::SetMapTiles(const std::vector<TypeCode>& codes, const int select) {
    mapTiles_->Clear();
    for (const TypeCode code : codes) mapTiles_->AddItem(TileName(code), static_cast<std::intptr_t>(code));
    mapTiles_->SetValue(select);
}

void TilesetDialog::FillStandardTiles() {
    SetMapTiles(TilesOfTileset(tileset_->GetValue()), tk::kNoSelection);
}

void TilesetDialog::FillAvailable() {
    available_->Clear();
    for (const TypeCode code : TilesOfTileset(availableTileset_->GetValue()))
        available_->AddItem(TileName(code), static_cast<std::intptr_t>(code));
}

// Changes only what is visible and the height, 480 with the custom controls and 330 without; the
// lists keep their contents.
void TilesetDialog::ShowCustomGroup(const bool shown) {
    for (tk::Control* const control : customGroup_) control->SetVisible(shown);
    Resize(kWidth, shown ? kHeightCustom : kHeightPlain, 0);
    // Grown downward from where it stood, a small window would cut off its buttons: centred again.
    CenterDialogOnOwner(Window());
}

// Works out the button states and slot counts anew from the lists. OnControlEvent relies on these
// states in place of its own range checks, so this has to run after every change of tiles or
// selection.
void TilesetDialog::Update() {
    const std::vector<TypeCode> tiles = MapTiles();
    const int selected = mapTiles_->GetValue();
    const TypeCode available = SelectedAvailable();
    buttons_[0]->SetEnabled(TilesetBudget::CanMoveUp(selected));
    buttons_[1]->SetEnabled(TilesetBudget::CanMoveDown(tiles, selected));
    buttons_[2]->SetEnabled(budget_.CanRemove(tiles, selected));
    buttons_[3]->SetEnabled(budget_.CanAdd(tiles, available));
    buttons_[4]->SetEnabled(budget_.CanReplace(tiles, selected, available));
    used_->SetText(std::to_string(budget_.Used(tiles)));
    left_->SetText(std::to_string(budget_.Left(tiles)));
    // The roads read the budget and the add button's answer for the tile the user picked.
    char code[kTypeCodeTextSize] = "none";
    if (available != 0) CodeToString(available, code);
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the tileset dialog: %d slot(s) used, %d left; %d tile(s); add %s %s",
                                budget_.Used(tiles), budget_.Left(tiles), static_cast<int>(tiles.size()),
                                code, buttons_[3]->IsEnabled() ? "on" : "off");
}

// Runs after the box has taken its new value. Ticking it keeps the tiles shown, so a custom list
// starts as a copy of the tileset's. Unticking throws the custom list away, so it asks first, and
// any answer but 0 ticks the box again.
void TilesetDialog::OnCustomChanged() {
    if (custom_->GetValue() == tk::kChecked) {
        ShowCustomGroup(true);
        return;
    }
    const bool yes = tk::GetToolkit().ShowMessageBox(1, ResolveMenuText("TILESET_DROP_CUSTOM"),
                                                     ResolveMenuText("TILESET_TITLE")) == 0;
    if (yes) {
        FillStandardTiles();
        ShowCustomGroup(false);
    } else {
        custom_->SetValue(tk::kChecked);
    }
}

// Handles the user's events and always passes them on to the base class. Tiles and selections are
// read before anything is edited, so each branch works from the state the user saw.
int TilesetDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (filling_ || building_) return DialogBase::OnControlEvent(event);
    std::vector<TypeCode> tiles = MapTiles();
    const int selected = mapTiles_->GetValue();
    const TypeCode available = SelectedAvailable();
    bool handled = true;
    if (event.kind == tk::kEventClick && event.controlId >= kUpId && event.controlId <= kReplaceId) {
        const int id = event.controlId;
        // An enabled button means Update found the move allowed for this selection, which keeps
        // the indexes below in range. A click on a disabled one edits nothing.
        const bool enabled = buttons_[id - kUpId]->IsEnabled();
        if (enabled && (id == kUpId || id == kDownId)) {
            // The selection follows the moved tile: Up on row 2 swaps rows 2 and 1 and selects row
            // 1, so repeated clicks carry the same tile on.
            const int other = id == kUpId ? selected - 1 : selected + 1;
            std::swap(tiles[static_cast<std::size_t>(selected)], tiles[static_cast<std::size_t>(other)]);
            SetMapTiles(tiles, other);
        } else if (enabled && id == kRemoveId) {
            tiles.erase(tiles.begin() + selected);
            // Selects the tile that moved into the gap, or the new last one: removing row 2 of
            // three gives min(2, 1) = 1. Removing the only tile gives min(0, -1) = -1, no
            // selection.
            SetMapTiles(tiles, std::min(selected, static_cast<int>(tiles.size()) - 1));
        } else if (enabled && id == kAddId) {
            tiles.push_back(available);
            SetMapTiles(tiles, static_cast<int>(tiles.size()) - 1);
        } else if (enabled && id == kReplaceId) {
            tiles[static_cast<std::size_t>(selected)] = available;
            SetMapTiles(tiles, selected);
        }
    } else if (event.kind == tk::kEventChanged && event.controlId == kTilesetId) {
        // A custom list belongs to the map and outlives a change of tileset; only a standard list
        // is replaced.
        if (custom_->GetValue() != tk::kChecked) FillStandardTiles();
    } else if (event.kind == tk::kEventChanged && event.controlId == kAvailableTilesetId) {
        FillAvailable();
    } else if (event.kind == tk::kEventChanged && event.controlId == kCustomId) {
        OnCustomChanged();
    } else {
        // Picking another row in either list edits nothing, but the buttons depend on both
        // selections and need an Update.
        handled = event.kind == tk::kEventChanged &&
                  (event.controlId == kMapTilesId || event.controlId == kAvailableTilesId);
    }
    if (handled) Update();
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
