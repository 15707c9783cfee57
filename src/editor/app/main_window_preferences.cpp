// The main window's side of the editor preferences: what a changed preference refreshes, and which
// parts of the window and which module windows are shown, kept from one run to the next.
#include <algorithm>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/module_window.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "world/editing/terrain_grid_overlay.h"
#include "world/terrain/terrain.h"
#include "world/view/view_camera.h"

namespace tessera {

namespace {

constexpr float kSecondsPerAutosaveMinute = 60.0f;

// The bits of the visible-windows preference: the window's own parts, then the module windows.
constexpr int kToolbarBit = 1 << 0;
constexpr int kMinimapBit = 1 << 1;
constexpr int kPaletteTreeBit = 1 << 2;
constexpr int kPreviewBit = 1 << 3;
struct ModuleBit {
    int kind;
    int bit;
};
constexpr ModuleBit kModuleBits[] = {{5, 1 << 4}, {2, 1 << 5}, {3, 1 << 6}, {4, 1 << 7}, {1, 1 << 8}};

constexpr int kToolTipsPreference = 7;
constexpr int kIconSizePreference = 23;

}  // namespace

void EditorMainWindow::ApplyPreferences(const bool onlyChanged) {
    const auto applies = [onlyChanged](const int preference) {
        return !onlyChanged || IsEditorPrefChanged(preference);
    };
    if (applies(kEditorPrefUndoLevels)) {
        for (const OpenMap& open : workspaces_) open.workspace->ApplyUndoLimits();
    }
    if (applies(kEditorPrefAutosaveMinutes)) {
        const int minutes = std::max(0, GetEditorPrefInt(kEditorPrefAutosaveMinutes, false));
        autosaveSeconds_ = static_cast<float>(minutes) * kSecondsPerAutosaveMinute;
    }
    // The edit menu's layer items follow whether the edited layer must stay shown.
    if (applies(kEditorPrefKeepLayerShown)) menusDirty_ = true;
    // The view cameras' drag direction; the grid's colours (its meshes are made again at their
    // next draw); the terrain's display mode.
    const bool gridColours = applies(kEditorPrefGridOutlineColour) || applies(kEditorPrefGridCellColour) ||
                             applies(kEditorPrefGridQuarterColour);
    for (const OpenMap& open : workspaces_) {
        if (applies(kEditorPrefInvertDrag) && open.workspace->GetViewCamera() != nullptr)
            open.workspace->GetViewCamera()->ReadSettings();
        MapDocument* const document = open.workspace->GetDocument();
        if (document == nullptr) continue;
        if (gridColours) document->GetTerrain().GridOverlay().FreeAllGridOverlays();
        if (applies(kEditorPrefTerrainDisplayMode)) document->GetTerrain().ReadDisplayMode();
    }
    if (applies(kEditorPrefBackdropModel))
        worldView_->SetBackdropNumber(GetEditorPrefInt(kEditorPrefBackdropModel, false));
    // The palettes' tooltips (7) and icon sizes (23).
    if (palettes_ != nullptr && applies(kToolTipsPreference)) palettes_->OnPreferencesChanged();
    if (palettes_ != nullptr && applies(kIconSizePreference)) palettes_->OnIconSizeChanged();
    // The left column's width and its two views' heights.
    if (applies(kEditorPrefColumnWidth) || applies(kEditorPrefMinimapHeight) ||
        applies(kEditorPrefPreviewHeight))
        LayOutClientArea();
    ClearAllEditorPrefChanges();
}

void EditorMainWindow::RestoreVisibleWindows() {
    const int shown = GetEditorPrefInt(kEditorPrefVisibleWindows, false);
    toolbarShown_ = (shown & kToolbarBit) != 0;
    minimapShown_ = (shown & kMinimapBit) != 0;
    paletteTreeShown_ = (shown & kPaletteTreeBit) != 0;
    previewShown_ = (shown & kPreviewBit) != 0;
    for (const ModuleBit& module : kModuleBits) {
        if ((shown & module.bit) != 0) ShowModuleWindow(module.kind, false);
    }
    menusDirty_ = true;
    LayOutClientArea();
}

void EditorMainWindow::SaveWindowLayout() {
    int shown = (toolbarShown_ ? kToolbarBit : 0) | (minimapShown_ ? kMinimapBit : 0) |
                (paletteTreeShown_ ? kPaletteTreeBit : 0) | (previewShown_ ? kPreviewBit : 0);
    for (const ModuleBit& module : kModuleBits) {
        const ModuleWindow* const window = modules_[static_cast<std::size_t>(module.kind)].get();
        if (window != nullptr && window->IsShown()) shown |= module.bit;
    }
    SetEditorPrefInt(kEditorPrefVisibleWindows, shown);
    SaveAllPlacements();
}

}  // namespace tessera
