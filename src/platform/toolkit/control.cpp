/*
 * Holds the behaviour shared by the controls: identity, stored appearance, input gating and event
 * delivery. User operations first ask AcceptsInput and then reach the subclass through OnClick,
 * which can report back through Notify. Focus is kept by the window, so the focus methods here
 * only ask or tell it.
 */
#include "platform/toolkit/control.h"

#include <array>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {

const char* ControlKindName(const ControlKind kind) {
    static constexpr std::array<const char*, kControlKindCount> kNames = {
        "button",       "static", "edit",     "combo box",  "tab control", "progress bar", "spin",
        "check box",    "radio",  "list box", "list view",  "tree view",   "slider",       "bitmap button",
        "image button", "link",   "toolbar",  "scroll bar", "splitter",    "panel",        "picture"};
    // A negative kind becomes a huge unsigned index, so the one comparison below catches both
    // ends.
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? kNames[index] : "?";
}

std::int32_t SignExtendControlId(const int id) {
    // Only the low 16 bits count: 65535 becomes -1 and 32767 stays as it is.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(id));
}

std::uint64_t NextToolkitSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

const std::string& EmptyToolkitText() {
    static const std::string kEmpty;
    return kEmpty;
}

Control::Control(WidgetWindow& window, const ControlKind kind, const int id, const std::uint32_t style)
    : window_(window),
      kind_(kind),
      id_(SignExtendControlId(id)),
      style_(style),
      serial_(NextToolkitSerial()) {}

// Defined here, where menus.h is included, because destroying the owned menu needs its complete
// type and the header only declares it.
Control::~Control() = default;

void Control::SetText(const std::string_view text) {
    text_ = text;
}

void Control::SetPosition(const int x, const int y) {
    bounds_.x = x;
    bounds_.y = y;
}

void Control::SetSize(const int width, const int height) {
    bounds_.width = width;
    bounds_.height = height;
}

void Control::SetVisible(const bool visible) {
    visible_ = visible;
}

void Control::SetFocus() {
    window_.FocusControl(this);
}

bool Control::HasFocus() const {
    return window_.FocusedControl() == this;
}

void Control::Redraw() {
    // Calls made while redraw is off are not counted later when it is switched on again.
    if (redraw_) ++repaints_;
}

void Control::SetContextMenu(std::unique_ptr<WidgetMenu> menu) {
    // Replacing the menu destroys the previous one, so pointers from ContextMenu() do not survive
    // this call; null just removes it.
    contextMenu_ = std::move(menu);
    if (contextMenu_) contextMenu_->AttachTo(&window_);
}

void Control::SetValue(std::int32_t /*value*/) {}

bool Control::AcceptsInput() const {
    return enabled_ && visible_ && window_.IsShown();
}

void Control::UserClick() {
    if (!AcceptsInput()) return;
    OnClick();
}

void Control::UserContextClick() {
    if (!AcceptsInput()) return;
    // Only the focus moves here; showing the menu is left to the drawing.
    SetFocus();
}

int Control::Notify(const std::int32_t kind, const std::int32_t value) {
    const WidgetEvent event{id_, kind, value};
    if (notify_) {
        // A copy: the handler may destroy this control, and the handler with it.
        const EventHandler handler = notify_;
        // No member may be touched after this call, since the control may be gone; event and
        // handler are locals for that reason.
        return handler(event);
    }
    return window_.SendEvent(event);
}

}  // namespace tessera::platform::toolkit
