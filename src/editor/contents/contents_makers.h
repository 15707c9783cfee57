#pragma once
// What the editor's start installs from this folder: the contents window as module window kind 5,
// and the main window's bulk-edit dialogs (beside the settings dialogs they pass the other
// commands on to).

namespace tessera {

class ModuleWindowMakers;
class SettingsDialogs;

const ModuleWindowMakers& ContentsWindowMaker();
const SettingsDialogs& BulkEditDialogMakers();

}  // namespace tessera
