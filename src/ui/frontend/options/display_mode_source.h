#pragma once
// The display modes the options screen offers, and the switch between them. The defaults are the
// render device's mode list; a test installs its own.

#include <vector>

#include "base/port.h"
#include "gfx/display_mode.h"

namespace tessera {

class DisplayModeSource {
  public:
    virtual ~DisplayModeSource() = default;
    // The selectable modes; a mode's position is its index for SetMode.
    virtual std::vector<DisplayMode> Modes();
    // -1 while the game runs in a window.
    virtual int CurrentIndex();
    virtual bool SetMode(int index);
    // While the game runs in a window: the window's own size, with the bits and adapter given;
    // false when no window is known.
    virtual bool WindowMode(DisplayMode& mode);
};
using DisplayModePort = Port<DisplayModeSource>;

// The installed source, else the render device's.
inline DisplayModeSource& GetDisplayModeSource() {
    return DisplayModePort::Get();
}

}  // namespace tessera
