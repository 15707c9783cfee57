// The main window's one modeless dialog: made through the settings dialogs' port, applied by the
// command that opened it when it closes with OK, as one undo step of the world view.
#include <memory>

#include "editor/app/dialog_base.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/palettes/palette_tree.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/views/object_preview_panel.h"
#include "editor/document/map_document.h"
#include "editor/document/undo_list.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/widget_window.h"
#include "world/undo_action.h"

namespace tessera {

void EditorMainWindow::OpenModelessDialog(const std::int32_t command) {
    EditorWorkspace* const workspace = GetCurrentWorkspace();
    if ((workspace == nullptr && NeedsWorkspace(command)) || modeless_ != nullptr) return;
    DialogBase* const dialog = SettingsDialogPort::Get().Open(command, workspace);
    if (dialog == nullptr) {
        // Without the dialogs' layer a new map takes the default settings.
        if (command == command_ids::kCommandNewMap) OpenWorkspace(nullptr, nullptr);
        return;
    }
    modeless_ = dialog;
    modelessCommand_ = command;
    dialog->SetCloseCallback([this](const int accepted) { return OnModelessDialogClosed(accepted); });
    dialog->SetActivateCallback([] { return 0; });
    dialog->Window().Activate();
    dialog->Window().Show(true);
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: opened the dialog of command %d",
                                static_cast<int>(command));
}

void EditorMainWindow::EndModelessDialog() {
    DialogBase* const dialog = modeless_;
    if (dialog == nullptr) return;
    dialog->EndDialog();
    modeless_ = nullptr;
    modelessCommand_ = -1;
}

int EditorMainWindow::OnModelessDialogClosed(const int accepted) {
    DialogBase* const dialog = modeless_;
    const std::int32_t command = modelessCommand_;
    modeless_ = nullptr;
    modelessCommand_ = -1;
    if (accepted == 0 || dialog == nullptr) return 1;
    if (command == command_ids::kCommandPreferences) {
        ApplyPreferences(true);
    } else if (command == command_ids::kCommandNewMap) {
        MapCreationRecord record;
        if (SettingsDialogPort::Get().GetNewMapRecord(*dialog, record)) OpenWorkspace(nullptr, &record);
    } else {
        auto undo = std::make_unique<CompoundUndoAction>();
        SettingsDialogPort::Get().Apply(*dialog, command, GetCurrentWorkspace(), *undo);
        // An apply that changed nothing is dropped by the list.
        if (UndoList* const list = dispatcher_.GetUndoList()) list->Push(std::move(undo));
        // The unit page lists the owners and the types the dialog may have changed; another
        // tileset changes every page's tiles, cliffs and doodads, and the tree's.
        const bool tileset = command == command_ids::kCommandTileset;
        if (palettes_ != nullptr) palettes_->RebindPanels(tileset ? -1 : kUnitPalettePage);
        if (tileset) paletteTree_->RebuildAll();
        // Another tileset or cliff type changes the art of the types that wear the map's (the
        // editor flag marks them): the preview shows such a type afresh.
        if (tileset || command == command_ids::kCommandReplaceCliff) preview_->ReloadObject();
    }
    menusDirty_ = true;
    UpdateTitle();
    NotifyContentsChanged();
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: applied the dialog of command %d", static_cast<int>(command));
    return 1;
}

}  // namespace tessera
