#pragma once
// The port through which the main window makes its modeless settings dialogs (the preferences of
// command 31, the scenario dialog of commands 105 to 110, the new map dialog of command 26): they live in the
// dialogs' layer above it. Without an installed maker those commands open nothing.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class CompoundUndoAction;
class DialogBase;
class EditorWorkspace;
struct MapCreationRecord;
struct ObjectChangeList;

class SettingsDialogs {
  public:
    virtual ~SettingsDialogs() = default;
    // A new dialog of the command, loaded from the workspace (null for a command that needs none),
    // owning itself until it closes; null when the command opens no such dialog.
    virtual DialogBase* Open(std::int32_t /*command*/, EditorWorkspace* /*workspace*/) const {
        return nullptr;
    }
    // The dialog the command opened closed with OK: its edits go into the workspace, recorded in undo.
    virtual void Apply(DialogBase& /*dialog*/, std::int32_t /*command*/, EditorWorkspace* /*workspace*/,
                       CompoundUndoAction& /*undo*/) const {}
    // The new map dialog closed with OK: false when it holds no usable size, and no map is made.
    virtual bool GetNewMapRecord(DialogBase& /*dialog*/, MapCreationRecord& /*out*/) const { return false; }
    // Object types changed while the dialog the command opened is open.
    virtual void ObjectDataChanged(DialogBase& /*dialog*/, std::int32_t /*command*/,
                                   const ObjectChangeList& /*changes*/) const {}
};
using SettingsDialogPort = Port<const SettingsDialogs>;

}  // namespace tessera
