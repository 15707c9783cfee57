#pragma once
// What the view side (the model and world layers) answers for units, their ghosts and effects:
// one port (base/port.h). The model layer attaches effect models and finds attachment points,
// binds a moving unit's model to its position, orientation, walk animation and time scale,
// copies and animates the models of ghosts, lays destructable ground marks, hears of ghosts
// coming and going, and the world marks ground decals. The defaults do the least: nothing is
// attached, copied, played, laid or marked; a named engine object's position is the units code's
// own; a fade moves only its count, value, flag and events.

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

    // A unit's fade (unit_fade.h). Binds (on) or unbinds the model's alpha property to
    // UnitFadeAlpha while a change runs, and switches the model's emitters.
    virtual void BindFadeAlpha(Unit& /*unit*/, bool /*on*/) {}
    virtual void SetEmittersEnabled(Unit& /*unit*/, bool /*on*/) {}
    // Gives the model and the shadow decal (top byte of its colour) the alpha.
    virtual void PushFadeAlpha(Unit& /*unit*/, std::int32_t /*alpha*/) {}
    virtual void RefreshFadedAppearance(Unit& /*unit*/) {}
    // Whether the local player still sees the faded unit; by default it does.
    virtual bool FadedUnitVisibleToLocalPlayer(Unit& /*unit*/) { return true; }
    // The interface forgets the unit and the local player's selection drops it (refreshing the
    // interface when it had been selected).
    virtual void DropFadedUnitFromLocalView(Unit& /*unit*/) {}
};

using UnitViewPort = Port<UnitView>;

}  // namespace tessera
