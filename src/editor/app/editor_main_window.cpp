/*
 * Runs the editor's main window: it builds the controls around the world view, holds the open maps
 * and ties exactly one of them, or none, to the parts that show and edit it. A map becomes current
 * through BindWorkspace and must pass through UnbindWorkspace before another takes its place or
 * its content is reloaded. Commands travel from menus, toolbar and controls through OnEvent to the
 * shared dispatcher, while Update drives the per-frame work. Menu changes mark a dirty flag that
 * the next Update settles. Positions come from LayOutClientArea, which reads the pane sizes from
 * the preferences and writes the fitted ones back.
 */
#include "editor/app/editor_main_window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/editor_support/editor_preferences.h"
#include "base/editor_support/recent_files.h"
#include "base/game_text.h"
#include "base/text_utilities.h"
#include "editor/app/editor_menu_tables.h"
#include "editor/app/editor_sound.h"
#include "editor/app/framed_module_window.h"
#include "editor/app/layout_profile.h"
#include "editor/app/module_window_kind3.h"
#include "editor/app/module_window_makers.h"
#include "editor/app/object_data_listener.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/palette_tree.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/script_error_window.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/sound_editor/sound_editor_window.h"
#include "editor/app/status_bar.h"
#include "editor/app/trigger_editor/trigger_editor_window.h"
#include "editor/app/view_tool_handler.h"
#include "editor/app/views/editor_minimap.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/views/object_preview_panel.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_object_changes.h"
#include "editor/document/map_script_maker.h"
#include "editor/document/object_change_list.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/placement_brush.h"
#include "editor/document/undo_list.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/triggers/map_script_check.h"
#include "editor/triggers/script_check.h"
#include "platform/app/application.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/support/debug_log.h"
#include "platform/support/text.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace command_ids;

// OnEvent tells the controls apart by these ids, so each must differ from the others here. New
// ones must also stay below kPreviewFirstId, where the preview pane's own range begins.
constexpr int kToolbarId = 10;
constexpr int kHorizontalBarId = 11;
constexpr int kVerticalBarId = 12;
constexpr int kPaletteTreeId = 13;
constexpr int kColumnSplitterId = 14;
constexpr int kMinimapSplitterId = 15;
constexpr int kPreviewSplitterId = 16;
constexpr int kCornerButtonId = 17;
constexpr int kColumnId = 18;
constexpr int kMinimapMarkersId = 19;
constexpr int kMinimapPlayableOnlyId = 20;
// The object preview pane's controls take ids from here on (up to 80).
constexpr int kPreviewFirstId = 28;
// The minimap's check boxes stand in the space between its picture and its splitter.
constexpr int kMinimapOptionHeight = 17;
// The scroll bars' range when nothing else gives one.
constexpr int kScrollRange = 100;
// Used when GetScrollBarWidth gives zero or less, so that the bars and the corner button keep a
// visible size.
constexpr int kDefaultScrollBarThickness = 16;
// The longest a map's path may be before ShortenPathForDisplay cuts it: in menu items, in the
// window title and in the save question. The numbered names of untitled maps are not cut.
constexpr std::size_t kMenuNameLength = 35;
constexpr std::size_t kTitleNameLength = 50;
constexpr std::size_t kQuestionNameLength = 100;
// The dot belongs to the constant, because std::filesystem gives and takes extensions with it.
// AskFileName skips it with + 1 where the file dialog wants the bare extension.
constexpr const char* kMapExtension = ".tmap";
constexpr int kMessageBoxThreeAnswers = 3;
// AskSaveChanges singles out these two answers; the remaining one means that work goes on without
// saving.
constexpr int kAnswerYes = 0;
constexpr int kAnswerCancel = 2;
// Frames of the toolkit's window that are not its client area: the title and the menu bar.
constexpr int kWindowBands = 40;
constexpr int kFirstStartDonePref = kEditorPrefFirstStartDone;
constexpr int kNewMapAtStartPref = kEditorPrefNewMapAtStart;
// The lines over the world view: their margin and height.
constexpr int kViewTextMargin = 6;
constexpr int kViewTextHeight = 18;
// The sounds the corner button's many toggles play, one picked at random.
constexpr const char* kCornerSounds[] = {"sound\\tones\\chime_high.wav", "sound\\tones\\chime_low.wav",
                                         "sound\\tones\\done.wav", "sound\\tones\\tick.wav",
                                         "sound\\tones\\hit.wav"};
// The trigger editor's module window: where a pick from the map goes back to.
constexpr int kTriggerEditorModuleKind = 2;
// Pick mode's edit mode for each kind of object picked.
constexpr std::int32_t kPickModes[] = {kEditModeUnits, kEditModeUnits, kEditModeDoodads, kEditModeRegions,
                                       kEditModeCameras};
// Read with the same index as kPickModes. StartPickMode checks a kind against the length of
// kPickModes alone, so both tables must grow together or UpdateStatusMessage reads past the end of
// this one.
constexpr const char* kPickTexts[] = {"EDITOR_PICK_UNIT", "EDITOR_PICK_UNIT", "EDITOR_PICK_DOODAD",
                                      "EDITOR_PICK_REGION", "EDITOR_PICK_CAMERA"};

// Compares the spelling without regard to case. Two spellings of one file, such as a relative and
// a full path, count as different maps.
bool SamePath(const std::string& a, const char* const b) {
    return b != nullptr && platform::support::StrCompareNoCase(a.c_str(), b) == 0;
}

std::string Text(const char* const key) {
    return ResolveMenuText(key);
}

// The size comes from the game text, and each side falls back to 96 by itself: an entry of 128 and
// 0 gives a map of 128 by 96.
MapCreationRecord DefaultCreationRecord() {
    MapCreationRecord record;
    record.width = StringTable::GetInt("MapDefaults", "NEW_MAP_SIZE", 0);
    record.height = StringTable::GetInt("MapDefaults", "NEW_MAP_SIZE", 1);
    if (record.width <= 0) record.width = 96;
    if (record.height <= 0) record.height = 96;
    record.cliffLevel = 2;
    return record;
}

}  // namespace

// The order matters here. The window comes first because the controls are created in it, the world
// view exists before the brush callback and the minimap that use it, and the menu bar is set
// before the calls that rebuild parts of it. The palettes are left out: they open at the first
// Layout, when the window has its size.
EditorMainWindow::EditorMainWindow() {
    Attach(&dispatcher_);
    // The world view is drawn under the window and shows between its controls.
    window_ = std::make_unique<tk::WidgetWindow>(nullptr, tk::kWindowStyleSeeThrough);
    tk::GetToolkit().SetMainWindow(window_.get());
    window_->SetEventHandler([this](const tk::WidgetEvent& event) { return OnEvent(event); });
    // Each dropped path is tried by itself and those with another extension are passed over. When
    // several maps are dropped together, the last one that opens ends up current.
    window_->SetFileDropHandler([this](const std::vector<std::string>& paths) {
        for (const std::string& path : paths) OpenIfMapExtension(path.c_str());
    });
    window_->SetMinimumSize(420, 210);
    viewTools_ = std::make_unique<ViewToolHandler>(dispatcher_);
    dispatcher_.SetEnabled(true);
    toolbar_ = window_->Create<tk::WidgetToolbar>(kToolbarId, 0u);
    BuildToolbar(*toolbar_, dispatcher_, MainToolbarEntries());
    statusBar_ = std::make_unique<StatusBar>(*window_);
    statusBar_->SetHeight(kLayoutStatusBarHeight);
    worldView_ = std::make_unique<EditorWorldView>(dispatcher_);
    brush_ = std::make_unique<BrushState>();
    brush_->Attach(&dispatcher_);
    // The callback starts from the view's present tool and lets the brush write into it, so
    // whatever FillTool does not touch is kept. The menus are marked dirty because command states
    // may depend on the chosen tool.
    brush_->SetChangeCallback([this] {
        ToolRecord tool = worldView_->Tool();
        brush_->FillTool(tool);
        worldView_->SetTool(tool);
        menusDirty_ = true;
    });
    column_ = window_->Create<tk::WidgetPanel>(kColumnId, tk::kPanelStyleBackground);
    minimap_ = std::make_unique<EditorMinimap>();
    minimap_->SetWorldView(worldView_.get());
    minimapPicture_ = window_->Create<tk::WidgetPicture>(tk::kNoControlId, 0u);
    minimapPicture_->SetImage(minimap_->Image());
    minimapMarkers_ = window_->Create<tk::WidgetCheckBox>(kMinimapMarkersId, 0u);
    minimapMarkers_->SetText(Text("EDITOR_MINIMAP_MARKERS"));
    minimapMarkers_->SetValue(GetEditorPrefBool(kEditorPrefMinimapMarkers, false) != 0 ? 1 : 0);
    minimapPlayableOnly_ = window_->Create<tk::WidgetCheckBox>(kMinimapPlayableOnlyId, 0u);
    minimapPlayableOnly_->SetText(Text("EDITOR_MINIMAP_PLAYABLE_ONLY"));
    minimapPlayableOnly_->SetValue(GetEditorPrefBool(kEditorPrefMinimapPlayableOnly, false) != 0 ? 1 : 0);
    columnSplitter_ = window_->Create<tk::WidgetSplitter>(kColumnSplitterId, 1u);
    minimapSplitter_ = window_->Create<tk::WidgetSplitter>(kMinimapSplitterId, 0u);
    previewSplitter_ = window_->Create<tk::WidgetSplitter>(kPreviewSplitterId, 0u);
    horizontalBar_ = window_->Create<tk::WidgetScrollBar>(kHorizontalBarId, 0u);
    verticalBar_ = window_->Create<tk::WidgetScrollBar>(kVerticalBarId, 0u);
    // Both bars run from 0 to 100 whatever the size of the map, with a page of 10. SyncScrollBars
    // and ScrollTo convert between this range and world coordinates.
    for (tk::WidgetScrollBar* const bar : {horizontalBar_, verticalBar_}) {
        bar->SetRange(0, kScrollRange);
        bar->SetPageSize(kScrollRange / 10);
    }
    cornerButton_ = window_->Create<tk::WidgetButton>(kCornerButtonId, 0u);
    cornerButton_->SetText(Text("EDITOR_CORNER_OFF"));
    paletteTree_ = std::make_unique<PaletteTree>(*window_, kPaletteTreeId);
    paletteTree_->SetBrushState(brush_.get());
    preview_ = std::make_unique<ObjectPreviewPanel>(*window_, kPreviewFirstId);
    debugLabel_ = window_->Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    messageLabel_ = window_->Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    for (tk::WidgetStatic* const label : {debugLabel_, messageLabel_}) {
        label->SetOption(0);
        label->SetVisible(false);
    }
    // The timer's callback holds this object, so the id is kept and the destructor stops the timer
    // before anything else goes.
    refreshTimer_ = tk::GetToolkit().StartTimer(kRefreshTimerCode, kRefreshTimerMs,
                                                [this](const std::uint32_t code) { OnRefreshTimer(code); });
    // RebuildRecentFiles and RefreshWorkspaceMenus below reach into this bar through TopMenu,
    // which does not check that a bar is there.
    window_->SetMenu(BuildMenuBar(dispatcher_, MainMenuRows(), MainSubmenuRows()));
    SetPlacementWindow(0, this);
    RestoreWindowPlacement(0);
    RebuildRecentFiles();
    RefreshWorkspaceMenus();
    UpdateTitle();
    ApplyPreferences(false);
    RestoreVisibleWindows();
    // The handler gets this object as its bare context pointer, so the destructor has to take it
    // back.
    platform::app::SetQuitRequestHandler(&EditorMainWindow::OnQuitRequest, this);
}

// Takes things apart in stages: first the ways in from outside (timer, quit handler, events), then
// the windows that use the maps, then the binding of the current map, then the parts, and the
// toolkit window last because the controls live in it.
EditorMainWindow::~EditorMainWindow() {
    tk::GetToolkit().StopTimer(refreshTimer_);
    platform::app::SetQuitRequestHandler(nullptr, nullptr);
    // Another window may have been registered in the slot since, and its entry must not be wiped.
    if (GetPlacementWindow(0) == this) SetPlacementWindow(0, nullptr);
    window_->SetEventHandler(nullptr);
    EndModelessDialog();
    for (auto& module : modules_) module.reset();
    // The error window owns itself but lives in this window.
    delete OpenScriptErrorWindow();
    // Must run while the view tools, brush, world view, minimap, palette tree and preview still
    // exist, as UnbindWorkspace calls each of them without a check.
    if (EditorWorkspace* const current = GetCurrentWorkspace()) UnbindWorkspace(current);
    // The palettes keep their layout for the next run as they go.
    brush_->SetPaletteSet(nullptr);
    paletteTree_->SetPaletteSet(nullptr);
    palettes_.reset();
    paletteTree_.reset();
    preview_.reset();
    // The maps go before the world view and the minimap. Those two were already told to let go of
    // the current map by the unbinding above.
    workspaces_.clear();
    minimap_.reset();
    worldView_.reset();
    viewTools_.reset();
    statusBar_.reset();
    Attach(nullptr);
    if (tk::GetToolkit().MainWindow() == window_.get()) tk::GetToolkit().SetMainWindow(nullptr);
    window_.reset();
}

// --- maps ---------------------------------------------------------------------------------------

EditorWorkspace* EditorMainWindow::GetCurrentWorkspace() const {
    // current_ is -1 when no map is open or selected, which WorkspaceAt turns into null.
    return WorkspaceAt(current_);
}

// Gives null for an index outside the list, so callers can pass -1 or a menu item's number
// unchecked.
EditorWorkspace* EditorMainWindow::WorkspaceAt(const int index) const {
    return index >= 0 && index < WorkspaceCount()
               ? workspaces_[static_cast<std::size_t>(index)].workspace.get()
               : nullptr;
}

// Takes the key of a text, not the text itself. The detail, usually a path, goes on a second line
// and is left out when empty.
void EditorMainWindow::ShowMessage(const char* const key, const std::string& detail) const {
    const std::string text = Text(key) + (detail.empty() ? "" : "\n" + detail);
    platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), 0,
                                  text.c_str(), Text("EDITOR_TITLE").c_str());
}

// Opens the map at the path, or makes a new one when the path is null, from the record if given
// and from the default record otherwise. The new map is appended and becomes current. If reading
// fails the list and the current map stay as they were, apart from the edit mode that was ended
// for the load.
bool EditorMainWindow::OpenWorkspace(const char* const path, const MapCreationRecord* const record) {
    auto workspace = std::make_unique<EditorWorkspace>();
    int untitled = 0;
    if (path != nullptr) {
        if (EditorWorkspace* const current = GetCurrentWorkspace())
            current->SetEditMode(kEditModeNone, false);
        if (!workspace->LoadMap(path)) {
            platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                        "editor: cannot read the map %s", path);
            ShowMessage("EDITOR_LOAD_FAILED", path);
            return false;
        }
    } else {
        workspace->NewMap(record != nullptr ? *record : DefaultCreationRecord());
        // Counts up with every new map and is not reused after a close, so two untitled maps
        // cannot share a number. A map read from a file keeps 0, which GetWorkspaceDisplayName
        // takes as having none.
        untitled = nextUntitled_++;
    }
    // The old map is let go before current_ moves on. Growing the vector moves just the owning
    // pointers, so the workspaces stay at their addresses and the parts' pointers to them hold.
    if (EditorWorkspace* const current = GetCurrentWorkspace()) UnbindWorkspace(current);
    workspaces_.push_back(OpenMap{std::move(workspace), untitled});
    current_ = WorkspaceCount() - 1;
    BindWorkspace(GetCurrentWorkspace());
    RefreshWorkspaceMenus();
    RebuildModeMenu();
    return true;
}

// A path that is not open yet is loaded as a further map. One that is open and unmodified is
// selected, or reported if it is current already. One that is open and modified is read again from
// disk after the save question, so answering no to it drops the changes. A cancel or a failed load
// gives false.
bool EditorMainWindow::OpenMapFile(const char* const path) {
    if (path == nullptr || path[0] == '\0') return false;
    int found = -1;
    for (int i = 0; i < WorkspaceCount(); ++i) {
        if (SamePath(WorkspaceAt(i)->MapFileName(), path)) found = i;
    }
    if (found < 0) {
        if (!OpenWorkspace(path, nullptr)) return false;
        platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: opened the map %s", path);
        AddRecentFile(path);
        RebuildRecentFiles();
        return true;
    }
    EditorWorkspace* const workspace = WorkspaceAt(found);
    if (!workspace->IsModified()) {
        if (found == current_) {
            ShowMessage("EDITOR_ALREADY_OPEN", path);
        } else {
            SelectWorkspace(found);
        }
        return true;
    }
    if (!AskSaveChanges(workspace)) return false;
    // The parts must not look at the map while LoadMap replaces its content. A map that is not
    // current is bound to nothing, so it needs no unbinding.
    if (found == current_) UnbindWorkspace(workspace);
    const bool loaded = workspace->LoadMap(path);
    // Binding again happens even after a failed load, so that the parts stay in step with
    // current_. SelectWorkspace would return at once for the current index, hence the direct call
    // to BindWorkspace.
    if (found == current_) {
        BindWorkspace(workspace);
    } else {
        SelectWorkspace(found);
    }
    if (!loaded) {
        ShowMessage("EDITOR_LOAD_FAILED", path);
        return false;
    }
    AddRecentFile(path);
    RebuildRecentFiles();
    return true;
}

// The comparison ignores case and looks at the last extension alone: "a.TMAP" is opened, while
// "a.tmap.bak" has the extension ".bak" and gives false with no message.
bool EditorMainWindow::OpenIfMapExtension(const char* const path) {
    if (path == nullptr) return false;
    const std::string extension = std::filesystem::path(path).extension().string();
    if (platform::support::StrCompareNoCase(extension.c_str(), kMapExtension) != 0) return false;
    return OpenMapFile(path);
}

// An index outside the list selects no map and is stored as -1. Choosing the index that is already
// current does nothing, so code that changes the map behind it has to unbind and bind by itself.
void EditorMainWindow::SelectWorkspace(const int index) {
    if (index == current_) return;
    if (EditorWorkspace* const current = GetCurrentWorkspace()) UnbindWorkspace(current);
    current_ = index >= 0 && index < WorkspaceCount() ? index : -1;
    BindWorkspace(GetCurrentWorkspace());
    RefreshWorkspaceMenus();
}

// Wraps at both ends. With three maps, going forward from 2 leads to 0 and going backward from 0
// leads to 2. With none selected (-1), forward takes the first and backward the last.
void EditorMainWindow::CycleWorkspace(const bool backward) {
    const int count = WorkspaceCount();
    if (count == 0) return;
    if (backward) {
        SelectWorkspace(current_ <= 0 ? count - 1 : current_ - 1);
    } else {
        SelectWorkspace(current_ + 1 >= count ? 0 : current_ + 1);
    }
}

// Closes without asking about unsaved changes; ConfirmClose(true) is the call that asks.
void EditorMainWindow::CloseCurrentWorkspace() {
    const int index = current_;
    if (GetCurrentWorkspace() == nullptr) return;
    // Selecting none first, while the map is still alive, makes each part and module window drop
    // its pointer to it before the erase destroys it. It also sets current_ to -1, which is why
    // the index was copied above.
    SelectWorkspace(-1);
    workspaces_.erase(workspaces_.begin() + index);
    workspaces_.shrink_to_fit();
    // The map that moves into the gap becomes current, or the new last one if the last was closed.
    // Closing index 2 of three maps gives min(2, 1) = 1. Closing the sole map gives -1, for which
    // SelectWorkspace returns at once, so the menus are refreshed separately below.
    SelectWorkspace(std::min(index, WorkspaceCount() - 1));
    RefreshWorkspaceMenus();
    RebuildModeMenu();
}

// Hands the map to every part that shows or edits it. Null is allowed and empties them. This is
// the counterpart of UnbindWorkspace and expects the previous map to have gone through that first.
void EditorMainWindow::BindWorkspace(EditorWorkspace* const workspace) {
    // First: every part bound below lists the map's own and changed types.
    if (workspace != nullptr && workspace->GetDocument() != nullptr)
        workspace->GetDocument()->ObjectChanges().AttachToTables();
    viewTools_->SetWorkspace(workspace);
    brush_->SetHasWorkspace(workspace != nullptr);
    worldView_->SetWorkspace(workspace);
    minimap_->SetWorkspace(workspace, tk::GetToolkit().NowMilliseconds());
    if (palettes_ != nullptr) palettes_->SetWorkspace(workspace);
    paletteTree_->SetWorkspace(workspace);
    preview_->SetWorkspace(workspace);
    // Comes after the minimap has its map, so that the check boxes' state is applied to the new
    // one as well.
    ApplyMinimapOptions();
    if (workspace != nullptr) {
        // The layers' own commands (selection, nudges, turns) come through the dispatcher too, and
        // their picking goes through the world view.
        workspace->SetView(worldView_.get());
        if (UnitLayerEditing* const units = workspace->UnitEditor()) units->Attach(&dispatcher_);
        if (DoodadLayerEditing* const doodads = workspace->DoodadEditor()) doodads->Attach(&dispatcher_);
        if (RegionLayerEditing* const regions = workspace->RegionEditor()) regions->Attach(&dispatcher_);
        if (CameraLayerEditing* const cameras = workspace->CameraEditor()) cameras->Attach(&dispatcher_);
    }
    // UnbindWorkspace leaves the module windows alone, so this is where they let go of the
    // previous map. That map must therefore stay alive until this has run.
    for (auto& module : modules_) {
        if (module != nullptr) module->SetWorkspace(workspace);
    }
    // Undo and redo act on the list set here. With no map the list is null, so that a command
    // cannot reach the changes of a map that is no longer current.
    dispatcher_.SetUndoList(workspace != nullptr ? workspace->GetUndoList(kWorldViewSlot) : nullptr);
    UpdateTitle();
    menusDirty_ = true;
}

// The check boxes are the source: their state is written to the preferences for the next run and
// then passed to the minimap. It runs on a click in either box and on each binding of a map.
void EditorMainWindow::ApplyMinimapOptions() {
    const bool markers = minimapMarkers_->GetValue() == 1;
    const bool playableOnly = minimapPlayableOnly_->GetValue() == 1;
    SetEditorPrefBool(kEditorPrefMinimapMarkers, markers ? 1 : 0);
    SetEditorPrefBool(kEditorPrefMinimapPlayableOnly, playableOnly ? 1 : 0);
    minimap_->ApplyOptions(markers, playableOnly, tk::GetToolkit().NowMilliseconds());
}

// Undoes BindWorkspace for a map that is about to be replaced, reloaded or destroyed. The edit
// mode ends first, while the layer editors and the view are still connected, and the map's object
// types leave the shared tables last, after the parts that list them have let go.
void EditorMainWindow::UnbindWorkspace(EditorWorkspace* const workspace) {
    if (workspace == nullptr) return;
    // The scenario dialog edits the map that goes; the preferences stay open.
    if (modelessCommand_ != command_ids::kCommandPreferences) EndModelessDialog();
    workspace->SetEditMode(kEditModeNone, false);
    if (UnitLayerEditing* const units = workspace->UnitEditor()) units->Attach(nullptr);
    if (DoodadLayerEditing* const doodads = workspace->DoodadEditor()) doodads->Attach(nullptr);
    if (RegionLayerEditing* const regions = workspace->RegionEditor()) regions->Attach(nullptr);
    if (CameraLayerEditing* const cameras = workspace->CameraEditor()) cameras->Attach(nullptr);
    workspace->SetView(nullptr);
    viewTools_->SetWorkspace(nullptr);
    brush_->SetHasWorkspace(false);
    worldView_->SetWorkspace(nullptr);
    minimap_->SetWorkspace(nullptr, 0);
    if (palettes_ != nullptr) palettes_->SetWorkspace(nullptr);
    paletteTree_->SetWorkspace(nullptr);
    preview_->SetWorkspace(nullptr);
    dispatcher_.SetUndoList(nullptr);
    if (workspace->GetDocument() != nullptr) workspace->GetDocument()->ObjectChanges().DetachFromTables();
}

// True means that the caller may go on. After a yes the modified mark decides: if the checks
// before saving stop it, the file dialog is cancelled or writing fails, the map is still modified
// and the answer is false. After a no the changes stay unsaved in memory and the answer is true.
bool EditorMainWindow::AskSaveChanges(EditorWorkspace* const workspace) {
    if (workspace == nullptr || !workspace->IsModified()) return true;
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: asks to save %s",
                                GetWorkspaceDisplayName(workspace, kQuestionNameLength).c_str());
    const std::string question =
        Text("EDITOR_SAVE_CHANGES") + "\n" + GetWorkspaceDisplayName(workspace, kQuestionNameLength);
    const int answer = platform::app::ShowMessageBox(
        platform::app::GetAppWindow(platform::app::kMessageBoxOwner), kMessageBoxThreeAnswers,
        question.c_str(), Text("EDITOR_TITLE").c_str());
    if (answer == kAnswerYes) {
        SaveWorkspace(workspace, kCommandSave);
        return !workspace->IsModified();
    }
    return answer != kAnswerCancel;
}

bool EditorMainWindow::ConfirmClose(const bool onlyCurrent) {
    // An answer holds until the next Update clears it, so a second close request within the same
    // frame does not put the same questions again.
    if (closeAnswer_) return *closeAnswer_;
    bool allowed = true;
    if (onlyCurrent) {
        allowed = AskSaveChanges(GetCurrentWorkspace());
    } else {
        // Stops at the first map for which the user cancels. The window layout is stored only
        // here, when the whole editor may close.
        for (int i = 0; i < WorkspaceCount() && allowed; ++i) allowed = AskSaveChanges(WorkspaceAt(i));
        if (allowed) SaveWindowLayout();
    }
    closeAnswer_ = allowed;
    return allowed;
}

// Static because the platform takes a plain function with a context pointer. 1 lets the
// application quit and 0 keeps it running; without a main window there is nothing to ask about.
int EditorMainWindow::OnQuitRequest(void* const context) {
    auto* const main = static_cast<EditorMainWindow*>(context);
    return main == nullptr || main->ConfirmClose(false) ? 1 : 0;
}

std::string EditorMainWindow::GetWorkspaceDisplayName(const EditorWorkspace* const workspace,
                                                      const std::size_t maximum) const {
    // A map with a file shows its shortened path. Others show the untitled text with their number,
    // which is kept in the list beside the workspace and not in it, hence the search.
    if (workspace == nullptr) return {};
    if (!workspace->MapFileName().empty())
        return ShortenPathForDisplay(workspace->MapFileName().c_str(), maximum);
    std::string name = Text("EDITOR_UNTITLED");
    for (const OpenMap& open : workspaces_) {
        if (open.workspace.get() == workspace && open.untitledNumber > 0) {
            name += " " + std::to_string(open.untitledNumber);
        }
    }
    return name;
}

// Update calls this in every frame, so the text is compared with the last one and the windows are
// touched only when it differs. Both the toolkit's window and the application's own window carry
// the title.
void EditorMainWindow::UpdateTitle() {
    std::string title = Text("EDITOR_TITLE");
    if (const EditorWorkspace* const workspace = GetCurrentWorkspace()) {
        title += " - " + GetWorkspaceDisplayName(workspace, kTitleNameLength);
        if (workspace->IsModified()) title += " *";
    }
    if (title == title_) return;
    title_ = title;
    window_->SetTitle(title_);
    platform::app::SetWindowTitle(platform::app::GetAppWindow(0), title_.c_str());
}

// --- module windows -----------------------------------------------------------------------------

ModuleWindow* EditorMainWindow::GetModuleWindow(const int kind, const bool create) {
    // Kind 0 is the main window itself and has no slot here, so it gives null like a kind that is
    // out of range. The other windows are made on the first request with create set and then kept
    // until the destructor.
    if (kind < 1 || kind >= kModuleWindowKinds) return nullptr;
    std::unique_ptr<ModuleWindow>& slot = modules_[static_cast<std::size_t>(kind)];
    if (slot == nullptr && create && kind == 2) {
        slot = std::make_unique<TriggerEditorWindow>(dispatcher_);
        slot->SetMainWindow(this);
        RefreshWorkspaceMenus();
    }
    if (slot == nullptr && create && kind != 2) {
        switch (kind) {
            case 1:
                // The port may supply its own window for this kind. When it returns null, a plain
                // framed window takes its place, so a request with create set still ends with a
                // window in the slot.
                slot = ModuleWindowMakerPort::Get().Make(kind, dispatcher_);
                if (slot == nullptr)
                    slot = std::make_unique<FramedModuleWindow>(dispatcher_, ObjectEditorFrameSpec());
                break;
            case 3:
                slot = std::make_unique<ModuleWindowKind3>(dispatcher_);
                break;
            case 4:
                slot = std::make_unique<SoundEditorWindow>(dispatcher_);
                break;
            default:
                slot = ModuleWindowMakerPort::Get().Make(kind, dispatcher_);
                if (slot == nullptr)
                    slot = std::make_unique<FramedModuleWindow>(dispatcher_, ContentsFrameSpec());
                break;
        }
        // The slot is filled by now, so the refresh below reaches the new window too and fills its
        // list of maps.
        slot->SetMainWindow(this);
        RefreshWorkspaceMenus();
    }
    // Runs for windows that existed before as well, so the caller gets a window that shows the
    // current map.
    if (slot != nullptr) slot->SetWorkspace(GetCurrentWorkspace());
    return slot.get();
}

// Passes a change of object types on to everything that caches or lists them: the module windows,
// the listeners, the open settings dialog, the current map's unit layer and brush, and last the
// palettes, tree and preview. Maps that are not current are not told.
void EditorMainWindow::NotifyObjectDataChanged(const ObjectChangeList& changes) {
    for (const std::unique_ptr<ModuleWindow>& module : modules_) {
        if (module != nullptr) module->OnObjectDataChanged(changes);
    }
    // A listener may remove itself (or another) while it hears.
    const std::vector<ObjectDataListener*> listeners = objectDataListeners_;
    for (ObjectDataListener* const listener : listeners) {
        // The copy keeps the loop valid while the list changes. The search in the live list skips
        // a listener that was removed by an earlier one, as its pointer may no longer be good. A
        // listener added meanwhile hears the next change, not this one.
        if (std::find(objectDataListeners_.begin(), objectDataListeners_.end(), listener) !=
            objectDataListeners_.end())
            listener->OnObjectDataChanged(changes);
    }
    if (modeless_ != nullptr)
        SettingsDialogPort::Get().ObjectDataChanged(*modeless_, modelessCommand_, changes);
    if (EditorWorkspace* const workspace = GetCurrentWorkspace()) {
        if (UnitLayerEditing* const units = workspace->UnitEditor()) units->OnObjectDataChanged(changes);
        // What a click would place shows the type as it now is.
        workspace->Brush().OnTypesChanged(changes.changed);
        workspace->Brush().OnTypesChanged(changes.removed);
    }
    // The palettes and their tree list the types as they now are.
    if (palettes_ != nullptr) palettes_->NotifyDataChange();
    paletteTree_->RebuildAll();
    preview_->NotifyObjectDataChanged(changes);
    NotifyContentsChanged();
}

// Adding the same listener twice has no effect. The list keeps a bare pointer, so a listener must
// remove itself before it is destroyed.
void EditorMainWindow::AddObjectDataListener(ObjectDataListener& listener) {
    if (std::find(objectDataListeners_.begin(), objectDataListeners_.end(), &listener) ==
        objectDataListeners_.end())
        objectDataListeners_.push_back(&listener);
}

void EditorMainWindow::RemoveObjectDataListener(ObjectDataListener& listener) {
    std::erase(objectDataListeners_, &listener);
}

// Kind 0 stands for the main window. Other kinds are created if need be, so showing a window for
// the first time also builds it.
void EditorMainWindow::ShowModuleWindow(const int kind, const bool activate) {
    if (kind == 0) {
        window_->Show(true);
        if (activate) window_->Activate();
        return;
    }
    ModuleWindow* const module = GetModuleWindow(kind, true);
    if (module == nullptr) return;
    module->Show(true);
    if (activate) module->Activate();
}

// Gives -1 when no module window is active, which includes the case where the main window is.
// HideActiveModuleWindow relies on this and then does nothing.
int EditorMainWindow::GetActiveModuleWindow() const {
    for (int kind = 1; kind < kModuleWindowKinds; ++kind) {
        const ModuleWindow* const module = modules_[static_cast<std::size_t>(kind)].get();
        if (module != nullptr && module->IsActive()) return kind;
    }
    return -1;
}

void EditorMainWindow::HideActiveModuleWindow() {
    const int kind = GetActiveModuleWindow();
    if (kind > 0) modules_[static_cast<std::size_t>(kind)]->Hide();
}

void EditorMainWindow::NotifyContentsChanged() {
    // Slot 5 is filled by the default branch of GetModuleWindow when that window is first asked
    // for. Until then there is nobody to tell.
    if (modules_[5] != nullptr) modules_[5]->OnMapContentsChanged();
}

void EditorMainWindow::OnRefreshTimer(const std::uint32_t code) {
    if (code != kRefreshTimerCode) return;
    mapTest_.ReapEndedGame();
    for (auto& module : modules_) {
        if (module != nullptr) module->OnTimer();
    }
}

// False means that the agreement was declined and the editor should not go on. The first start is
// marked as done only after that point, so a declined agreement comes up again in the next run.
// Dialogs that were not supplied are skipped, and a map given at the start suppresses the new one.
bool EditorMainWindow::Start(const StartDialogs& dialogs, const bool mapGiven) {
    const bool firstStart = GetEditorPrefInt(kFirstStartDonePref, false) == 0;
    if (firstStart && dialogs.firstStartAgreement && !dialogs.firstStartAgreement()) {
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "editor: the first start's agreement was declined");
        return false;
    }
    if (dialogs.splash) dialogs.splash(firstStart);
    SetEditorPrefInt(kFirstStartDonePref, 1);
    window_->Show(true);
    if (!mapGiven && GetEditorPrefBool(kNewMapAtStartPref, false) != 0) OpenWorkspace(nullptr, nullptr);
    return true;
}

// --- pick mode ----------------------------------------------------------------------------------

void EditorMainWindow::StartPickMode(const int kind) {
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    // Kinds 0 and 1 both pick units, 2 doodads, 3 regions and 4 cameras. Any other kind, or having
    // no map, leaves the present mode untouched.
    if (workspace == nullptr || kind < 0 || kind >= static_cast<int>(std::size(kPickModes))) return;
    SetEditMode(kPickModes[kind]);
    // No palette tool: a click selects rather than places.
    brush_->SetNoChoice(true);
    dispatcher_.SendCommand(kCommandDeselectAll);
    pickMode_ = true;
    pickKind_ = kind;
    // Each click's selection is offered to the trigger editor, which ends the pick when it takes it.
    workspace->SetPickCallback([this] {
        // Asked for without create: a click on the map must not open the trigger editor if it is
        // not there. EndPickMode goes along as a callback, so the pick stays on until the editor
        // accepts a selection.
        ModuleWindow* const triggers = GetModuleWindow(kTriggerEditorModuleKind, false);
        if (pickMode_ && triggers != nullptr) triggers->TakeMapPick([this] { EndPickMode(); });
    });
    ShowModuleWindow(0, true);
}

// May be called when no pick is running and then does nothing, so it does not bring up the trigger
// editor unasked.
void EditorMainWindow::EndPickMode() {
    if (!pickMode_) return;
    pickMode_ = false;
    if (EditorWorkspace* const workspace = GetCurrentWorkspace()) workspace->SetPickCallback(nullptr);
    ShowModuleWindow(kTriggerEditorModuleKind, true);
}

// --- the corner button --------------------------------------------------------------------------

void EditorMainWindow::SetCornerToggle(const bool on) {
    if (on == cornerToggle_) return;
    cornerToggle_ = on;
    cornerButton_->SetText(Text(on ? "EDITOR_CORNER_ON" : "EDITOR_CORNER_OFF"));
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "%s",
                                Text(on ? "EDITOR_CORNER_ON_MESSAGE" : "EDITOR_CORNER_OFF_MESSAGE").c_str());
    const std::uint32_t now = tk::GetToolkit().NowMilliseconds();
    // The time span is counted from the first toggle of a series, not from the latest. A toggle
    // that comes later than kCornerCountWindowMs after it starts a new series and counts as its
    // first.
    if (cornerCount_ == 0 || now - cornerFirstMs_ > kCornerCountWindowMs) {
        cornerCount_ = 0;
        cornerFirstMs_ = now;
    }
    if (++cornerCount_ >= kCornerCountForSound) {
        const int pick =
            tk::GetToolkit().RandomInRange(0, static_cast<std::int32_t>(std::size(kCornerSounds)));
        OpenSoundStream(kCornerSounds[pick], SoundStreamParameters{0, 0, 1.0f});
        // Starting again from zero means that the next sound needs a full series of toggles, not
        // just one more.
        cornerCount_ = 0;
    }
}

// --- files --------------------------------------------------------------------------------------

void EditorMainWindow::SaveWorkspace(EditorWorkspace* const workspace, const std::int32_t command) {
    // Writes to the map's own file when it has one, and asks for a name otherwise or for Save As.
    // It returns nothing: callers such as AskSaveChanges look at the modified mark to learn
    // whether the map was saved.
    if (workspace == nullptr || workspace->GetDocument() == nullptr) return;
    // A map the user leaves to mend (a missing start location, too many objects) is not saved.
    if (!workspace->GetDocument()->RunPreSaveChecks()) return;
    // OnFileChosen takes the map from here and not from current_, because closing the editor also
    // saves maps that are not current.
    pendingWorkspace_ = workspace;
    if (!workspace->MapFileName().empty() && command != kCommandSaveAs) {
        pendingCommand_ = command;
        OnFileChosen(workspace->MapFileName().c_str());
        return;
    }
    AskFileName(command, true);
}

// Serves both opening and saving. A chosen path goes on to OnFileChosen, which uses up the pending
// command and map; a cancel clears both here, so that nothing stays behind for a later choice.
void EditorMainWindow::AskFileName(const std::int32_t command, const bool save) {
    pendingCommand_ = command;
    tk::FileDialogAsk ask;
    ask.save = save;
    ask.title = Text(save ? "EDITOR_SAVE_FILE" : "EDITOR_OPEN_FILE");
    ask.filters.emplace_back(Text("EDITOR_MAP_FILES"), std::string("*") + kMapExtension);
    ask.defaultExtension = kMapExtension + 1;
    std::string chosen;
    if (tk::GetToolkit().ShowFileDialog(ask, &chosen) && !chosen.empty()) {
        OnFileChosen(chosen.c_str());
        return;
    }
    pendingCommand_ = -1;
    pendingWorkspace_ = nullptr;
}

void EditorMainWindow::OnFileChosen(const char* const path) {
    // The pending values are taken and cleared before any work starts, since the steps below show
    // windows and may return early. A later choice then cannot act on this map by mistake.
    const std::int32_t command = pendingCommand_;
    EditorWorkspace* const workspace = pendingWorkspace_;
    pendingCommand_ = -1;
    pendingWorkspace_ = nullptr;
    if (path == nullptr) return;
    if ((command == kCommandSave || command == kCommandSaveAs) && workspace != nullptr) {
        std::filesystem::path target(path);
        // Forces the map extension: "a.txt" and "a" both become "a.tmap". The messages and the
        // recent list below use this final name, not the one that was typed.
        target.replace_extension(kMapExtension);
        // Remembered so that a failed save can put the mark back. Without it a map that was not
        // written could count as saved, and closing it would not ask.
        const bool wasModified = workspace->IsModified();
        tk::GetToolkit().SetWaitCursor(true);
        const bool saved = workspace->SaveMapAs(target.string().c_str());
        tk::GetToolkit().SetWaitCursor(false);
        if (saved) {
            AddRecentFile(target.string().c_str());
            RebuildRecentFiles();
            // The script the save wrote was checked as the game will compile it at the start:
            // the first check's errors show even when disabling triggers mended the script.
            std::vector<ScriptError> errors;
            // The errors come from one of two places. If a replaced script maker writes this
            // document's script, the result of the check made during the save is used. Otherwise
            // the script is checked now, and only an outright failure fills the list. An empty
            // list means that no error window opens.
            if (!MapScriptMakerPort::IsDefault() && WritesDocumentScript(*workspace->GetDocument())) {
                if (LastMapScriptWrite().firstCheckFailed) errors = LastMapScriptWrite().errors;
            } else if (CheckMapDocumentScript(*workspace->GetDocument(), target.string().c_str()) ==
                       MapScriptCheck::kFails) {
                errors = ScriptErrorList();
            }
            if (!errors.empty()) {
                platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                            "editor: the script of %s does not compile: %zu errors",
                                            target.string().c_str(), errors.size());
                for (const ScriptError& error : errors) {
                    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                                "editor: script error: line %d, code %d", error.line,
                                                error.code);
                }
                const std::string name = target.string();
                ShowScriptErrors(window_.get(), &errors, name.c_str());
                // The map is saved all the same; the game will refuse to start it as it stands.
                ShowMessage("EDITOR_SAVED_WITH_SCRIPT_ERRORS", name);
            }
        } else {
            if (wasModified) workspace->MarkModified();
            ShowMessage("EDITOR_SAVE_FAILED", target.string());
        }
        UpdateTitle();
        RefreshWorkspaceMenus();
    } else if (command == kCommandOpenMap) {
        OpenMapFile(path);
    }
}

// --- menus --------------------------------------------------------------------------------------

tk::WidgetMenu& EditorMainWindow::TopMenu(const int index) const {
    // The index is the menu's place in the bar, in the order of MainMenuRows. There is no range or
    // null check, so the bar must be set and the item must have a submenu.
    return *window_->Menu()->Items()[static_cast<std::size_t>(index)].submenu;
}

// The menu bar and the toolbar ask the same two functions for states and texts, so one command
// looks the same in both places. It goes through every item, which is why Update runs it only when
// the menus are marked dirty.
void EditorMainWindow::UpdateMenuState() {
    const auto state = [this](const std::int32_t command) { return GetCommandState(command); };
    const auto text = [this](const std::int32_t command, std::string* label) {
        return GetCommandText(command, label);
    };
    UpdateMenuItems(*window_->Menu(), state, text);
    UpdateToolbarButtons(*toolbar_, state, text);
}

void EditorMainWindow::RebuildRecentFiles() {
    tk::WidgetMenu& menu = TopMenu(kFileMenu);
    // The fixed items before the list, the list, and the fixed items after it.
    const std::span<const MenuEntry> entries = MainMenuRows()[kFileMenu].entries;
    // The whole menu is built anew, because the list in its middle changes length.
    // kRecentFilesIndex is the number of fixed entries that stand before the list.
    menu.RemoveAll();
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(kRecentFilesIndex); ++i) {
        AddMenuItem(menu, -1, entries[i].text, entries[i].command, dispatcher_);
    }
    const int count = GetRecentFileCount();
    for (int i = 0; i < count; ++i) {
        char path[kGameTextSize] = {};
        // An entry that cannot be read is left out, but the others keep their place in the list
        // for both number and command. OnEvent subtracts kRecentFileItemCommand to get that place
        // back, so the items must not be renumbered.
        if (GetRecentFileAt(i, path, sizeof path) == 0) continue;
        menu.InsertItem(-1, std::to_string(i + 1) + " " + ShortenPathForDisplay(path, kMenuNameLength),
                        kRecentFileItemCommand + i);
    }
    if (count > 0) menu.InsertSeparator(-1);
    for (std::size_t i = kRecentFilesIndex; i < entries.size(); ++i) {
        AddMenuItem(menu, -1, entries[i].text, entries[i].command, dispatcher_);
    }
    menusDirty_ = true;
}

void EditorMainWindow::RebuildModeMenu() {
    // Puts the edit menu together from its fixed entries and those of the current map's edit mode.
    // With no map or no mode the fixed ones stand alone.
    tk::WidgetMenu& menu = TopMenu(kEditMenu);
    menu.RemoveAll();
    for (const MenuEntry& entry : MainMenuRows()[kEditMenu].entries) {
        AddMenuItem(menu, -1, entry.text, entry.command, dispatcher_);
    }
    const EditorWorkspace* const workspace = GetCurrentWorkspace();
    if (workspace != nullptr && workspace->GetEditMode() != kEditModeNone) {
        for (const MenuEntry& entry : EditModeMenuEntries(workspace->GetEditMode())) {
            // A null text marks the end of a mode's entries, so the rest of its table is not read.
            if (entry.text == nullptr) break;
            AddMenuItem(menu, -1, entry.text, entry.command, dispatcher_);
        }
    }
    menusDirty_ = true;
}

void EditorMainWindow::FillWorkspaceMenu(tk::WidgetMenu& menu, const int first) const {
    // Only the fixed items before `first` stay.
    const auto& items = menu.Items();
    // Copied out first, because RemoveAll clears the very items that the reference above looks
    // into. An empty text stands for a separator and is put back as one further down.
    std::vector<std::pair<std::string, std::int32_t>> fixed;
    for (int i = 0; i < first && i < static_cast<int>(items.size()); ++i) {
        fixed.emplace_back(items[static_cast<std::size_t>(i)].text,
                           items[static_cast<std::size_t>(i)].command);
    }
    std::vector<std::string> shortcuts;
    for (int i = 0; i < first && i < static_cast<int>(items.size()); ++i) {
        shortcuts.push_back(items[static_cast<std::size_t>(i)].shortcut);
    }
    menu.RemoveAll();
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        if (fixed[i].first.empty()) {
            menu.InsertSeparator(-1);
        } else {
            menu.InsertItem(-1, fixed[i].first, fixed[i].second, shortcuts[i]);
        }
    }
    // The third map (index 2) gets the number 3 and the command kWorkspaceItemCommand + 2, from
    // which OnEvent subtracts the base to select it. Maps beyond kMaxListedWorkspaces are not
    // listed but can still be reached with CycleWorkspace.
    for (int i = 0; i < WorkspaceCount() && i < kMaxListedWorkspaces; ++i) {
        const std::int32_t command = kWorkspaceItemCommand + i;
        menu.InsertItem(
            -1, std::to_string(i + 1) + " " + GetWorkspaceDisplayName(WorkspaceAt(i), kMenuNameLength),
            command);
        menu.SetChecked(command, i == current_);
    }
}

void EditorMainWindow::RefreshWorkspaceMenus() {
    // The length of the fixed table says how many items at the top survive the refill; the map
    // items from the last time come after them and are dropped.
    FillWorkspaceMenu(TopMenu(kWindowMenu), static_cast<int>(MainMenuRows()[kWindowMenu].entries.size()));
    for (auto& module : modules_) {
        if (module != nullptr) module->FillWorkspaceMenu();
    }
}

// --- frames and events --------------------------------------------------------------------------

void EditorMainWindow::Update(const float elapsedSeconds) {
    // A new frame lets a close request ask again, for instance after the user cancelled the last
    // one.
    closeAnswer_.reset();
    // However many changes marked the menus since the last frame, they are brought up to date
    // once.
    if (menusDirty_) {
        UpdateMenuState();
        menusDirty_ = false;
    }
    UpdateTitle();
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    if (workspace != nullptr) workspace->Update(elapsedSeconds);
    Vector3 ground;
    // The pointer has to be over the map for the ground point to be filled in. The status bar and
    // the debug line get null otherwise and never see the unset vector.
    const bool onMap = workspace != nullptr && pointerInside_ &&
                       worldView_->ScreenToGround(dispatcher_.PointerX(), dispatcher_.PointerY(), ground);
    statusBar_->Update(workspace, onMap ? &ground : nullptr);
    if (debugLine_) UpdateDebugLine(onMap ? &ground : nullptr);
    UpdateStatusMessage();
    for (auto& module : modules_) {
        if (module != nullptr) module->Update();
    }
    // Zero or less turns autosaving off. When the time is up, each modified map is written to its
    // own file, including those that are not current. Untitled maps are passed over as they have
    // no file to go to.
    if (autosaveSeconds_ > 0.0f) {
        sinceAutosave_ += elapsedSeconds;
        if (sinceAutosave_ > autosaveSeconds_) {
            for (const OpenMap& open : workspaces_) {
                EditorWorkspace& each = *open.workspace;
                if (each.IsModified() && !each.MapFileName().empty())
                    each.SaveMap(each.MapFileName().c_str());
            }
            sinceAutosave_ = 0.0f;
        }
    }
    dispatcher_.Update(
        InputArea{static_cast<float>(window_->ClientWidth()), static_cast<float>(window_->ClientHeight())});
    worldView_->Update(elapsedSeconds, tk::GetToolkit().NowMilliseconds());
    if (pointerInside_) worldView_->CheckEdgeScroll(dispatcher_.PointerX(), dispatcher_.PointerY());
    minimap_->Update(tk::GetToolkit().NowMilliseconds());
    paletteTree_->HandOverFocus();
    // The palettes do not exist until the first Layout has opened them, so frames before that skip
    // this part.
    if (palettes_ != nullptr) {
        palettes_->Poll();
        ChoiceRecord choice;
        palettes_->GetChoice(choice);
        preview_->Refresh(choice);
    }
    // Pasted objects follow the pointer until a click puts them down.
    if (workspace != nullptr) {
        workspace->HoverTool(dispatcher_.PointerX(), dispatcher_.PointerY(), pointerInside_);
        // What a click would place shows under the pointer.
        workspace->UpdateBrush(dispatcher_.PointerX(), dispatcher_.PointerY(), pointerInside_,
                               worldView_->Tool());
    }
    // Done last, so that the bars show where the camera stands after this frame's edge scrolling
    // and view updates.
    SyncScrollBars();
}

void EditorMainWindow::Layout(const int width, const int height) {
    window_->SetPosition(0, 0);
    // The toolkit's window covers the application's window, and its client area is what remains
    // below the title and the menu bar: a height of 600 leaves 560. A height below 40 is held at
    // 0.
    window_->Resize(width, std::max(0, height - kWindowBands), 1);
    // A resize fits the column to what its splitter may reach in the new width.
    SetEditorPrefInt(kEditorPrefColumnWidth,
                     FitColumnWidth(GetEditorPrefInt(kEditorPrefColumnWidth, false), window_->ClientWidth()));
    LayOutClientArea();
    // The palettes open once the window covers the application's window, where its column then is.
    EnsurePalettes();
}

void EditorMainWindow::LayOutClientArea() {
    // Safe to read as one pass from stored sizes to placed controls: the preferences and shown
    // flags go in, ComputeMainLayout gives the rectangles, and each control is then moved, sized
    // and shown or hidden. It runs again after every splitter move.
    MainLayoutInput input;
    input.width = window_->ClientWidth();
    input.height = window_->ClientHeight();
    input.toolbarShown = toolbarShown_;
    input.minimapShown = minimapShown_;
    input.previewShown = previewShown_;
    input.paletteTreeShown = paletteTreeShown_;
    input.columnWidth = GetEditorPrefInt(kEditorPrefColumnWidth, false);
    input.minimapHeight = GetEditorPrefInt(kEditorPrefMinimapHeight, false);
    input.previewHeight = GetEditorPrefInt(kEditorPrefPreviewHeight, false);
    const int thickness = GetScrollBarWidth();
    input.scrollBarThickness = thickness > 0 ? thickness : kDefaultScrollBarThickness;
    layout_ = ComputeMainLayout(input);
    // The fitted heights are stored in place of the wished ones, so the preferences agree with
    // what is on the screen when the next splitter move starts from them.
    SetEditorPrefInt(kEditorPrefMinimapHeight, layout_.minimapHeight);
    SetEditorPrefInt(kEditorPrefPreviewHeight, layout_.previewHeight);

    // A control whose rectangle has no area is hidden even if its pane is switched on, as happens
    // when the window is too small for it.
    const auto place = [](tk::Control& control, const PixelRect& rect, const bool shown) {
        control.SetPosition(rect.x, rect.y);
        control.SetSize(rect.width, rect.height);
        control.SetVisible(shown && rect.width > 0 && rect.height > 0);
    };
    place(*toolbar_, layout_.toolbar, toolbarShown_);
    statusBar_->Layout();
    place(*column_, layout_.column, layout_.columnShown);
    place(*columnSplitter_, layout_.columnSplitter, layout_.columnShown);
    columnSplitter_->SetRange(layout_.columnSplitterMinimum, layout_.columnSplitterMaximum);
    // A splitter's value is its own position in client pixels, and its events carry the same
    // measure back to MoveColumnSplitter.
    columnSplitter_->SetValue(layout_.columnSplitter.x);
    place(*minimapSplitter_, layout_.minimapSplitter, layout_.columnShown && minimapShown_);
    place(*minimapPicture_, layout_.minimap, layout_.columnShown && minimapShown_);
    // The minimap takes its bounds with the 40 pixels of title and menu bar added, while the
    // controls are placed in client coordinates. A hidden picture gives it an empty rectangle.
    minimap_->SetBounds(minimapPicture_->IsVisible()
                            ? PixelRect{layout_.minimap.x, layout_.minimap.y + kWindowBands,
                                        layout_.minimap.width, layout_.minimap.height}
                            : PixelRect{});
    // The boxes are stacked upwards from the splitter. With the splitter at 300, the markers box
    // stands at 300 - 34 = 266 and the other one at 283.
    const int optionsBottom = layout_.minimapSplitter.y;
    for (tk::WidgetCheckBox* const box : {minimapMarkers_, minimapPlayableOnly_}) {
        const int row = box == minimapMarkers_ ? 2 : 1;
        place(*box,
              {layout_.minimap.x, optionsBottom - row * kMinimapOptionHeight, layout_.minimap.width,
               kMinimapOptionHeight},
              layout_.columnShown && minimapShown_);
    }
    minimapSplitter_->SetRange(layout_.minimap.y, layout_.column.y + layout_.column.height);
    minimapSplitter_->SetValue(layout_.minimapSplitter.y);
    place(*previewSplitter_, layout_.previewSplitter, layout_.columnShown && previewShown_);
    previewSplitter_->SetRange(layout_.preview.y, layout_.column.y + layout_.column.height);
    previewSplitter_->SetValue(layout_.previewSplitter.y);
    preview_->SetControlArea(layout_.preview);
    preview_->SetVisible(layout_.columnShown && previewShown_ && layout_.preview.height > 0);
    PlacePaletteTree();
    place(*horizontalBar_, layout_.horizontalBar, true);
    place(*verticalBar_, layout_.verticalBar, true);
    place(*cornerButton_, layout_.corner, true);
    const PixelRect& view = layout_.worldView;
    // The margin is taken off on both sides, so a view 300 wide gives lines of 288. In a very
    // narrow view the width stops at 0.
    const int lineWidth = std::max(0, view.width - 2 * kViewTextMargin);
    debugLabel_->SetPosition(view.x + kViewTextMargin, view.y + kViewTextMargin);
    debugLabel_->SetSize(lineWidth, kViewTextHeight);
    messageLabel_->SetPosition(view.x + kViewTextMargin, view.y + kViewTextMargin + kViewTextHeight);
    messageLabel_->SetSize(lineWidth, kViewTextHeight);
    // As with the minimap, the view's bounds include the bands above the client area: a view at
    // client row 30 lies at 70. The total height passed along grows by the same 40 pixels.
    worldView_->SetBounds({layout_.worldView.x, layout_.worldView.y + kWindowBands, layout_.worldView.width,
                           layout_.worldView.height},
                          window_->ClientWidth(), window_->ClientHeight() + kWindowBands);
    // Adjusts palettes that are already open to the new column. Their first opening is left to
    // Layout.
    if (palettes_ != nullptr) EnsurePalettes();
}

void EditorMainWindow::MoveColumnSplitter(const int position) {
    SetEditorPrefInt(kEditorPrefColumnWidth, ColumnWidthFromSplitter(position));
    LayOutClientArea();
}

// Turns the camera's target into bar positions, the reverse of ScrollTo. With a map from -1000 to
// 1000, a target at x = 500 is 0.75 of the way across and gives 75.
void EditorMainWindow::SyncScrollBars() {
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    const ViewCamera* const camera = workspace != nullptr ? workspace->GetViewCamera() : nullptr;
    const MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    if (camera == nullptr || document == nullptr) return;
    const WorldRect bounds = const_cast<MapDocument*>(document)->GetTerrain().Grid().Bounds();
    // An empty map area would make the divisions below divide by zero.
    if (bounds.IsEmpty()) return;
    const Vector3& target = camera->Target();
    const float across = (target.x - bounds.minX) / (bounds.maxX - bounds.minX);
    // The vertical bar's top is the map's top edge.
    const float down = (bounds.maxY - target.y) / (bounds.maxY - bounds.minY);
    horizontalBar_->SetValue(static_cast<int>(across * kScrollRange + 0.5f));
    verticalBar_->SetValue(static_cast<int>(down * kScrollRange + 0.5f));
}

void EditorMainWindow::ScrollTo(const int horizontal, const int vertical) {
    // Moves the camera's target to the place that the bars show: on a map from -1000 to 1000, a
    // horizontal value of 75 gives x = 500. Vertical 0 is the top edge, maxY, so y is counted
    // downwards. The target's height stays as it was.
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    ViewCamera* const camera = workspace != nullptr ? workspace->GetViewCamera() : nullptr;
    if (camera == nullptr) return;
    const WorldRect bounds = workspace->GetDocument()->GetTerrain().Grid().Bounds();
    if (bounds.IsEmpty()) return;
    Vector3 target = camera->Target();
    target.x = bounds.minX + (bounds.maxX - bounds.minX) * static_cast<float>(horizontal) / kScrollRange;
    target.y = bounds.maxY - (bounds.maxY - bounds.minY) * static_cast<float>(vertical) / kScrollRange;
    camera->SetTarget(target);
}

// Returns 1 for an event that was dealt with here and 0 for one that was not.
int EditorMainWindow::OnEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kMenuEventId) {
        // The ranges are tested from the highest base down. This works as long as the map items
        // lie above the recent file items and both lie above the ordinary commands; a new command
        // numbered into either range would be taken for a list entry.
        if (event.value >= kWorkspaceItemCommand) {
            SelectWorkspace(event.value - kWorkspaceItemCommand);
        } else if (event.value >= kRecentFileItemCommand) {
            char path[kGameTextSize] = {};
            if (GetRecentFileAt(event.value - kRecentFileItemCommand, path, sizeof path) != 0)
                OpenMapFile(path);
        } else if (event.value > 0) {
            dispatcher_.SendCommand(event.value);
        }
        menusDirty_ = true;
        return 1;
    }
    if (event.controlId == tk::kWindowEventId && event.kind == tk::kEventCloseBox) {
        // The window is not closed here. The request leaves room for OnQuitRequest to ask about
        // unsaved maps first.
        platform::app::PostCloseRequest();
        return 1;
    }
    if (event.controlId == kCornerButtonId && event.kind == tk::kEventClick) {
        SetCornerToggle(!cornerToggle_);
        return 1;
    }
    // The controls below matter only when their value changes; other kinds of event from them
    // count as not handled.
    if (event.kind != tk::kEventChanged) return 0;
    if (event.controlId == kMinimapMarkersId || event.controlId == kMinimapPlayableOnlyId) {
        ApplyMinimapOptions();
        return 1;
    }
    switch (event.controlId) {
        case kHorizontalBarId:
        case kVerticalBarId:
            // A move of either bar reads both, since ScrollTo sets the target in both directions
            // at once.
            ScrollTo(horizontalBar_->GetValue(), verticalBar_->GetValue());
            return 1;
        case kColumnSplitterId:
            MoveColumnSplitter(event.value);
            return 1;
        case kMinimapSplitterId:
            // The new height is worked out against the layout as it is on the screen, stored, and
            // then read back from the preferences by the new layout.
            SetEditorPrefInt(kEditorPrefMinimapHeight, MinimapHeightFromSplitter(layout_, event.value));
            LayOutClientArea();
            return 1;
        case kPreviewSplitterId:
            SetEditorPrefInt(kEditorPrefPreviewHeight, PreviewHeightFromSplitter(layout_, event.value));
            LayOutClientArea();
            return 1;
        default:
            break;
    }
    return 0;
}

void EditorMainWindow::UpdateDebugLine(const Vector3* const pointerGround) {
    std::string line;
    if (EditorWorkspace* const workspace = GetCurrentWorkspace();
        workspace != nullptr && pointerGround != nullptr) {
        const TerrainGrid& grid = workspace->GetDocument()->GetTerrain().Grid();
        const WorldRect& bounds = grid.Bounds();
        // Counts whole cells from the map's lower left corner: a point two and a half cells to the
        // right of minX is in column 2. A position without a cell leaves this part of the line
        // out.
        const auto column =
            static_cast<std::int32_t>((pointerGround->x - bounds.minX) / world_names::kTerrainCellSize);
        const auto row =
            static_cast<std::int32_t>((pointerGround->y - bounds.minY) / world_names::kTerrainCellSize);
        if (const TerrainCell* const cell = grid.GetCellAt(column, row)) {
            line = Text("DEBUG_CELL") + " " + std::to_string(column) + ", " + std::to_string(row) + "  " +
                   Text("DEBUG_HEIGHT") + " " + std::to_string(static_cast<int>(cell->Height())) + "  " +
                   Text("DEBUG_LEVEL") + " " + std::to_string(cell->Level()) + "  " + Text("DEBUG_TILE") +
                   " " + std::to_string(cell->TileIndex()) + "  ";
        }
    }
    const LayerSelection* const selection =
        GetCurrentWorkspace() != nullptr ? GetCurrentWorkspace()->CurrentSelection() : nullptr;
    // This part is shown with the pointer off the map, and even without a map, where the count of
    // selected objects is 0.
    line += Text("DEBUG_CLIPBOARD") + " " + std::to_string(viewTools_->HasClipboard() ? 1 : 0) + "  " +
            Text("DEBUG_SELECTED") + " " +
            std::to_string(selection != nullptr ? selection->CountSelected() : 0) + "  " +
            Text("DEBUG_WINDOWS") + " " + std::to_string(tk::GetToolkit().Windows().size());
    debugText_ = line;
    debugLabel_->SetText(debugText_);
    debugLabel_->SetVisible(true);
}

void EditorMainWindow::UpdateStatusMessage() {
    std::string message;
    // StartPickMode has checked the kind before it set the flag, so the index is within the table.
    // Outside pick mode the message is empty and its label is hidden.
    if (pickMode_) message = Text(kPickTexts[pickKind_]);
    statusMessage_ = message;
    if (messageLabel_->Text() != statusMessage_) messageLabel_->SetText(statusMessage_);
    messageLabel_->SetVisible(!statusMessage_.empty());
}

// Measures the application's own window, the one that ApplyPlacement moves, and not the toolkit's
// window inside it, which Layout keeps at 0, 0.
WindowPlacement EditorMainWindow::GetPlacement() const {
    platform::app::WindowRect rect;
    platform::app::GetWindowRectangle(platform::app::GetAppWindow(0), &rect);
    return WindowPlacement{rect, 1};
}

void EditorMainWindow::ApplyPlacement(const WindowPlacement& placement) {
    // The device window keeps the size it was made with; only its corner moves.
    platform::app::MoveWindowTo(platform::app::GetAppWindow(0), placement.rect.left, placement.rect.top);
}

}  // namespace tessera
