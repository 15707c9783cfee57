#include "platform/toolkit/widget_window.h"

#include <algorithm>

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera::platform::toolkit {

WidgetWindow::WidgetWindow(WidgetWindow* const owner, const std::uint32_t style)
    : serial_(NextToolkitSerial()), owner_(owner), style_(style) {
    GetToolkit().AddWindow(this);
}

WidgetWindow::~WidgetWindow() {
    GetToolkit().RemoveWindow(this);
    // Controls go before anything they might still point at.
    focused_ = nullptr;
    defaultButton_ = nullptr;
    cancelButton_ = nullptr;
    children_.clear();
}

int WidgetWindow::SendEvent(const WidgetEvent& event) {
    if (!handler_) return 0;
    // A copy: the handler may destroy this window.
    const EventHandler handler = handler_;
    return handler(event);
}

void WidgetWindow::Show(const bool shown) {
    shown_ = shown;
}

void WidgetWindow::Activate() {
    GetToolkit().BringToFront(this);
}

void WidgetWindow::Resize(const int width, const int height, int /*flag*/) {
    const int newWidth = std::max(width, minWidth_);
    const int newHeight = std::max(height, minHeight_);
    if (newWidth == clientWidth_ && newHeight == clientHeight_) return;
    clientWidth_ = newWidth;
    clientHeight_ = newHeight;
    SendEvent({kWindowEventId, kEventResized, 0});
}

void WidgetWindow::SetPosition(const int x, const int y) {
    x_ = x;
    y_ = y;
}

void WidgetWindow::SetMinimumSize(const int width, const int height) {
    minWidth_ = std::max(0, width);
    minHeight_ = std::max(0, height);
}

void WidgetWindow::SetFocus() {
    FocusControl(nullptr);
}

void WidgetWindow::FocusControl(Control* const control) {
    if (focused_ == control) return;
    Control* const old = focused_;
    focused_ = control;
    // The old control hears of it last: its handler may commit a value and close the window.
    if (old != nullptr) old->OnFocusLost();
}

bool WidgetWindow::ProcessEvents() {
    return GetToolkit().ProcessEvents();
}

void WidgetWindow::SetMenu(std::unique_ptr<WidgetMenu> menu) {
    menu_ = std::move(menu);
    if (menu_) menu_->AttachTo(this);
}

void WidgetWindow::DestroyChild(Control* const control) {
    const auto found =
        std::find_if(children_.begin(), children_.end(),
                     [control](const std::unique_ptr<Control>& child) { return child.get() == control; });
    if (control == nullptr || found == children_.end()) return;
    Forget(control);
    children_.erase(found);
}

void WidgetWindow::Forget(Control* const control) {
    if (focused_ == control) focused_ = nullptr;
    if (defaultButton_ == control) defaultButton_ = nullptr;
    if (cancelButton_ == control) cancelButton_ = nullptr;
}

Control* WidgetWindow::FindControl(const std::int32_t id) const {
    if (id == kNoControlId) return nullptr;
    for (const auto& child : children_) {
        if (child->Id() == id) return child.get();
    }
    return nullptr;
}

Control* WidgetWindow::FindControlBySerial(const std::uint64_t serial) const {
    for (const auto& child : children_) {
        if (child->Serial() == serial) return child.get();
    }
    return nullptr;
}

namespace {

WidgetEdit* AsEdit(Control* const control) {
    return control != nullptr && control->Kind() == ControlKind::kEdit ? static_cast<WidgetEdit*>(control)
                                                                       : nullptr;
}

}  // namespace

bool WidgetWindow::CanEditCommand(const EditCommand command) const {
    const WidgetEdit* const edit = AsEdit(focused_);
    if (edit == nullptr || !edit->IsEnabled()) return false;
    const bool hasSelection = edit->SelectionEnd() > edit->SelectionBegin();
    switch (command) {
        case EditCommand::kCut:
        case EditCommand::kCopy:
        case EditCommand::kDelete:
            return hasSelection;
        case EditCommand::kPaste:
            return !GetToolkit().ClipboardText().empty();
        case EditCommand::kSelectAll:
            return !edit->Text().empty();
    }
    return false;
}

void WidgetWindow::DoEditCommand(const EditCommand command) {
    if (!CanEditCommand(command)) return;
    WidgetEdit* const edit = AsEdit(focused_);
    const std::string selected =
        edit->Text().substr(edit->SelectionBegin(), edit->SelectionEnd() - edit->SelectionBegin());
    switch (command) {
        case EditCommand::kCut:
            GetToolkit().SetClipboardText(selected);
            edit->ReplaceSelection("");
            break;
        case EditCommand::kCopy:
            GetToolkit().SetClipboardText(selected);
            break;
        case EditCommand::kPaste:
            edit->ReplaceSelection(GetToolkit().ClipboardText());
            break;
        case EditCommand::kDelete:
            edit->ReplaceSelection("");
            break;
        case EditCommand::kSelectAll:
            edit->SelectAll();
            break;
    }
}

void WidgetWindow::UserClose() {
    if (shown_) SendEvent({kWindowEventId, kEventCloseBox, 0});
}

void WidgetWindow::UserActivate() {
    if (!shown_) return;
    Activate();
    SendEvent({kWindowEventId, kEventWindowActivated, 0});
}

void WidgetWindow::UserResize(const int width, const int height) {
    if (shown_ && (style_ & kWindowStyleResizable) != 0) Resize(width, height, 1);
}

void WidgetWindow::UserPressEnter() {
    if (shown_ && defaultButton_ != nullptr) defaultButton_->UserClick();
}

void WidgetWindow::UserPressEscape() {
    if (shown_ && cancelButton_ != nullptr) cancelButton_->UserClick();
}

void WidgetWindow::UserDropFiles(const std::vector<std::string>& paths) {
    if (!shown_ || !fileDrop_ || paths.empty()) return;
    const FileDropHandler handler = fileDrop_;
    handler(paths);
}

}  // namespace tessera::platform::toolkit
