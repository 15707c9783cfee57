/*
 * Puts a progress dialog together from the layout tables and hands it to the base layer through a
 * hooks object. The constructor creates the controls, and the setters then write to them or to the
 * window. The abort flag travels the other way: a click sets it in OnControlEvent, which can run
 * while SetProgress handles the window's events. Without the button the pointer to it stays null,
 * and the code that uses the button to update the panel tests for that.
 */
#include "editor/app/wait_panel.h"

#include "base/editor_support/desktop_windows.h"
#include "base/game_text.h"
#include "editor/app/editor_layout_names.h"
#include "editor/app/layout_profile.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {

using platform::toolkit::WidgetButton;
using platform::toolkit::WidgetEvent;
using platform::toolkit::WidgetProgressBar;
using platform::toolkit::WidgetStatic;

WaitPanel::WaitPanel(const bool withAbortButton) : DialogBase(Owner::kMainWindow) {
    using namespace editor_layout;
    const int width = GetLayoutWidth(kWaitPanelSection, kWaitPanelKey);
    // The button needs extra room, so that form takes its height from a key of its own while the
    // width is shared.
    const int height = withAbortButton ? StringTable::GetInt(kWaitPanelSection, kWaitPanelAbortHeightKey)
                                       : GetLayoutHeight(kWaitPanelSection, kWaitPanelKey);
    Window().Resize(width, height, 1);
    // Without a main window there is nothing to centre on, and the position is left as it was.
    if (const auto* const main = platform::toolkit::GetToolkit().MainWindow()) {
        const WindowRect centred = CenteredOn(
            {0, 0, width, height},
            {main->X(), main->Y(), main->X() + main->ClientWidth(), main->Y() + main->ClientHeight()});
        Window().SetPosition(centred.left, centred.top);
    }
    char title[kGameTextSize];
    StringTable::GetString(kWaitTitleKey, title, sizeof title);
    Window().SetTitle(title);

    progress_ = Window().Create<WidgetProgressBar>(platform::toolkit::kNoControlId, 0u);
    PlaceControlFromLayout(*progress_, kWaitPanelSection, kWaitProgressKey);
    message_ = Window().Create<WidgetStatic>(platform::toolkit::kNoControlId, 0u);
    PlaceControlFromLayout(*message_, kWaitPanelSection, kWaitMessageKey);
    detail_ = Window().Create<WidgetStatic>(platform::toolkit::kNoControlId, 0u);
    PlaceControlFromLayout(*detail_, kWaitPanelSection, kWaitDetailKey);
    detail_->SetOption(0);
    if (withAbortButton) {
        abortButton_ = Window().Create<WidgetButton>(kWaitPanelAbortId, 0u);
        PlaceControlFromLayout(*abortButton_, kWaitPanelSection, kWaitAbortKey);
    }
}

// This body runs before the DialogBase part is destroyed, so Window() can still be used to remove
// the controls.
WaitPanel::~WaitPanel() {
    Window().DestroyChild(progress_);
    Window().DestroyChild(message_);
    Window().DestroyChild(detail_);
    Window().DestroyChild(abortButton_);
}

void WaitPanel::SetProgress(const std::int32_t position) {
    progress_->SetValue(position);
    // Handlers can run inside this call, after the bar has its new value. A caller can therefore
    // test IsAbortRequested as soon as SetProgress returns.
    if (abortButton_ != nullptr) Window().ProcessEvents();
}

void WaitPanel::SetMessage(const char* text) {
    message_->SetText(text != nullptr ? text : "");
}

void WaitPanel::SetDetail(const char* text) {
    const std::string_view next = text != nullptr ? text : "";
    // Only the start of the shown text is compared. A text of 300 characters never equals its
    // first 260, so it is set again on each call.
    const std::string_view shown = std::string_view(detail_->Text()).substr(0, kWaitDetailLength);
    if (next != shown) detail_->SetText(next);
}

void WaitPanel::SetButtonText(const char* text) {
    if (abortButton_ != nullptr) abortButton_->SetText(text != nullptr ? text : "");
}

void WaitPanel::SetTitle(const char* text) {
    Window().SetTitle(text != nullptr ? text : "");
}

// Switching the mode off does not hide the panel.
void WaitPanel::SetProgressMode(const bool on) {
    // Progress is what LoadingProgress shows: the panel comes up with it.
    if (on) Window().Show(true);
}

int WaitPanel::OnControlEvent(const WidgetEvent& event) {
    // The flag is only ever raised here, so it stays set through later events until ClearAbort.
    if (event.controlId == kWaitPanelAbortId && event.kind == platform::toolkit::kEventClick) abort_ = true;
    return DialogBase::OnControlEvent(event);
}

namespace {

class EditorDialogServices final : public DialogServiceHooks {
  public:
    std::unique_ptr<DialogPanelBase> CreatePanel(const int style) const override {
        // Any style other than 0 asks for the abort button.
        return std::make_unique<WaitPanel>(style != 0);
    }
    void SetWaitCursor(const bool on) const override { platform::toolkit::GetToolkit().SetWaitCursor(on); }
};

}  // namespace

void InstallEditorDialogServices() {
    // Static, so that the hooks outlive this call; a repeated install passes the same object.
    static const EditorDialogServices services;
    DialogServicePort::Install(services);
}

}  // namespace tessera
