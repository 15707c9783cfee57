#pragma once
// The editor's wait panel: a dialog without OK or Cancel that shows a progress bar, a message line,
// a detail line and, when asked for, an abort button, while a long operation runs. The base
// layer's wait-panel calls (BeginWaitPanel ... EndWaitPanel) make and hold the one panel through
// the dialog services that InstallEditorDialogServices installs; no event deletes it behind that
// holder's back (its close box does nothing).

#include <cstdint>
#include <string>

#include "base/editor_support/dialog_services.h"
#include "editor/app/dialog_base.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

inline constexpr int kWaitPanelAbortId = 12;
// Longest detail text compared with the shown one.
inline constexpr std::size_t kWaitDetailLength = 260;

class WaitPanel final : public DialogBase, public DialogPanelBase {
  public:
    explicit WaitPanel(bool withAbortButton);
    ~WaitPanel() override;

    // Sets the bar; with an abort button the window then handles its pending input, so a click on
    // the button is seen while the operation runs.
    void SetProgress(std::int32_t position);
    void SetMessage(const char* text);
    // Changes the line only when the text differs from the shown one.
    void SetDetail(const char* text);
    void SetButtonText(const char* text);
    bool IsAbortRequested() const override { return abort_; }
    void ClearAbort() { abort_ = false; }

    // The base layer's panel calls.
    void SetLine1(const char* text) override { SetMessage(text); }
    void SetLine2(const char* text) override { SetDetail(text); }
    void SetTitle(const char* text) override;
    void SetProgressMode(bool on) override;
    void SetProgressPercent(int percent) override { SetProgress(percent); }

    platform::toolkit::WidgetProgressBar& ProgressBar() { return *progress_; }
    platform::toolkit::WidgetStatic& MessageLine() { return *message_; }
    platform::toolkit::WidgetStatic& DetailLine() { return *detail_; }
    platform::toolkit::WidgetButton* AbortButton() { return abortButton_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnCancel() override { return 0; }

  private:
    platform::toolkit::WidgetProgressBar* progress_ = nullptr;
    platform::toolkit::WidgetStatic* message_ = nullptr;
    platform::toolkit::WidgetStatic* detail_ = nullptr;
    platform::toolkit::WidgetButton* abortButton_ = nullptr;
    bool abort_ = false;
};

// Installs the editor's dialog services: the wait panel as the base layer's panel and the
// toolkit's busy cursor as its wait cursor. The hooks live until ResetDialogServiceHooks.
void InstallEditorDialogServices();

}  // namespace tessera
