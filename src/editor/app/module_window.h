#pragma once
// The base of the editor's large tools that live in a window of their own: a command client of
// the editor's dispatcher while its window is the active one, with menus and a toolbar built from
// tables, the current map, and an undo list of its own (one of the workspace's slots).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "editor/app/input_dispatcher.h"
#include "editor/app/menu_builder.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/widget_event.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace platform::toolkit {
class WidgetToolbar;
}

class EditorMainWindow;
class EditorWorkspace;
struct ObjectChangeList;
class UndoList;

class ModuleWindow : public DispatcherClient {
  public:
    explicit ModuleWindow(InputDispatcher& dispatcher);
    ~ModuleWindow() override;

    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;

    void SetMainWindow(EditorMainWindow* main) { main_ = main; }
    void SetWorkspace(EditorWorkspace* workspace);
    EditorWorkspace* Workspace() const { return workspace_; }
    platform::toolkit::WidgetWindow& Window() { return window_; }
    const platform::toolkit::WidgetWindow& Window() const { return window_; }

    void Show(bool shown);
    void Hide();
    void Activate();
    bool IsActive() const;
    bool IsShown() const;
    UndoList* GetUndoList() const;
    void PushUndo(std::unique_ptr<UndoAction> action);
    void UpdateMenuState();
    // Once a frame: the menu state when it is due.
    void Update();
    void MarkMenusDirty() { menusDirty_ = true; }
    // The main window's refresh timer.
    virtual void OnTimer() {}
    // Object types were changed, added or removed (EditorMainWindow::NotifyObjectDataChanged).
    virtual void OnObjectDataChanged(const ObjectChangeList& /*changes*/) {}
    // The current map's contents may have changed (the contents window listens).
    virtual void OnMapContentsChanged() {}
    // A click in the map ended while the main window's pick mode waits: true when this window
    // took the picked object (after ending the pick with endPick).
    virtual bool TakeMapPick(const std::function<void()>& /*endPick*/) { return false; }

    virtual int GetUndoSlot() const = 0;
    virtual int GetWorkspaceMenuIndex() const = 0;
    virtual int GetWorkspaceMenuStart() const = 0;
    // The state of a command of its menus; unknown commands are the derived window's to answer.
    virtual CommandState GetCommandState(std::int32_t command) const;
    virtual bool GetCommandText(std::int32_t command, std::string* text) const;
    // The map list of its map menu.
    void FillWorkspaceMenu();

  protected:
    virtual bool HandleModuleCommand(std::int32_t command, const InputRecord* record,
                                     CompoundUndoAction& undo) = 0;
    virtual void OnWorkspaceChanged(EditorWorkspace* /*previous*/) {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void Layout();
    virtual int OnEvent(const platform::toolkit::WidgetEvent& event);

    void BuildMenus(std::span<const MenuRow> rows, std::span<const MenuRow> submenus);
    void CreateToolbar(std::span<const ToolbarEntry> entries);
    void LayoutToolbar();
    EditorMainWindow* Main() const { return main_; }
    InputDispatcher& Dispatcher() const { return dispatcher_; }
    platform::toolkit::WidgetToolbar* Toolbar() const { return toolbar_; }

  private:
    InputDispatcher& dispatcher_;
    platform::toolkit::WidgetWindow window_;
    EditorMainWindow* main_ = nullptr;
    EditorWorkspace* workspace_ = nullptr;
    platform::toolkit::WidgetToolbar* toolbar_ = nullptr;
    bool menusDirty_ = false;
};

// The placement of a module window with its toolbar band above the client area, and its use.
struct WindowPlacement;
WindowPlacement ModuleWindowPlacement(const platform::toolkit::WidgetWindow& window, int toolbarBand);
void ApplyModuleWindowPlacement(platform::toolkit::WidgetWindow& window, const WindowPlacement& placement,
                                int toolbarBand);

// A module window's tree on the left, the splitter at its right edge and the list after a gap,
// each from the top band down over the given height.
void LayoutTreeSplitterList(platform::toolkit::Control& tree, platform::toolkit::Control& splitter,
                            platform::toolkit::Control& list, int top, int treeWidth, int width, int height);

// The map list items of the map menus carry these commands (past every editor command).
inline constexpr std::int32_t kWorkspaceItemCommand = 2000;
inline constexpr std::int32_t kMaxListedWorkspaces = 64;

}  // namespace tessera
