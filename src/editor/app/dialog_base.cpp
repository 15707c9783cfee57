/*
 * Wraps one toolkit window and turns its events into a decision to close. Construct installs the
 * handler, which leads to OnControlEvent; there the event's id is matched against okId_ and
 * cancelId_, the subclass answers, the close callback answers, and the object deletes itself.
 * Nothing may touch the dialog after that, so results are kept in locals. RunModalDialog drives
 * the same path through a loop adapter that forgets its dialog pointer as soon as the dialog
 * reports its close.
 */
#include "editor/app/dialog_base.h"

#include "base/editor_support/desktop_windows.h"
#include "base/editor_support/dialog_services.h"
#include "editor/app/editor_layout_names.h"
#include "editor/app/layout_profile.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {

using platform::toolkit::WidgetButton;
using platform::toolkit::WidgetEvent;
using platform::toolkit::WidgetWindow;

DialogBase::DialogBase(const Owner owner, const std::uint32_t style) {
    Construct(owner == Owner::kMainWindow ? platform::toolkit::GetToolkit().MainWindow() : nullptr, style);
}

DialogBase::DialogBase(WidgetWindow& owner, const std::uint32_t style) {
    Construct(&owner, style);
}

void DialogBase::Construct(WidgetWindow* const owner, const std::uint32_t style) {
    window_ = std::make_unique<WidgetWindow>(owner, style);
    // The handler captures this; the window belongs to the dialog and is destroyed in its
    // destructor.
    window_->SetEventHandler([this](const WidgetEvent& event) { return OnControlEvent(event); });
    window_->SetIcon(editor_layout::kEditorIconName);
}

DialogBase::~DialogBase() {
    ok_ = cancel_ = nullptr;
    // Reset by hand, not left to member destruction, so that the window is already gone when the
    // aux callback runs.
    window_.reset();
    if (aux_) {
        const AuxCallback aux = std::move(aux_);
        aux();
    }
}

void DialogBase::CreateButtons(const bool withCancel) {
    // A second call replaces the buttons: each old one is destroyed before its pointer is
    // overwritten.
    if (ok_ != nullptr) window_->DestroyChild(ok_);
    ok_ = window_->Create<WidgetButton>(kOkButtonId, kDialogButtonStyle);
    SetOkButtonId(ok_);
    ok_->SetDefault();
    if (cancel_ != nullptr) {
        window_->DestroyChild(cancel_);
        cancel_ = nullptr;
    }
    if (withCancel) {
        cancel_ = window_->Create<WidgetButton>(kCancelButtonId, kDialogButtonStyle);
        SetCancelButtonId(cancel_);
        cancel_->SetCancel();
    } else {
        // A lone OK button holds both ids. OnControlEvent tests OK first, so pressing it counts as
        // OK, and only the close box gives Cancel.
        SetCancelButtonId(ok_);
        ok_->SetCancel();
    }
    LayoutButtons();
}

void DialogBase::LayoutButtons() {
    LayoutDialogButtons(*window_, ok_, cancel_, nullptr, nullptr);
}

void DialogBase::SetOkButtonId(const WidgetButton* const button) {
    okId_ = button != nullptr ? button->Id() : -1;
}

void DialogBase::SetCancelButtonId(const WidgetButton* const button) {
    cancelId_ = button != nullptr ? button->Id() : -1;
}

void DialogBase::Resize(const int width, const int height, const int flag) {
    window_->Resize(width, height, flag);
    LayoutButtons();
}

int DialogBase::OnControlEvent(const WidgetEvent& event) {
    const bool ok = event.controlId == okId_;
    bool cancel = event.controlId == cancelId_;
    int result = 0;
    if (event.controlId == platform::toolkit::kWindowEventId) {
        if (event.kind == platform::toolkit::kEventCloseBox) cancel = true;
        if (event.kind == platform::toolkit::kEventWindowActivated && activate_) {
            // The copy keeps the callable alive if the callback replaces or clears activate_ while
            // it runs.
            const ActivateCallback activate = activate_;
            result = activate();
        }
    }
    int allowed = 0;
    if (ok) {
        // The field being edited loses the focus first and commits its value.
        if (ok_ != nullptr) {
            ok_->SetFocus();
        } else {
            window_->SetFocus();
        }
        allowed = OnOk();
    } else if (cancel) {
        allowed = OnCancel();
    } else {
        return result;
    }
    // A refusal by the subclass ends here, so the opener's callback hears only of closes the
    // dialog itself allows.
    if (allowed == 0) return 0;
    if (close_) {
        const CloseCallback close = close_;
        allowed = close(ok ? 1 : 0);
    }
    // The object is gone after this call; allowed is a local and can still be returned.
    if (allowed != 0) DeleteSelf();
    return allowed;
}

void DialogBase::EndDialog() {
    OnCancel();
    if (close_) {
        const CloseCallback close = close_;
        close(0);
    }
    DeleteSelf();
}

bool DialogBase::RunModalStep() {
    // A 0 means the dialog is already deleted, so window_ must not be read.
    if (OnModalIdle() == 0) return false;
    return window_->ProcessEvents();
}

namespace {

// The base layer's modal loop over a dialog, which may be gone after any step.
class ModalDialogLoop final : public DialogEventLoop {
  public:
    explicit ModalDialogLoop(DialogBase& dialog) : dialog_(&dialog) {}
    void SetCloseCallback(CloseCallback onClose) override {
        if (dialog_ == nullptr) return;
        // An empty callback is passed on as null; wrapping it would make the close call an empty
        // function.
        if (!onClose) {
            dialog_->SetCloseCallback(nullptr);
            return;
        }
        dialog_->SetCloseCallback([this, onClose = std::move(onClose)](const int accepted) {
            // Cleared before onClose runs, because the dialog deletes itself once this callback
            // has answered. ProcessEvents and Dialog then see null.
            dialog_ = nullptr;
            onClose(accepted);
            return 1;
        });
    }
    bool ProcessEvents() override { return dialog_ != nullptr && dialog_->RunModalStep(); }
    DialogBase* Dialog() const { return dialog_; }

  private:
    DialogBase* dialog_;
};

}  // namespace

int RunModalDialog(DialogBase& dialog) {
    ModalDialogLoop loop(dialog);
    const int result = RunModalDialog(static_cast<DialogEventLoop&>(loop));
    // Input ran out with the dialog still open: it ends as if cancelled, never left behind.
    if (DialogBase* const open = loop.Dialog()) open->EndDialog();
    // Any loop result other than 1 is reported as 0.
    return result == 1 ? 1 : 0;
}

}  // namespace tessera
