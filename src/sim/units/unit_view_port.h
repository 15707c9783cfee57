#pragma once
// What the view side (the model and world layers) answers for units, their ghosts and effects:
// one port (base/port.h). The model layer attaches effect models and finds attachment points,
// copies and animates the models of ghosts, lays destructable ground marks, hears of ghosts
// coming and going, and the world marks ground decals. The defaults do the least: nothing is
// attached, copied, played, laid or marked; a named engine object's position is the units code's
// own.

#include <cstdint>

#include "base/port.h"
#include "sim/units/record_services.h"
#include "sim/units/widget_ghost.h"

namespace tessera {

class UnitView : public RecordServices, public GhostViewServices {
  public:
    // Sets (on) or clears bit 0x20 of the ground decal's flags.
    virtual void SetDecalFlag(std::int32_t /*decalIndex*/, bool /*on*/) {}
};

using UnitViewPort = Port<UnitView>;

}  // namespace tessera
