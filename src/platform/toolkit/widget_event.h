#pragma once
// What a window or control reports to its handler: which control (or the window, or a menu), what
// happened and a word that depends on the kind.

#include <cstdint>
#include <functional>

namespace tessera::platform::toolkit {

inline constexpr std::int32_t kNoControlId = -1;
// The control id of events the window reports about itself.
inline constexpr std::int32_t kWindowEventId = -1;
// The control id of a menu or toolbar selection; the value is the command id.
inline constexpr std::int32_t kMenuEventId = -2;

enum WidgetEventKind : std::int32_t {
    kEventClick = 0,
    // A list or list view row activated (double click); the value is the row.
    kEventItemActivated = 1,
    // Text, selection, check state, spin, slider, scroll bar or splitter position changed.
    kEventChanged = 2,
    // A tree node opened or closed; the value is the node.
    kEventExpanded = 3,
    kEventCollapsed = 4,
    kEventCloseBox = 6,
    kEventResized = 7,
    // A tree label edited in place and accepted; the value is the node.
    kEventLabelEdited = 9,
    // A tree node activated (double click or Enter); the value is the node.
    kEventNodeActivated = 10,
    // A list view's column header clicked; the value is the column.
    kEventColumnClicked = 11,
    // A key pressed while a list view has the focus; the value is the key (kKeyDelete).
    kEventKeyPressed = 12,
    kEventFocusLost = 14,
    kEventWindowActivated = 20,
};

// The keys a list view reports.
inline constexpr std::int32_t kKeyDelete = 0x7f;

struct WidgetEvent {
    std::int32_t controlId = kNoControlId;
    std::int32_t kind = kEventClick;
    std::int32_t value = 0;
    friend bool operator==(const WidgetEvent&, const WidgetEvent&) = default;
};

// A handler's answer goes back to whoever raised the event (the window's activation answer is the
// one the callers use).
using EventHandler = std::function<int(const WidgetEvent& event)>;

}  // namespace tessera::platform::toolkit
