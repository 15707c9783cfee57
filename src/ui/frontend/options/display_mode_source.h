#pragma once
// The display modes the options screen offers, and the switch between them. The program's source
// is the render device's mode list; a test installs its own.

#include <vector>

#include "gfx/display_mode.h"

namespace tessera {

class DisplayModeSource {
  public:
    virtual ~DisplayModeSource() = default;
    // The selectable modes; a mode's position is its index for SetMode.
    virtual std::vector<DisplayMode> Modes() = 0;
    // -1 while the game runs in a window.
    virtual int CurrentIndex() = 0;
    virtual bool SetMode(int index) = 0;
    // While the game runs in a window: the window's own size, with the bits and adapter given;
    // false when no window is known.
    virtual bool WindowMode(DisplayMode& /*mode*/) { return false; }
};

// The installed source, else the render device's.
DisplayModeSource& GetDisplayModeSource();
// Null puts the render device's back.
void SetDisplayModeSource(DisplayModeSource* source);

}  // namespace tessera
