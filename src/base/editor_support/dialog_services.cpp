#include "base/editor_support/dialog_services.h"

#include <utility>

namespace tessera {
namespace {

struct DialogServices {
    DialogServiceHooks hooks;
    bool waitCursor = false;
};

DialogServices& State() {
    static DialogServices state;
    return state;
}

}  // namespace

void SetDialogServiceHooks(DialogServiceHooks hooks) {
    State().hooks = std::move(hooks);
}

void ResetDialogServiceHooks() {
    State() = DialogServices{};
}

std::unique_ptr<DialogPanelBase> CreateDialogPanel(const int style) {
    if (State().hooks.createPanel) {
        if (auto panel = State().hooks.createPanel(style)) return panel;
    }
    return std::make_unique<HeadlessDialogPanel>(style);
}

void SetWaitCursor(const bool on) {
    State().waitCursor = on;
    if (State().hooks.setWaitCursor) State().hooks.setWaitCursor(on);
}

bool IsWaitCursorOn() {
    return State().waitCursor;
}

}  // namespace tessera
