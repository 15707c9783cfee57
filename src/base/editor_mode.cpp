#include "base/editor_mode.h"

namespace tessera {
namespace {

int& EditorMode() {
    static int flag = 0;
    return flag;
}

}  // namespace

int GetEditorModeFlag() {
    return EditorMode();
}

void SetEditorModeFlag(const int value) {
    EditorMode() = value;
}

}  // namespace tessera
