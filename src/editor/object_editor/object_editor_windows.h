#pragma once
// The maker the editor's start installs into ObjectEditorMakerPort: module window kind 1 becomes
// the object editor.

#include "editor/app/object_editor_maker.h"

namespace tessera {

const ObjectEditorMaker& ObjectEditorWindows();

}  // namespace tessera
