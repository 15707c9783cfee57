/*
 * Asks for the size, tileset, base tile, height level and water of a new map and turns the answers
 * into a MapCreationRecord. The constructor creates the controls, fills their lists and then sets
 * the defaults, in that order. Most choices are kept as row numbers, so the lists must stay in
 * step with the data they were filled from. Changes by the user pass through OnControlEvent, which
 * adjusts the controls that depend on the changed one. When the dialog is done, NewMapDialogRecord
 * reads the controls through GetRecord and converts the choice.
 */
#include "editor/dialogs/new_map_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/dialog_placement.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = world_names;

constexpr const char* kDefaultsSection = "MapDefaults";
constexpr const char* kSizeClassSection = "MapSizeClasses";
constexpr std::array<const char*, 3> kWaterKeys = {"NEW_MAP_WATER_NONE", "NEW_MAP_WATER_SHALLOW",
                                                   "NEW_MAP_WATER_DEEP"};
// The order is relied on by the indexes passed to Margin: 0 and 1 are taken off the width, 2 and 3
// off the height.
constexpr std::array<const char*, 4> kMarginKeys = {"Left", "Right", "Bottom", "Top"};
// Serves both as the level selected at the start and as the lowest value TopHeightLevel returns,
// so the list has a row for it.
constexpr std::int32_t kDefaultLevel = 2;

constexpr int kWidth = 470;
constexpr int kHeight = 430;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 110;
constexpr int kComboWidth = 80;
constexpr int kRow = 26;
constexpr int kTileTop = 150;
constexpr int kTileHeight = 150;
constexpr int kWaterButton = 32;

std::int32_t Margin(const int side) {
    return GetGameConstInt(names::kCameraMarginSection, kMarginKeys[static_cast<std::size_t>(side)]);
}

// The last level the terrain can hold above its base.
std::int32_t TopHeightLevel() {
    float top = GetGameConstFloat(names::kTerrainSection, names::kMaxHeightKey);
    // Without the game's constants: the sixteen levels a cell can hold.
    if (top <= 0.0f) top = 15.0f * names::kLayerHeight + names::kLayerBase;
    const float levels = (top - names::kLayerBase) / names::kLayerHeight;
    // The cast drops a layer that fits only in part. The clamp keeps the result from 2 to 15
    // whatever the constants say.
    return std::clamp(static_cast<std::int32_t>(levels), kDefaultLevel, 15);
}

// Used for the width, the height and the level, which share one box size.
tk::WidgetComboBox* SizeCombo(tk::WidgetWindow& window, const int id, const int x, const int y) {
    auto* const box = window.Create<tk::WidgetComboBox>(id, 0u);
    box->SetPosition(x, y);
    box->SetSize(kComboWidth, 22);
    return box;
}

// The label reaches from x to the right margin of the dialog, so its text may change in length
// without a new layout.
tk::WidgetStatic* ValueLabel(tk::WidgetWindow& window, const int x, const int y) {
    auto* const label = window.Create<tk::WidgetStatic>(-1, 0x10000u);
    label->SetPosition(x, y);
    label->SetSize(kWidth - x - kMargin, 20);
    return label;
}

}  // namespace

// Lists the sizes in rising order, which FitArea and SetDefaults rely on. From 32 to 256 in steps
// of 32 this gives eight sizes. The steps are counted from the minimum, so a minimum of 40 would
// give 40, 72 and so on, not multiples of 32. The list is empty when the maximum lies below the
// first size.
std::vector<std::int32_t> MapSizeSteps(const std::int32_t minimum, const std::int32_t maximum) {
    std::vector<std::int32_t> sizes;
    for (std::int32_t size = std::max(minimum, kMapSizeStep); size <= maximum; size += kMapSizeStep)
        sizes.push_back(size);
    return sizes;
}

// Picks the first class whose area limit is not below the given area, so the limits must be listed
// in rising order. If Class1 were 4,000 and Class2 10,000, an area of 94 by 94, or 8,836, would
// get the second name. An area above every limit, or a count of 0, gives the name for the largest.
std::string MapSizeClassName(const std::int32_t width, const std::int32_t height) {
    const std::int32_t area = width * height;
    const std::int32_t count = StringTable::GetInt(kSizeClassSection, "Count");
    char key[32];
    for (std::int32_t i = 0; i < count; ++i) {
        // Classes are numbered from 1, both in the table's keys and in the text keys below.
        std::snprintf(key, sizeof key, "Class%d", static_cast<int>(i + 1));
        if (StringTable::GetInt(kSizeClassSection, key) >= area)
            return ResolveMenuText(("MAP_SIZE_CLASS_" + std::to_string(i + 1)).c_str());
    }
    return ResolveMenuText("MAP_SIZE_CLASS_LARGEST");
}

// Without a tile table the tileset and ground tile keep the defaults of MapCreationRecord; the
// other fields are filled in either case.
MapCreationRecord ToCreationRecord(const NewMapChoice& choice) {
    MapCreationRecord record;
    record.width = choice.width;
    record.height = choice.height;
    if (const TileDataTable* const tiles = GetTileDataTable()) {
        std::vector<TypeCode> codes;
        tiles->CollectTilesOfTileset(choice.tileset, codes);
        if (!codes.empty()) {
            // baseTile is a row of the dialog's tile list. FillTiles fills that list from the same
            // CollectTilesOfTileset call, so the row also indexes these codes. The clamp keeps a
            // row beyond the end on the last tile.
            const auto index = static_cast<std::size_t>(
                std::clamp<std::int32_t>(choice.baseTile, 0, static_cast<std::int32_t>(codes.size()) - 1));
            record.tileset = codes[index];
            record.groundTile = static_cast<std::int32_t>(index);
        } else {
            // A tileset without tiles is named by its letter alone, placed in the top byte: the
            // letter A, 0x41, gives 0x41000000. Going through an unsigned byte first keeps a
            // negative char from spreading its sign into the other bits.
            record.tileset =
                static_cast<TypeCode>(static_cast<std::uint8_t>(tiles->GetTilesetLetter(choice.tileset)))
                << 24;
        }
    }
    record.cliffLevel = static_cast<std::uint8_t>(choice.heightLevel);
    record.waterLevel = choice.waterChoice;
    record.randomHeights = choice.option;
    return record;
}

// The cast is not checked at run time, so the caller must pass a NewMapDialog. When the dialog has
// no usable size the result is false and out stays as it was.
bool NewMapDialogRecord(DialogBase& dialog, MapCreationRecord& out) {
    NewMapChoice choice;
    if (!static_cast<NewMapDialog&>(dialog).GetRecord(choice)) return false;
    out = ToCreationRecord(choice);
    return true;
}

NewMapDialog::NewMapDialog() : DialogBase(Owner::kMainWindow) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("NEW_MAP_TITLE"));
    Resize(kWidth, kHeight, 0);
    CenterDialogOnOwner(w);
    CreateButtons(true);
    const int fieldX = kMargin + kLabelWidth;
    // y walks down the rows; each label sits 3 pixels lower than its field so the texts line up.
    int y = kMargin;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("NEW_MAP_WIDTH").c_str(), 3);
    width_ = SizeCombo(w, kWidthId, fieldX, y);
    playableWidth_ = ValueLabel(w, fieldX + kComboWidth + kMargin, y + 3);
    y += kRow;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("NEW_MAP_HEIGHT").c_str(), 3);
    height_ = SizeCombo(w, kHeightId, fieldX, y);
    playableHeight_ = ValueLabel(w, fieldX + kComboWidth + kMargin, y + 3);
    y += kRow;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("NEW_MAP_SIZE_CLASS").c_str(), 3);
    sizeClass_ = ValueLabel(w, fieldX, y + 3);
    y += kRow;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("NEW_MAP_LEVEL").c_str(), 3);
    level_ = SizeCombo(w, kLevelId, fieldX, y);
    option_ = w.Create<tk::WidgetCheckBox>(kOptionId, 0u);
    option_->SetPosition(fieldX + kComboWidth + kMargin, y);
    option_->SetSize(200, 22);
    option_->SetText(ResolveMenuText("NEW_MAP_OPTION"));
    y += kRow;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("NEW_MAP_TILESET").c_str(), 3);
    tileset_ = w.Create<tk::WidgetComboBox>(kTilesetId, 0u);
    tileset_->SetPosition(fieldX, y);
    tileset_->SetSize(kWidth - fieldX - kMargin, 22);
    tiles_ = w.Create<tk::WidgetListBox>(kTileListId, 0u);
    tiles_->SetPosition(kMargin, kTileTop);
    tiles_->SetSize(kWidth - 2 * kMargin, kTileHeight);
    // The tile list has a fixed place, so y is set anew from its lower edge instead of being
    // carried on from the rows above.
    y = kTileTop + kTileHeight + kMargin;
    CreateLabel(w, kMargin, y + 8, kLabelWidth, ResolveMenuText("NEW_MAP_WATER").c_str(), 3);
    for (int i = 0; i < 3; ++i) {
        // The three ids must follow each other without a gap, because OnControlEvent gets the
        // water choice by subtracting the first id.
        auto* const button = w.Create<tk::WidgetImageButton>(kFirstWaterId + i, 0u);
        button->SetPosition(fieldX + i * kWaterButton, y);
        button->SetSize(kWaterButton, kWaterButton);
        button->SetTooltip(ResolveMenuText(kWaterKeys[static_cast<std::size_t>(i)]));
        water_[i] = button;
    }
    waterLabel_ = ValueLabel(w, fieldX + 3 * kWaterButton + kMargin, y + 8);
    const TileDataTable* const table = GetTileDataTable();
    // Tilesets are added in index order, so the selected row is also the tileset index that
    // FillTiles and GetRecord use. Without a table the list stays empty.
    for (int i = 0; table != nullptr && i < table->GetTilesetCount(); ++i) {
        char name[128] = {};
        table->GetTilesetName(i, name, sizeof name);
        tileset_->AddItem(name, i);
    }
    // Starts at 0 and leaves out no level, so the row number is the level itself.
    for (std::int32_t level = 0; level <= TopHeightLevel(); ++level) level_->AddItem(std::to_string(level));
    // SetDefaults searches the sizes collected here, so this has to run first.
    FillSizes();
    SetDefaults();
}

NewMapDialog::~NewMapDialog() = default;

void NewMapDialog::FillSizes() {
    sizes_ = MapSizeSteps(StringTable::GetInt(kDefaultsSection, "MIN_MAP_SIDE"),
                          StringTable::GetInt(kDefaultsSection, "MAX_MAP_SIDE"));
    // Both boxes get the same rows as sizes_, which lets SelectedSize look a row up there.
    // Changing one without the other would select wrong sizes.
    for (tk::WidgetComboBox* const box : {width_, height_}) {
        box->Clear();
        for (const std::int32_t size : sizes_) box->AddItem(std::to_string(size), size);
    }
}

void NewMapDialog::FillTiles() {
    tiles_->Clear();
    const TileDataTable* const table = GetTileDataTable();
    // The list has been cleared already, so without a table or a selected tileset it stays empty.
    if (table == nullptr || tileset_->GetValue() < 0) return;
    std::vector<TypeCode> codes;
    table->CollectTilesOfTileset(tileset_->GetValue(), codes);
    for (const TypeCode code : codes) {
        char name[128] = {};
        // A tile without a name is shown by its type code, so it still takes its row and the later
        // rows keep matching the codes.
        if (!table->GetName(code, name, sizeof name)) CodeToString(code, name);
        tiles_->AddItem(name, static_cast<std::intptr_t>(code));
    }
    tiles_->SetValue(codes.empty() ? tk::kNoSelection : 0);
}

// filling_ holds back the handling of change events while the controls are only partly set. The
// work those events would have done, filling the tiles and updating the labels and the option box,
// is therefore called directly.
void NewMapDialog::SetDefaults() {
    filling_ = true;
    // The last argument selects the value for the width, 0, or for the height, 1, under the same
    // key.
    const std::int32_t defaults[2] = {StringTable::GetInt(kDefaultsSection, "NEW_MAP_SIZE", 0),
                                      StringTable::GetInt(kDefaultsSection, "NEW_MAP_SIZE", 1)};
    tk::WidgetComboBox* const boxes[2] = {width_, height_};
    for (int side = 0; side < 2; ++side) {
        // Takes the first size not below the default: with sizes in steps of 32, a default of 100
        // selects 128. If all sizes are smaller nothing is selected, and SelectedSize then falls
        // back to the smallest.
        const auto first = std::find_if(sizes_.begin(), sizes_.end(),
                                        [&](const std::int32_t size) { return size >= defaults[side]; });
        boxes[side]->SetValue(first == sizes_.end() ? tk::kNoSelection
                                                    : static_cast<std::int32_t>(first - sizes_.begin()));
    }
    tileset_->SetValue(tileset_->Count() > 0 ? 0 : tk::kNoSelection);
    // Must follow the choice of the tileset, whose tiles it lists.
    FillTiles();
    level_->SetValue(std::min(kDefaultLevel, level_->Count() - 1));
    option_->SetValue(tk::kUnchecked);
    filling_ = false;
    SetWaterChoice(0);
    UpdateOptionBox();
    UpdateLabels();
}

// A box without a valid row counts as the smallest size. The result is 0 only when there are no
// sizes, which GetRecord reports as failure, provided the sizes themselves are not 0.
std::int32_t NewMapDialog::SelectedSize(const tk::WidgetComboBox& box) const {
    const std::int32_t index = box.GetValue();
    if (index >= 0 && index < static_cast<std::int32_t>(sizes_.size()))
        return sizes_[static_cast<std::size_t>(index)];
    return sizes_.empty() ? 0 : sizes_.front();
}

// Resets out in any case, so a caller must not count on its old content after a false result. A
// negative value from a list without a selection becomes row 0.
bool NewMapDialog::GetRecord(NewMapChoice& out) const {
    out = NewMapChoice{};
    out.width = SelectedSize(*width_);
    out.height = SelectedSize(*height_);
    out.tileset = std::max(tileset_->GetValue(), 0);
    out.baseTile = std::max(tiles_->GetValue(), 0);
    out.heightLevel = std::max(level_->GetValue(), 0);
    out.option = option_->GetValue() == tk::kChecked ? 1 : 0;
    out.waterChoice = waterChoice_;
    return out.width != 0 && out.height != 0;
}

// The side the user just chose stays and the other one gives way, row by row. With 256 chosen
// against 192 the area is 49,152; 160 still gives 40,960, so the other side ends at 128 with
// 32,768. The first row ends the loop in any case.
void NewMapDialog::FitArea(const bool widthChanged) {
    tk::WidgetComboBox& other = widthChanged ? *height_ : *width_;
    while (other.GetValue() > 0 && SelectedSize(*width_) * SelectedSize(*height_) > kMaxMapArea)
        other.SetValue(other.GetValue() - 1);
}

// Takes the camera margins off the chosen size: with margins of 1 on each side, 96 is shown as 94.
// The size class goes by this reduced area, as it does in MapSizeDialog.
void NewMapDialog::UpdateLabels() {
    const std::int32_t width = SelectedSize(*width_) - (Margin(1) + Margin(0));
    const std::int32_t height = SelectedSize(*height_) - (Margin(3) + Margin(2));
    playableWidth_->SetText(ResolveMenuText("NEW_MAP_PLAYABLE") + " " + std::to_string(width));
    playableHeight_->SetText(ResolveMenuText("NEW_MAP_PLAYABLE") + " " + std::to_string(height));
    sizeClass_->SetText(MapSizeClassName(width, height));
}

void NewMapDialog::UpdateOptionBox() {
    // The roughened ground needs room above the chosen level.
    const bool room = level_->GetValue() < level_->Count() - 1;
    // The tick has to go as well, since GetRecord reads the box's value whether or not it is
    // enabled.
    if (!room) option_->SetValue(tk::kUnchecked);
    option_->SetEnabled(room);
}

// Makes the three buttons act as one group: one is set, the other two are cleared. The clamp keeps
// the choice valid as an index into kWaterKeys.
void NewMapDialog::SetWaterChoice(const std::int32_t choice) {
    waterChoice_ = std::clamp(choice, 0, 2);
    for (int i = 0; i < 3; ++i) water_[i]->SetState(i == waterChoice_ ? 1 : 0);
    waterLabel_->SetText(ResolveMenuText(kWaterKeys[static_cast<std::size_t>(waterChoice_)]));
}

int NewMapDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (!filling_) {
        if (event.kind == tk::kEventChanged &&
            (event.controlId == kWidthId || event.controlId == kHeightId)) {
            // The area is fitted before the labels are written, so they show the size after the
            // other side has given way.
            FitArea(event.controlId == kWidthId);
            UpdateLabels();
        } else if (event.kind == tk::kEventChanged && event.controlId == kLevelId) {
            UpdateOptionBox();
        } else if (event.kind == tk::kEventChanged && event.controlId == kTilesetId) {
            // A row of the old tile list means nothing in the new tileset, so the list is rebuilt
            // and its first tile selected.
            FillTiles();
        } else if (event.kind == tk::kEventClick && event.controlId >= kFirstWaterId &&
                   event.controlId < kFirstWaterId + 3) {
            SetWaterChoice(event.controlId - kFirstWaterId);
            Window().SetFocus();
        }
    }
    // The base class gets every event, also those that arrive while the defaults are being set.
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
