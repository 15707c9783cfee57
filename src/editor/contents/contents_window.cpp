/*
 * Hosts ten panels under one tab control and passes them commands, events, size and workspace
 * changes. The tab control's value is the one record of which panel is current; code that sets it
 * calls ActivateCurrentTab afterwards to show that panel and hide the others. Entry commands and
 * selection go to the current panel, while change marks, refreshes and layout go to every panel.
 * Two flags guard construction: layout waits until the controls exist, and events are ignored
 * until the constructor is done.
 */
#include "editor/contents/contents_window.h"

#include "editor/app/editor_command_ids.h"
#include "editor/app/menu_builder.h"
#include "editor/contents/contents_summary_panel.h"
#include "editor/contents/contents_tables.h"
#include "editor/contents/contents_tree_panel.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/undo_list.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kMinimumSize = 300;
constexpr int kToolbarBand = 28;
// The tab control's place and the panels' margins inside it.
constexpr int kTabsX = 5;
constexpr int kTabsY = 33;
constexpr int kPanelTop = 63;
constexpr int kPanelMargin = 15;

}  // namespace

ContentsWindow::ContentsWindow(InputDispatcher& dispatcher) : ModuleWindow(dispatcher) {
    Window().SetMinimumSize(kMinimumSize, kMinimumSize);
    Window().SetTitle(ResolveMenuText(kContentsTitleKey));
    BuildMenus(ContentsMenuRows(), {});
    CreateToolbar(ContentsToolbarEntries());
    tabs_ = Window().Create<tk::WidgetTabControl>(kContentsTabControlId, 0u);
    for (int tab = 0; tab < kContentsTabCount; ++tab) {
        tabs_->AddItem(ResolveMenuText(ContentsTabKey(tab)));
        if (tab == 0) {
            panels_[0] = std::make_unique<ContentsSummaryPanel>(this, Window(), ContentsPanelControlId(0));
        } else {
            // Tab 0 is the summary, so listings are numbered one lower than their tabs: tab 1
            // shows listing 0 and tab 9 listing 8. Control ids are 50 apart, giving tab 3 the id
            // 162.
            panels_[static_cast<std::size_t>(tab)] =
                std::make_unique<ContentsTreePanel>(this, Window(), ContentsPanelControlId(tab), tab - 1);
        }
    }
    tabs_->SetValue(0);
    // Layout uses tabs_ without a null check, so it stays suppressed until the tab control and
    // panels have been created.
    layoutSuppressed_ = false;
    SetPlacementWindow(kContentsPlacementSlot, this);
    RestoreWindowPlacement(kContentsPlacementSlot);
    Layout();
    // Called directly because OnEvent drops events until constructed_ is set, so a change event
    // from SetValue would not activate the first panel.
    ActivateCurrentTab();
    constructed_ = true;
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: the contents window is up");
}

ContentsWindow::~ContentsWindow() {
    // From here OnEvent returns at once, so events raised while the panels go away do not reach
    // them.
    constructed_ = false;
    // The slot is cleared only while it still names this window, so another window registered
    // there keeps its place.
    if (GetPlacementWindow(kContentsPlacementSlot) == this)
        SetPlacementWindow(kContentsPlacementSlot, nullptr);
    // Released while the window still exists, because a tree panel's destructor asks its parent
    // window to destroy the tree.
    for (auto& panel : panels_) panel.reset();
}

int ContentsWindow::GetUndoSlot() const {
    // The window's edits are the map's: the dispatcher files them with the command.
    return kUndoSlotCount - 1;
}

// Any tab outside 0 to 9 gives null, including the -1 CurrentTab returns without a tab control, so
// callers need just the null check.
ContentsPanel* ContentsWindow::Panel(const int tab) const {
    if (tab < 0 || tab >= kContentsTabCount) return nullptr;
    return panels_[static_cast<std::size_t>(tab)].get();
}

int ContentsWindow::CurrentTab() const {
    return tabs_ != nullptr ? tabs_->GetValue() : -1;
}

void ContentsWindow::ShowTab(const int index) {
    // Choosing the tab already shown does nothing, so its panel is not activated again.
    if (tabs_ == nullptr || CurrentTab() == index) return;
    tabs_->SetValue(index);
    ActivateCurrentTab();
}

void ContentsWindow::SelectEntry(const std::int32_t kind, const std::int32_t id) {
    if (ContentsPanel* const panel = CurrentPanel()) panel->SelectEntry(kind, id);
    tabs_->Redraw();
}

// Reads the tab from the control, so the value must be set beforehand. If it names no panel, every
// panel is made inactive.
void ContentsWindow::ActivateCurrentTab() {
    const int current = CurrentTab();
    if (constructed_)
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "editor: the contents window shows tab %d", current);
    if (ContentsPanel* const panel = Panel(current)) panel->SetActive(true);
    for (int tab = 0; tab < kContentsTabCount; ++tab)
        if (tab != current && Panel(tab) != nullptr) Panel(tab)->SetActive(false);
    tabs_->Redraw();
}

void ContentsWindow::MarkChanged() {
    for (auto& panel : panels_)
        if (panel != nullptr) panel->MarkChanged();
}

void ContentsWindow::RefreshPanels() {
    if (!Window().IsShown()) {
        // The flag stays set until a refresh really runs, which OnShown triggers through
        // RefreshIfPending.
        refreshPending_ = true;
        return;
    }
    for (auto& panel : panels_)
        if (panel != nullptr) panel->Refresh();
    refreshPending_ = false;
}

void ContentsWindow::RefreshIfPending() {
    if (refreshPending_) RefreshPanels();
}

void ContentsWindow::OnTimer() {
    Update();
    RefreshPanels();
}

CommandState ContentsWindow::GetCommandState(const std::int32_t command) const {
    if (command == kCommandRefreshContents) return {true, false, true};
    if (command == command_ids::kCommandShowContents) return {true, true, true};
    // A range test, so the five entry command ids must stay consecutive from locate to rename.
    // Without a current panel they are disabled.
    if (command >= kCommandLocateEntry && command <= kCommandRenameEntry) {
        const ContentsPanel* const panel = CurrentPanel();
        return {panel != nullptr && panel->IsCommandEnabled(command), false, true};
    }
    // Tab commands follow the tab order from 267, so 270 stands for tab 3, and the one for the
    // current tab is marked.
    if (command >= kCommandFirstContentsTab && command < kCommandFirstContentsTab + kContentsTabCount)
        return {true, command - kCommandFirstContentsTab == CurrentTab(), true};
    return ModuleWindow::GetCommandState(command);
}

bool ContentsWindow::HandleModuleCommand(const std::int32_t command, const InputRecord* /*record*/,
                                         CompoundUndoAction& undo) {
    if (command == kCommandRefreshContents) {
        // Unlike the timer's refresh this calls Rebuild on each panel, hidden ones included,
        // whether or not a change was marked.
        for (auto& panel : panels_)
            if (panel != nullptr) panel->Rebuild();
        return true;
    }
    if (command >= kCommandLocateEntry && command <= kCommandRenameEntry) {
        // The undo action is passed on so that the panel can add its edit to the running command.
        // The command counts as handled even when there is no panel to run it.
        if (ContentsPanel* const panel = CurrentPanel()) panel->RunCommand(command, &undo);
        return true;
    }
    if (command >= kCommandFirstContentsTab && command < kCommandFirstContentsTab + kContentsTabCount) {
        tabs_->SetValue(command - kCommandFirstContentsTab);
        ActivateCurrentTab();
        return true;
    }
    return false;
}

void ContentsWindow::OnWorkspaceChanged(EditorWorkspace* /*previous*/) {
    for (auto& panel : panels_)
        if (panel != nullptr) panel->SetWorkspace(Workspace());
}

void ContentsWindow::Layout() {
    if (layoutSuppressed_) return;
    const int width = Window().ClientWidth();
    const int height = Window().ClientHeight();
    tabs_->SetPosition(kTabsX, kTabsY);
    tabs_->SetSize(width - 2 * kTabsX, height - kTabsY - kTabsX);
    // The order is top, left, bottom, right. A client area of 400 by 500 puts the tab control at
    // 5, 33 with size 390 by 462 and gives the panels 63, 15, 485, 385, which leaves 10 pixels
    // inside the control at the right and bottom.
    const PanelArea area{kPanelTop, kPanelMargin, height - kPanelMargin, width - kPanelMargin};
    for (auto& panel : panels_)
        if (panel != nullptr) panel->SetArea(area);
    LayoutToolbar();
}

int ContentsWindow::OnEvent(const tk::WidgetEvent& event) {
    if (!constructed_) return 0;
    // The tab switch comes first, so the panel that then receives the event is the new one. The
    // panel sees events of other controls too and must check the control id itself.
    if (event.controlId == kContentsTabControlId && event.kind == tk::kEventChanged) ActivateCurrentTab();
    if (ContentsPanel* const panel = CurrentPanel()) panel->HandleEvent(event);
    return ModuleWindow::OnEvent(event);
}

WindowPlacement ContentsWindow::GetPlacement() const {
    // Reading and applying a placement must use the same toolbar band, or a saved placement would
    // not come back as it was.
    return ModuleWindowPlacement(Window(), kToolbarBand);
}

void ContentsWindow::ApplyPlacement(const WindowPlacement& placement) {
    ApplyModuleWindowPlacement(Window(), placement, kToolbarBand);
}

}  // namespace tessera
