// The main window's own commands: what each id does, whether it is enabled and checked now, and
// the texts of undo and redo.
#include <algorithm>

#include "base/default_light.h"
#include "base/editor_support/editor_preferences.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_sound.h"
#include "editor/app/module_window.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/view_tool_handler.h"
#include "editor/app/views/editor_minimap.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/placement_brush.h"
#include "editor/document/undo_list.h"
#include "platform/app/application.h"
#include "platform/app/window_system.h"
#include "platform/app/windows.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

using namespace command_ids;
namespace tk = platform::toolkit;

// The sounds command 1 plays in turn: an entry of the sound table by name, and a streamed file.
constexpr const char* kConfirmSoundName = "CrateBreak";
constexpr const char* kConfirmSoundFile = "sound\\tones\\click.wav";
// The shared id list has no names for this group. They lie within 1 to 278 and outside
// IsLeftToOthers, so HandleCommand's switch reaches them.
constexpr std::int32_t kCommandEndPickMode = 74;
constexpr std::int32_t kCommandLightSwitch = 140;
constexpr std::int32_t kCommandKeepViewAspect = 122;
constexpr std::int32_t kCommandMinimapOutline = 136;
constexpr std::int32_t kCommandPathingDisplay = 126;
constexpr std::int32_t kCommandRollPreviews = 180;
// Preference 11: the layer being edited stays visible.
constexpr int kKeepEditedLayerVisiblePref = 11;

// The ids that other clients handle (the dispatcher itself, the view tool handler, the layers and
// the module windows).
bool IsLeftToOthers(const std::int32_t id) {
    // The ranges are inclusive, and this test runs ahead of HandleCommand's switch: an id added
    // here never reaches its case there. That is why 122, the aspect toggle, has to stay out
    // between 121 and 123.
    return id == 2 || id == 3 || id == 4 || id == 17 || id == 38 || id == 39 || id == 41 || id == 43 ||
           (id >= 47 && id <= 68) || (id >= 79 && id <= 99) || (id >= 119 && id <= 121) || id == 123 ||
           id == 124 || id == 153 || id == 156 || (id >= 161 && id <= 179) || (id >= 214 && id <= 276);
}

// The bulk-edit dialogs: field lists, string numbers, the image export and the terrain operation.
bool IsBulkEditDialogCommand(const std::int32_t id) {
    // These ids share one route, the default branch of HandleCommand, which opens a modeless
    // dialog by id. An id listed here must not be in IsLeftToOthers, which is asked first.
    return id == 6 || id == 7 || id == 8 || id == 13 || id == 16 || id == 21 || id == 34 || id == 114;
}

// False also when the workspace offers no selection object. The caller checks the workspace itself
// for null.
bool CurrentLayerHasSelection(const EditorWorkspace& workspace) {
    const LayerSelection* const editor = workspace.ClipboardSelection();
    return editor != nullptr && editor->CountSelected() > 0;
}

}  // namespace

// Lists the exceptions, so an id not named here counts as needing a map and is disabled without
// one. New map (26) and open map (29) must be listed, or no first map could be opened from an
// empty editor. 285 is above the command range and so is a submenu's value.
bool EditorMainWindow::NeedsWorkspace(const std::int32_t id) {
    if (id == 23 || id == 26 || id == 29 || id == 31 || id == 285) return false;
    if (id >= 115 && id <= 117) return false;
    if (id >= 144 && id <= 147) return false;
    if (id >= 201 && id <= 212) return false;
    return true;
}

bool EditorMainWindow::CanToggleLayer(const std::int32_t editMode) const {
    const EditorWorkspace* const workspace = GetCurrentWorkspace();
    if (workspace == nullptr) return false;
    // With the preference off any layer may be toggled. With it on, the layer being edited is the
    // one that may not: in unit mode the units' toggles are disabled and the terrain's stay
    // enabled.
    if (GetEditorPrefBool(kKeepEditedLayerVisiblePref, false) == 0) return true;
    return workspace->GetEditMode() != editMode;
}

// The mode is kept by the workspace, so without one there is nothing to set and the mode menu is
// not rebuilt.
void EditorMainWindow::SetEditMode(const std::int32_t mode) {
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    if (workspace == nullptr) return;
    workspace->SetEditMode(mode, true);
    RebuildModeMenu();
}

// Answers 1 for a taken command and 0 for an id that is out of range or left to others. None of
// the commands here fills in an undo action.
int EditorMainWindow::HandleCommand(const std::int32_t id, void* /*data*/,
                                    std::unique_ptr<UndoAction>& /*undo*/) {
    // Dropped before the id is looked at, so an answer from an earlier command does not last even
    // when this one returns 0.
    closeAnswer_.reset();
    if (id < kCommandFirst || id > kCommandLast || IsLeftToOthers(id)) return 0;
    // Null while no map is open; the cases that use it test it themselves.
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    switch (id) {
        case kCommandConfirmSound:
            if (workspace != nullptr) {
                // The count moves after the test: 0 plays the table's sound, 1 the file, 2 the
                // table's sound again. Without a map it does not move.
                if (confirmSounds_++ % 2 == 0) {
                    PlaySoundSetPreview(kConfirmSoundName);
                } else {
                    OpenSoundStream(kConfirmSoundFile, SoundStreamParameters{0, 0, 1.0f});
                }
            }
            break;
        case kCommandDebugLine:
            debugLine_ = !debugLine_;
            // Switching off empties the kept text as well as the label. Switching on only sets the
            // flag here.
            if (!debugLine_) {
                debugText_.clear();
                debugLabel_->SetText("");
                debugLabel_->SetVisible(false);
            }
            break;
        case kCommandEndPickMode:
            EndPickMode();
            break;
        case kCommandLightSwitch:
            // The flag is flipped first and then handed to the default light and the world view,
            // so all three agree. GetCommandState takes the check mark from the same flag.
            lightsOn_ = !lightsOn_;
            SetDefaultLightSwitch(lightsOn_ ? 1 : 0);
            worldView_->SetLighting(lightsOn_);
            platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: the scene's lights %s",
                                        lightsOn_ ? "on" : "off");
            break;
        case kCommandKeepViewAspect:
            worldView_->SetKeepAspect(!worldView_->KeepAspect());
            break;
        case kCommandPathingDisplay:
            // With no workspace or no document the command is still taken but changes nothing.
            if (MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr) {
                Terrain& terrain = document->GetTerrain();
                // This is the new state, not the present one: a clear bit gives true and the
                // overlay is switched on. The bit belongs to the document's terrain, not to the
                // window.
                const bool shown = (terrain.Options() & kOptionPathingOverlay) == 0;
                terrain.SetOption(kOptionPathingOverlay, shown);
                platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                            "editor: the pathing display %s", shown ? "on" : "off");
                minimap_->Refresh(true, tk::GetToolkit().NowMilliseconds());
            }
            break;
        case kCommandRollPreviews:
            if (workspace != nullptr) workspace->Brush().RandomizeAll();
            break;
        case kCommandMinimapOutline:
            // A mode other than the ground outline goes back to the ground outline, so repeated
            // commands alternate between the two.
            minimap_->SetOutlineMode(minimap_->OutlineMode() == EditorMinimap::kOutlineGround
                                         ? EditorMinimap::kOutlineTarget
                                         : EditorMinimap::kOutlineGround);
            break;
        case kCommandQuit:
            // The quit is requested only after ConfirmClose agrees; otherwise the editor goes on
            // running.
            if (ConfirmClose(false)) platform::app::RequestApplicationQuit();
            break;
        case kCommandNextMap:
        case kCommandPreviousMap:
            // One call serves both directions; true means the previous map.
            CycleWorkspace(id == kCommandPreviousMap);
            break;
        case kCommandNewMap:
            OpenModelessDialog(id);
            break;
        case kCommandSave:
        case kCommandSaveAs:
            // The id goes along because Save and Save As share this case.
            if (workspace != nullptr) SaveWorkspace(workspace, id);
            break;
        case kCommandTestMap:
            if (workspace != nullptr) TestMap(*workspace);
            break;
        case kCommandOpenMap:
            AskFileName(id, false);
            break;
        case kCommandCloseMap:
            if (ConfirmClose(true)) CloseCurrentWorkspace();
            break;
        case kCommandShowMinimap:
            // The flag changes before the layout is redone, and GetCommandState reports the same
            // flag as the check mark. The next three cases work alike.
            minimapShown_ = !minimapShown_;
            LayOutClientArea();
            break;
        case kCommandShowPreview:
            previewShown_ = !previewShown_;
            LayOutClientArea();
            break;
        case kCommandShowToolbar:
            toolbarShown_ = !toolbarShown_;
            LayOutClientArea();
            break;
        case kCommandShowPaletteTree:
            paletteTreeShown_ = !paletteTreeShown_;
            LayOutClientArea();
            break;
        case kCommandTogglePalettes:
            OnPaletteCommand(id);
            break;
        case kCommandHideModuleWindow:
            HideActiveModuleWindow();
            break;
        default:
            // Of 101 to 112 only 104 is left out; it falls through the tests below and is taken
            // without effect.
            if (id == kCommandPreferences || (id >= 101 && id <= 103) || id == 111 || id == 112 ||
                (id >= 105 && id <= 110) || IsBulkEditDialogCommand(id)) {
                OpenModelessDialog(id);
            } else if (id >= kCommandTerrainMode && id <= kCommandCameraMode) {
                // 196 gives mode 0 and 200 gives mode 4. Without a workspace SetEditMode returns
                // at once, but the palette command is still run.
                SetEditMode(id - kCommandTerrainMode);
                OnPaletteCommand(id);
            } else if (id >= kCommandFirstPalette && id < kCommandTogglePalettes) {
                // Only 201 to 205 arrive here, since 206 has its own case above.
                OnPaletteCommand(id);
            } else if (id >= kCommandShowMainWindow && id <= kCommandShowContents) {
                // 207 gives window 0 and 212 gives window 5.
                ShowModuleWindow(id - kCommandShowMainWindow, true);
            }
            // The other commands act on parts of the editor that are not built yet (the world
            // view, the terrain tools, the palettes and the dialogs): they are taken and do nothing.
            break;
    }
    // Also reached when a case found nothing to do, such as a save without an open map: the id
    // still counts as taken.
    return 1;
}

// Runs the map test to its outcome under the wait cursor and then reports it. Only a started game
// minimizes the window; the other outcomes shown here end in a message.
void EditorMainWindow::TestMap(EditorWorkspace& workspace) {
    tk::GetToolkit().SetWaitCursor(true);
    const MapTestResult result = mapTest_.Run(workspace);
    // Restored before the outcome is handled, so that no message appears under the wait cursor.
    tk::GetToolkit().SetWaitCursor(false);
    switch (result.outcome) {
        case MapTestOutcome::kStarted:
            // The game takes the screen; the module windows live inside the native window and go
            // down with it.
            if (const platform::app::WindowHandle window =
                    platform::app::GetAppWindow(platform::app::kMainWindow))
                platform::app::GetWindowSystem().ShowWindow(window, platform::app::WindowShow::kMinimized);
            break;
        case MapTestOutcome::kGameRunning:
            // This outcome passes an empty detail, while the other messages carry result.detail.
            ShowMessage("EDITOR_TEST_GAME_RUNNING", {});
            break;
        case MapTestOutcome::kNoGameProgram:
            ShowMessage("EDITOR_TEST_NO_GAME", result.detail);
            break;
        case MapTestOutcome::kNotPlaced:
            ShowMessage("EDITOR_SAVE_FAILED", result.detail);
            break;
        case MapTestOutcome::kScriptErrors:
            ShowMessage("EDITOR_TEST_SCRIPT_ERRORS", result.detail);
            break;
        case MapTestOutcome::kStartFailed:
            ShowMessage("EDITOR_TEST_START_FAILED", result.detail);
            break;
    }
}

// Brings the window up to date after a command: menus are only marked dirty, while the title and
// the contents notice are dealt with at once.
void EditorMainWindow::CommandHandled(const std::int32_t id) {
    // Command 2 skips all of it, including the minimap check at the end.
    if (id == 2) return;
    menusDirty_ = true;
    UpdateTitle();
    NotifyContentsChanged();
    // A command that changed the map has its picture made again now, not a second later.
    if (minimapWatch_.Changed(GetCurrentWorkspace(), dispatcher_.GetUndoList()))
        minimap_->Refresh(true, tk::GetToolkit().NowMilliseconds());
}

// The answer's first value is whether the command is enabled and its second whether it is checked;
// the third is true in every answer built here.
CommandState EditorMainWindow::GetCommandState(const std::int32_t id) const {
    // Asked before the workspace test, so the brush answers for the placement ids even when no map
    // is open.
    if (id >= kCommandToggleNoChoice && id <= kCommandLastPlacementMode) return brush_->GetCommandState(id);
    const EditorWorkspace* const workspace = GetCurrentWorkspace();
    if (workspace == nullptr && NeedsWorkspace(id)) return {false, false, true};
    // May be null, which disables undo and redo below.
    const UndoList* const undo = dispatcher_.GetUndoList();
    const std::int32_t mode = workspace != nullptr ? workspace->GetEditMode() : kEditModeNone;
    // False for no mode and for terrain, so copy, cut, delete and paste are enabled only in the
    // modes that edit objects.
    const bool objectMode = mode != kEditModeNone && mode != kEditModeTerrain;
    // The null test comes first because the other two read the workspace. A busy workspace
    // disables all four clipboard commands.
    const bool editable =
        workspace != nullptr && !workspace->IsBusy() && workspace->ClipboardSelection() != nullptr;
    switch (id) {
        case 0:
            return {false, false, true};
        case kCommandUndo:
            return {undo != nullptr && undo->CanUndo(), false, true};
        case kCommandRedo:
            return {undo != nullptr && undo->CanRedo(), false, true};
        // objectMode implies a workspace, and editable tests it again, so the workspace is not
        // null when the selection is counted.
        case kCommandCopy:
        case kCommandCut:
        case kCommandDelete:
            // The terrain's selection is not built: in terrain mode nothing is selected.
            return {objectMode && editable && CurrentLayerHasSelection(*workspace), false, true};
        case kCommandPaste:
            // Paste depends on the clipboard's content, not on a selection: it can be enabled with
            // nothing selected.
            return {objectMode && editable && viewTools_->HasClipboard(), false, true};
        case 46:
            // Needs a selection only; unlike copy it looks at neither the edit mode nor whether
            // the workspace is busy.
            return {workspace != nullptr && CurrentLayerHasSelection(*workspace), false, true};
        case 69:
        case 70:
        case 71:
        case 72:
        case 73:
            return {false, false, true};
        case kCommandShowMinimap:
            return {true, minimapShown_, true};
        case kCommandShowPreview:
            return {true, previewShown_, true};
        case kCommandShowToolbar:
            return {true, toolbarShown_, true};
        case kCommandShowPaletteTree:
            return {true, paletteTreeShown_, true};
        case kCommandTogglePalettes:
            return {true, palettesShown_, true};
        case kCommandShowMainWindow:
            // The main window's entry is a fixed answer, checked whatever window is in front.
            return {true, true, true};
        case kCommandLightSwitch:
            return {true, lightsOn_, true};
        case kCommandKeepViewAspect:
            return {true, worldView_->KeepAspect(), true};
        case kCommandPathingDisplay: {
            MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
            // The check mark is read from the terrain itself, so it follows the current map when
            // the user changes to another. Without a document the answer is unchecked.
            return {true,
                    document != nullptr && (document->GetTerrain().Options() & kOptionPathingOverlay) != 0,
                    true};
        }
        case 127:
        case 148:
        case 149:
        case 150:
            // These four ids share the terrain layer's rule, and the groups below do the same for
            // their layers. The check mark is fixed at false.
            return {CanToggleLayer(kEditModeTerrain), false, true};
        case 131:
        case 151:
        case 152:
            return {CanToggleLayer(kEditModeDoodads), false, true};
        case 132:
        case 154:
        case 155:
            return {CanToggleLayer(kEditModeUnits), false, true};
        case 133:
            return {CanToggleLayer(kEditModeRegions), false, true};
        case 134:
            return {CanToggleLayer(kEditModeCameras), false, true};
        default:
            if (id >= kCommandTerrainMode && id <= kCommandCameraMode) {
                // The same subtraction as in HandleCommand: in mode 2 only id 198 is checked.
                return {true, mode == id - kCommandTerrainMode, true};
            }
            // An id with no rule of its own is enabled and unchecked once it has passed the
            // workspace test above.
            return {true, false, true};
    }
}

// True only for undo and redo, with a workspace and an undo list present. In all other cases text
// is left as it was; for those two ids it must point to a string, as it is written without a test.
bool EditorMainWindow::GetCommandText(const std::int32_t id, std::string* const text) const {
    const UndoList* const undo = dispatcher_.GetUndoList();
    if (GetCurrentWorkspace() == nullptr || undo == nullptr) return false;
    if (id == kCommandUndo) {
        *text = undo->GetUndoText();
        return true;
    }
    if (id == kCommandRedo) {
        *text = undo->GetRedoText();
        return true;
    }
    return false;
}

}  // namespace tessera
