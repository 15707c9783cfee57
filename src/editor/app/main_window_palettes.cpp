// The main window's tool palettes: where they open, how their choice becomes the world view's
// tool, and the commands that open, show and switch them.

#include "base/type_code.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/palette_tree.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/views/object_preview_panel.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/tool_record.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// Pages of commands 201 to 205: terrain, units, doodads, regions, cameras.
constexpr std::int32_t kPagesOfOpenCommands[] = {0, 2, 1, 3, 4};
// Where the main window's client area begins on the screen (its title and menu bands).
constexpr int kClientTop = 40;
// The palette tree's share of the column below the object preview.
constexpr int kTreeShareNumerator = 1;
constexpr int kTreeShareDenominator = 3;
constexpr int kLeastTreeHeight = 80;
constexpr int kLeastPalettesHeight = 330;

}  // namespace

PixelRect EditorMainWindow::PalettesHome() const {
    // The column's panes below the minimap and the object preview hold the palettes, over the
    // tree's share.
    int top = layout_.column.y;
    if (layout_.columnShown && previewShown_) {
        top = layout_.previewSplitter.y + kLayoutSplitterThickness;
    } else if (layout_.columnShown && minimapShown_) {
        top = layout_.minimapSplitter.y + kLayoutSplitterThickness;
    }
    const int height = layout_.column.y + layout_.column.height - top;
    // The tree takes a third, but only what the palettes can spare above their least height; a
    // share below its own least height is none (the tree then waits for a taller window).
    int tree = 0;
    if (paletteTreeShown_ && layout_.columnShown) {
        tree = std::min(height * kTreeShareNumerator / kTreeShareDenominator, height - kLeastPalettesHeight);
        if (tree < kLeastTreeHeight) tree = 0;
    }
    return {layout_.column.x, top, layout_.column.width, height - tree};
}

void EditorMainWindow::PlacePaletteTree() {
    const PixelRect home = PalettesHome();
    const int top = home.y + home.height + kLayoutSplitterThickness;
    const int bottom = layout_.column.y + layout_.column.height;
    const bool shown = paletteTreeShown_ && layout_.columnShown && bottom - top > 0;
    paletteTree_->Place(layout_.paletteTree.x, top, layout_.paletteTree.width, bottom - top);
    paletteTree_->SetVisible(shown);
}

void EditorMainWindow::EnsurePalettes(const bool evenWithoutColumn) {
    const PixelRect home = PalettesHome();
    const int homeY = home.y;
    const int x = window_->X() + home.x;
    const int y = window_->Y() + kClientTop + homeY;
    const int height = home.height;
    if (palettes_ != nullptr) {
        palettes_->SetHome(x, y, layout_.column.width, height);
        return;
    }
    // Not before the column has its place (unless a command asks for a palette): the palettes
    // open where it then stands.
    if (!evenWithoutColumn && (!layout_.columnShown || layout_.column.width <= 0 || height <= 0)) return;
    palettes_ = std::make_unique<ToolPaletteSet>(window_.get(), x, y, layout_.column.width, height);
    palettes_->SetBrushState(brush_.get());
    palettes_->SetChoiceListener([this] { ApplyPaletteChoice(); });
    brush_->SetPaletteSet(palettes_.get());
    paletteTree_->SetPaletteSet(palettes_.get());
    paletteTree_->SetChoiceListener([this] { ApplyPaletteChoice(); });
    palettes_->SetWorkspace(GetCurrentWorkspace());
    palettes_->SetVisible(palettesShown_);
    // The palettes shown at start leave the keyboard focus (and the menus' first click) with the
    // main window.
    window_->Activate();
    if (const ToolPalette* const palette = palettes_->GetCurrent()) {
        const tk::WidgetWindow& shown = palette->Window();
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "editor: a tool palette stands at %d,%d, %d by %d", shown.X(), shown.Y(),
                                    shown.ClientWidth(), shown.ClientHeight());
    }
    ApplyPaletteChoice();
}

void EditorMainWindow::ApplyPaletteChoice() {
    if (palettes_ == nullptr || worldView_ == nullptr) return;
    ChoiceRecord choice;
    palettes_->GetChoice(choice);
    preview_->FillChoice(choice);
    // The tree shows the entry of the palettes' choice (none while it hands out its own).
    paletteTree_->SelectChoice(choice);
    ToolRecord tool = ToolOfChoice(choice);
    brush_->FillTool(tool);
    const ToolRecord was = worldView_->Tool();
    worldView_->SetTool(tool);
    if (tool.type != was.type || tool.code != was.code || tool.secondValue != was.secondValue) {
        char code[kTypeCodeTextSize] = {};
        if (tool.type != kToolNone && tool.code != kToolValueNone)
            CodeToString(static_cast<TypeCode>(tool.code), code);
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "editor: the palette's tool: type %d, code %s, player %d",
                                    static_cast<int>(tool.type), code, static_cast<int>(tool.secondValue));
    }
    // With nothing chosen a click selects in the current layer; with a choice it paints or places.
    if (EditorWorkspace* const workspace = GetCurrentWorkspace()) {
        if (LayerSelection* const editor = workspace->CurrentSelection())
            editor->SetEditing(tool.type == kToolNone);
    }
}

void EditorMainWindow::OnPaletteCommand(const std::int32_t command) {
    EnsurePalettes(true);
    if (command >= command_ids::kCommandFirstPalette && command < command_ids::kCommandTogglePalettes) {
        palettes_->OpenPalette(0, kPagesOfOpenCommands[command - command_ids::kCommandFirstPalette]);
    } else if (command == command_ids::kCommandTogglePalettes) {
        palettesShown_ = !palettesShown_;
        palettes_->SetVisible(palettesShown_);
    } else if (command >= command_ids::kCommandTerrainMode && command <= command_ids::kCommandCameraMode) {
        palettes_->ShowPanel(PalettePageOfEditMode(command - command_ids::kCommandTerrainMode), true);
    }
}

}  // namespace tessera
