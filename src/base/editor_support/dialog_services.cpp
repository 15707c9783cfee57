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
    if (DialogServicePort::Get().createPanel) {
        if (auto panel = DialogServicePort::Get().createPanel(style)) return panel;
    }
    return std::make_unique<HeadlessDialogPanel>(style);
}

void SetWaitCursor(const bool on) {
    State().waitCursor = on;
    if (DialogServicePort::Get().setWaitCursor) DialogServicePort::Get().setWaitCursor(on);
}

bool IsWaitCursorOn() {
    return State().waitCursor;
}

}  // namespace tessera
