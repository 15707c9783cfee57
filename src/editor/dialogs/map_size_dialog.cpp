/*
 * Lets the user change the size of the open map by moving its four sides, with the sides held as
 * whole terrain cells while the dialog is up. The constructor reads the terrain's bounds and the
 * camera margins into a MapSizeRules object, which makes every later change. A spinner event is
 * taken as a relative step, handed to the rules and followed by a refresh of the labels. OK only
 * judges the result. The document changes when Apply is called, which turns the cells back into
 * world units.
 */
#include "editor/dialogs/map_size_dialog.h"

#include <cmath>
#include <string>
#include "base/game_text.h"

#include "base/game_constants.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/dialogs/new_map_dialog.h"
#include "editor/document/map_document.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"
#include "world/world_rect.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = world_names;

constexpr int kWidth = 420;
constexpr int kHeight = 300;
constexpr int kMargin = 10;
constexpr int kSpin = 20;
constexpr std::array<const char*, 4> kSideKeys = {"MAP_SIZE_LEFT", "MAP_SIZE_RIGHT", "MAP_SIZE_BOTTOM",
                                                  "MAP_SIZE_TOP"};
constexpr std::array<const char*, 4> kMarginKeys = {"Left", "Right", "Bottom", "Top"};
// Where each side's spinner and labels stand: left, right, bottom, top of a box in the middle.
constexpr std::array<std::array<int, 2>, 4> kSidePlaces = {{{20, 110}, {300, 110}, {160, 200}, {160, 40}}};

// The cast drops the fraction toward zero, so a bound that is not on a cell border moves toward
// the world's centre. Bounds on cell borders survive the trip through here and back through Apply.
std::int32_t ToCells(const float world) {
    return static_cast<std::int32_t>(world / names::kTerrainCellSize);
}

// CellBounds is filled by position in the order minY, minX, maxY, maxX, so Y comes before X. The
// const_cast only reaches GetTerrain; the bounds are read and nothing is written.
CellBounds MapCells(const MapDocument& document) {
    const WorldRect& rect = const_cast<MapDocument&>(document).GetTerrain().Grid().Bounds();
    return {ToCells(rect.minY), ToCells(rect.minX), ToCells(rect.maxY), ToCells(rect.maxX)};
}

// The playable area as the camera margins leave it inside the map.
CellBounds PlayableCells(const CellBounds& map) {
    // The index follows kMarginKeys: 0 left, 1 right, 2 bottom, 3 top. With margins of 1 all
    // round, a map from -48 to 48 gives a playable area from -47 to 47.
    auto margin = [](const int side) {
        return GetGameConstInt(names::kCameraMarginSection, kMarginKeys[static_cast<std::size_t>(side)]);
    };
    return {map.minY + margin(2), map.minX + margin(0), map.maxY - margin(3), map.maxX - margin(1)};
}

// Takes the side numbers of MapSide, in the same order as the spinner, label and key arrays;
// whatever is not 0, 1 or 2 counts as the top.
std::int32_t EdgeOf(const CellBounds& bounds, const int side) {
    switch (side) {
        case 0:
            return bounds.minX;
        case 1:
            return bounds.maxX;
        case 2:
            return bounds.minY;
        default:
            return bounds.maxY;
    }
}

// Replaces the first occurrence only, and returns the text unchanged when the mark is absent, so a
// translated text may leave a mark out.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

// The rules and loaded_ start from the same cells. loaded_ is not touched again, so Apply can tell
// whether the map was edited.
MapSizeDialog::MapSizeDialog(const MapDocument& document)
    : DialogBase(Owner::kMainWindow),
      rules_(MapSizeLimits{StringTable::GetInt("MapDefaults", "MIN_MAP_SIDE"),
                           StringTable::GetInt("MapDefaults", "MAX_MAP_SIDE")},
             MapCells(document), PlayableCells(MapCells(document))),
      loaded_(MapCells(document)) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("MAP_SIZE_TITLE"));
    Resize(kWidth, kHeight, 0);
    CenterDialogOnOwner(Window());
    CreateButtons(true);
    for (int side = 0; side < 4; ++side) {
        const auto& place = kSidePlaces[static_cast<std::size_t>(side)];
        // The control id is derived from the side, which lets OnControlEvent and the Spinner
        // accessor agree on which spinner belongs to which side.
        auto* const spin =
            w.Create<tk::WidgetSpin>(SpinnerId(static_cast<MapSide>(side)), side < 2 ? 0x10000u : 0u);
        spin->SetPosition(place[0], place[1]);
        // Left and right get a wide spinner of 40 by 20, bottom and top a tall one of 20 by 40.
        spin->SetSize(side < 2 ? 2 * kSpin : kSpin, side < 2 ? kSpin : 2 * kSpin);
        // The value is a step and not a position: it rests at 0, and negative values move the side
        // inward.
        spin->SetRange(-1000, 1000);
        spin->SetValue(0);
        spinners_[static_cast<std::size_t>(side)] = spin;
        CreateLabel(w, place[0] + 2 * kSpin + 4, place[1], 50,
                    ResolveMenuText(kSideKeys[static_cast<std::size_t>(side)]).c_str(), 3);
        auto* const edge = w.Create<tk::WidgetStatic>(-1, 0u);
        edge->SetPosition(place[0] + 2 * kSpin + 4, place[1] + 18);
        edge->SetSize(80, 16);
        edges_[static_cast<std::size_t>(side)] = edge;
    }
    mapBox_ = w.Create<tk::WidgetCheckBox>(kMapBoxId, 0u);
    mapBox_->SetPosition(kMargin, kHeight - 70);
    mapBox_->SetSize(180, 20);
    mapBox_->SetText(ResolveMenuText("MAP_SIZE_MAP_BOX"));
    // Both boxes start ticked, so the first step moves the map and the playable area together and
    // the spinners need no disabling here.
    mapBox_->SetValue(tk::kChecked);
    playableBox_ = w.Create<tk::WidgetCheckBox>(kPlayableBoxId, 0u);
    playableBox_->SetPosition(kMargin + 190, kHeight - 70);
    playableBox_->SetSize(180, 20);
    playableBox_->SetText(ResolveMenuText("MAP_SIZE_PLAYABLE_BOX"));
    playableBox_->SetValue(tk::kChecked);
    sizeLabel_ = w.Create<tk::WidgetStatic>(-1, 0u);
    sizeLabel_->SetPosition(kMargin, kMargin);
    sizeLabel_->SetSize(kWidth - 2 * kMargin, 16);
    // Needs the edge labels and the size label, so it comes after all of them are created.
    Refresh();
}

MapSizeDialog::~MapSizeDialog() = default;

// Rewrites all labels from the rules. Each edge label reads map edge / playable edge, for example
// "-48 / -47".
void MapSizeDialog::Refresh() {
    for (int side = 0; side < 4; ++side) {
        edges_[static_cast<std::size_t>(side)]->SetText(std::to_string(EdgeOf(rules_.Map(), side)) + " / " +
                                                        std::to_string(EdgeOf(rules_.Playable(), side)));
    }
    const CellBounds& map = rules_.Map();
    const CellBounds& play = rules_.Playable();
    // The innermost call fills %1 first. The inserted values are plain numbers, so they bring in
    // no new marks for the outer calls. The size class is taken from the playable size and not
    // from the map's.
    sizeLabel_->SetText(Replace(Replace(Replace(Replace(ResolveMenuText("MAP_SIZE_FORMAT"), "%1",
                                                        std::to_string(map.Width())),
                                                "%2", std::to_string(map.Height())),
                                        "%3", std::to_string(play.Width())),
                                "%4", std::to_string(play.Height())) +
                        "  " + MapSizeClassName(play.Width(), play.Height()));
}

// With neither box ticked MoveSide would refuse every step, so the spinners are disabled until one
// is ticked again.
void MapSizeDialog::UpdateSpinners() {
    const bool any = mapBox_->GetValue() == tk::kChecked || playableBox_->GetValue() == tk::kChecked;
    for (tk::WidgetSpin* const spin : spinners_) spin->SetEnabled(any);
}

int MapSizeDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind == tk::kEventChanged && !moving_) {
        for (int side = 0; side < 4; ++side) {
            tk::WidgetSpin& spin = *spinners_[static_cast<std::size_t>(side)];
            if (event.controlId != spin.Id()) continue;
            // The step must be read before the reset below wipes it.
            const std::int32_t d = spin.GetValue();
            // Setting the spinner back to 0 may raise another change event. moving_ keeps such an
            // event from being handled as a second step.
            moving_ = true;
            spin.SetValue(0);
            moving_ = false;
            // A step of 1 moves the map side by 4 cells, or with only the playable box ticked the
            // playable side by 1. The result is ignored, because the refresh shows the right
            // numbers after a refused move too.
            rules_.MoveSide(static_cast<MapSide>(side), d, mapBox_->GetValue() == tk::kChecked,
                            playableBox_->GetValue() == tk::kChecked);
            Refresh();
        }
        if (event.controlId == kMapBoxId || event.controlId == kPlayableBoxId) UpdateSpinners();
    }
    return DialogBase::OnControlEvent(event);
}

// Returns 1 to accept and 0 to keep the dialog open. Only the map rectangle is judged; the
// document is not touched here.
int MapSizeDialog::OnOk() {
    const CellBounds& map = rules_.Map();
    const MapSizeVerdict verdict = ValidateMapSize(map);
    if (verdict == MapSizeVerdict::kAccepted) return 1;
    // Two verdicts are left at this point. Too large names the actual area and the greatest one;
    // otherwise the message names the step the sides must be multiples of.
    const std::string text =
        verdict == MapSizeVerdict::kTooLarge
            ? Replace(Replace(ResolveMenuText("MAP_SIZE_TOO_LARGE"), "%1",
                              std::to_string(map.Width() * map.Height())),
                      "%2", std::to_string(kMaxMapArea))
            : Replace(ResolveMenuText("MAP_SIZE_NOT_MULTIPLE"), "%1", std::to_string(kMapSizeStep));
    platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), 0,
                                  text.c_str(), ResolveMenuText("MAP_SIZE_TITLE").c_str());
    return 0;
}

bool MapSizeDialog::Apply(MapDocument& document) const {
    const CellBounds& map = rules_.Map();
    // Compares the map rectangle alone, so a change to just the playable area returns false and
    // leaves the document as it is.
    if (map == loaded_) return false;
    const float cell = names::kTerrainCellSize;
    // The values keep the order minY, minX, maxY, maxX, and the cell size undoes the division in
    // ToCells. The answer of SetMapBounds is passed on to the caller.
    return document.SetMapBounds(
        WorldRect{static_cast<float>(map.minY) * cell, static_cast<float>(map.minX) * cell,
                  static_cast<float>(map.maxY) * cell, static_cast<float>(map.maxX) * cell});
}

}  // namespace tessera
