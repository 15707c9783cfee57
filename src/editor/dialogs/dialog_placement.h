#pragma once
// Where the main window's dialogs open: centred over their owner, not at the screen's corner.

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}  // namespace platform::toolkit

// The window centred over its owner's client area; a window without an owner stays put.
void CenterDialogOnOwner(platform::toolkit::WidgetWindow& window);

}  // namespace tessera
