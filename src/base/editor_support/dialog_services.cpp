/*
 * Passes panel creation and the wait cursor to the hooks installed in the port, and remembers the
 * cursor state itself so that it can be read back without a toolkit.
 */
#include "base/editor_support/dialog_services.h"

#include <utility>

namespace tessera {
namespace {

struct DialogServices {
    bool waitCursor = false;
};

DialogServices& State() {
    static DialogServices state;
    return state;
}

}  // namespace

void ResetDialogServiceHooks() {
    State() = DialogServices{};
    DialogServicePort::TakeBack();
}

std::unique_ptr<DialogPanelBase> CreateDialogPanel(const int style) {
    // A null panel from the hooks selects the headless one.
    if (auto panel = DialogServicePort::Get().CreatePanel(style)) return panel;
    return std::make_unique<HeadlessDialogPanel>(style);
}

void SetWaitCursor(const bool on) {
    State().waitCursor = on;
    DialogServicePort::Get().SetWaitCursor(on);
}

bool IsWaitCursorOn() {
    return State().waitCursor;
}

}  // namespace tessera
