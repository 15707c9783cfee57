#include "editor/app/module_window_kind3.h"

#include "editor/app/editor_menu_tables.h"
#include "editor/app/layout_profile.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kToolbarBand = 28;
constexpr int kLabelX = 40;
constexpr int kLabelY = 40;
constexpr int kLabelWidth = 200;

}  // namespace

ModuleWindowKind3::ModuleWindowKind3(InputDispatcher& dispatcher) : ModuleWindow(dispatcher) {
    Window().SetTitle(ResolveMenuText("NOTES_WINDOW_TITLE"));
    BuildMenus(NotesWindowMenuRows(), {});
    CreateToolbar(NotesWindowToolbarEntries());
    CreateLabel(Window(), kLabelX, kLabelY, kLabelWidth, ResolveMenuText("NOTES_WINDOW_TEXT").c_str(), 0);
    layoutSuppressed_ = false;
    SetPlacementWindow(kKind3PlacementSlot, this);
    RestoreWindowPlacement(kKind3PlacementSlot);
    Layout();
    ready_ = true;
}

ModuleWindowKind3::~ModuleWindowKind3() {
    if (GetPlacementWindow(kKind3PlacementSlot) == this) SetPlacementWindow(kKind3PlacementSlot, nullptr);
}

CommandState ModuleWindowKind3::GetCommandState(const std::int32_t command) const {
    if (command == command_ids::kCommandShowKind3Window) return {true, true, true};
    return ModuleWindow::GetCommandState(command);
}

void ModuleWindowKind3::Layout() {
    if (layoutSuppressed_ || Toolbar() == nullptr) return;
    LayoutToolbar();
}

int ModuleWindowKind3::OnEvent(const tk::WidgetEvent& event) {
    if (!ready_) return 0;
    return ModuleWindow::OnEvent(event);
}

WindowPlacement ModuleWindowKind3::GetPlacement() const {
    return ModuleWindowPlacement(Window(), kToolbarBand);
}

void ModuleWindowKind3::ApplyPlacement(const WindowPlacement& placement) {
    ApplyModuleWindowPlacement(Window(), placement, kToolbarBand);
}

}  // namespace tessera
