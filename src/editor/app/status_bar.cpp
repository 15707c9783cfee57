/*
 * Keeps a row of text panes along the bottom of a window and fills them from the editor's
 * workspace: pointer position, edit mode, selection count, and time of day with the modified
 * state. Update is the entry point; it builds each text with a helper and passes it to
 * SetPaneText, which touches a pane only when its text differs. That makes frequent calls cheap on
 * the controls. Layout places the panes from the window's client size.
 */
#include "editor/app/status_bar.h"

#include <cmath>
#include <cstdio>

#include "base/vector3.h"
#include "editor/app/menu_builder.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/layer_selection.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Panes 0 to 2 take these percentages of the width; pane 3 the rest.
constexpr int kPanePercent[kStatusPaneCount - 1] = {30, 25, 25};
constexpr std::uint32_t kPaneStyle = 0x10000;
constexpr std::size_t kPaneTextLimit = 1024;

// Indexed by the edit mode number, so the order matters. Adding a mode means extending both this
// table and the bound in ChoiceText.
constexpr const char* kModeTexts[] = {"STATUS_MODE_TERRAIN", "STATUS_MODE_UNITS", "STATUS_MODE_DOODADS",
                                      "STATUS_MODE_REGIONS", "STATUS_MODE_CAMERAS"};

std::string ChoiceText(const EditorWorkspace& workspace) {
    const std::int32_t mode = workspace.GetEditMode();
    // Modes outside 0 to 4 show the text for no mode and never index the table.
    const char* const key = mode >= 0 && mode < 5 ? kModeTexts[mode] : "STATUS_MODE_NONE";
    return ResolveMenuText("STATUS_CHOICE") + " " + ResolveMenuText(key);
}

std::string SelectionText(const EditorWorkspace& workspace) {
    // Every layer that selects counts: placed objects, regions and cameras alike.
    const LayerSelection* const selection = workspace.CurrentSelection();
    const int count = selection != nullptr ? selection->CountSelected() : 0;
    return ResolveMenuText("STATUS_SELECTION") + " " + std::to_string(count);
}

std::string TimeText(const EditorWorkspace& workspace) {
    const float time = workspace.GetTimeOfDay();
    // Time is in hours with the minutes as a fraction: 13.75 gives hour 13 and 0.75 * 60 = 45,
    // shown as 13:45. Seconds are cut off, not rounded.
    const int hours = static_cast<int>(std::floor(time));
    const int minutes = static_cast<int>((time - static_cast<float>(hours)) * 60.0f);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%d:%02d", hours, minutes);
    const char* const state = workspace.IsModified() ? "STATUS_MAP_MODIFIED" : "STATUS_MAP_UNCHANGED";
    return ResolveMenuText("STATUS_TIME") + " " + clock + "  " + ResolveMenuText(state);
}

// The position under the pointer and the tile of the cell it lies in.
std::string PointerText(const EditorWorkspace& workspace, const Vector3& ground) {
    const MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return {};
    const TerrainGrid& grid = const_cast<MapDocument*>(document)->GetTerrain().Grid();
    const WorldRect& bounds = grid.Bounds();
    // The floor matters left of or below the grid: half a cell outside is -0.5, which becomes cell
    // -1, while a plain cast would give cell 0 and name a tile that is not under the pointer.
    const auto column =
        static_cast<std::int32_t>(std::floor((ground.x - bounds.minX) / world_names::kTerrainCellSize));
    const auto row =
        static_cast<std::int32_t>(std::floor((ground.y - bounds.minY) / world_names::kTerrainCellSize));
    const TerrainCell* const cell = grid.GetCellAt(column, row);
    // Off the terrain the whole text is empty, position included.
    if (cell == nullptr) return {};
    char position[96];
    std::snprintf(position, sizeof position, " (%.0f, %.0f, %.0f)", ground.x, ground.y, ground.z);
    return ResolveMenuText("STATUS_POINT") + position + "  " + ResolveMenuText("STATUS_TILE") + " " +
           std::to_string(cell->TileIndex());
}

}  // namespace

// The panes are created as children of the window, and the destructor destroys them through it, so
// the window must outlive the bar.
StatusBar::StatusBar(tk::WidgetWindow& window) : window_(window) {
    for (tk::WidgetStatic*& pane : panes_)
        pane = window_.Create<tk::WidgetStatic>(tk::kNoControlId, kPaneStyle);
    Layout();
}

StatusBar::~StatusBar() {
    for (tk::WidgetStatic* const pane : panes_) window_.DestroyChild(pane);
}

void StatusBar::SetHeight(const int pixels) {
    height_ = pixels;
    Layout();
}

void StatusBar::Layout() {
    const int width = window_.ClientWidth();
    const int y = window_.ClientHeight() - height_;
    int x = 0;
    for (int i = 0; i < kStatusPaneCount; ++i) {
        // The last pane takes what is left, so the rounding of the others leaves no gap. At a
        // width of 999 the panes get 299, 249, 249 and 202.
        const int paneWidth = i < kStatusPaneCount - 1 ? width * kPanePercent[i] / 100 : width - x;
        tk::WidgetStatic& pane = Pane(i);
        pane.SetPosition(x, y);
        pane.SetSize(paneWidth, height_);
        pane.SetVisible(true);
        x += paneWidth;
    }
}

// An index out of range is ignored. The text is cut before the comparison, so an overlong text
// that is already shown counts as unchanged.
void StatusBar::SetPaneText(const int index, const std::string_view text) {
    if (index < 0 || index >= kStatusPaneCount) return;
    const std::string_view bounded = text.substr(0, kPaneTextLimit - 1);
    if (Pane(index).Text() != bounded) Pane(index).SetText(bounded);
}

const std::string& StatusBar::PaneText(const int index) const {
    return Pane(index).Text();
}

void StatusBar::SetPaneTip(const int index, const std::string_view text) {
    if (index >= 0 && index < kStatusPaneCount) tips_[static_cast<std::size_t>(index)] = text;
}

// Without a workspace the texts are cleared but the tips stay. Without a pointer position only
// pane 0 is emptied.
void StatusBar::Update(const EditorWorkspace* const workspace, const Vector3* const pointerGround) {
    if (workspace == nullptr) {
        for (int i = 0; i < kStatusPaneCount; ++i) SetPaneText(i, "");
        return;
    }
    SetPaneText(0, pointerGround != nullptr ? PointerText(*workspace, *pointerGround) : std::string());
    SetPaneText(1, ChoiceText(*workspace));
    SetPaneText(2, SelectionText(*workspace));
    const std::string time = TimeText(*workspace);
    // The tip repeats the pane's text, so both change together and only when the minute or the
    // modified state does. After a clearing the pane is empty, so the next update sets both again.
    if (time != PaneText(3)) {
        SetPaneText(3, time);
        SetPaneTip(3, time);
    }
}

}  // namespace tessera
