#include "editor/app/module_window.h"

#include <algorithm>

#include "base/text_utilities.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/window_placement.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/undo_list.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace command_ids;

constexpr int kToolbarId = 10;
constexpr int kToolbarHeight = 24;

}  // namespace

ModuleWindow::ModuleWindow(InputDispatcher& dispatcher)
    : dispatcher_(dispatcher), window_(nullptr, tk::kWindowStyleResizable | tk::kWindowStyleDialog) {
    Attach(&dispatcher);
    window_.SetEventHandler([this](const tk::WidgetEvent& event) { return OnEvent(event); });
}

ModuleWindow::~ModuleWindow() {
    window_.SetEventHandler(nullptr);
    Attach(nullptr);
}

int ModuleWindow::HandleCommand(const std::int32_t command, void* const data,
                                std::unique_ptr<UndoAction>& undo) {
    if (!IsActive()) return 0;
    bool handled = false;
    auto action = std::make_unique<CompoundUndoAction>();
    if (command == kCommandModuleUndo || command == kCommandModuleRedo) {
        if (UndoList* const list = GetUndoList()) {
            if (command == kCommandModuleUndo) {
                list->Undo();
            } else {
                list->Redo();
            }
        }
        handled = true;
    } else {
        handled = HandleModuleCommand(command, AsInputRecord(data), *action);
    }
    if (handled) {
        if (GetUndoSlot() != kUndoSlotCount - 1) {
            PushUndo(std::move(action));
        } else {
            undo = std::move(action);
        }
    }
    UpdateMenuState();
    return handled ? 1 : 0;
}

void ModuleWindow::SetWorkspace(EditorWorkspace* const workspace) {
    if (workspace == workspace_) return;
    EditorWorkspace* const previous = workspace_;
    workspace_ = workspace;
    OnWorkspaceChanged(previous);
    menusDirty_ = true;
}

void ModuleWindow::Show(const bool shown) {
    window_.Show(shown);
    if (shown) OnShown();
}

void ModuleWindow::Hide() {
    OnHide();
    Show(false);
}

void ModuleWindow::Activate() {
    window_.Activate();
}

bool ModuleWindow::IsActive() const {
    return window_.IsShown() && tk::GetToolkit().ActiveWindow() == &window_;
}

bool ModuleWindow::IsShown() const {
    return window_.IsShown();
}

UndoList* ModuleWindow::GetUndoList() const {
    return workspace_ != nullptr ? workspace_->GetUndoList(GetUndoSlot()) : nullptr;
}

void ModuleWindow::PushUndo(std::unique_ptr<UndoAction> action) {
    if (action == nullptr) return;
    if (UndoList* const list = GetUndoList()) list->Push(std::move(action));
}

CommandState ModuleWindow::GetCommandState(const std::int32_t command) const {
    const UndoList* const list = GetUndoList();
    switch (command) {
        case kCommandTestMap:
            return {workspace_ != nullptr, false, true};
        case kCommandModuleUndo:
            return {list != nullptr && list->CanUndo(), false, true};
        case kCommandModuleRedo:
            return {list != nullptr && list->CanRedo(), false, true};
        case 0:
            return {false, false, true};
        default:
            return {true, false, false};
    }
}

bool ModuleWindow::GetCommandText(const std::int32_t command, std::string* const text) const {
    const UndoList* const list = GetUndoList();
    if (list == nullptr || (command != kCommandModuleUndo && command != kCommandModuleRedo)) return false;
    *text = command == kCommandModuleUndo ? list->GetUndoText() : list->GetRedoText();
    return true;
}

void ModuleWindow::UpdateMenuState() {
    const auto state = [this](const std::int32_t command) { return GetCommandState(command); };
    const auto text = [this](const std::int32_t command, std::string* label) {
        return GetCommandText(command, label);
    };
    if (window_.Menu() != nullptr) UpdateMenuItems(*window_.Menu(), state, text);
    if (toolbar_ != nullptr) UpdateToolbarButtons(*toolbar_, state, text);
}

void ModuleWindow::Update() {
    if (!menusDirty_) return;
    UpdateMenuState();
    menusDirty_ = false;
}

void ModuleWindow::FillWorkspaceMenu() {
    tk::WidgetMenu* const bar = window_.Menu();
    if (bar == nullptr || main_ == nullptr) return;
    const std::size_t index = static_cast<std::size_t>(GetWorkspaceMenuIndex());
    if (index >= bar->Items().size() || bar->Items()[index].submenu == nullptr) return;
    main_->FillWorkspaceMenu(*bar->Items()[index].submenu, GetWorkspaceMenuStart());
}

void ModuleWindow::Layout() {
    LayoutToolbar();
}

void ModuleWindow::LayoutToolbar() {
    if (toolbar_ == nullptr) return;
    toolbar_->SetPosition(0, 0);
    toolbar_->SetSize(window_.ClientWidth(), kToolbarHeight);
}

int ModuleWindow::OnEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kMenuEventId) {
        if (event.value >= kWorkspaceItemCommand && main_ != nullptr) {
            main_->SelectWorkspace(event.value - kWorkspaceItemCommand);
        } else if (event.value > 0) {
            dispatcher_.SendCommand(event.value);
        }
    } else if (event.controlId == tk::kWindowEventId) {
        if (event.kind == tk::kEventCloseBox) {
            Hide();
        } else if (event.kind == tk::kEventResized) {
            Layout();
        } else if (event.kind == tk::kEventWindowActivated) {
            menusDirty_ = true;
            // Coming back to a module window leaves the main window's pick.
            if (main_ != nullptr) main_->EndPickMode();
        }
    }
    UpdateMenuState();
    return 1;
}

void ModuleWindow::BuildMenus(const std::span<const MenuRow> rows, const std::span<const MenuRow> submenus) {
    window_.SetMenu(BuildMenuBar(dispatcher_, rows, submenus));
}

void ModuleWindow::CreateToolbar(const std::span<const ToolbarEntry> entries) {
    toolbar_ = window_.Create<tk::WidgetToolbar>(kToolbarId, 0u);
    BuildToolbar(*toolbar_, dispatcher_, entries);
    Layout();
}

WindowPlacement ModuleWindowPlacement(const platform::toolkit::WidgetWindow& w, const int toolbarBand) {
    return WindowPlacement{{w.X(), w.Y(), w.X() + w.ClientWidth(), w.Y() + w.ClientHeight() + toolbarBand},
                           w.IsShown() ? 1 : 0};
}

void ApplyModuleWindowPlacement(platform::toolkit::WidgetWindow& w, const WindowPlacement& placement,
                                const int toolbarBand) {
    w.SetPosition(placement.rect.left, placement.rect.top);
    w.Resize(placement.rect.Width(), placement.rect.Height() - toolbarBand, 1);
}

void LayoutTreeSplitterList(platform::toolkit::Control& tree, platform::toolkit::Control& splitter,
                            platform::toolkit::Control& list, const int top, const int treeWidth,
                            const int width, const int height) {
    constexpr int kSplitterWidth = 6;
    constexpr int kListGap = 10;
    tree.SetPosition(0, top);
    tree.SetSize(treeWidth, height);
    splitter.SetPosition(treeWidth, top);
    splitter.SetSize(kSplitterWidth, height);
    list.SetPosition(treeWidth + kListGap, top);
    list.SetSize(width - treeWidth - kListGap, height);
}

}  // namespace tessera
