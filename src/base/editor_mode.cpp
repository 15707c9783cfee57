/*
 * Keeps two process-wide ints, both starting at 0; the guard is reduced to 0 or 1, the mode flag
 * is stored as given.
 */
#include "base/editor_mode.h"

namespace tessera {
namespace {

int& EditorMode() {
    static int flag = 0;
    return flag;
}

int& WaterGuard() {
    static int flag = 0;
    return flag;
}

}  // namespace

int GetEditorWaterGuard() {
    return WaterGuard();
}

void SetEditorWaterGuard(const int value) {
    WaterGuard() = value != 0 ? 1 : 0;
}

int GetEditorModeFlag() {
    return EditorMode();
}

void SetEditorModeFlag(const int value) {
    EditorMode() = value;
}

}  // namespace tessera
