#pragma once
// What the view side (the model and world layers) answers for units, their ghosts and effects:
// one port (base/port.h). The model layer attaches effect models and finds attachment points,
// binds a moving unit's model to its position, orientation, walk animation and time scale,
// copies and animates the models of ghosts, lays destructable ground marks, hears of ghosts
// coming and going, and the world marks ground decals. The defaults do the least: nothing is
// attached, copied, played, laid or marked; a named engine object's position is the units code's
// own; a faded unit stays in the local view.

#include <cstdint>

#include "base/port.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/records/record_services.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {

class Unit;

class UnitView : public RecordServices, public GhostViewServices, public UnitModelBinder {
  public:
    // Sets (on) or clears bit 0x20 of the ground decal's flags.
    virtual void SetDecalFlag(std::int32_t /*decalIndex*/, bool /*on*/) {}

    // Whether the local player still sees a faded unit (unit_fade.h); by default it does. What
    // the fade tells the view goes on the game's event queue (UnitFadeAlphaBound and the records
    // after it).
    virtual bool FadedUnitVisibleToLocalPlayer(Unit& /*unit*/) { return true; }
};

using UnitViewPort = Port<UnitView>;

}  // namespace tessera
