#pragma once
// The contents window (module window kind 5): a tab control whose first tab shows the map's facts
// and counts and whose nine others show one tree each (units, items, doodads and destructables,
// regions, cameras, triggers, trigger functions, variables, sounds). It answers the tab commands,
// a full refresh and five commands on the entry selected in the current tree. It keeps itself
// current through the main window's repeating timer, and does no work while hidden.

#include <array>
#include <cstdint>
#include <memory>

#include "editor/app/module_window.h"
#include "editor/app/window_placement.h"
#include "editor/contents/contents_panel.h"

namespace tessera {

namespace platform::toolkit {
class WidgetTabControl;
}

inline constexpr int kContentsTabCount = 10;
inline constexpr int kContentsTabControlId = 11;
inline constexpr int kContentsPlacementSlot = 5;
inline constexpr int kContentsWindowKind = 5;
// The commands of the window: a full refresh, the five entry commands and the ten tabs.
inline constexpr std::int32_t kCommandRefreshContents = 17;
inline constexpr std::int32_t kCommandLocateEntry = 262;
inline constexpr std::int32_t kCommandShowEntryInTab = 263;
inline constexpr std::int32_t kCommandEditEntry = 264;
inline constexpr std::int32_t kCommandDeleteEntry = 265;
inline constexpr std::int32_t kCommandRenameEntry = 266;
inline constexpr std::int32_t kCommandFirstContentsTab = 267;

// The control id of the panel of a tab.
constexpr int ContentsPanelControlId(const int tab) {
    return 12 + 50 * tab;
}

class ContentsWindow final : public ModuleWindow, private PlacedWindow {
  public:
    explicit ContentsWindow(InputDispatcher& dispatcher);
    ~ContentsWindow() override;

    int GetUndoSlot() const override;
    int GetWorkspaceMenuIndex() const override { return 4; }
    int GetWorkspaceMenuStart() const override { return 0; }
    CommandState GetCommandState(std::int32_t command) const override;
    void OnTimer() override;
    void OnMapContentsChanged() override { MarkChanged(); }

    void ShowTab(int index);
    int CurrentTab() const;
    void SelectEntry(std::int32_t kind, std::int32_t id);
    void ActivateCurrentTab();
    void MarkChanged();
    // Every panel refreshes while the window is shown; a hidden one only notes it is due.
    void RefreshPanels();
    void RefreshIfPending();
    bool RefreshPending() const { return refreshPending_; }
    ContentsPanel* Panel(int tab) const;
    // The current tab's panel; null when there is no current tab.
    ContentsPanel* CurrentPanel() const { return Panel(CurrentTab()); }
    platform::toolkit::WidgetTabControl& Tabs() const { return *tabs_; }
    bool IsConstructed() const { return constructed_; }
    // What the panels' commands reach: the main window (null in a window of its own) and the
    // dispatcher.
    EditorMainWindow* MainWindow() const { return Main(); }
    InputDispatcher& CommandDispatcher() const { return Dispatcher(); }

  protected:
    bool HandleModuleCommand(std::int32_t command, const InputRecord* record,
                             CompoundUndoAction& undo) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    void OnShown() override { RefreshIfPending(); }
    void Layout() override;
    int OnEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;

    platform::toolkit::WidgetTabControl* tabs_ = nullptr;
    std::array<std::unique_ptr<ContentsPanel>, kContentsTabCount> panels_;
    bool refreshPending_ = false;
    bool layoutSuppressed_ = true;
    bool constructed_ = false;
};

}  // namespace tessera
