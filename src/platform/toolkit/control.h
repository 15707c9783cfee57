#pragma once
// The retained model of one control: what it shows (text, place, size, visible, enabled, value)
// and whom it tells. A control belongs to its window, which creates it (WidgetWindow::Create) and
// destroys it (WidgetWindow::DestroyChild, or with the window). What a person does to a control
// goes through its user operations (the ones named User...), which a greyed or hidden control
// ignores; the drawing and the scripted input both call them, so tests drive the same code a
// click does.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/widget_event.h"

namespace tessera::platform::toolkit {

class WidgetWindow;
class WidgetMenu;

enum class ControlKind : int {
    kButton,
    kStatic,
    kEdit,
    kComboBox,
    kTabControl,
    kProgressBar,
    kSpin,
    kCheckBox,
    kRadioButton,
    kListBox,
    kListView,
    kTreeView,
    kSlider,
    kBitmapButton,
    kImageButton,
    kLink,
    kToolbar,
    kScrollBar,
    kSplitter,
    kPanel,
    kPicture,
};
inline constexpr int kControlKindCount = 21;
const char* ControlKindName(ControlKind kind);

struct ControlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Pixels a picture control or image button shows: RGBA bytes (red first), top row first.
struct ToolkitImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Raised with every change, so a drawing cache knows when to upload again.
    std::uint32_t revision = 0;
};

class Control {
  public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    // The 16-bit id, sign-extended; -1 for none.
    std::int32_t Id() const { return id_; }
    std::uint32_t Style() const { return style_; }
    WidgetWindow& Window() const { return window_; }
    // Unique in the process: how deferred input finds the control again, or learns it is gone.
    std::uint64_t Serial() const { return serial_; }

    virtual void SetText(std::string_view text);
    const std::string& Text() const { return text_; }
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    const ControlRect& Bounds() const { return bounds_; }
    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    // Gives this control the keyboard focus; the control that had it loses it first.
    void SetFocus();
    bool HasFocus() const;
    // Repaint switch: while off, Redraw counts nothing and the drawing shows the last picture.
    void SetRedraw(bool on) { redraw_ = on; }
    bool IsRedrawOn() const { return redraw_; }
    void Redraw();
    int RepaintCount() const { return repaints_; }
    void SetTooltip(std::string_view text) { tooltip_ = text; }
    const std::string& Tooltip() const { return tooltip_; }
    // The control's events go to this handler instead of the window's; an empty one restores it.
    void SetNotifyHandler(EventHandler handler) { notify_ = std::move(handler); }
    // Shown on a right click; its selections reach the window's handler as menu events.
    void SetContextMenu(std::unique_ptr<WidgetMenu> menu);
    WidgetMenu* ContextMenu() const { return contextMenu_.get(); }

    // Value controls: check state, position, selection, pressed state; 0 for the others.
    virtual void SetValue(std::int32_t value);
    virtual std::int32_t GetValue() const { return 0; }

    // A control that takes input now: enabled and visible on a window that is shown.
    bool AcceptsInput() const;
    // The person's click.
    void UserClick();
    // The person's right click: opens the context menu (the drawing shows it).
    void UserContextClick();

  protected:
    Control(WidgetWindow& window, ControlKind kind, int id, std::uint32_t style);
    // Sends an event of this control to its notify handler, else to the window's handler.
    int Notify(std::int32_t kind, std::int32_t value);
    virtual void OnClick() {}
    // The keyboard focus went elsewhere.
    virtual void OnFocusLost() {}

  private:
    friend class WidgetWindow;

    WidgetWindow& window_;
    ControlKind kind_;
    std::int32_t id_;
    std::uint32_t style_;
    std::uint64_t serial_;
    std::string text_;
    ControlRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    bool redraw_ = true;
    int repaints_ = 0;
    std::string tooltip_;
    EventHandler notify_;
    std::unique_ptr<WidgetMenu> contextMenu_;
};

// The id of a control made with a 16-bit id: sign-extended, so 0xFFFF is -1.
std::int32_t SignExtendControlId(int id);
std::uint64_t NextToolkitSerial();
// What text queries answer for a row or node that does not exist.
const std::string& EmptyToolkitText();

}  // namespace tessera::platform::toolkit
