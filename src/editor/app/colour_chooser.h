#pragma once
// How this layer's dialogs reach the editor's colour chooser, which lives in a higher layer: the
// editor session installs it (the defaults open nothing).

#include <cstdint>
#include <functional>

#include "base/port.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}

class DialogBase;

class ColourChooser {
  public:
    virtual ~ColourChooser() = default;
    // Opens a chooser over the owner showing the colour (a colour without alpha: the chooser's
    // own); its OK tells chosen the colour. Answers the open dialog, which owns itself, or null.
    virtual DialogBase* Open(platform::toolkit::WidgetWindow& /*owner*/, std::uint32_t /*colour*/,
                             std::function<void(std::uint32_t colour)> /*chosen*/) const {
        return nullptr;
    }
};
using ColourChooserPort = Port<const ColourChooser>;

}  // namespace tessera
