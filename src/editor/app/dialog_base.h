#pragma once
// The base of every editor dialog: one toolkit window, an OK button and an optional Cancel
// button, and the close rules. A press of OK or Cancel (or the close box, which counts as Cancel)
// asks the subclass (OnOk, OnCancel), then the opener's close callback; when both allow it the
// dialog deletes itself, destroying its window and then calling the aux callback once. A dialog
// is made with new and owns itself from then on: its opener keeps a plain pointer and learns of
// the end through the close callback. EndDialog always deletes it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/widget_event.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

// The control ids every dialog uses; its own controls count up from kFirstDialogControlId.
inline constexpr int kOkButtonId = 10;
inline constexpr int kCancelButtonId = 11;
inline constexpr int kFirstDialogControlId = 12;
// What the button ids hold before the buttons exist: no control reports it.
inline constexpr std::int32_t kNoButtonYetId = -10;
// Style of the buttons CreateButtons makes.
inline constexpr std::uint32_t kDialogButtonStyle = 0x10000;

class DialogBase {
  public:
    enum class Owner { kMainWindow, kNone };
    // The window is made hidden, with the editor's icon; both button ids are kNoButtonYetId.
    explicit DialogBase(Owner owner, std::uint32_t style = platform::toolkit::kWindowStyleDialog);
    explicit DialogBase(platform::toolkit::WidgetWindow& owner,
                        std::uint32_t style = platform::toolkit::kWindowStyleDialog);
    // Destroys the window, then calls the aux callback. Subclasses release their controls first.
    virtual ~DialogBase();
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // accepted: 1 for OK, 0 for every other end; 0 keeps the dialog open.
    using CloseCallback = std::function<int(int accepted)>;
    using AuxCallback = std::function<void()>;
    // Its answer is the window's answer to the activation.
    using ActivateCallback = std::function<int()>;
    void SetCloseCallback(CloseCallback callback) { close_ = std::move(callback); }
    void SetAuxCallback(AuxCallback callback) { aux_ = std::move(callback); }
    void SetActivateCallback(ActivateCallback callback) { activate_ = std::move(callback); }

    // Makes OK (id 10, the default button) and, with cancel, Cancel (id 11, the cancel button);
    // without it the OK button is the cancel button too. Then lays them out.
    void CreateButtons(bool withCancel);
    void LayoutButtons();
    // The button's id, or -1 for null.
    void SetOkButtonId(const platform::toolkit::WidgetButton* button);
    void SetCancelButtonId(const platform::toolkit::WidgetButton* button);
    std::int32_t OkButtonId() const { return okId_; }
    std::int32_t CancelButtonId() const { return cancelId_; }
    platform::toolkit::WidgetButton* OkButton() const { return ok_; }
    platform::toolkit::WidgetButton* CancelButton() const { return cancel_; }

    // The window's resize, then the buttons laid out again.
    virtual void Resize(int width, int height, int flag);
    // OnCancel and the close callback (accepted 0) are asked and not listened to; the dialog is
    // deleted.
    void EndDialog();
    // One step of the modal loop: OnModalIdle, then the window's pending input unless the dialog
    // ended itself. False when no further input can come or the dialog ended itself.
    bool RunModalStep();

    platform::toolkit::WidgetWindow& Window() { return *window_; }

  protected:
    // The dialog's controls report here (the window's handler); see the close rules above.
    virtual int OnControlEvent(const platform::toolkit::WidgetEvent& event);
    // Non-zero when the dialog may close.
    virtual int OnOk() { return 1; }
    virtual int OnCancel() { return 1; }
    // Polled by the modal loop; 0 when the dialog has ended itself meanwhile (it is gone then).
    virtual int OnModalIdle() { return 1; }

  private:
    void Construct(platform::toolkit::WidgetWindow* owner, std::uint32_t style);
    void DeleteSelf() { delete this; }

    std::unique_ptr<platform::toolkit::WidgetWindow> window_;
    CloseCallback close_;
    AuxCallback aux_;
    ActivateCallback activate_;
    std::int32_t cancelId_ = kNoButtonYetId;
    std::int32_t okId_ = kNoButtonYetId;
    platform::toolkit::WidgetButton* ok_ = nullptr;
    platform::toolkit::WidgetButton* cancel_ = nullptr;
};

// Runs the dialog modally until it closes: 1 when it closed with OK; 0 for Cancel, the close box,
// EndDialog, or when no input can come any more (the dialog is then ended). The dialog is gone
// when this returns.
int RunModalDialog(DialogBase& dialog);

}  // namespace tessera
