#pragma once
// The maker the editor's start installs into ModuleWindowMakerPort: module window kind 1 becomes
// the object editor.

namespace tessera {

class ModuleWindowMakers;

const ModuleWindowMakers& ObjectEditorWindows();

}  // namespace tessera
