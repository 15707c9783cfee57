#pragma once
// The map editor's top-level object: the open maps (one workspace each) and the current one, the
// command dispatcher of the application's own commands, the menus, toolbar, title and status bar
// that follow the current map, the module windows made on demand, and the questions before unsaved
// maps are lost.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/app/input_dispatcher.h"
#include "editor/app/main_window_layout.h"
#include "editor/app/map_test_launcher.h"
#include "editor/app/menu_builder.h"
#include "editor/app/views/editor_minimap.h"
#include "editor/app/window_placement.h"
#include "platform/toolkit/widget_event.h"

namespace tessera {

namespace platform::toolkit {
class Control;
class WidgetCheckBox;
class WidgetMenu;
class WidgetPanel;
class WidgetPicture;
class WidgetScrollBar;
class WidgetSplitter;
class WidgetStatic;
class WidgetToolbar;
class WidgetWindow;
}  // namespace platform::toolkit

class EditorWorkspace;
class BrushState;
class ToolPaletteSet;
class DialogBase;
class EditorMinimap;
class PaletteTree;
class ObjectPreviewPanel;
class EditorWorldView;
class ModuleWindow;
class ObjectDataListener;
struct ObjectChangeList;
class StatusBar;
class ViewToolHandler;
struct MapCreationRecord;
struct Vector3;

inline constexpr int kModuleWindowKinds = 6;
// The recent files of the file menu carry these commands (past every editor command).
inline constexpr std::int32_t kRecentFileItemCommand = 1000;
// The main window's repeating timer: its code (first character in the low byte) and period.
inline constexpr std::uint32_t kRefreshTimerCode =
    'T' | ('q' << 8) | ('v' << 16) | (static_cast<std::uint32_t>('o') << 24);
inline constexpr std::uint32_t kRefreshTimerMs = 1000;
// The corner button's toggles counted within this time, and the count that plays a sound.
inline constexpr std::uint32_t kCornerCountWindowMs = 9999;
inline constexpr int kCornerCountForSound = 21;

// The dialogs of the editor's start: the agreement of the first start (false declines it, and
// the editor quits) and the splash, told whether this is the first start.
struct StartDialogs {
    std::function<bool()> firstStartAgreement;
    std::function<void(bool firstStart)> splash;
};

class EditorMainWindow final : public DispatcherClient, private PlacedWindow {
  public:
    EditorMainWindow();
    ~EditorMainWindow() override;

    InputDispatcher& Dispatcher() { return dispatcher_; }
    platform::toolkit::WidgetWindow& Window() { return *window_; }
    StatusBar& GetStatusBar() { return *statusBar_; }
    ViewToolHandler& GetViewToolHandler() { return *viewTools_; }
    platform::toolkit::WidgetToolbar& Toolbar() { return *toolbar_; }
    EditorWorldView& WorldView() { return *worldView_; }
    // The overview of the current map in the column's top pane.
    EditorMinimap& Minimap() { return *minimap_; }
    // Where the last layout put every part of the window (client pixels).
    const MainLayout& CurrentLayout() const { return layout_; }

    // --- maps ---
    EditorWorkspace* GetCurrentWorkspace() const;
    int WorkspaceCount() const { return static_cast<int>(workspaces_.size()); }
    int CurrentIndex() const { return current_; }
    EditorWorkspace* WorkspaceAt(int index) const;
    // With a path: the map read from it (a message and false when it cannot be read); without: a
    // new map of the record.
    bool OpenWorkspace(const char* path, const MapCreationRecord* record);
    // A map already open is switched to, or reloaded after the save question when modified.
    bool OpenMapFile(const char* path);
    bool OpenIfMapExtension(const char* path);
    void SelectWorkspace(int index);
    void CloseCurrentWorkspace();
    void CycleWorkspace(bool backward);
    // False when the user cancels; answer 0 saves first.
    bool AskSaveChanges(EditorWorkspace* workspace);
    // The answer holds until the next command, so one user action asks at most once.
    bool ConfirmClose(bool onlyCurrent);
    std::string GetWorkspaceDisplayName(const EditorWorkspace* workspace, std::size_t maximum) const;
    void UpdateTitle();
    const std::string& Title() const { return title_; }

    // Once the window is up: the start dialogs (preference 36 marks the first start done), then a
    // new map when preference 12 asks for one and no map is given. False when the editor must quit.
    bool Start(const StartDialogs& dialogs, bool mapGiven);

    // --- module windows: 1 object editor, 2 trigger editor, 3 the notes window, 4 sound editor,
    // 5 contents (kinds 1, 4 and 5 are their frames so far) ---
    ModuleWindow* GetModuleWindow(int kind, bool create);
    void ShowModuleWindow(int kind, bool activate);
    int GetActiveModuleWindow() const;
    void HideActiveModuleWindow();
    // Tells the contents window, when it exists, that the map's contents changed.
    void NotifyContentsChanged();
    // The object types changed, added or removed: every module window hears of them, then every
    // registered listener, the open scenario dialog and the current map's unit layer.
    void NotifyObjectDataChanged(const ObjectChangeList& changes);
    // A listener hears every change until removed (it must be removed before it goes).
    void AddObjectDataListener(ObjectDataListener& listener);
    void RemoveObjectDataListener(ObjectDataListener& listener);
    // The repeating timer's tick: every module window's periodic work.
    void OnRefreshTimer(std::uint32_t code);

    // --- pick mode: a placed object of a kind (0, 1 units, 2 doodads, 3 regions, 4 cameras) is
    // chosen in the world view for the trigger editor ---
    void StartPickMode(int kind);
    // Back to the trigger editor; nothing when pick mode is off.
    void EndPickMode();
    bool IsPickMode() const { return pickMode_; }
    int PickKind() const { return pickKind_; }

    // --- the corner button between the scroll bars ---
    void SetCornerToggle(bool on);
    bool CornerToggle() const { return cornerToggle_; }
    int CornerToggleCount() const { return cornerCount_; }

    // The line of command 5 and the message over the world view (empty when none).
    bool IsDebugLineOn() const { return debugLine_; }
    const std::string& DebugLine() const { return debugText_; }
    const std::string& StatusMessage() const { return statusMessage_; }

    // --- commands ---
    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;
    void CommandHandled(std::int32_t command) override;
    CommandState GetCommandState(std::int32_t command) const;
    bool GetCommandText(std::int32_t command, std::string* text) const;
    static bool NeedsWorkspace(std::int32_t command);
    bool CanToggleLayer(std::int32_t editMode) const;
    void SetEditMode(std::int32_t mode);
    void SaveWorkspace(EditorWorkspace* workspace, std::int32_t command);
    void AskFileName(std::int32_t command, bool save);
    void OnFileChosen(const char* path);

    // --- menus ---
    void UpdateMenuState();
    void RebuildRecentFiles();
    void RebuildModeMenu();
    void RefreshWorkspaceMenus();
    // The open maps from the item on, the current one checked.
    void FillWorkspaceMenu(platform::toolkit::WidgetMenu& menu, int first) const;
    platform::toolkit::WidgetMenu& TopMenu(int index) const;

    // Once a frame.
    void Update(float elapsedSeconds);
    // The main window covers the application's window (width by height pixels): its client area
    // is shared among the toolbar, the left column, the world view and its bars, the status bar.
    void Layout(int width, int height);
    // Splitter 14 dropped at a position: the column width (preference 19) within 100..300.
    void MoveColumnSplitter(int position);
    // The pointer in window pixels, and whether it is over the window at all (edge scrolling).
    void SetPointerInside(bool inside) { pointerInside_ = inside; }
    // The quit request of the application framework: 1 allows quitting.
    static int OnQuitRequest(void* context);
    // The handler of the main window's menus and controls.
    int OnEvent(const platform::toolkit::WidgetEvent& event);

    // --- the one modeless settings dialog (31 the preferences, 105 to 110 the scenario dialog) ---
    // Nothing while one is open, or without a map for a command that needs one.
    void OpenModelessDialog(std::int32_t command);
    // Ends the open dialog as cancelled (what it edits goes away).
    void EndModelessDialog();
    DialogBase* ModelessDialog() const { return modeless_; }
    std::int32_t ModelessCommand() const { return modelessCommand_; }

    // --- preferences ---
    // Every preference the window follows (only those marked changed, when asked) takes effect:
    // the undo lists' limit, the autosave interval, the menus; the marks are cleared after.
    void ApplyPreferences(bool onlyChanged);
    // The parts and module windows shown when the editor last closed come back.
    void RestoreVisibleWindows();
    // What is shown and where every window stands, kept for the next run.
    void SaveWindowLayout();
    bool IsToolbarShown() const { return toolbarShown_; }
    bool AreLightsOn() const { return lightsOn_; }
    bool IsMinimapShown() const { return minimapShown_; }

    // --- tool palettes (they open in the column below the minimap) ---
    ToolPaletteSet* Palettes() const { return palettes_.get(); }
    PaletteTree& Tree() const { return *paletteTree_; }
    ObjectPreviewPanel& Preview() const { return *preview_; }
    BrushState& Brush() const { return *brush_; }
    // The palettes are made (from the stored layout) once the window is laid out over the
    // application's window and its column has its place, or at once when asked.
    void EnsurePalettes(bool evenWithoutColumn = false);
    // The current palette's choice becomes the world view's tool.
    void ApplyPaletteChoice();
    // 201 to 205 open a palette on a page, 206 shows or hides them; the edit-mode commands bring
    // the mode's page forward.
    void OnPaletteCommand(std::int32_t command);
    // The column below the minimap: the palettes' home above, the palette tree (when shown) in
    // the lower part.
    void PlacePaletteTree();
    PixelRect PalettesHome() const;

  private:
    void BindWorkspace(EditorWorkspace* workspace);
    // The minimap's check boxes to the document and the preferences.
    void ApplyMinimapOptions();
    void LayOutClientArea();
    // The scroll bars follow the camera's target over the map; moving one moves the target.
    void SyncScrollBars();
    void ScrollTo(int horizontal, int vertical);
    void UnbindWorkspace(EditorWorkspace* workspace);
    void ShowMessage(const char* key, const std::string& detail) const;
    // Command 32: the current map tested in the game; each failed step shows its own message.
    void TestMap(EditorWorkspace& workspace);
    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;
    void UpdateDebugLine(const Vector3* pointerGround);
    void UpdateStatusMessage();
    // The modeless dialog's close: OK applies it as one undo step; 1 lets it close.
    int OnModelessDialogClosed(int accepted);

    InputDispatcher dispatcher_;
    std::unique_ptr<platform::toolkit::WidgetWindow> window_;
    std::unique_ptr<ViewToolHandler> viewTools_;
    std::unique_ptr<StatusBar> statusBar_;
    platform::toolkit::WidgetToolbar* toolbar_ = nullptr;
    std::unique_ptr<EditorWorldView> worldView_;
    std::unique_ptr<EditorMinimap> minimap_;
    MinimapChangeWatch minimapWatch_;
    platform::toolkit::WidgetPicture* minimapPicture_ = nullptr;
    // Under the minimap: its markers, and the playable area alone.
    platform::toolkit::WidgetCheckBox* minimapMarkers_ = nullptr;
    platform::toolkit::WidgetCheckBox* minimapPlayableOnly_ = nullptr;
    // The brush size and shape that the world view's tool paints with.
    std::unique_ptr<BrushState> brush_;
    std::unique_ptr<ToolPaletteSet> palettes_;
    // Under the palettes' home in the column: every choice of the palettes as one tree.
    std::unique_ptr<PaletteTree> paletteTree_;
    // The column's object preview pane, under the minimap.
    std::unique_ptr<ObjectPreviewPanel> preview_;
    // The map's custom types for the palettes before the object editor attaches its own.
    MainLayout layout_;
    // The left column's backdrop, its splitters and the world view's bars and corner button.
    platform::toolkit::WidgetPanel* column_ = nullptr;
    platform::toolkit::WidgetSplitter* columnSplitter_ = nullptr;
    platform::toolkit::WidgetSplitter* minimapSplitter_ = nullptr;
    platform::toolkit::WidgetSplitter* previewSplitter_ = nullptr;
    platform::toolkit::WidgetScrollBar* horizontalBar_ = nullptr;
    platform::toolkit::WidgetScrollBar* verticalBar_ = nullptr;
    platform::toolkit::Control* cornerButton_ = nullptr;
    // Over the world view's top: the debug line, and the message (pick mode).
    platform::toolkit::WidgetStatic* debugLabel_ = nullptr;
    platform::toolkit::WidgetStatic* messageLabel_ = nullptr;
    int refreshTimer_ = 0;
    bool pickMode_ = false;
    int pickKind_ = 0;
    bool cornerToggle_ = false;
    int cornerCount_ = 0;
    std::uint32_t cornerFirstMs_ = 0;
    // Command 1 plays a named sound and a streamed file in turn.
    int confirmSounds_ = 0;
    std::string debugText_;
    std::string statusMessage_;
    bool pointerInside_ = false;
    struct OpenMap {
        std::unique_ptr<EditorWorkspace> workspace;
        // A new map's number in its name ("Untitled 2"); 0 for a map read from a file.
        int untitledNumber = 0;
    };
    std::vector<OpenMap> workspaces_;
    int current_ = -1;
    std::array<std::unique_ptr<ModuleWindow>, kModuleWindowKinds> modules_;
    bool menusDirty_ = true;
    std::int32_t pendingCommand_ = -1;
    EditorWorkspace* pendingWorkspace_ = nullptr;
    std::string title_;
    int nextUntitled_ = 1;
    std::optional<bool> closeAnswer_;
    MapTestLauncher mapTest_;
    bool debugLine_ = false;
    bool toolbarShown_ = true;
    bool minimapShown_ = true;
    bool previewShown_ = true;
    bool paletteTreeShown_ = true;
    bool palettesShown_ = true;
    // Command 140: the scene lit by the map's lighting models.
    bool lightsOn_ = true;
    float autosaveSeconds_ = 0.0f;
    float sinceAutosave_ = 0.0f;
    // The dialog owns itself; the window forgets it when it closes.
    std::vector<ObjectDataListener*> objectDataListeners_;
    DialogBase* modeless_ = nullptr;
    std::int32_t modelessCommand_ = -1;
};

}  // namespace tessera
