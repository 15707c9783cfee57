#pragma once
// A top-level window of the toolkit: title, icon, place and client size, the controls on it
// (which it owns), the keyboard focus, its default and cancel buttons, a menu bar, and one event
// handler that hears the window's own events (id -1), menu selections (id -2) and every control
// that has no notify handler of its own. Its owner keeps it (a dialog holds its window); while it
// exists the toolkit lists it, so the drawing and scripted input find it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/widget_event.h"

namespace tessera::platform::toolkit {

class WidgetButton;
class WidgetMenu;

// Window styles: the toolkit's own bits.
inline constexpr std::uint32_t kWindowStyleResizable = 0x1;
// A dialog frame with a close box (nearly every editor dialog).
inline constexpr std::uint32_t kWindowStyleDialog = 0x4;
// No background of its own and fixed in place: what is drawn under the window shows between its
// controls (the editor's main window over its world view).
inline constexpr std::uint32_t kWindowStyleSeeThrough = 0x8;

// Text-control edit commands of the focused edit.
enum class EditCommand { kCut, kCopy, kPaste, kDelete, kSelectAll };

class WidgetWindow {
  public:
    // owner: the window this one stays in front of, or null.
    WidgetWindow(WidgetWindow* owner, std::uint32_t style);
    ~WidgetWindow();
    WidgetWindow(const WidgetWindow&) = delete;
    WidgetWindow& operator=(const WidgetWindow&) = delete;

    std::uint64_t Serial() const { return serial_; }
    WidgetWindow* Owner() const { return owner_; }
    std::uint32_t Style() const { return style_; }

    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    int SendEvent(const WidgetEvent& event);

    void SetIcon(std::string_view name) { icon_ = name; }
    const std::string& Icon() const { return icon_; }
    void SetTitle(std::string_view title) { title_ = title; }
    const std::string& Title() const { return title_; }
    void Show(bool shown);
    bool IsShown() const { return shown_; }
    // Brings the window to the front of the toolkit's windows.
    void Activate();
    // Client size; reports kind 7 when it changed. flag: repaint afterwards (kept for callers).
    void Resize(int width, int height, int flag);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // Top-left corner of the window (its title bar) on the screen.
    void SetPosition(int x, int y);
    int X() const { return x_; }
    int Y() const { return y_; }
    void SetMinimumSize(int width, int height);
    int MinimumWidth() const { return minWidth_; }
    int MinimumHeight() const { return minHeight_; }
    // The window itself takes the keyboard focus: the focused control loses it.
    void SetFocus();
    Control* FocusedControl() const { return focused_; }
    // Handles pending input (the modal loop): the toolkit's answer, false when no input can come.
    bool ProcessEvents();
    // Suspends (false) and resumes (true) repainting around long fills.
    void SetRedraw(bool on) { redraw_ = on; }
    bool IsRedrawOn() const { return redraw_; }
    void SetMenu(std::unique_ptr<WidgetMenu> menu);
    WidgetMenu* Menu() const { return menu_.get(); }

    template <typename ControlType, typename... Args>
    ControlType* Create(Args&&... args) {
        auto control = std::unique_ptr<ControlType>(new ControlType(*this, std::forward<Args>(args)...));
        ControlType* const made = control.get();
        children_.push_back(std::move(control));
        return made;
    }
    // Destroys a control of this window; null or a control of another window does nothing.
    void DestroyChild(Control* control);
    const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
    // The first control with the id, or null (ids need not be unique; -1 finds nothing).
    Control* FindControl(std::int32_t id) const;
    Control* FindControlBySerial(std::uint64_t serial) const;

    // Enter presses the default button, Escape the cancel button.
    void SetDefaultButton(WidgetButton* button) { defaultButton_ = button; }
    void SetCancelButton(WidgetButton* button) { cancelButton_ = button; }
    WidgetButton* DefaultButton() const { return defaultButton_; }
    WidgetButton* CancelButton() const { return cancelButton_; }

    // Edit commands on the focused edit: whether one is possible now, and carrying it out.
    bool CanEditCommand(EditCommand command) const;
    void DoEditCommand(EditCommand command);

    // Files dropped on the window go to this handler (paths in the order dropped).
    using FileDropHandler = std::function<void(const std::vector<std::string>& paths)>;
    void SetFileDropHandler(FileDropHandler handler) { fileDrop_ = std::move(handler); }

    // --- What a person does to the window. ---
    void UserClose();
    void UserActivate();
    void UserResize(int width, int height);
    void UserPressEnter();
    void UserPressEscape();
    void UserDropFiles(const std::vector<std::string>& paths);

  private:
    friend class Control;
    void FocusControl(Control* control);
    void Forget(Control* control);

    std::uint64_t serial_;
    WidgetWindow* owner_;
    std::uint32_t style_;
    EventHandler handler_;
    std::string icon_;
    std::string title_;
    bool shown_ = false;
    bool redraw_ = true;
    int x_ = 0;
    int y_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int minWidth_ = 0;
    int minHeight_ = 0;
    std::vector<std::unique_ptr<Control>> children_;
    Control* focused_ = nullptr;
    WidgetButton* defaultButton_ = nullptr;
    WidgetButton* cancelButton_ = nullptr;
    std::unique_ptr<WidgetMenu> menu_;
    FileDropHandler fileDrop_;
};

}  // namespace tessera::platform::toolkit
