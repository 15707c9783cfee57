/*
 * Builds a module window from a ModuleFrameSpec, whose copy also answers the later questions about
 * undo, menu and placement slots. Two flags guard the construction: layoutSuppressed_ holds back
 * early layouts and ready_ early events. The functions at the end supply three specs that differ
 * in texts, slots and show command but share the notes window's menus and toolbar.
 */
#include "editor/app/framed_module_window.h"

#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_menu_tables.h"
#include "editor/app/layout_profile.h"
#include "editor/document/editor_workspace.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace command_ids;

constexpr int kToolbarBand = 28;
constexpr int kLabelX = 40;
constexpr int kLabelY = 40;
constexpr int kLabelWidth = 200;
// The map menu of every framed window is its fourth.
constexpr int kFrameMapMenu = 3;

}  // namespace

FramedModuleWindow::FramedModuleWindow(InputDispatcher& dispatcher, const ModuleFrameSpec& spec)
    : ModuleWindow(dispatcher), spec_(spec) {
    Window().SetTitle(ResolveMenuText(spec_.titleKey));
    BuildMenus(spec_.menus, {});
    if (!spec_.toolbar.empty()) CreateToolbar(spec_.toolbar);
    if (spec_.textKey != nullptr)
        CreateLabel(Window(), kLabelX, kLabelY, kLabelWidth, ResolveMenuText(spec_.textKey).c_str(), 0);
    // Layout returns at once while suppressed, so the flag falls first. Restoring gets only the
    // slot number, so the window registers under that slot before it. ready_ comes last, so events
    // raised by these steps are dropped.
    layoutSuppressed_ = false;
    SetPlacementWindow(spec_.placementSlot, this);
    RestoreWindowPlacement(spec_.placementSlot);
    Layout();
    ready_ = true;
}

FramedModuleWindow::~FramedModuleWindow() {
    // Another window may have taken the slot since, and its registration must stay.
    if (GetPlacementWindow(spec_.placementSlot) == this) SetPlacementWindow(spec_.placementSlot, nullptr);
}

CommandState FramedModuleWindow::GetCommandState(const std::int32_t command) const {
    if (command == spec_.showCommand) return {true, true, true};
    return ModuleWindow::GetCommandState(command);
}

// Three marks between two ticks add one to refreshes_; a tick without a mark adds nothing.
void FramedModuleWindow::OnTimer() {
    if (!contentsChanged_) return;
    contentsChanged_ = false;
    ++refreshes_;
}

void FramedModuleWindow::Layout() {
    if (layoutSuppressed_ || Toolbar() == nullptr) return;
    LayoutToolbar();
}

int FramedModuleWindow::OnEvent(const tk::WidgetEvent& event) {
    if (!ready_) return 0;
    return ModuleWindow::OnEvent(event);
}

WindowPlacement FramedModuleWindow::GetPlacement() const {
    return ModuleWindowPlacement(Window(), kToolbarBand);
}

void FramedModuleWindow::ApplyPlacement(const WindowPlacement& placement) {
    ApplyModuleWindowPlacement(Window(), placement, kToolbarBand);
}

// The values fill the struct by position: undo slot 1, map menu index 3, placement slot 4. Swapped
// integers would still compile.
ModuleFrameSpec ObjectEditorFrameSpec() {
    return {"OBJECT_EDITOR_TITLE",
            "OBJECT_EDITOR_TEXT",
            NotesWindowMenuRows(),
            NotesWindowToolbarEntries(),
            1,
            kFrameMapMenu,
            4,
            kCommandShowObjectEditor};
}

ModuleFrameSpec SoundEditorFrameSpec() {
    return {"SOUND_EDITOR_TITLE",
            "SOUND_EDITOR_TEXT",
            NotesWindowMenuRows(),
            NotesWindowToolbarEntries(),
            4,
            kFrameMapMenu,
            3,
            kCommandShowSoundEditor};
}

ModuleFrameSpec ContentsFrameSpec() {
    return {"CONTENTS_WINDOW_TITLE",
            "CONTENTS_WINDOW_TEXT",
            NotesWindowMenuRows(),
            NotesWindowToolbarEntries(),
            kUndoSlotCount - 1,
            kFrameMapMenu,
            5,
            kCommandShowContents};
}

}  // namespace tessera
